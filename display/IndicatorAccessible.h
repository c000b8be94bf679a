// What a screen reader gets from TOrvikLiquidIndicator: a read-only text whose
// accessible name is the shown text (Indicatorstring), and a name-change
// announcement at most once per interval however often the text changes, the
// last text always announced in the end.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class QAccessibleEvent;
class QAccessibleInterface;
class TOrvikLiquidIndicator;

namespace orvik {

// The shortest time between two announcements of one indicator, by default.
inline constexpr std::chrono::milliseconds kAnnouncementInterval{1000};

// Where the announcements of one indicator go, and how often at most. A null
// sink is QAccessible::updateAccessibility, which hands them to a screen
// reader's bridge while one listens (and drops them otherwise). The library's
// tests put a recorder and a shorter interval into a control's private side.
using AnnouncementSink = void (*)(QAccessibleEvent* event);
struct AnnouncementRoute
{
    AnnouncementSink sink = nullptr;
    std::chrono::milliseconds interval = kAnnouncementInterval;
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

private:
    void announce();

    TOrvikLiquidIndicator* m_indicator;
    QString m_announced;
    QElapsedTimer m_sinceAnnounced; // invalid until the first announcement
    QTimer m_pending;               // single shot: the announcement held back
};

} // namespace orvik
