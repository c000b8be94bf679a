// What a screen reader gets from TOrvikLiquidIndicator: a read-only text whose
// accessible name is the shown text (Indicatorstring), and a name-change
// announcement at most once per interval however often the text changes, the
// last text always announced in the end.
#pragma once

#include "orvik_liquidindicator_export.h"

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
inline constexpr std::chrono::milliseconds kDefaultAnnouncementInterval{1000};

// Lets Qt's accessibility framework describe every TOrvikLiquidIndicator
// through the interface below; the first call installs, later ones do nothing.
void installIndicatorAccessibility();

// The interface for an indicator; what the installed factory hands out.
QAccessibleInterface* createIndicatorAccessible(TOrvikLiquidIndicator* indicator);

// Tells assistive technology that the indicator's text may have changed:
// announces it now, or when the interval since the last announcement is over.
// Does nothing while the default sink has no screen reader to hand it to.
void announceIndicatorText(TOrvikLiquidIndicator* indicator);

// Changes the interval for every indicator from now on (tests shorten it).
ORVIK_LIQUIDINDICATOR_EXPORT void setAnnouncementInterval(std::chrono::milliseconds interval);

// Where announcements go: by default QAccessible::updateAccessibility, which
// hands them to the screen reader's bridge while one listens (and drops them
// otherwise). Tests put a recorder here; null restores the default.
using AnnouncementSink = void (*)(QAccessibleEvent* event);
ORVIK_LIQUIDINDICATOR_EXPORT void setAnnouncementSink(AnnouncementSink sink);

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
