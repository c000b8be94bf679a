// What a screen reader gets from TOrvikLiquidIndicator: a read-only text whose
// accessible name is the shown text (Indicatorstring), and a name-change
// announcement at most once per interval however often the text changes, the
// last text always announced in the end.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class QAccessibleEvent;
class QAccessibleInterface;
class TOrvikLiquidIndicator;

namespace orvik {

// The shortest time between two announcements of one indicator, by default.
inline constexpr std::chrono::milliseconds kAnnouncementInterval{1000};

// Where the announcements of one indicator go, how often at most, and by which
// clock. A null sink is QAccessible::updateAccessibility, which hands them to a
// screen reader's bridge while one listens (and drops them otherwise); an empty
// clock is the steady clock. The library's tests put a recorder, a shorter
// interval and a clock that moves only when they move it into a control's
// private side, and after moving it call the slot announceIfDue of the
// control's IndicatorAnnouncer, as its timer would.
using AnnouncementSink = void (*)(QAccessibleEvent* event);
using AnnouncementClock = std::function<std::chrono::milliseconds()>;
struct AnnouncementRoute
{
    AnnouncementSink sink = nullptr;
    std::chrono::milliseconds interval = kAnnouncementInterval;
    AnnouncementClock clock;
};

// Lets Qt's accessibility framework describe every TOrvikLiquidIndicator
// through the interface below; the first call installs, later ones do nothing.
void installIndicatorAccessibility();

// The interface for an indicator; what the installed factory hands out.
QAccessibleInterface* createIndicatorAccessible(TOrvikLiquidIndicator* indicator);

// Tells assistive technology that the indicator's text may have changed:
// announces it now, or when the interval since the last announcement is over.
// Does nothing while the default sink has no screen reader to hand it to.
void announceIndicatorText(TOrvikLiquidIndicator* indicator);

// Throttles the announcements of one indicator; a child of it, made by
// announceIndicatorText on the first change.
class IndicatorAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit IndicatorAnnouncer(TOrvikLiquidIndicator* indicator);

    void textChanged();
    // The text last announced; empty before the first announcement.
    const QString& announced() const { return m_announced; }

public slots:
    // Announces the held-back text if the interval is over by the route's
    // clock, else waits on for the rest of it.
    void announceIfDue();

private:
    std::chrono::milliseconds now() const;
    void announce(std::chrono::milliseconds at);

    TOrvikLiquidIndicator* m_indicator;
    QString m_announced;
    std::optional<std::chrono::milliseconds> m_announcedAt; // by the route's clock
    std::optional<std::chrono::milliseconds> m_dueAt;       // of the announcement held back
    QTimer m_pending; // single shot: wakes the held-back announcement at m_dueAt
};

} // namespace orvik
