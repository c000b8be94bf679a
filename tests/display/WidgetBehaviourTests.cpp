// The control's deferred rebuild, colour scheme, hover, transparency, painting
// and palette following.
#include "tests/support/WidgetFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPalette>
#include <optional>

using namespace orvik;
using orvik::toQColor;
using orvik::test::kControlPosition;
using orvik::test::pixelsOf;
using orvik::test::settle;
using orvik::test::WidgetFixture;

namespace {

// Pins down when the control redraws, what the redraw contains and how its colour numbers are
// read. The control tests change a property or deliver an event, then ask indicatorInternals() how
// often the drawing was made and what it shows. Reading the bitmap can itself bring a pending
// drawing up to date, so the order of steps matters: take the count, make the change, count again,
// and only then read the bitmap. The derived fixtures add pointer events, painting over a marker
// colour and restoring the palette, while the ColourHelpers tests need no control. Loops over case
// tables call SetUp() again where one row must not influence the next.
class WidgetRebuild : public WidgetFixture
{
};

// postEvent() takes ownership of the event and deletes it after delivery, so it has to come from
// new and must not be deleted here. Delivery waits for the event queue; sendEvent() would bypass
// the queue these tests are about.
void postRebuildMessage(QObject* receiver)
{
    QCoreApplication::postEvent(receiver, new QEvent(TOrvikLiquidIndicatorPrivate::CM_INDICATORREBUILD));
}

TEST_F(WidgetRebuild, EveryPostedMessageLeadsToOneRebuild)
{
    // Pending messages must not be merged. Code that folded them into one would still pass with 1
    // post and fail with 2 and 5.
    for (const int posts : {1, 2, 5}) {
        EXPECT_EQ(rebuildsDuring([&] {
                      for (int i = 0; i < posts; ++i)
                          postRebuildMessage(control);
                  }),
                  posts);
    }
    // The second call passes the scheme already set and still counts, because setting a scheme
    // applies its colours anew. Two setters and one direct message make 2 + 1 = 3.
    EXPECT_EQ(rebuildsDuring([&] {
                  control->setColorScheme(csPlasma);
                  control->setColorScheme(csPlasma);
                  postRebuildMessage(control);
              }),
              3);
}

TEST_F(WidgetRebuild, SchemeColoursAreWrittenAtOnceAndDrawnWhenTheDrawingIsRead)
{
    control->setIndicatorstring(QStringLiteral("8"));
    // The bitmap is read before the count is taken, since the read may rebuild and would otherwise
    // be charged to the scheme change. Holding the QImage by value keeps the old picture for the
    // comparison below.
    const QImage before = indicatorInternals(*control).CanvasBitmap();
    const int rebuilds = indicatorInternals(*control).rebuildCount();
    control->setColorScheme(csBlack);
    EXPECT_EQ(control->BackColor(), 0x00000000u);
    EXPECT_EQ(control->BevelColor(), 0x00808080u);
    EXPECT_EQ(control->NumberBackColor(), 0x00000000u);
    EXPECT_EQ(control->NumberForeColor(), 0x00FFFFFFu);
    // Numbers are laid out as 0x00BBGGRR, so 0x000080FF is red 0xFF, green 0x80 and blue 0, an
    // orange.
    EXPECT_EQ(control->NumberForeColor1(), 0x000080FFu);
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds) << "drawn after the setter";
    // A paint or grab() before the posted message arrives draws the new
    // colours first; the message still rebuilds once.
    EXPECT_NE(indicatorInternals(*control).CanvasBitmap(), before);
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), Qt::white), 0) << "lit segments in white";
    // The bitmap was read twice above but drawn once: the first read carried out the pending
    // drawing and the second found nothing left to do.
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 1);
    settle();
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 2);
}

// grab() right after a change, before the control has had a turn of the
// event loop, shows the display as it is now, every pixel of it: the same
// picture as a control that has settled after the same change.
struct GrabCase
{
    const char* name;
    // A lambda without captures converts to this plain function pointer. The same function is
    // applied to the control under test and to the reference control, so both go through an
    // identical change.
    void (*change)(TOrvikLiquidIndicator&);
};

const GrabCase kGrabCases[] = {
    {"larger", [](TOrvikLiquidIndicator& c) { c.resize(220, 60); }},
    {"smaller", [](TOrvikLiquidIndicator& c) { c.resize(120, 30); }},
    {"scheme", [](TOrvikLiquidIndicator& c) { c.setColorScheme(csPlasma); }},
    {"on its side, resized",
     [](TOrvikLiquidIndicator& c) {
         // Angles are in tenths of a degree: 900 is 90 degrees. The display then stands on its
         // side, which is why the size that follows is narrow and tall.
         c.setIndicatorAngle(900);
         c.resize(50, 190);
     }},
    {"turned", [](TOrvikLiquidIndicator& c) { c.setIndicatorAngle(300); }},
};

TEST_F(WidgetRebuild, GrabRightAfterAChangeShowsTheCurrentPicture)
{
    for (const GrabCase& row : kGrabCases) {
        SCOPED_TRACE(row.name);
        // gtest has already run SetUp() once before the body. Running it again for each row keeps
        // the size, angle or scheme of one row out of the next.
        SetUp();
        control->setIndicatorstring(QStringLiteral("12:34"));
        settle();
        row.change(*control);
        // There must be no settle() between the change and grab(), or the posted message would
        // draw first and grab() would no longer be put to the test. Both pictures are converted to
        // one format because QImage treats images of different formats as unequal.
        const QImage grabbed = control->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // This local holder hides the fixture's member of the same name. It owns the reference
        // control and deletes it at the end of each round.
        QWidget holder;
        holder.resize(400, 400);
        auto* settled = new TOrvikLiquidIndicator(&holder);
        settled->move(kControlPosition);
        holder.show();
        settle();
        // The reference gets its text and its change in the same order as the control under test,
        // but is given the event loop before it is grabbed.
        settled->setIndicatorstring(QStringLiteral("12:34"));
        row.change(*settled);
        settle();
        const QImage expected = settled->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(grabbed.size(), expected.size());
        EXPECT_TRUE(grabbed == expected) << "the picture before the change, or pixels left undrawn";
    }
}

TEST_F(WidgetRebuild, MinimisedWindowRebuildsOnlyWhenTheDrawingIsNeeded)
{
    control->setIndicatorstring(QStringLiteral("12"));
    settle();
    const QImage twelve = indicatorInternals(*control).CanvasBitmap();
    holder->showMinimized();
    settle();
    // Stops here if the platform does not report the window as minimised, since the counts below
    // say nothing without that state.
    ASSERT_TRUE(holder->isMinimized());

    // Counting changes the text every second while nobody sees the display.
    const int rebuilds = indicatorInternals(*control).rebuildCount();
    // The texts differ from each other and from the one shown, because an equal text would be
    // ignored and would prove nothing about held-back drawing.
    for (const char* text : {"11", "10", "09"})
        control->setIndicatorstring(QString::fromLatin1(text));
    settle();
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds) << "no rebuild while minimised";

    // Whoever reads the drawing gets the current text, built once.
    control->setIndicatorstring(QStringLiteral("12"));
    // The text is again the one drawn before minimising, so the pictures must match. The count on
    // the next line shows that it was drawn anew: four text changes cost one rebuild.
    EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), twelve);
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 1);
    control->setIndicatorstring(QStringLiteral("88"));
    // Showing the window is the second way to bring out a held-back drawing. The read above made
    // rebuilds + 1 and this makes rebuilds + 2; reading the bitmap before the count would do the
    // work in place of the paint.
    holder->showNormal();
    settle();
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 2)
        << "the restored window paints the held-back text";
    EXPECT_NE(indicatorInternals(*control).CanvasBitmap(), twelve);
    EXPECT_EQ(control->grab().toImage().convertToFormat(QImage::Format_RGB32),
              indicatorInternals(*control).CanvasBitmap().convertToFormat(QImage::Format_RGB32));
}

TEST_F(WidgetRebuild, SameSchemeAgainUndoesSingleColourChanges)
{
    control->setColorScheme(csBlack);
    control->setBackColor(0x00FFFFFF);
    EXPECT_EQ(control->ColorScheme(), csBlack);
    // If an equal scheme were ignored, as equal values of other properties are, BackColor would
    // stay white here.
    control->setColorScheme(csBlack);
    EXPECT_EQ(control->BackColor(), 0x00000000u);
}

// The two effects are judged apart: colour by counting pixels in NumberForeColor1, shape by
// comparing BlackPolyPoly() with its value before the pointer came. That way maBoth has to show
// both and maWidth must not show the colour.
struct HoverCase
{
    TOVMouseAction action;
    bool colourChanges;
    bool shapeChanges;
};

const HoverCase kHoverCases[] = {
    {maNone, false, false},
    {maColor, true, false},
    {maWidth, false, true},
    {maBoth, true, true},
};

class WidgetHover : public WidgetFixture
{
protected:
    // The positions are local, scene and global. sendEvent() runs the handlers before it returns
    // and does not take ownership, so the event can live on the stack.
    void enter()
    {
        const QPointF inside(5, 5);
        QEnterEvent event(inside, inside, control->mapToGlobal(inside));
        QCoreApplication::sendEvent(control, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control, &event);
    }
};

TEST_F(WidgetHover, EnterAndLeaveWithEachMouseAction)
{
    for (const HoverCase& row : kHoverCases) {
        SCOPED_TRACE("MouseAction " + std::to_string(row.action));
        // The handlers set below capture this round's list by reference, so they must not be
        // called in a later round. Each row therefore starts from a new SetUp().
        SetUp();
        QList<QString> calls;
        control->setOnMouseEnter([&](TOrvikLiquidIndicator* sender) {
            EXPECT_EQ(sender, control);
            calls << QStringLiteral("enter");
        });
        control->setOnMouseExit([&](TOrvikLiquidIndicator* sender) {
            EXPECT_EQ(sender, control);
            calls << QStringLiteral("exit");
        });
        // The signals come after the handlers.
        QObject::connect(control, &TOrvikLiquidIndicator::mouseEntered, control,
                         [&] { calls << QStringLiteral("entered"); });
        QObject::connect(control, &TOrvikLiquidIndicator::mouseExited, control,
                         [&] { calls << QStringLiteral("exited"); });
        // Cells large enough for the widened strokes to differ from the plain ones.
        control->setSignNumber(2);
        control->setIndicatorWidth(200);
        control->setIndicatorHeight(100);
        control->setIndicatorstring(QStringLiteral("88"));
        control->setMouseAction(row.action);
        const QImage plain = indicatorInternals(*control).CanvasBitmap();
        const auto plainBlack = indicatorInternals(*control).BlackPolyPoly();

        // One rebuild is expected for each crossing in every row, with maNone too, where the
        // picture does not change.
        EXPECT_EQ(rebuildsDuring([&] { enter(); }), 1);
        EXPECT_TRUE(control->Moused());
        EXPECT_EQ(calls, (QList<QString>{QStringLiteral("enter"), QStringLiteral("entered")}));
        const int red =
            pixelsOf(indicatorInternals(*control).CanvasBitmap(), toQColor(control->NumberForeColor1()));
        // This checks both ways: a row without a colour change needs exactly zero pixels in the
        // hover colour. It relies on the resting picture not using that colour.
        EXPECT_EQ(red > 0, row.colourChanges) << red << " pixels in the hover colour";
        EXPECT_EQ(indicatorInternals(*control).BlackPolyPoly() != plainBlack, row.shapeChanges);
        if (!row.colourChanges && !row.shapeChanges) {
            EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain);
        }

        EXPECT_EQ(rebuildsDuring([&] { leave(); }), 1);
        EXPECT_FALSE(control->Moused());
        // The list is not cleared after the enter, so it holds the two entries from before
        // followed by the two from leaving.
        EXPECT_EQ(calls, (QList<QString>{QStringLiteral("enter"), QStringLiteral("entered"),
                                         QStringLiteral("exit"), QStringLiteral("exited")}));
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain);
        EXPECT_EQ(indicatorInternals(*control).BlackPolyPoly(), plainBlack);
    }
}

// A 30 % opaque back material: the picture is the same after every rebuild
// that changes nothing, such as hovering in and out with maNone.
QImage thirtyPercentMaterial()
{
    QImage material(4, 4, QImage::Format_ARGB32);
    // Alpha 77 of 255 is 0.302, hence the 30 %. The image needs a format with an alpha channel; in
    // Format_RGB32 the material would be opaque.
    material.fill(QColor(200, 100, 0, 77));
    return material;
}

TEST_F(WidgetHover, SeeThroughMaterialLooksTheSameAfterEveryHover)
{
    control->setIndicatorstring(QStringLiteral("12"));
    control->setBackMaterial(thirtyPercentMaterial());
    ASSERT_EQ(control->MouseAction(), maNone);
    const QImage plain = indicatorInternals(*control).CanvasBitmap().copy();
    // Several rounds bring out an error that adds up. If each rebuild blended the material over
    // the last picture, a green value of 221 would move towards the material's 100: about 184
    // after one blend and 159 after two.
    for (int round = 0; round < 3; ++round) {
        enter();
        settle();
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain) << "inside, round " << round;
        leave();
        settle();
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain) << "outside, round " << round;
    }
}

// The shades of a see-through back material are taken over BackColor, so
// they follow it: with msmNone and no bevels, a uniform material leaves the
// whole picture one colour, unlit segments included, whatever BackColor is.
TEST_F(WidgetRebuild, SeeThroughShadesFollowBackColor)
{
    ASSERT_TRUE(control->Indicatorstring().isEmpty()) << "unlit segments only";
    control->setInnerBevel(bkNone);
    control->setOuterBevel(bkNone);
    control->setMaterialShadowMode(msmNone);
    control->setBackMaterial(thirtyPercentMaterial());
    for (const Color back : {0x00000000u, 0x00FFFFFFu, 0x00336699u}) {
        control->setBackColor(back);
        const QImage& canvas = indicatorInternals(*control).CanvasBitmap();
        // Counting the pixels that equal the corner pixel spares the test an expected blend for
        // each BackColor. Any unlit segment in a different shade makes the count fall short of
        // width times height.
        EXPECT_EQ(pixelsOf(canvas, canvas.pixel(0, 0)), canvas.width() * canvas.height()) << std::hex << back;
    }
}

class WidgetTransparency : public WidgetFixture
{
protected:
    // What the control paints over a magenta ground, through its own paint handler.
    QImage painted()
    {
        QImage image(control->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        // Empty render flags leave out the window background and the children, so only the
        // control's own painting reaches the image. What it leaves untouched stays magenta, which
        // works as a marker as long as the display uses no pure magenta itself.
        control->render(&image, QPoint(), QRegion(control->rect()), QWidget::RenderFlags());
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(WidgetTransparency, SeeThroughModesClipAndSwitchBackToOpaque)
{
    control->setIndicatorstring(QStringLiteral("1"));
    control->setTransparentMode(tmAll);
    // WA_OpaquePaintEvent promises Qt that the control paints all its pixels, so Qt does not
    // prepare the background first. If it stayed set in a see-through mode, the unpainted parts
    // could show old content.
    EXPECT_FALSE(control->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_TRUE(indicatorInternals(*control).ClipRGN().has_value());
    EXPECT_FALSE(indicatorInternals(*control).ClipRGN()->isEmpty());
    EXPECT_GT(pixelsOf(painted(), Qt::magenta), 0) << "the background is not painted";

    control->setTransparentMode(tmBackOnly);
    EXPECT_FALSE(control->testAttribute(Qt::WA_OpaquePaintEvent));

    control->setTransparentMode(tmNone);
    EXPECT_TRUE(control->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(indicatorInternals(*control).ClipRGN().has_value());
    const QImage whole = painted();
    EXPECT_EQ(pixelsOf(whole, Qt::magenta), 0);
    EXPECT_EQ(whole, indicatorInternals(*control).CanvasBitmap().convertToFormat(QImage::Format_RGB32))
        << "the whole bitmap is copied";
}

TEST_F(WidgetTransparency, BlankTextAndNoBevelsPaintNothingInTmAll)
{
    control->setInnerBevel(bkNone);
    control->setOuterBevel(bkNone);
    control->setTransparentMode(tmAll);
    // A region that exists but is empty is not the same as no region: the first clips everything
    // away, the second means that the whole bitmap is copied.
    ASSERT_TRUE(indicatorInternals(*control).ClipRGN().has_value());
    EXPECT_TRUE(indicatorInternals(*control).ClipRGN()->isEmpty());
    EXPECT_EQ(pixelsOf(painted(), Qt::magenta), control->width() * control->height());
}

class WidgetPalette : public WidgetFixture
{
protected:
    // QApplication::setPalette() acts on the whole process, so without this the changed palette
    // would reach the tests that run later.
    void TearDown() override { QApplication::setPalette(saved); }
    // gtest builds a new fixture object for each test, so this is read before the body can change
    // the palette.
    QPalette saved = QApplication::palette();
};

TEST_F(WidgetPalette, SystemColoursFollowTheApplicationPalette)
{
    control->setBackColor(clBtnFace);
    control->setBevelColor(clBtnFace);
    control->setNumberBackColor(clBtnFace);
    control->setNumberForeColor(clWindowText);
    control->setIndicatorstring(QStringLiteral("8"));

    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(10, 120, 30));
    palette.setColor(QPalette::WindowText, QColor(200, 20, 220));
    // No setter runs after this line. The new colours can reach the drawing only if the control
    // kept the system colours as references and redraws when the palette changes.
    QApplication::setPalette(palette);
    settle();
    // Background, bevel and unlit segments all use clBtnFace, so its colour has to fill more than
    // a third of the picture: over 2064 of the 6192 pixels of a 172 x 36 control.
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), QColor(10, 120, 30)),
              control->width() * control->height() / 3);
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), QColor(200, 20, 220)), 0);
}

class WidgetColours : public WidgetFixture
{
};

struct QColorCase
{
    const char* name;
    // Pointers to members pair each QColor setter with the getter of the number it writes, so one
    // loop covers all the colour roles.
    void (TOrvikLiquidIndicator::*set)(const QColor&);
    uint (TOrvikLiquidIndicator::*stored)() const;
    QColor colour;
    uint expected;    // 0x00BBGGRR
    int minimumShare; // of the picture's pixels in that colour, in percent
};

// Red and blue in both byte orders: a colour given as a QColor is drawn as
// that colour, whatever the numeric property's order.
const QColorCase kQColorCases[] = {
    {"background red", &TOrvikLiquidIndicator::setBackgroundColor, &TOrvikLiquidIndicator::BackColor,
     QColor(Qt::red), 0x000000FF, 500},
    {"background blue", &TOrvikLiquidIndicator::setBackgroundColor, &TOrvikLiquidIndicator::BackColor,
     QColor(Qt::blue), 0x00FF0000, 500},
    {"lit segments", &TOrvikLiquidIndicator::setSegmentColor, &TOrvikLiquidIndicator::NumberForeColor,
     QColor(Qt::red), 0x000000FF, 5},
    {"unlit segments", &TOrvikLiquidIndicator::setUnlitSegmentColor, &TOrvikLiquidIndicator::NumberBackColor,
     QColor(Qt::blue), 0x00FF0000, 30},
    // The bevel is drawn in shades of its colour, none in the colour itself.
    {"bevel", &TOrvikLiquidIndicator::setFrameColor, &TOrvikLiquidIndicator::BevelColor, QColor(0, 0, 200),
     0x00C80000, 0},
};

TEST_F(WidgetColours, AQColorIsDrawnAsThatColour)
{
    for (const QColorCase& row : kQColorCases) {
        SCOPED_TRACE(row.name);
        SetUp();
        // "1" lights two segments of the first cell and leaves the rest unlit.
        control->setIndicatorstring(QStringLiteral("1"));
        (control->*row.set)(row.colour);
        settle();
        // Checks the byte order of the stored number: QColor(0, 0, 200) has to come back as
        // 0x00C80000, with 0xC8 = 200 in the blue byte.
        EXPECT_EQ((control->*row.stored)(), row.expected);
        const QImage& picture = indicatorInternals(*control).CanvasBitmap();
        const QColor drawn = toQColor(row.expected);
        // The count times 1000 is compared with the share times the area, so 500 asks for half the
        // pixels: 3096 of 6192 in a 172 x 36 picture. A share of 0 leaves the bevel row with the
        // check of the stored number alone.
        EXPECT_GE(pixelsOf(picture, drawn) * 1000, row.minimumShare * picture.width() * picture.height())
            << pixelsOf(picture, drawn) << " pixels of " << picture.width() * picture.height();
    }
}

// The QColor view reads the colour drawn: a system colour through the palette.
TEST_F(WidgetColours, TheQColorViewReadsSystemColoursThroughThePalette)
{
    // The palette is set on the control and not on the application, so nothing has to be restored
    // afterwards.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Button, QColor(10, 120, 30));
    control->setPalette(palette);
    control->setBackColor(clBtnFace);
    EXPECT_EQ(control->backgroundColor(), QColor(10, 120, 30));
    // Read from the low byte up, 0x00563412 is red 0x12, green 0x34 and blue 0x56.
    control->setBackColor(0x00563412);
    EXPECT_EQ(control->backgroundColor(), QColor(0x12, 0x34, 0x56));
    // An invalid colour is refused.
    const int rebuilds = rebuildsDuring([&] { control->setBackgroundColor(QColor()); });
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(control->BackColor(), 0x00563412u);
}

// Each role that has a system colour gives one that draws as that role.
TEST(ColourHelpers, SystemColourOfARoleDrawsAsTheRole)
{
    QPalette palette;
    // Each role gets a colour of its own so that a mix-up shows: role 1 is (9, 248, 40) and role 2
    // is (18, 241, 40).
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        palette.setColor(QPalette::Active, static_cast<QPalette::ColorRole>(role),
                         QColor(role * 9, 255 - role * 7, 40));
    int roles = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colour = systemColor(static_cast<QPalette::ColorRole>(role));
        if (!colour)
            continue;
        SCOPED_TRACE("role " + std::to_string(role));
        // The count backs up the continue above. If systemColor() returned nothing for any role,
        // the loop would check nothing and pass, and only the total after it would fail.
        ++roles;
        EXPECT_TRUE(isSystemColor(*colour));
        EXPECT_EQ(*colour & 0xFFFFFF00u, 0xFF000000u);
        EXPECT_EQ(fromColorRef(*colour, palette),
                  palette.color(QPalette::Active, static_cast<QPalette::ColorRole>(role)));
    }
    EXPECT_EQ(systemColor(QPalette::Button), std::optional<uint>(clBtnFace));
    EXPECT_EQ(systemColor(QPalette::WindowText), std::optional<uint>(clWindowText));
    EXPECT_EQ(systemColor(QPalette::Text), std::nullopt);
    EXPECT_EQ(roles, 15) << "the roles the header lists";
}

struct NameCase
{
    const char* name;
    std::optional<uint> colour;
};

// The lookup ignores case but needs the cl prefix, and a fixed colour such as clRed has no entry.
// clScrollBar has index 0, so a caller must test the optional itself and not look for a non-zero
// low byte.
const NameCase kNameCases[] = {
    {"clBtnFace", clBtnFace},     {"CLWINDOWTEXT", clWindowText}, {"clHighlight", 0xFF00000Du},
    {"clScrollBar", 0xFF000000u}, {"clMenuBar", 0xFF00001Eu},     {"clInfoBk", 0xFF000018u},
    {"", std::nullopt},           {"clRed", std::nullopt},        {"BtnFace", std::nullopt},
};

TEST(ColourHelpers, SystemColourByName)
{
    for (const NameCase& row : kNameCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(systemColor(QString::fromLatin1(row.name)), row.colour);
    }
}

TEST(ColourHelpers, QColorAndNumberConvertBothWays)
{
    // Black and white read the same in either byte order. The other two reveal a swap of red and
    // blue: QColor(0x12, 0x34, 0x56) has to become 0x00563412.
    for (const QColor colour :
         {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0x12, 0x34, 0x56), QColor(Qt::red)}) {
        SCOPED_TRACE(colour.name().toStdString());
        const uint number = toColorRef(colour);
        EXPECT_FALSE(isSystemColor(number));
        EXPECT_EQ(toQColor(number), colour);
        EXPECT_EQ(fromColorRef(number), colour);
    }
    EXPECT_EQ(toColorRef(QColor(Qt::blue)), 0x00FF0000u);
    // An invalid colour gives the same number as black, so code that wants to refuse it must test
    // the QColor before converting.
    EXPECT_EQ(toColorRef(QColor()), 0u);
    EXPECT_FALSE(isSystemColor(0x00FFFFFFu));
}

// A high byte of 0xFF, and only that, names a system colour: any other high
// byte is dropped and the low three bytes are the colour.
// The control writes system colours as 0xFF0000nn; any value with the top bit
// set is read as one (negative in the platform's signed colour type).
TEST(ColourHelpers, TheTopBitNamesASystemColourByItsLowByte)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Mid, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    struct Case
    {
        uint number;
        bool system;
        QColor drawn;
    };
    // Bit 31 decides and the low byte selects: 0xFE00000F draws as Button just like 0xFF00000F,
    // and 0x80000000 as Mid. In 0x0100FF00 the bit is clear, so the 0x01 is dropped and 0x00FF00
    // is plain green.
    const Case cases[] = {
        {0xFF00000Fu, true, QColor(4, 5, 6)},    {0xFF000000u, true, QColor(1, 2, 3)},
        {0x80000000u, true, QColor(1, 2, 3)},    {0xFE00000Fu, true, QColor(4, 5, 6)},
        {0x0100FF00u, false, QColor(0, 255, 0)}, {0x00FF0000u, false, QColor(0, 0, 255)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(QString::number(row.number, 16).toStdString());
        EXPECT_EQ(isSystemColor(row.number), row.system);
        EXPECT_EQ(fromColorRef(row.number, palette), row.drawn);
    }
}

} // namespace
