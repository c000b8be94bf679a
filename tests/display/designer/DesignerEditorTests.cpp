// The plugin inside Designer's own form editor, built from Designer's
// components as the designer program builds it and finding the plugin on
// QT_PLUGIN_PATH: what a form saves after a colour is chosen in the property
// editor.
#include "display/OrvikLiquidIndicator.h"
#include "tests/support/WidgetFixture.h"

#include <QDesignerComponents>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerWidgetBoxInterface>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

using namespace orvik;
using orvik::test::settle;

namespace {

// How every test form ends: the display named as a custom widget.
const QString kCustomWidgetEnd = QStringLiteral(R"( <customwidgets>
  <customwidget>
   <class>TOrvikLiquidIndicator</class>
   <extends>QWidget</extends>
   <header>OrvikLiquidIndicator.h</header>
  </customwidget>
 </customwidgets>
</ui>
)");

const QString kForm = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>ColourForm</class>
 <widget class="QWidget" name="ColourForm">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>300</width><height>200</height></rect>
  </property>
  <widget class="TOrvikLiquidIndicator" name="clock">
   <property name="geometry">
    <rect><x>8</x><y>8</y><width>172</width><height>36</height></rect>
   </property>
   <property name="NumberForeColor">
    <UInt>4278190088</UInt>
   </property>
  </widget>
 </widget>
)") + kCustomWidgetEnd;

// One form editor for all tests, as in Designer: the plugin is initialised
// with the first core it meets and keeps it.
class DesignerEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(core);
        widgetBox = QDesignerComponents::createWidgetBox(core, nullptr);
        core->setWidgetBox(widgetBox);
        propertyEditor = QDesignerComponents::createPropertyEditor(core, nullptr);
        core->setPropertyEditor(propertyEditor);
        integration = new QDesignerIntegration(core);
    }

    static void TearDownTestSuite()
    {
        // The parts refer to the core: they go first.
        delete integration;
        delete propertyEditor;
        delete widgetBox;
        delete core;
    }

    // A new form window holding contents.
    void openForm(const QString& contents = kForm)
    {
        form.reset(core->formWindowManager()->createFormWindow());
        form->setContents(contents);
        settle();
        control = form->mainContainer()->findChild<TOrvikLiquidIndicator*>(QStringLiteral("clock"));
    }

    // What the property editor does when a value is chosen in it: the form
    // sets it through an undoable command, and the editor announces it.
    void choose(const QString& property, const QVariant& value)
    {
        propertyEditor->setObject(control);
        form->cursor()->setWidgetProperty(control, property, value);
        QMetaObject::invokeMethod(propertyEditor, "propertyChanged", Q_ARG(QString, property),
                                  Q_ARG(QVariant, value));
        settle();
    }

    static inline QDesignerFormEditorInterface* core = nullptr;
    static inline QDesignerWidgetBoxInterface* widgetBox = nullptr;
    static inline QDesignerPropertyEditorInterface* propertyEditor = nullptr;
    static inline QDesignerIntegration* integration = nullptr;
    std::unique_ptr<QDesignerFormWindowInterface> form;
    TOrvikLiquidIndicator* control = nullptr; // owned by form
};

struct ViewCase
{
    const char* view;
    const char* stored;
    QColor colour;
    uint number;
};

const ViewCase kViewCases[] = {
    {"backgroundColor", "BackColor", QColor(Qt::red), 0x000000FF},
    {"segmentColor", "NumberForeColor", QColor(Qt::blue), 0x00FF0000},
    {"frameColor", "BevelColor", QColor(0x12, 0x34, 0x56), 0x00563412},
};

TEST_F(DesignerEditor, AColourChosenThroughItsViewIsSavedAsItsNumber)
{
    for (const ViewCase& row : kViewCases) {
        SCOPED_TRACE(row.view);
        openForm();
        ASSERT_NE(control, nullptr) << "the plugin made the form's control";
        EXPECT_TRUE(control->designMode());
        choose(QString::fromLatin1(row.view), row.colour);
        EXPECT_EQ(control->property(row.stored).toUInt(), row.number);
        const QString saved = form->contents();
        EXPECT_FALSE(saved.contains(QLatin1String(row.view))) << saved.toStdString();
        EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"%1\">\n    <UInt>%2</UInt>")
                                       .arg(QLatin1String(row.stored))
                                       .arg(row.number)))
            << saved.toStdString();
    }
}

// A scheme chosen in the property editor replaces five colours; the form
// saves them with the scheme, as numbers.
TEST_F(DesignerEditor, AChosenSchemeIsSavedWithItsColours)
{
    openForm();
    ASSERT_NE(control, nullptr);
    choose(QStringLiteral("ColorScheme"), QVariant::fromValue(csBlack));
    EXPECT_EQ(control->ColorScheme(), csBlack);
    const QString saved = form->contents();
    EXPECT_TRUE(saved.contains(QLatin1String("<enum>orvik::csBlack</enum>"))) << saved.toStdString();
    for (const auto& [property, number] :
         {std::pair{"BackColor", 0x00000000u}, std::pair{"NumberForeColor", 0x00FFFFFFu},
          std::pair{"BevelColor", 0x00808080u}}) {
        SCOPED_TRACE(property);
        EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"%1\">\n    <UInt>%2</UInt>")
                                       .arg(QLatin1String(property))
                                       .arg(number)));
    }
    EXPECT_FALSE(saved.contains(QLatin1String("backgroundColor")));
}

// A display of 240 x 70 in a grid row that a turned display makes 147 pixels
// tall: the layout stretches it, and the form must still save the size its
// author gave it, however often it is opened and saved.
const QString kGridForm = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>GridForm</class>
 <widget class="QWidget" name="GridForm">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>500</width><height>200</height></rect>
  </property>
  <layout class="QGridLayout" name="grid">
   <item row="0" column="0">
    <widget class="TOrvikLiquidIndicator" name="clock">
     <property name="IndicatorWidth">
      <number>240</number>
     </property>
     <property name="IndicatorHeight">
      <number>70</number>
     </property>
    </widget>
   </item>
   <item row="0" column="1">
    <widget class="TOrvikLiquidIndicator" name="turned">
     <property name="IndicatorAngle">
      <number>450</number>
     </property>
    </widget>
   </item>
  </layout>
 </widget>
)") + kCustomWidgetEnd;

TEST_F(DesignerEditor, ALayoutsStretchIsNotSavedAsTheDisplaysSize)
{
    QString contents = kGridForm;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("opened and saved " + std::to_string(round) + " times");
        openForm(contents);
        // Shown, as in Designer: a hidden control gets no resize event.
        // (Not on screen: Designer's own filters expect an active form window
        // inside its main window.)
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->resize(600, 300);
        form->show();
        settle();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        EXPECT_GT(control->height(), 70) << "the grid's row stretches the display";
        EXPECT_EQ(control->IndicatorWidth(), 240);
        EXPECT_EQ(control->IndicatorHeight(), 70);
        contents = form->contents();
        EXPECT_TRUE(contents.contains(
            QLatin1String("<property name=\"IndicatorHeight\">\n      <number>70</number>")))
            << contents.toStdString();
        EXPECT_TRUE(contents.contains(
            QLatin1String("<property name=\"IndicatorWidth\">\n      <number>240</number>")))
            << contents.toStdString();
    }
}

} // namespace
