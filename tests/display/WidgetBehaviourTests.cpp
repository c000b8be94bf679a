// The control's deferred rebuild, colour scheme, hover, transparency, painting
// and palette following.
#include "tests/display/WidgetFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPalette>

using namespace orvik;
using orvik::test::pixelsOf;
using orvik::test::rgbOf;
using orvik::test::settle;
using orvik::test::WidgetFixture;

namespace {

class WidgetRebuild : public WidgetFixture
{
};

void postRebuildMessage(QObject* receiver)
{
    QCoreApplication::postEvent(receiver, new QEvent(TOrvikLiquidIndicatorPrivate::CM_INDICATORREBUILD));
}

TEST_F(WidgetRebuild, EveryPostedMessageLeadsToOneRebuild)
{
    for (const int posts : {1, 2, 5}) {
        EXPECT_EQ(rebuildsDuring([&] {
                      for (int i = 0; i < posts; ++i)
                          postRebuildMessage(control);
                  }),
                  posts);
    }
    EXPECT_EQ(rebuildsDuring([&] {
                  control->setColorScheme(csPlasma);
                  control->setColorScheme(csPlasma);
                  postRebuildMessage(control);
              }),
              3);
}

TEST_F(WidgetRebuild, SchemeColoursAreWrittenAtOnceAndDrawnAfterThePost)
{
    control->setIndicatorstring(QStringLiteral("8"));
    const QImage before = indicatorInternals(*control).CanvasBitmap();
    const int rebuilds = indicatorInternals(*control).rebuildCount();
    control->setColorScheme(csBlack);
    EXPECT_EQ(control->BackColor(), 0x00000000u);
    EXPECT_EQ(control->BevelColor(), 0x00808080u);
    EXPECT_EQ(control->NumberBackColor(), 0x00000000u);
    EXPECT_EQ(control->NumberForeColor(), 0x00FFFFFFu);
    EXPECT_EQ(control->NumberForeColor1(), 0x000080FFu);
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds);
    EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), before)
        << "the new colours show only after the posted message";
    settle();
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 1);
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), Qt::white), 0) << "lit segments in white";
}

TEST_F(WidgetRebuild, MinimisedWindowRebuildsOnlyWhenTheDrawingIsNeeded)
{
    control->setIndicatorstring(QStringLiteral("12"));
    settle();
    const QImage twelve = indicatorInternals(*control).CanvasBitmap();
    holder->showMinimized();
    settle();
    ASSERT_TRUE(holder->isMinimized());

    // Counting changes the text every second while nobody sees the display.
    const int rebuilds = indicatorInternals(*control).rebuildCount();
    for (const char* text : {"11", "10", "09"})
        control->setIndicatorstring(QString::fromLatin1(text));
    settle();
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds) << "no rebuild while minimised";

    // Whoever reads the drawing gets the current text, built once.
    control->setIndicatorstring(QStringLiteral("12"));
    EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), twelve);
    EXPECT_EQ(indicatorInternals(*control).rebuildCount(), rebuilds + 1);
    control->setIndicatorstring(QStringLiteral("88"));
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
    control->setColorScheme(csBlack);
    EXPECT_EQ(control->BackColor(), 0x00000000u);
}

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
        // Cells large enough for the widened strokes to differ from the plain ones.
        control->setSignNumber(2);
        control->setIndicatorWidth(200);
        control->setIndicatorHeight(100);
        control->setIndicatorstring(QStringLiteral("88"));
        control->setMouseAction(row.action);
        const QImage plain = indicatorInternals(*control).CanvasBitmap();
        const auto plainBlack = indicatorInternals(*control).BlackPolyPoly();

        EXPECT_EQ(rebuildsDuring([&] { enter(); }), 1);
        EXPECT_TRUE(control->Moused());
        EXPECT_EQ(calls, QList<QString>{QStringLiteral("enter")});
        const int red =
            pixelsOf(indicatorInternals(*control).CanvasBitmap(), rgbOf(control->NumberForeColor1()));
        EXPECT_EQ(red > 0, row.colourChanges) << red << " pixels in the hover colour";
        EXPECT_EQ(indicatorInternals(*control).BlackPolyPoly() != plainBlack, row.shapeChanges);
        if (!row.colourChanges && !row.shapeChanges) {
            EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain);
        }

        EXPECT_EQ(rebuildsDuring([&] { leave(); }), 1);
        EXPECT_FALSE(control->Moused());
        EXPECT_EQ(calls, (QList<QString>{QStringLiteral("enter"), QStringLiteral("exit")}));
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap(), plain);
        EXPECT_EQ(indicatorInternals(*control).BlackPolyPoly(), plainBlack);
    }
}

// A 30 % opaque back material: the picture is the same after every rebuild
// that changes nothing, such as hovering in and out with maNone.
QImage thirtyPercentMaterial()
{
    QImage material(4, 4, QImage::Format_ARGB32);
    material.fill(QColor(200, 100, 0, 77));
    return material;
}

TEST_F(WidgetHover, SeeThroughMaterialLooksTheSameAfterEveryHover)
{
    control->setIndicatorstring(QStringLiteral("12"));
    control->setBackMaterial(thirtyPercentMaterial());
    ASSERT_EQ(control->MouseAction(), maNone);
    const QImage plain = indicatorInternals(*control).CanvasBitmap().copy();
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
        control->render(&image, QPoint(), QRegion(control->rect()), QWidget::RenderFlags());
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(WidgetTransparency, SeeThroughModesClipAndSwitchBackToOpaque)
{
    control->setIndicatorstring(QStringLiteral("1"));
    control->setTransparentMode(tmAll);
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
    ASSERT_TRUE(indicatorInternals(*control).ClipRGN().has_value());
    EXPECT_TRUE(indicatorInternals(*control).ClipRGN()->isEmpty());
    EXPECT_EQ(pixelsOf(painted(), Qt::magenta), control->width() * control->height());
}

class WidgetPalette : public WidgetFixture
{
protected:
    void TearDown() override { QApplication::setPalette(saved); }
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
    QApplication::setPalette(palette);
    settle();
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), QColor(10, 120, 30)),
              control->width() * control->height() / 3);
    EXPECT_GT(pixelsOf(indicatorInternals(*control).CanvasBitmap(), QColor(200, 20, 220)), 0);
}

} // namespace
