// A turned display in a layout, built every way a program builds one: in code
// (Loaded() before or after it gets its parent, or never, with the parent
// given by a layout's addWidget), compiled by uic (with and without
// finishLoading) and loaded by QUiLoader. Each way must show the display
// whole, the same picture as the display drawn alone, with its corners
// outside the turned display showing the form beneath.
#include "display/OrvikLiquidIndicator.h"
#include "display/engine/ColorSchemes.h"
#include "tests/support/WidgetFixture.h"
#include "ui_TurnedInLayoutForm.h"

#include <QFile>
#include <QGridLayout>
#include <QUiLoader>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace orvik;
using orvik::test::settle;

namespace {

const QString kFormPath = QStringLiteral(SORVO_SOURCE_DIR "/tests/display/designer/TurnedInLayoutForm.ui");

// What the form stores for its display, set in code.
void setUpLikeTheForm(TOrvikLiquidIndicator& control, int angle)
{
    control.setObjectName(QStringLiteral("turned"));
    control.setColorScheme(csPlasma);
    control.setSignNumber(5);
    control.setIndicatorAngle(angle);
    control.setIndicatorstring(QStringLiteral("12:34"));
    control.setIndicatorKind(ik9segment);
}

using FormBuilder = std::function<std::unique_ptr<QWidget>(int angle)>;

struct BuildCase
{
    const char* name;
    FormBuilder build;
    bool grabBeforeShow = false;
};

std::unique_ptr<QWidget> compiledByUic(bool finish)
{
    auto form = std::make_unique<QWidget>();
    Ui::TurnedInLayoutForm ui;
    ui.setupUi(form.get());
    if (finish)
        TOrvikLiquidIndicator::finishLoading(form.get());
    return form;
}

std::unique_ptr<QWidget> loadedByQUiLoader()
{
    QFile file(kFormPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&file));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

enum class LoadedCall
{
    BeforeParent,
    AfterParent,
    Never
};

std::unique_ptr<QWidget> builtInCode(int angle, LoadedCall loaded, bool grid)
{
    auto form = std::make_unique<QWidget>();
    QLayout* layout = grid ? static_cast<QLayout*>(new QGridLayout(form.get())) : new QVBoxLayout(form.get());
    if (loaded == LoadedCall::AfterParent) {
        auto* control = new TOrvikLiquidIndicator(form.get());
        layout->addWidget(control);
        setUpLikeTheForm(*control, angle);
        control->Loaded();
        return form;
    }
    auto* control = new TOrvikLiquidIndicator;
    setUpLikeTheForm(*control, angle);
    if (loaded == LoadedCall::BeforeParent)
        control->Loaded();
    layout->addWidget(control);
    return form;
}

std::vector<BuildCase> buildCases()
{
    return {
        {"uic with finishLoading", [](int) { return compiledByUic(true); }},
        {"uic alone", [](int) { return compiledByUic(false); }},
        {"uic, grabbed before shown", [](int) { return compiledByUic(false); }, true},
        {"QUiLoader", [](int) { return loadedByQUiLoader(); }},
        {"code, Loaded before the parent",
         [](int angle) { return builtInCode(angle, LoadedCall::BeforeParent, false); }},
        {"code, Loaded with a parent",
         [](int angle) { return builtInCode(angle, LoadedCall::AfterParent, false); }},
        {"code, no Loaded", [](int angle) { return builtInCode(angle, LoadedCall::Never, false); }},
        {"code in a grid, no Loaded", [](int angle) { return builtInCode(angle, LoadedCall::Never, true); }},
    };
}

// The display drawn alone: set up and loaded, then put on a plain holder at
// its own size, away from any layout.
QImage aloneAt(int angle)
{
    QWidget holder;
    auto* control = new TOrvikLiquidIndicator(&holder);
    setUpLikeTheForm(*control, angle);
    control->Loaded();
    holder.resize(control->size() + QSize(20, 20));
    control->move(10, 10);
    holder.show();
    settle();
    return holder.grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage displayIn(QWidget& form, bool grabBeforeShow)
{
    if (!grabBeforeShow) {
        form.show();
        settle();
    }
    auto* control = form.findChild<TOrvikLiquidIndicator*>(QStringLiteral("turned"));
    EXPECT_NE(control, nullptr);
    if (!control)
        return {};
    // grab() lays the form out and polishes it first when it is hidden.
    const QImage whole = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(control->Imloaded());
    EXPECT_EQ(control->size(), control->sizeHint());
    return whole.copy(control->geometry());
}

TEST(TurnedInLayout, EveryWayOfBuildingTheFormShowsTheDisplayWhole)
{
    const int angle = 300;
    const QImage alone = aloneAt(angle);
    ASSERT_EQ(alone.size(), QSize(167, 117));
    for (const BuildCase& row : buildCases()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> form = row.build(angle);
        ASSERT_NE(form, nullptr);
        const QImage shown = displayIn(*form, row.grabBeforeShow);
        EXPECT_EQ(shown.size(), alone.size());
        EXPECT_TRUE(shown == alone) << "the display differs from the display drawn alone";
        // The corner lies outside the turned display: the form shows there.
        EXPECT_EQ(QColor(shown.pixel(0, 0)), form->palette().color(QPalette::Window));
    }
}

TEST(TurnedInLayout, EveryAngleInALayoutShowsTheDisplayWhole)
{
    for (const int angle : {0, 300, 450, 900, 1350, 1800, 2700, -300, -1200}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        const QImage alone = aloneAt(angle);
        for (const bool grid : {false, true}) {
            SCOPED_TRACE(grid ? "grid" : "column");
            std::unique_ptr<QWidget> form = builtInCode(angle, LoadedCall::Never, grid);
            const QImage shown = displayIn(*form, false);
            EXPECT_EQ(shown.size(), alone.size());
            EXPECT_TRUE(shown == alone);
        }
    }
}

// A form compiled by uic that nobody finishes loading is ready once shown:
// the scheme it stores alone gives the display its colours, and a scheme set
// later acts.
TEST(TurnedInLayout, UicFormIsReadyOnceShownWithItsStoredScheme)
{
    std::unique_ptr<QWidget> form = compiledByUic(false);
    auto* control = form->findChild<TOrvikLiquidIndicator*>(QStringLiteral("turned"));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isReady()) << "loading until the form is polished";
    form->show();
    EXPECT_TRUE(control->Imloaded());
    const SchemeColors plasma = *colorSchemeColors(csPlasma);
    EXPECT_EQ(control->BackColor(), plasma.BackColor);
    EXPECT_EQ(control->NumberForeColor(), plasma.NumberForeColor);
    control->setColorScheme(csBlack);
    settle();
    EXPECT_EQ(control->BackColor(), colorSchemeColors(csBlack)->BackColor);
}

} // namespace
