// A form made with the segment display, built two ways: at run time by
// QUiLoader with the Designer plugin found on QT_PLUGIN_PATH, which ends the
// controls' loading by itself when the form is shown or at the next turn of
// the event loop, and
// compiled by uic, whose code ends it with TOrvikLiquidIndicator::finishLoading.
// Each gives the properties of the .ui once loaded. (Qt's stand-alone form writer,
// QFormBuilder::save, writes no enumeration, not even Qt's own, so a save
// round trip is left to Designer.)
#include "tests/display/designer/FormExpectations.h"
#include "tests/support/WidgetFixture.h"
#include "ui_IndicatorForm.h"

#include <QBuffer>
#include <QFile>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <array>
#include <gtest/gtest.h>
#include <memory>

using namespace orvik;
using orvik::test::expectFormOfTwoDisplays;
using orvik::test::settle;

namespace {

const QString kFormPath = QStringLiteral(SORVO_SOURCE_DIR "/tests/display/designer/IndicatorForm.ui");

std::unique_ptr<QWidget> loadForm(QIODevice& device)
{
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&device));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

std::unique_ptr<QWidget> loadFormFile()
{
    QFile file(kFormPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return loadForm(file);
}

// Every display of the form, in the state the builder left it in.
void expectStillLoading(QWidget* form)
{
    const auto controls = form->findChildren<TOrvikLiquidIndicator*>();
    ASSERT_EQ(controls.size(), 2);
    for (const TOrvikLiquidIndicator* control : controls) {
        EXPECT_FALSE(control->designMode()) << "design mode is Designer's own";
        EXPECT_FALSE(control->isReady()) << "loading ends once the form is read";
    }
}

void finishAndExpectLoaded(QWidget* form)
{
    TOrvikLiquidIndicator::finishLoading(form);
    for (const TOrvikLiquidIndicator* control : form->findChildren<TOrvikLiquidIndicator*>())
        EXPECT_TRUE(control->Imloaded());
}

TEST(FormLoading, QUiLoaderFindsThePluginAndBuildsTheForm)
{
    QUiLoader loader;
    EXPECT_TRUE(loader.availableWidgets().contains(QStringLiteral("TOrvikLiquidIndicator")))
        << "the plugin is found on QT_PLUGIN_PATH";
    std::unique_ptr<QWidget> form = loadFormFile();
    ASSERT_NE(form, nullptr);
    // Ready with no call of the program's: loading ends once the form is
    // shown, before it is first painted.
    expectStillLoading(form.get());
    form->show();
    for (const TOrvikLiquidIndicator* control : form->findChildren<TOrvikLiquidIndicator*>())
        EXPECT_TRUE(control->Imloaded());
    settle();
    expectFormOfTwoDisplays(form.get());
    // Loaded, the scheme set at loading acts from the next change on.
    auto* turned = form->findChild<TOrvikLiquidIndicator*>(QStringLiteral("turned"));
    turned->setColorScheme(csBlack);
    settle();
    EXPECT_NE(turned->BackColor(), 0x00DDDDDDu);
}

TEST(FormLoading, UicBuiltFormHasThePropertiesAfterFinishLoading)
{
    QWidget form;
    Ui::IndicatorForm ui;
    ui.setupUi(&form);
    expectStillLoading(&form);
    EXPECT_EQ(ui.clock->size(), QSize(193, 65));
    finishAndExpectLoaded(&form);
    form.show();
    settle();
    expectFormOfTwoDisplays(&form);
}

TEST(FormLoading, TheWidgetBoxEntryLoadsWithItsDefaults)
{
    // The form fragment that the widget box drops onto a form, built as a
    // form reader builds it: left to itself, and ended early by the program,
    // after which the plugin's own call does nothing.
    QPluginLoader plugin(QStringLiteral(DESIGNER_PLUGIN_FILE));
    auto* entry = qobject_cast<QDesignerCustomWidgetInterface*>(plugin.instance());
    ASSERT_NE(entry, nullptr) << plugin.errorString().toStdString();
    QByteArray xml = entry->domXml().toUtf8();
    std::array<int, 2> rebuilds{};
    for (const bool endedByProgram : {false, true}) {
        SCOPED_TRACE(endedByProgram ? "ended by the program" : "left to itself");
        QBuffer buffer(&xml);
        std::unique_ptr<QWidget> widget = loadForm(buffer);
        auto* control = qobject_cast<TOrvikLiquidIndicator*>(widget.get());
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->Imloaded());
        if (endedByProgram) {
            TOrvikLiquidIndicator::finishLoading(control);
            EXPECT_TRUE(control->Imloaded());
        }
        settle();
        EXPECT_TRUE(control->Imloaded());
        rebuilds[endedByProgram ? 1 : 0] = indicatorInternals(*control).rebuildCount();
        EXPECT_EQ(control->objectName(), QStringLiteral("liquidIndicator"));
        EXPECT_EQ(control->SignNumber(), 5);
        EXPECT_EQ(control->Indicatorstring(), QStringLiteral("12:34"));
        EXPECT_EQ(control->IndicatorKind(), orvik::ik9segment) << "the kind with a colon";
        EXPECT_EQ(control->size(), QSize(172, 36));
        EXPECT_EQ(control->IndicatorWidth(), 172);
        EXPECT_EQ(control->IndicatorHeight(), 36);
    }
    EXPECT_EQ(rebuilds[0], rebuilds[1]) << "Loaded runs once either way";
}

} // namespace
