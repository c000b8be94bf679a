// What Designer shows of the segment display and what a new one on a form
// holds: a five-cell 9-segment display showing "12:34", colon included.
#include "display/designer/IndicatorDesignerPlugin.h"

#include "display/OrvikLiquidIndicator.h"

#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QEvent>
#include <QExtensionManager>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {

// Ends the loading of a control that a form reader makes, once the reader is
// done with the form: at the first of the form being shown (which polishes
// the control) and the next turn of the event loop, so before anything of it
// is painted. A program that has ended it already with finishLoading() finds
// nothing left to do here.
class LoadingEnd : public QObject
{
public:
    explicit LoadingEnd(TOrvikLiquidIndicator* control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
        QMetaObject::invokeMethod(this, &LoadingEnd::end, Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control && event->type() == QEvent::Polish)
            end();
        return false;
    }

private:
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_control->removeEventFilter(this);
        TOrvikLiquidIndicator::finishLoading(m_control);
        deleteLater();
    }

    TOrvikLiquidIndicator* const m_control;
    bool m_ended = false;
};

} // namespace

IndicatorDesignerPlugin::IndicatorDesignerPlugin(QObject* parent) : QObject(parent) {}

QString IndicatorDesignerPlugin::name() const
{
    return QStringLiteral("TOrvikLiquidIndicator");
}

QString IndicatorDesignerPlugin::group() const
{
    return QStringLiteral("Display Widgets");
}

QString IndicatorDesignerPlugin::toolTip() const
{
    return QStringLiteral("Segment display (7-segment, 9-segment or 5x7 dot matrix)");
}

QString IndicatorDesignerPlugin::whatsThis() const
{
    return QStringLiteral(
        "A self-drawn display that shows a short text as a row of character cells made of "
        "segments or dots, framed by bevels, turnable by any angle and optionally see-through. "
        "Colours are 0x00BBGGRR numbers; 0xFF0000nn stands for a system colour of the palette "
        "(0xFF00000F the button face, 0xFF000008 the window text). Each colour can also be chosen "
        "with the colour editor, through its QColor view (backgroundColor, frameColor, "
        "segmentColor, hoverSegmentColor, unlitSegmentColor).");
}

QString IndicatorDesignerPlugin::includeFile() const
{
    return QStringLiteral("OrvikLiquidIndicator.h");
}

QIcon IndicatorDesignerPlugin::icon() const
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/orvik/designer/indicator-icon-32.png"));
    icon.addFile(QStringLiteral(":/orvik/designer/indicator-icon-64.png"));
    return icon;
}

bool IndicatorDesignerPlugin::isContainer() const
{
    return false;
}

QWidget* IndicatorDesignerPlugin::createWidget(QWidget* parent)
{
    auto* control = new TOrvikLiquidIndicator(parent);
    if (isInitialized()) {
        control->setDesignMode(true);
        followPropertyEditor();
        return control;
    }
    // A form reader (QUiLoader) sets the stored properties once this returns,
    // then the rest of the form, and tells no control when it is done.
    new LoadingEnd(control);
    return control;
}

void IndicatorDesignerPlugin::followPropertyEditor()
{
    // The property editor exists once Designer makes controls for forms.
    if (m_followingEditor || !m_core || !m_core->propertyEditor())
        return;
    m_followingEditor = true;
    connect(m_core->propertyEditor(), &QDesignerPropertyEditorInterface::propertyChanged, this,
            [this](const QString& name, const QVariant&) { propertyEdited(name); });
}

namespace {

// Each colour's QColor view beside the number a form stores it as.
struct ColourView
{
    const char* view;
    const char* stored;
};

constexpr ColourView kColourViews[] = {
    {"backgroundColor", "BackColor"},          {"frameColor", "BevelColor"},
    {"unlitSegmentColor", "NumberBackColor"},  {"segmentColor", "NumberForeColor"},
    {"hoverSegmentColor", "NumberForeColor1"},
};

} // namespace

void IndicatorDesignerPlugin::propertyEdited(const QString& property)
{
    const auto view =
        std::find_if(std::begin(kColourViews), std::end(kColourViews),
                     [&](const ColourView& row) { return property == QLatin1String(row.view); });
    if (property != QLatin1String("ColorScheme") && view == std::end(kColourViews))
        return;
    QPointer<TOrvikLiquidIndicator> control =
        qobject_cast<TOrvikLiquidIndicator*>(m_core->propertyEditor()->object());
    if (!control)
        return;
    QDesignerFormEditorInterface* core = m_core;
    // After Designer has applied the change itself. A colour chosen in its
    // colour editor is saved once, as the number: the form stores no QColor.
    QTimer::singleShot(0, this, [control, core, view] {
        QDesignerFormWindowInterface* form =
            control ? QDesignerFormWindowInterface::findFormWindow(control.data()) : nullptr;
        if (!form)
            return;
        for (const ColourView& row : kColourViews) {
            if (view == std::end(kColourViews) || view->stored == row.stored)
                form->cursor()->setWidgetProperty(control, QString::fromLatin1(row.stored),
                                                  control->property(row.stored));
        }
        auto* sheet =
            qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), control.data());
        if (!sheet)
            return;
        for (const ColourView& row : kColourViews) {
            const int index = sheet->indexOf(QString::fromLatin1(row.view));
            if (index >= 0)
                sheet->setChanged(index, false);
        }
    });
}

bool IndicatorDesignerPlugin::isInitialized() const
{
    return m_core != nullptr;
}

void IndicatorDesignerPlugin::initialize(QDesignerFormEditorInterface* core)
{
    m_core = core;
}

QString IndicatorDesignerPlugin::domXml() const
{
    // The display text is data, not a phrase to translate.
    return QStringLiteral(R"(<ui language="c++" displayname="Orvik Liquid Indicator">
 <widget class="TOrvikLiquidIndicator" name="liquidIndicator">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>172</width>
    <height>36</height>
   </rect>
  </property>
  <property name="SignNumber">
   <number>5</number>
  </property>
  <property name="Indicatorstring">
   <string notr="true">12:34</string>
  </property>
  <property name="IndicatorKind">
   <enum>orvik::ik9segment</enum>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>TOrvikLiquidIndicator</class>
   <extends>QWidget</extends>
   <header>OrvikLiquidIndicator.h</header>
   <propertyspecifications>
    <stringpropertyspecification name="Indicatorstring" notr="true" type="singleline"/>
   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)");
}
