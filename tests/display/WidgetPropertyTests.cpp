// The control's stored properties: defaults, refused and equal values, what
// an accepted change rebuilds, readiness before and after Loaded and in
// design mode, finishing the loading of a built form, the signals that announce
// changes, and display().
#include "tests/support/WidgetFixture.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QSignalSpy>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

using namespace orvik;
using orvik::test::kControlPosition;
using orvik::test::settle;
using orvik::test::WidgetFixture;

namespace {

// Exercises the control's stored properties through setters, the meta-object system and signals.
// Cell count, indicator size, angle and scheme are only stored until the control is ready, while
// the other setters tested here draw at once. Loaded(), design mode or the first polish makes the
// control ready and applies what was stored. How a test delivers events therefore matters:
// settle() lets the event loop polish the control and so ends its loading, whereas sending only
// the posted rebuild messages leaves it waiting. Most tests walk a table of cases, and some walk
// the meta-object so that newly added properties are covered as well.
class WidgetProperties : public WidgetFixture
{
};

TEST(WidgetDefaults, NewControlReadsItsDefaults)
{
    // This control has no parent, is never shown and gets no events, so what is read here is the
    // state the constructor leaves.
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
    EXPECT_EQ(indicatorInternals(control).CanvasBitmap().size(), QSize(172, 36));
    EXPECT_FALSE(indicatorInternals(control).ClipRGN().has_value());
    EXPECT_TRUE(control.testAttribute(Qt::WA_OpaquePaintEvent));
    // Without a parent no window shape is made.
    EXPECT_FALSE(indicatorInternals(control).windowShape().has_value());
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
        // setProperty() reports success when the setter was called, even if the setter refused the
        // value. A refusal is therefore judged by the value read back, the control's size and the
        // number of rebuilds.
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
    // propertyOffset() skips the inherited properties, so the loop covers the class's own ones,
    // including any added later.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        const QByteArray name = property.name();
        // The pixmap twins of the materials set the materials.
        const bool alwaysActs = name == "ColorScheme" || name == "BackMaterial" || name == "ForeMaterial" ||
                                name == "BackMaterialPixmap" || name == "ForeMaterialPixmap";
        // Writing back the value just read makes it an equal value whatever its type. A new
        // property whose setter acts on equal values has to be added to alwaysActs, or this
        // expects 0 rebuilds for it.
        EXPECT_EQ(rebuildsDuring([&] { property.write(control, property.read(control)); }),
                  alwaysActs ? 1 : 0);
    }
}

struct AcceptedCase
{
    const char* property;
    // Kept in the property's own type, enums through fromValue() and colours as uint, because it
    // is compared with what property() returns.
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
        // The rows of one round act on the same control in turn. Each value has to differ from the
        // one the control starts with, since an equal value would be ignored and the count would
        // not rise.
        for (const AcceptedCase& row : kImmediateCases) {
            SCOPED_TRACE(std::string(row.property) + (loaded ? " after Loaded" : " before Loaded"));
            const int before = indicatorInternals(*control).rebuildCount();
            ASSERT_TRUE(control->setProperty(row.property, row.value));
            EXPECT_EQ(indicatorInternals(*control).rebuildCount(), before + 1)
                << "the rebuild runs inside the setter";
            EXPECT_EQ(control->property(row.property), row.value);
        }
    }
}

TEST(WidgetLoading, SizePropertiesAndSchemeWaitForLoaded)
{
    // Set up in code, before anything polishes the control (showing it or
    // the next turn of the event loop would end its loading).
    QWidget holder;
    holder.resize(400, 400);
    auto* control = new TOrvikLiquidIndicator(&holder);
    control->move(kControlPosition);
    // Used as a measure of how many cells are drawn: as long as the drawing is not made anew with
    // five cells, this number stays the same.
    const int grayCellsOfTen = indicatorInternals(*control).GrayN();
    ASSERT_GT(grayCellsOfTen, 0) << "an empty text draws every element unlit";

    const int rebuildsBefore = indicatorInternals(*control).rebuildCount();
    control->setSignNumber(5);
    control->setIndicatorWidth(193);
    control->setIndicatorHeight(65);
    control->setIndicatorAngle(450);
    control->setColorScheme(csBlack);
    // Had one of the setters posted a rebuild, it would be delivered here and show in the count
    // below. The filter on receiver and event type is needed because a full turn of the event loop
    // would polish the control and end its loading.
    QCoreApplication::sendPostedEvents(control, TOrvikLiquidIndicatorPrivate::CM_INDICATORREBUILD);
    EXPECT_FALSE(control->isReady());
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuildsBefore)
        << "nothing rebuilt or posted before Loaded";
    EXPECT_EQ(control->SignNumber(), 5);
    EXPECT_EQ(control->IndicatorWidth(), 193);
    EXPECT_EQ(control->IndicatorHeight(), 65);
    EXPECT_EQ(control->IndicatorAngle(), 450);
    EXPECT_EQ(control->ColorScheme(), csBlack);
    EXPECT_EQ(control->BackColor(), 0x00DDDDDDu) << "the scheme's colours are not applied yet";
    EXPECT_EQ(control->size(), QSize(172, 36)) << "the control keeps its size";
    EXPECT_EQ(indicatorInternals(*control).GrayN(), grayCellsOfTen) << "the drawing keeps ten cells";
}

// A control set up in code that nobody calls Loaded() for ends its loading
// when it is first polished, whatever polishes it, and applies what was
// stored meanwhile: the turn with the size it needs, and the scheme to each
// colour not set after it.
struct PolishCase
{
    const char* name;
    // Gets both widgets because some cases act on the holder and others on the control alone.
    void (*polish)(QWidget& holder, TOrvikLiquidIndicator& control);
};

const PolishCase kPolishCases[] = {
    {"shown", [](QWidget& holder, TOrvikLiquidIndicator&) { holder.show(); }},
    {"grabbed", [](QWidget&, TOrvikLiquidIndicator& control) { control.grab(); }},
    {"holder rendered",
     [](QWidget& holder, TOrvikLiquidIndicator&) {
         QImage image(holder.size(), QImage::Format_ARGB32);
         holder.render(&image);
     }},
    {"adjusted", [](QWidget&, TOrvikLiquidIndicator& control) { control.adjustSize(); }},
    {"event loop", [](QWidget&, TOrvikLiquidIndicator&) { settle(); }},
};

TEST(WidgetLoading, LoadingEndsByItselfWhenTheControlIsPolished)
{
    const SchemeColors black = *colorSchemeColors(csBlack);
    for (const PolishCase& row : kPolishCases) {
        SCOPED_TRACE(row.name);
        QWidget holder;
        holder.resize(400, 400);
        auto* control = new TOrvikLiquidIndicator(&holder);
        control->move(kControlPosition);
        control->setIndicatorAngle(300);
        // The order of these two setters is part of the test. When the loading ends, the scheme
        // fills in the colours that were not set after it, so the red has to survive while the
        // background turns to the scheme's.
        control->setColorScheme(csBlack);
        control->setSegmentColor(Qt::red); // set after the scheme: stays
        ASSERT_FALSE(control->isReady());

        row.polish(holder, *control);
        EXPECT_TRUE(control->Imloaded());
        // The 172 x 36 display turned by 30 degrees needs 172 * 0.866 + 36 * 0.5 = 166.96 by 172 *
        // 0.5 + 36 * 0.866 = 117.18 pixels, rounded to 167 x 117.
        EXPECT_EQ(control->size(), QSize(167, 117)) << "turned whole";
        EXPECT_EQ(control->BackColor(), black.BackColor);
        EXPECT_EQ(control->NumberBackColor(), black.NumberBackColor);
        EXPECT_EQ(control->segmentColor(), QColor(Qt::red));

        // Ended, Loaded() has nothing left to do, and the setters act.
        const int rebuilds = indicatorInternals(*control).rebuildCount();
        control->Loaded();
        TOrvikLiquidIndicator::finishLoading(&holder);
        EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds);
        control->setColorScheme(csPlasma);
        EXPECT_EQ(control->BackColor(), colorSchemeColors(csPlasma)->BackColor);
    }
}

// Loaded and switching design mode on both draw what was stored while loading.
TEST(WidgetLoading, CellCountSetBeforeReadyShowsOnceReady)
{
    // The reference takes the other order, Loaded() first and then the cell count, so both orders
    // have to end in the same drawing.
    QWidget reference;
    auto* fiveCells = new TOrvikLiquidIndicator(&reference);
    fiveCells->Loaded();
    fiveCells->setSignNumber(5);

    for (const bool byDesignMode : {false, true}) {
        SCOPED_TRACE(byDesignMode ? "design mode" : "Loaded");
        QWidget holder;
        auto* control = new TOrvikLiquidIndicator(&holder);
        const int grayCellsOfTen = indicatorInternals(*control).GrayN();
        // If five and ten cells gave the same number of unlit elements, the comparisons below
        // could not tell a stale drawing from a new one.
        ASSERT_NE(indicatorInternals(*fiveCells).GrayN(), grayCellsOfTen);
        control->setSignNumber(5);
        EXPECT_EQ(indicatorInternals(*control).GrayN(), grayCellsOfTen);
        EXPECT_FALSE(control->isReady());
        if (byDesignMode)
            control->setDesignMode(true);
        else
            control->Loaded();
        EXPECT_TRUE(control->isReady());
        // Either state makes the control ready, but design mode does not mark it as loaded. That
        // is why switching design mode off again takes the readiness away.
        EXPECT_EQ(control->Imloaded(), !byDesignMode);
        EXPECT_EQ(control->designMode(), byDesignMode);
        EXPECT_EQ(indicatorInternals(*control).GrayN(), indicatorInternals(*fiveCells).GrayN());
        EXPECT_EQ(indicatorInternals(*control).grayVertex(), indicatorInternals(*fiveCells).grayVertex());
        EXPECT_TRUE(indicatorInternals(*control).windowShape().has_value())
            << "the window shape is made with the parent";
        if (byDesignMode) {
            control->setDesignMode(false);
            EXPECT_FALSE(control->isReady()) << "neither loaded nor designing";
        }
    }
}

// The setters that wait for readiness, each on a fresh control that has not
// been loaded: in design mode it acts at once, otherwise it only stores.
struct WaitingCase
{
    const char* property;
    QVariant value;
    // The size expected in design mode; otherwise the control has to stay at 172 x 36. An angle of
    // 900 is 90 degrees and swaps the sides to 36 x 172.
    QSize sizeWhenActing;
};

const WaitingCase kWaitingCases[] = {
    {"SignNumber", 5, QSize(172, 36)},
    {"IndicatorWidth", 193, QSize(193, 36)},
    {"IndicatorHeight", 65, QSize(172, 65)},
    {"IndicatorAngle", 900, QSize(36, 172)},
    {"ColorScheme", QVariant::fromValue(csBlack), QSize(172, 36)},
};

TEST(WidgetDesignMode, WaitingSettersActAtOnceOnlyInDesignMode)
{
    for (const bool designing : {false, true}) {
        for (const WaitingCase& row : kWaitingCases) {
            SCOPED_TRACE(std::string(row.property) +
                         (designing ? " in design mode" : " outside design mode"));
            QWidget holder;
            holder.resize(400, 400);
            auto* control = new TOrvikLiquidIndicator(&holder);
            control->move(kControlPosition);
            control->setDesignMode(designing);
            EXPECT_EQ(control->isReady(), designing);
            EXPECT_FALSE(control->Imloaded());
            // Both numbers are taken after setDesignMode(), because switching it on draws the
            // control and that drawing must not be credited to the setter.
            const int grayBefore = indicatorInternals(*control).GrayN();
            const int rebuildsBefore = indicatorInternals(*control).rebuildCount();

            // Delivers the control's own redraws only: anything else (the
            // first polish) would end its loading.
            ASSERT_TRUE(control->setProperty(row.property, row.value));
            QCoreApplication::sendPostedEvents(control, TOrvikLiquidIndicatorPrivate::CM_INDICATORREBUILD);
            EXPECT_EQ(control->property(row.property), row.value) << "stored either way";
            // Asks only whether a rebuild happened, not how many. Comparing the result with
            // designing also demands that none happens outside design mode.
            EXPECT_EQ(indicatorInternals(*control).rebuildCount() > rebuildsBefore, designing);
            EXPECT_EQ(control->size(), designing ? row.sizeWhenActing : QSize(172, 36));
            // The string_view makes this compare characters; == on two const char pointers would
            // compare addresses.
            if (std::string_view(row.property) == "SignNumber") {
                EXPECT_EQ(indicatorInternals(*control).GrayN() != grayBefore, designing)
                    << "the number of cells drawn";
            }
            if (std::string_view(row.property) == "ColorScheme") {
                EXPECT_EQ(control->BackColor() != 0x00DDDDDDu, designing) << "the scheme's colours";
            }
        }
    }
}

TEST(WidgetFinishLoading, LoadsEachControlOfAFormOnceAndLeavesLoadedOnesAlone)
{
    QWidget form;
    auto* direct = new TOrvikLiquidIndicator(&form);
    // A plain widget in between, so that the search has to go below the form's direct children to
    // find the nested control.
    auto* group = new QWidget(&form);
    auto* nested = new TOrvikLiquidIndicator(group);
    auto* loadedBefore = new TOrvikLiquidIndicator(group);
    loadedBefore->Loaded();
    const std::array<TOrvikLiquidIndicator*, 3> controls{direct, nested, loadedBefore};
    std::array<int, 3> rebuildsBefore{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        rebuildsBefore[i] = indicatorInternals(*controls[i]).rebuildCount();

    TOrvikLiquidIndicator::finishLoading(&form);
    // The repeated call has to find nothing left to load. The counts below allow one rebuild for
    // both calls together, so loading a control twice would show as + 2.
    TOrvikLiquidIndicator::finishLoading(&form);
    EXPECT_TRUE(direct->Imloaded());
    EXPECT_TRUE(nested->Imloaded());
    // Loaded rebuilds once: one call each, none for the control loaded before.
    EXPECT_EQ(indicatorInternals(*direct).rebuildCount(), rebuildsBefore[0] + 1);
    EXPECT_EQ(indicatorInternals(*nested).rebuildCount(), rebuildsBefore[1] + 1);
    EXPECT_EQ(indicatorInternals(*loadedBefore).rebuildCount(), rebuildsBefore[2]);

    // A form that is itself a control; no form at all.
    TOrvikLiquidIndicator alone;
    // The widget passed in has to be considered as well as the widgets below it.
    TOrvikLiquidIndicator::finishLoading(&alone);
    EXPECT_TRUE(alone.Imloaded());
    // Nothing is checked after this call: a null form has to be accepted, and the test passes if
    // the call returns.
    TOrvikLiquidIndicator::finishLoading(nullptr);
}

TEST(WidgetSignals, EveryPropertyAnnouncesItsChanges)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    // Walks the class's own properties, so a new one without a notify signal fails here even if
    // nobody adds a row for it to signalCases().
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        SCOPED_TRACE(meta.property(i).name());
        EXPECT_TRUE(meta.property(i).hasNotifySignal());
    }
}

struct SignalCase
{
    const char* property;
    QVariant value;   // differs from the fixture's
    QVariant refused; // invalid where nothing is refused
};

QImage squareOf(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixmaps compare by their pictures.
bool sameValue(const QVariant& read, const QVariant& written)
{
    // QPixmap has no equality operator, so the pictures are compared as images. Other types,
    // QImage included, are left to the comparison in QVariant.
    if (written.metaType() == QMetaType::fromType<QPixmap>())
        return read.value<QPixmap>().toImage() == written.value<QPixmap>().toImage();
    return read == written;
}

// Made once the application exists: pixmaps need it.
std::vector<SignalCase> signalCases()
{
    // The empty braces in the last column make an invalid QVariant, on which the test skips its
    // refusal step.
    return {
        {"ColorScheme", QVariant::fromValue(csPlasma), {}},
        {"SignNumber", 5, 0},
        {"IndicatorWidth", 200, 0},
        {"IndicatorHeight", 50, -1},
        {"IndicatorAngle", 450, {}},
        {"IndicatorGap", -3, {}},
        {"Indicatorstring", QStringLiteral("12:34"), {}},
        {"IndicatorKind", QVariant::fromValue(ik5x7matrix), {}},
        {"InnerBevel", QVariant::fromValue(bkUP), {}},
        {"OuterBevel", QVariant::fromValue(bkNone), {}},
        {"InnerBevelWidth", 4, 0},
        {"OuterBevelWidth", 3, -2},
        {"BevelColor", QVariant::fromValue(uint{clBtnFace}), {}},
        {"BackColor", QVariant::fromValue(uint{0x00123456}), {}},
        {"NumberForeColor", QVariant::fromValue(uint{0x000000FF}), {}},
        {"NumberForeColor1", QVariant::fromValue(uint{0x0000FF00}), {}},
        {"NumberBackColor", QVariant::fromValue(uint{0}), {}},
        {"IndicatorStyle", QVariant::fromValue(isThin), {}},
        {"MouseAction", QVariant::fromValue(maWidth), {}},
        {"TransparentMode", QVariant::fromValue(tmAll), {}},
        {"BackMaterial", squareOf(Qt::blue), {}},
        {"ForeMaterial", squareOf(Qt::green), {}},
        {"MaterialShadowMode", QVariant::fromValue(msmNone), {}},
        {"MaterialMode", QVariant::fromValue(mmTile), {}},
        {"ForeMaterialMode", QVariant::fromValue(mmTile), {}},
        {"BackMaterialPixmap", QPixmap::fromImage(squareOf(Qt::red)), {}},
        {"frameColor", QColor(Qt::red), QColor()},
        {"backgroundColor", QColor(Qt::blue), QColor()},
        {"segmentColor", QColor(10, 20, 30), QColor(10, 20, 30, 128)},
        {"hoverSegmentColor", QColor(Qt::yellow), QColor()},
        {"unlitSegmentColor", QColor(Qt::black), QColor()},
    };
}

// Each accepted change emits the property's signal once, with the new value;
// the same value again, or a refused one, emits nothing. Ready or not.
TEST(WidgetSignals, EachChangeEmitsOnceAndNothingElseDoes)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    for (const bool loaded : {true, false}) {
        for (const SignalCase& row : signalCases()) {
            SCOPED_TRACE(std::string(row.property) + (loaded ? ", loaded" : ", loading"));
            // Each row gets a control of its own, so the value has to differ only from the
            // control's initial one and no earlier row can have set it.
            QWidget holder;
            auto* control = new TOrvikLiquidIndicator(&holder);
            if (loaded)
                control->Loaded();
            const QMetaProperty property = meta.property(meta.indexOfProperty(row.property));
            // Catches a misspelt name in the table: indexOfProperty() would give -1 and the
            // property would be invalid.
            ASSERT_TRUE(property.isValid());
            // The spy takes the signal from the property's own declaration, so the table does not
            // have to name signals.
            QSignalSpy spy(control, property.notifySignal());
            ASSERT_TRUE(spy.isValid());

            ASSERT_TRUE(control->setProperty(row.property, row.value));
            // Gives a late second emission the chance to show. In the loading round this also ends
            // the loading, so applying the stored value must not announce it again.
            settle();
            // An assertion and not an expectation, because the lines below read the first emission
            // and need one to exist.
            ASSERT_EQ(spy.count(), 1);
            EXPECT_TRUE(sameValue(control->property(row.property), row.value));
            // The value is compared only if the signal carries an argument of the property's own
            // type; for other signals the count has to do.
            if (!spy.first().isEmpty() && property.metaType() == spy.first().first().metaType()) {
                EXPECT_EQ(spy.first().first(), row.value);
            }

            control->setProperty(row.property, row.value);
            settle();
            EXPECT_EQ(spy.count(), 1) << "the same value again";
            // A QVariant that holds an invalid QColor is itself valid, so the rows with QColor()
            // do run this step. Only rows with an empty variant skip it.
            if (row.refused.isValid()) {
                control->setProperty(row.property, row.refused);
                settle();
                EXPECT_EQ(spy.count(), 1) << "a refused value";
                EXPECT_TRUE(sameValue(control->property(row.property), row.value));
            }
        }
    }
}

// What changes a property besides its own setter announces it too: a scheme
// its colours (once ready), an upright display's new size its indicator size.
TEST_F(WidgetProperties, SchemeAndHolderChangesAnnounceWhatTheyChange)
{
    QSignalSpy back(control, &TOrvikLiquidIndicator::backColorChanged);
    QSignalSpy fore(control, &TOrvikLiquidIndicator::numberForeColorChanged);
    QSignalSpy scheme(control, &TOrvikLiquidIndicator::colorSchemeChanged);
    // The counts are read without settling first, so the scheme has to announce its colours from
    // within the setter once the control is ready.
    control->setColorScheme(csBlack);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.first().first().toUInt(), 0x00000000u);
    ASSERT_EQ(fore.count(), 1);
    EXPECT_EQ(fore.first().first().toUInt(), 0x00FFFFFFu);
    EXPECT_EQ(scheme.count(), 1);
    control->setColorScheme(csBlack);
    EXPECT_EQ(back.count(), 1) << "the scheme's colours again change nothing";
    EXPECT_EQ(scheme.count(), 1);

    QSignalSpy width(control, &TOrvikLiquidIndicator::indicatorWidthChanged);
    QSignalSpy height(control, &TOrvikLiquidIndicator::indicatorHeightChanged);
    // On an upright display the control's size is the indicator's size. The height of 36 is the
    // one it already has, so only the width may be announced.
    control->resize(200, 36);
    settle();
    ASSERT_EQ(width.count(), 1);
    EXPECT_EQ(width.first().first().toInt(), 200);
    EXPECT_EQ(height.count(), 0) << "the height stayed";
}

// Each QColor view is announced by a signal of its own name that carries
// the colour, beside the number's; a colour the display cannot draw as given
// is refused with a warning.
struct ColourViewCase
{
    const char* view;
    const char* number;
    // A plain function rather than a pointer to the member: GCC's
    // -fsanitize=vptr misreads a call through a pointer to member function.
    void (*set)(TOrvikLiquidIndicator&, const QColor&);
};

const ColourViewCase kColourViewCases[] = {
    {"frameColor", "BevelColor", [](TOrvikLiquidIndicator& c, const QColor& v) { c.setFrameColor(v); }},
    {"backgroundColor", "BackColor",
     [](TOrvikLiquidIndicator& c, const QColor& v) { c.setBackgroundColor(v); }},
    {"segmentColor", "NumberForeColor",
     [](TOrvikLiquidIndicator& c, const QColor& v) { c.setSegmentColor(v); }},
    {"hoverSegmentColor", "NumberForeColor1",
     [](TOrvikLiquidIndicator& c, const QColor& v) { c.setHoverSegmentColor(v); }},
    {"unlitSegmentColor", "NumberBackColor",
     [](TOrvikLiquidIndicator& c, const QColor& v) { c.setUnlitSegmentColor(v); }},
};

// A Qt message handler is a plain function that cannot capture anything, so the list it fills has
// to be global. The test clears it before each use.
QStringList g_warnings;

// Messages of other types are dropped while this is installed, so it should stay in place only for
// the call under test.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

TEST_F(WidgetProperties, EachColourViewHasASignalOfItsOwnAndRefusesSeeThroughColours)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    for (const ColourViewCase& row : kColourViewCases) {
        SCOPED_TRACE(row.view);
        const QMetaMethod notify = meta.property(meta.indexOfProperty(row.view)).notifySignal();
        // The signal's name follows from the view's: backgroundColor needs backgroundColorChanged,
        // not the backColorChanged that belongs to the number.
        EXPECT_EQ(notify.name(), QByteArray(row.view) + "Changed");
        // The type of parameter 0 is read on the next line, so the test stops here if the signal
        // carries nothing.
        ASSERT_EQ(notify.parameterCount(), 1);
        EXPECT_EQ(notify.parameterMetaType(0), QMetaType::fromType<QColor>());

        QSignalSpy view(control, notify);
        const QMetaProperty numberProperty = meta.property(meta.indexOfProperty(row.number));
        QSignalSpy number(control, numberProperty.notifySignal());
        // One call has to fire both signals, the view's with a QColor and the number's beside it,
        // so that listeners of either stay up to date.
        row.set(*control, QColor(10, 20, 30));
        ASSERT_EQ(view.count(), 1);
        EXPECT_EQ(view.first().first().value<QColor>(), QColor(10, 20, 30));
        EXPECT_EQ(number.count(), 1);

        g_warnings.clear();
        // The handler that was in place is returned here and put back straight after the setter,
        // before any expectation can fail and leave the recorder installed.
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        row.set(*control, QColor(200, 100, 50, 128));
        qInstallMessageHandler(previous);
        EXPECT_EQ(view.count(), 1) << "a see-through colour is refused";
        EXPECT_EQ(control->property(row.view).value<QColor>(), QColor(10, 20, 30));
        // Exactly one warning is wanted. The assertion also protects first(), which must not be
        // called on an empty list.
        ASSERT_EQ(g_warnings.size(), 1);
        EXPECT_TRUE(g_warnings.first().contains(QLatin1String("opaque"))) << g_warnings.first().toStdString();
    }
    // A scheme announces the colours it changes through both signals.
    QSignalSpy segment(control, &TOrvikLiquidIndicator::segmentColorChanged);
    // The last row set for this view left the segments at (10, 20, 30). The scheme stores
    // 0x00FFFFFF as the number, and the view has to announce that as white.
    control->setColorScheme(csBlack);
    ASSERT_EQ(segment.count(), 1);
    EXPECT_EQ(segment.first().first().value<QColor>(), QColor(Qt::white));
}

// No size of the control, however it comes, leaves the display less than
// 1 x 1 pixel, and the size hint stays a size a layout can give.
struct EmptySizeCase
{
    const char* name;
    int angle;
    void (*shrink)(TOrvikLiquidIndicator&);
};

// Angles are tenths of a degree, so 900 and 1800 are a quarter and a half turn. On its side the
// indicator's width runs along the control's height, so that row takes away the height.
const EmptySizeCase kEmptySizeCases[] = {
    {"resize to nothing", 0, [](TOrvikLiquidIndicator& c) { c.resize(0, 0); }},
    {"negative geometry", 0, [](TOrvikLiquidIndicator& c) { c.setGeometry(10, 10, -20, -5); }},
    {"no width", 0, [](TOrvikLiquidIndicator& c) { c.resize(0, 36); }},
    {"on its side, no height", 900, [](TOrvikLiquidIndicator& c) { c.resize(36, 0); }},
    {"upside down, nothing", 1800, [](TOrvikLiquidIndicator& c) { c.resize(0, 0); }},
};

TEST_F(WidgetProperties, NoSizeMakesTheIndicatorLessThanOnePixel)
{
    for (const EmptySizeCase& row : kEmptySizeCases) {
        SCOPED_TRACE(row.name);
        SetUp();
        control->setIndicatorAngle(row.angle);
        settle();
        // The spies are made after the angle has settled, so they record only what the shrinking
        // announces.
        QSignalSpy width(control, &TOrvikLiquidIndicator::indicatorWidthChanged);
        QSignalSpy height(control, &TOrvikLiquidIndicator::indicatorHeightChanged);
        row.shrink(*control);
        settle();
        EXPECT_GE(control->IndicatorWidth(), 1);
        EXPECT_GE(control->IndicatorHeight(), 1);
        // The emitted values are checked as well as the final ones, because a listener would also
        // see a 0 that is announced briefly and then corrected.
        for (const QSignalSpy* spy : {&width, &height}) {
            for (const QList<QVariant>& emitted : *spy)
                EXPECT_GE(emitted.first().toInt(), 1);
        }
        EXPECT_FALSE(control->sizeHint().isEmpty());
        // Turning makes the hint depend on the rotated outline of the now tiny display. Even 1 x 1
        // pixel at 45 degrees needs 0.707 + 0.707 = 1.41 pixels each way, so the hint must not
        // become empty.
        control->setIndicatorAngle(450);
        settle();
        EXPECT_FALSE(control->sizeHint().isEmpty()) << "turned, too";
        EXPECT_GE(control->IndicatorWidth(), 1);
        EXPECT_GE(control->IndicatorHeight(), 1);
    }
}

struct DisplayCase
{
    const char* name;
    void (*show)(TOrvikLiquidIndicator&);
    const char* text;
};

// The argument chooses the overload: -42 goes to display(int), while 2.5 and 1.0 / 3.0 go to the
// one for double.
const DisplayCase kDisplayCases[] = {
    {"text", [](TOrvikLiquidIndicator& c) { c.display(QStringLiteral("03:00")); }, "03:00"},
    {"negative whole number", [](TOrvikLiquidIndicator& c) { c.display(-42); }, "-42"},
    {"number", [](TOrvikLiquidIndicator& c) { c.display(2.5); }, "2.5"},
    // Ten cells: the point lights the first cell's decimal point, so nine
    // digits follow it.
    {"long number", [](TOrvikLiquidIndicator& c) { c.display(1.0 / 3.0); }, "0.333333333"},
};

TEST_F(WidgetProperties, DisplayShowsTextAndNumbers)
{
    for (const DisplayCase& row : kDisplayCases) {
        SCOPED_TRACE(row.name);
        row.show(*control);
        EXPECT_EQ(control->Indicatorstring(), QString::fromLatin1(row.text));
    }
}

struct NumberCase
{
    const char* name;
    TOVIndicatorKind kind;
    // A double holds the table's whole numbers exactly, so the cast to int for display(int) loses
    // nothing.
    double number;
    bool whole;       // shown through display(int)
    const char* text; // nullptr: overflow, the text stays
};

// Four cells, as QLCDNumber(4) would be: a number that does not fit leaves
// the text and says overflow(); one that fits shows its digits.
const NumberCase kNumberCases[] = {
    {"whole number that fits", ik7segment, 1234, true, "1234"},
    {"minus sign takes a cell", ik7segment, -123, true, "-123"},
    {"five digits", ik7segment, 12345, true, nullptr},
    {"minus sign too many", ik7segment, -1234, true, nullptr},
    {"point in the cell before it", ik7segment, 3.14159, false, "3.142"},
    {"rounded to the cells", ik7segment, 12.345678, false, "12.35"},
    {"whole part too long", ik7segment, 12345.678, false, nullptr},
    {"tiny: no significant digit fits", ik7segment, 0.000123, false, nullptr},
    {"small that fits", ik7segment, 0.00123, false, "0.001"},
    {"huge", ik7segment, 1e10, false, nullptr},
    {"negative fraction", ik7segment, -0.5, false, "-0.5"},
    {"zero", ik7segment, 0.0, false, "0"},
    {"not a number", ik7segment, std::nan(""), false, nullptr},
    // The matrix gives the point a cell of its own and draws an e.
    {"matrix: point takes a cell", ik5x7matrix, 3.14159, false, "3.14"},
    {"matrix: huge as an exponent", ik5x7matrix, 1e10, false, "1e10"},
    {"matrix: tiny as an exponent", ik5x7matrix, 0.000123, false, "1e-4"},
    {"matrix: whole number too long", ik5x7matrix, 12345, true, nullptr},
};

TEST_F(WidgetProperties, NumbersThatDoNotFitOverflowAndKeepTheText)
{
    // With four cells, 3.14159 becomes 3.142 on seven segments, as the point shares a cell with
    // the 3, but 3.14 on the matrix, where the point takes one. 0.00123 still shows a significant
    // digit as 0.001; 0.000123 would need 0.0001, five digits, and overflows. The matrix can write
    // it as 1e-4 in exactly four cells.
    control->setSignNumber(4);
    QSignalSpy overflow(control, &TOrvikLiquidIndicator::overflow);
    for (const NumberCase& row : kNumberCases) {
        SCOPED_TRACE(row.name);
        control->setIndicatorKind(row.kind);
        // Resets the text so that a result left by the row before cannot pass for this one. The
        // spy is cleared afterwards, so that it counts only what the number under test emits.
        control->display(QStringLiteral("old"));
        overflow.clear();
        if (row.whole)
            control->display(static_cast<int>(row.number));
        else
            control->display(row.number);
        EXPECT_EQ(control->Indicatorstring(),
                  row.text ? QString::fromLatin1(row.text) : QStringLiteral("old"));
        // Text and signal go together: either the new text appears without a signal, or the old
        // text stays and overflow() comes exactly once.
        EXPECT_EQ(overflow.count(), row.text ? 0 : 1);
    }
}

struct TextCase
{
    const char* name;
    // Carries its length because one text has a null unit inside; built from the pointer alone,
    // that view would end after the 1, hence the explicit 3. The literals in the table are split
    // after the hex escapes, since a following 2 would otherwise be read as part of the escape.
    std::u16string_view units;
};

// Code units that a decoder would treat as markers or errors: the text reads
// back unit for unit, whatever it holds.
constexpr TextCase kTextCases[] = {
    {"byte order mark first", u"\uFEFF12:34"},
    {"swapped byte order mark first", u"\uFFFE12:34"},
    {"lone high surrogate", u"1\xD800"
                            u"2"},
    {"lone low surrogate first", u"\xDC00"
                                 u"12"},
    {"null unit inside", std::u16string_view(u"1\0"
                                             u"2",
                                             3)},
};

TEST_F(WidgetProperties, TextReadsBackUnitForUnit)
{
    for (const TextCase& row : kTextCases) {
        SCOPED_TRACE(row.name);
        // Copies the units as they are. QString::fromUtf16() would interpret a leading byte order
        // mark, and the text would be altered before it reached the control.
        const QString text =
            QStringView(row.units.data(), static_cast<qsizetype>(row.units.size())).toString();
        // Makes sure the input itself is complete, so that a difference below can only come from
        // the control.
        ASSERT_EQ(text.size(), static_cast<qsizetype>(row.units.size()));
        control->setIndicatorstring(text);
        EXPECT_EQ(control->Indicatorstring(), text);
        // Reads the text a second time through the property system, the way a form or a generic
        // caller gets it.
        EXPECT_EQ(control->property("Indicatorstring").toString(), text);
    }
}

} // namespace
