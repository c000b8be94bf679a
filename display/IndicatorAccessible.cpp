// The accessible interface of the segment display and the throttled
// announcement of its text.
#include "display/IndicatorAccessible.h"

#include "display/OrvikLiquidIndicator.h"
#include "display/OrvikLiquidIndicator_p.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace orvik {
namespace {

const QString kAnnouncerName = QStringLiteral("IndicatorAnnouncer");

const AnnouncementRoute& routeOf(const TOrvikLiquidIndicator* indicator)
{
    return TOrvikLiquidIndicatorPrivate::of(*indicator).announcementRoute();
}

// Static text whose name is what the segments show; the holder's accessible
// description (what the time means) is kept.
class IndicatorAccessible : public QAccessibleWidget
{
public:
    explicit IndicatorAccessible(TOrvikLiquidIndicator* indicator)
        : QAccessibleWidget(indicator, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const TOrvikLiquidIndicator*>(widget())->Indicatorstring();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

QAccessibleInterface* indicatorFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("TOrvikLiquidIndicator"))
        return nullptr;
    auto* indicator = qobject_cast<TOrvikLiquidIndicator*>(object);
    return indicator != nullptr ? createIndicatorAccessible(indicator) : nullptr;
}

} // namespace

void installIndicatorAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(indicatorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* createIndicatorAccessible(TOrvikLiquidIndicator* indicator)
{
    return new IndicatorAccessible(indicator);
}

void announceIndicatorText(TOrvikLiquidIndicator* indicator)
{
    // With no assistive technology listening, the default sink drops every
    // announcement: then the throttle is not run at all, which spares a
    // counting display the held-back announcement's timer and its wake-up
    // every second. Once a screen reader listens, the next change is announced.
    if (routeOf(indicator).sink == nullptr && !QAccessible::isActive())
        return;
    auto* announcer = indicator->findChild<IndicatorAnnouncer*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
    if (announcer == nullptr)
        announcer = new IndicatorAnnouncer(indicator);
    announcer->textChanged();
}

IndicatorAnnouncer::IndicatorAnnouncer(TOrvikLiquidIndicator* indicator)
    : QObject(indicator), m_indicator(indicator)
{
    setObjectName(kAnnouncerName);
    m_pending.setSingleShot(true);
    m_pending.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    connect(&m_pending, &QTimer::timeout, this, &IndicatorAnnouncer::announceIfDue);
}

std::chrono::milliseconds IndicatorAnnouncer::now() const
{
    if (const AnnouncementClock& clock = routeOf(m_indicator).clock)
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void IndicatorAnnouncer::textChanged()
{
    if (m_dueAt)
        return; // the held-back announcement will read the text as it is then
    const std::chrono::milliseconds at = now();
    const auto interval = routeOf(m_indicator).interval;
    if (!m_announcedAt || at - *m_announcedAt >= interval) {
        announce(at);
        return;
    }
    m_dueAt = *m_announcedAt + interval;
    m_pending.start(*m_dueAt - at);
}

void IndicatorAnnouncer::announceIfDue()
{
    if (!m_dueAt)
        return;
    const std::chrono::milliseconds at = now();
    if (at < *m_dueAt) {
        m_pending.start(*m_dueAt - at);
        return;
    }
    m_dueAt.reset();
    announce(at);
}

void IndicatorAnnouncer::announce(std::chrono::milliseconds at)
{
    const QString text = m_indicator->Indicatorstring();
    if (text == m_announced)
        return; // changed and changed back within the interval
    m_announced = text;
    m_announcedAt = at;
    QAccessibleEvent event(m_indicator, QAccessible::NameChanged);
    const AnnouncementSink sink = routeOf(m_indicator).sink;
    (sink != nullptr ? sink : QAccessible::updateAccessibility)(&event);
}

} // namespace orvik
