// The control's stored properties: defaults, refused and equal values, what
// an accepted change rebuilds, and readiness before and after Loaded.
#include "tests/display/WidgetFixture.h"

#include <QMetaProperty>

using namespace sorvo::display;
using sorvo::display::test::kControlPosition;
using sorvo::display::test::settle;
using sorvo::display::test::WidgetFixture;

namespace {

class WidgetProperties : public WidgetFixture
{
};

TEST(WidgetDefaults, NewControlReadsItsDefaults)
{
    TOrvikLiquidIndicator control;
    EXPECT_EQ(control.SignNumber(), 10);
    EXPECT_EQ(control.IndicatorWidth(), 172);
    EXPECT_EQ(control.IndicatorHeight(), 36);
    EXPECT_EQ(control.IndicatorAngle(), 0);
    EXPECT_EQ(control.IndicatorGap(), 2);
    EXPECT_EQ(control.Indicatorstring(), QString());
    EXPECT_EQ(control.IndicatorKind(), ik7segment);
    EXPECT_EQ(control.InnerBevel(), bkDown);
    EXPECT_EQ(control.OuterBevel(), bkUP);
    EXPECT_EQ(control.InnerBevelWidth(), 2);
    EXPECT_EQ(control.OuterBevelWidth(), 2);
    EXPECT_EQ(control.BevelColor(), 0x00DDDDDDu);
    EXPECT_EQ(control.BackColor(), 0x00DDDDDDu);
    EXPECT_EQ(control.NumberForeColor(), 0x00363636u);
    EXPECT_EQ(control.NumberForeColor1(), 0x000000FFu);
    EXPECT_EQ(control.NumberBackColor(), 0x00D3D3D3u);
    EXPECT_EQ(control.ColorScheme(), csSilver);
    EXPECT_EQ(control.TransparentMode(), tmNone);
    EXPECT_EQ(control.MouseAction(), maNone);
    EXPECT_EQ(control.MaterialShadowMode(), msmDark);
    EXPECT_EQ(control.MaterialMode(), mmStretch);
    EXPECT_EQ(control.ForeMaterialMode(), mmStretch);
    EXPECT_FALSE(control.Imloaded());
    EXPECT_FALSE(control.Moused());
    EXPECT_EQ(control.size(), QSize(172, 36));
    EXPECT_EQ(control.CanvasBitmap().size(), QSize(172, 36));
    EXPECT_FALSE(control.ClipRGN().has_value());
    EXPECT_TRUE(control.testAttribute(Qt::WA_OpaquePaintEvent));
    // Without a parent no window shape is made.
    EXPECT_FALSE(control.windowShape().has_value());
    EXPECT_TRUE(control.mask().isEmpty());
}

struct RefusedCase
{
    const char* property;
    int value;
};

const RefusedCase kRefusedCases[] = {
    {"SignNumber", 0},      {"SignNumber", -5},      {"IndicatorWidth", 0},      {"IndicatorWidth", -5},
    {"IndicatorHeight", 0}, {"IndicatorHeight", -1}, {"InnerBevelWidth", 0},     {"InnerBevelWidth", -3},
    {"OuterBevelWidth", 0}, {"OuterBevelWidth", -3}, {"OuterBevelWidth", -1000},
};

TEST_F(WidgetProperties, CountsAndSizesBelowOneAreRefused)
{
    for (const RefusedCase& row : kRefusedCases) {
        SCOPED_TRACE(std::string(row.property) + " = " + std::to_string(row.value));
        const QVariant before = control->property(row.property);
        const QSize sizeBefore = control->size();
        EXPECT_EQ(rebuildsDuring([&] { control->setProperty(row.property, row.value); }), 0);
        EXPECT_EQ(control->property(row.property), before);
        EXPECT_EQ(control->size(), sizeBefore);
    }
}

TEST_F(WidgetProperties, EqualValueIsIgnoredExceptForSchemeAndMaterials)
{
    control->setIndicatorstring(QStringLiteral("12:34"));
    control->setBackMaterial(QImage(4, 4, QImage::Format_RGB32));
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        const QByteArray name = property.name();
        const bool alwaysActs = name == "ColorScheme" || name == "BackMaterial" || name == "ForeMaterial";
        EXPECT_EQ(rebuildsDuring([&] { property.write(control, property.read(control)); }),
                  alwaysActs ? 1 : 0);
    }
}

struct AcceptedCase
{
    const char* property;
    QVariant value;
};

// Setters that rebuild at once, also before Loaded.
const AcceptedCase kImmediateCases[] = {
    {"IndicatorGap", -3},
    {"Indicatorstring", QStringLiteral("1:05")},
    {"IndicatorKind", QVariant::fromValue(ik9segment)},
    {"InnerBevel", QVariant::fromValue(bkNone)},
    {"OuterBevel", QVariant::fromValue(bkDown)},
    {"InnerBevelWidth", 5},
    {"OuterBevelWidth", 1},
    {"BevelColor", QVariant::fromValue(uint{clBtnFace})},
    {"BackColor", QVariant::fromValue(uint{0x00FFFFFF})},
    {"NumberForeColor", QVariant::fromValue(uint{clWindowText})},
    {"NumberForeColor1", QVariant::fromValue(uint{0x0000FF00})},
    {"NumberBackColor", QVariant::fromValue(uint{0})},
    {"IndicatorStyle", QVariant::fromValue(isThick)},
    {"MouseAction", QVariant::fromValue(maBoth)},
    {"TransparentMode", QVariant::fromValue(tmBackOnly)},
    {"MaterialShadowMode", QVariant::fromValue(msmLight)},
    {"MaterialMode", QVariant::fromValue(mmTile)},
    {"ForeMaterialMode", QVariant::fromValue(mmTile)},
};

TEST(WidgetLoading, OtherSettersRebuildAtOnceEvenBeforeLoaded)
{
    for (const bool loaded : {false, true}) {
        QWidget holder;
        auto* control = new TOrvikLiquidIndicator(&holder);
        if (loaded)
            control->Loaded();
        for (const AcceptedCase& row : kImmediateCases) {
            SCOPED_TRACE(std::string(row.property) + (loaded ? " after Loaded" : " before Loaded"));
            const int before = control->rebuildCount();
            ASSERT_TRUE(control->setProperty(row.property, row.value));
            EXPECT_EQ(control->rebuildCount(), before + 1) << "the rebuild runs inside the setter";
            EXPECT_EQ(control->property(row.property), row.value);
        }
    }
}

TEST(WidgetLoading, SizePropertiesAndSchemeWaitForLoaded)
{
    QWidget holder;
    holder.resize(400, 400);
    auto* control = new TOrvikLiquidIndicator(&holder);
    control->move(kControlPosition);
    holder.show();
    settle();
    const int grayCellsOfTen = control->GrayN();
    ASSERT_GT(grayCellsOfTen, 0) << "an empty text draws every element unlit";

    const int rebuildsBefore = control->rebuildCount();
    control->setSignNumber(5);
    control->setIndicatorWidth(193);
    control->setIndicatorHeight(65);
    control->setIndicatorAngle(450);
    control->setColorScheme(csBlack);
    settle();
    EXPECT_EQ(control->rebuildCount(), rebuildsBefore) << "nothing rebuilt or posted before Loaded";
    EXPECT_EQ(control->SignNumber(), 5);
    EXPECT_EQ(control->IndicatorWidth(), 193);
    EXPECT_EQ(control->IndicatorHeight(), 65);
    EXPECT_EQ(control->IndicatorAngle(), 450);
    EXPECT_EQ(control->ColorScheme(), csBlack);
    EXPECT_EQ(control->BackColor(), 0x00DDDDDDu) << "the scheme's colours are not applied yet";
    EXPECT_EQ(control->size(), QSize(172, 36)) << "the control keeps its size";
    EXPECT_EQ(control->GrayN(), grayCellsOfTen) << "the drawing keeps ten cells";
}

TEST(WidgetLoading, CellCountSetBeforeLoadedShowsAfterLoaded)
{
    QWidget reference;
    auto* fiveCells = new TOrvikLiquidIndicator(&reference);
    fiveCells->Loaded();
    fiveCells->setSignNumber(5);

    QWidget holder;
    auto* control = new TOrvikLiquidIndicator(&holder);
    const int grayCellsOfTen = control->GrayN();
    ASSERT_NE(fiveCells->GrayN(), grayCellsOfTen);
    control->setSignNumber(5);
    EXPECT_EQ(control->GrayN(), grayCellsOfTen);
    EXPECT_FALSE(control->isReady());
    control->Loaded();
    EXPECT_TRUE(control->isReady());
    EXPECT_TRUE(control->Imloaded());
    EXPECT_EQ(control->GrayN(), fiveCells->GrayN());
    EXPECT_EQ(control->grayVertex(), fiveCells->grayVertex());
}

} // namespace
