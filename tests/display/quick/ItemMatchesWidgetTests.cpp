// The QML item draws what the widget draws, and draws only when it must: the same settings rendered through
// TOrvikLiquidIndicator in a holder and through the LiquidIndicator item of
// the QML module (loaded by QML from the build tree, as a program loads it)
// in a Qt Quick window, each over the same background, at device pixel
// ratios 1 and 2, compared pixel for pixel.
#include "display/OrvikLiquidIndicator.h"
#include "display/engine/Angle.h"
#include "tests/support/WidgetFixture.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace orvik::test {
namespace {

// What shows through the see-through parts, behind both.
const QColor kBackdrop(0x20, 0x60, 0xa0);

struct MatchCase
{
    const char* name;
    TOVIndicatorKind kind = ik7segment;
    int angle = 0; // tenths of a degree
    TOVColorScheme scheme = csSilver;
    TOVBevelKind inner = bkDown;
    TOVBevelKind outer = bkUP;
    int innerWidth = 2;
    int outerWidth = 2;
    TOVTransparentMode transparent = tmNone;
    TOVMouseAction mouseAction = maNone;
    bool hovered = false;
    TOVIndicatorStyle style = isNormal;
    const char* text = "12:34.5";
    int cells = 6;
};

void PrintTo(const MatchCase& row, std::ostream* out)
{
    *out << row.name;
}

const MatchCase kCases[] = {
    {.name = "seven segments"},
    {.name = "dot matrix", .kind = ik5x7matrix, .text = "Tea 5"},
    {.name = "nine segments", .kind = ik9segment, .text = "12:34"},
    {.name = "turned 30 degrees", .angle = 300},
    {.name = "turned 45 degrees, dot matrix", .kind = ik5x7matrix, .angle = 450, .text = "AB:cd"},
    {.name = "on its side", .angle = 900},
    {.name = "turned -30 degrees, nine segments", .kind = ik9segment, .angle = -300},
    {.name = "inverted silver", .scheme = csInvSilver},
    {.name = "white", .scheme = csWhite},
    {.name = "black", .scheme = csBlack},
    {.name = "plasma", .scheme = csPlasma},
    {.name = "inverted plasma", .scheme = csInvPlasma},
    {.name = "vorn", .scheme = csVORN},
    {.name = "bevels swapped and wide", .inner = bkUP, .outer = bkDown, .innerWidth = 4, .outerWidth = 3},
    {.name = "no bevels", .inner = bkNone, .outer = bkNone},
    {.name = "thick strokes", .style = isThick},
    {.name = "background see-through", .transparent = tmBackOnly},
    {.name = "all but the segments see-through", .transparent = tmAll},
    {.name = "see-through and turned", .angle = 450, .transparent = tmAll},
    {.name = "hovered, colour", .mouseAction = maColor, .hovered = true},
    {.name = "hovered, width", .kind = ik5x7matrix, .mouseAction = maWidth, .hovered = true},
    {.name = "hovered, both, turned", .angle = 300, .mouseAction = maBoth, .hovered = true},
    {.name = "not hovered, both", .mouseAction = maBoth},
};

// The widget's pixels: the control, made ready, in a holder painted with the
// backdrop, grabbed over the control's rectangle.
QImage widgetPicture(const MatchCase& row, QScreen* screen)
{
    QWidget holder;
    holder.setScreen(screen);
    holder.setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), QSize(400, 300)));
    QPalette palette = holder.palette();
    palette.setColor(QPalette::Window, kBackdrop);
    holder.setPalette(palette);
    holder.setAutoFillBackground(true);
    auto* control = new TOrvikLiquidIndicator(&holder);
    control->move(kControlPosition);
    control->Loaded();
    control->setSignNumber(row.cells);
    control->setIndicatorKind(row.kind);
    control->setIndicatorAngle(row.angle);
    control->setColorScheme(row.scheme);
    control->setInnerBevel(row.inner);
    control->setOuterBevel(row.outer);
    control->setInnerBevelWidth(row.innerWidth);
    control->setOuterBevelWidth(row.outerWidth);
    control->setTransparentMode(row.transparent);
    control->setMouseAction(row.mouseAction);
    control->setIndicatorStyle(row.style);
    control->setIndicatorstring(QString::fromUtf8(row.text));
    holder.show();
    settle();
    if (row.hovered) {
        const QPointF inside(control->width() / 2.0, control->height() / 2.0);
        QEnterEvent event(inside, inside, control->mapToGlobal(inside));
        QCoreApplication::sendEvent(control, &event);
    }
    settle();
    return holder.grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The item's pixels: the LiquidIndicator, made by QML, in a Qt Quick window
// of the backdrop's colour, at its implicit size.
QImage itemPicture(const MatchCase& row, QScreen* screen, QString* error)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(SORVO_BINARY_DIR "/qml"));
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\n"
                                        "import Orvik.LiquidIndicator\n"
                                        "LiquidIndicator {}\n"),
                      QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto* item = qobject_cast<QQuickItem*>(created.get());
    if (!item) {
        *error = component.errorString();
        return {};
    }
    item->setProperty("cells", row.cells);
    item->setProperty("kind", int{row.kind});
    item->setProperty("angle", row.angle / 10.0);
    item->setProperty("colorScheme", int{row.scheme});
    item->setProperty("innerBevel", int{row.inner});
    item->setProperty("outerBevel", int{row.outer});
    item->setProperty("innerBevelWidth", row.innerWidth);
    item->setProperty("outerBevelWidth", row.outerWidth);
    item->setProperty("transparentMode", int{row.transparent});
    item->setProperty("mouseAction", int{row.mouseAction});
    item->setProperty("style", int{row.style});
    item->setProperty("text", QString::fromUtf8(row.text));
    const QSize size(qRound(item->implicitWidth()), qRound(item->implicitHeight()));
    item->setSize(size);
    QQuickWindow window;
    window.setColor(kBackdrop);
    window.setScreen(screen);
    window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), size));
    item->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        *error = QStringLiteral("the window was never exposed");
        return {};
    }
    if (row.hovered) {
        // Two places, so that the pointer moves even where the last window
        // left it (Qt drops a move to where the pointer already is).
        QTest::mouseMove(&window, QPoint(1, 1));
        QTest::mouseMove(&window, QPoint(size.width() / 2, size.height() / 2));
        if (!QTest::qWaitFor([item] { return item->property("hovered").toBool(); })) {
            *error = QStringLiteral("the item's hover did not follow the pointer");
            return {};
        }
    }
    // The item rendered by the scene graph into device pixels (the software
    // renderer's window frames are at ratio 1 whatever the window's ratio),
    // laid over the window's colour as the window shows it.
    const QSharedPointer<QQuickItemGrabResult> grab =
        item->grabToImage(size * window.effectiveDevicePixelRatio());
    if (!grab || !QTest::qWaitFor([&grab] { return !grab->image().isNull(); })) {
        *error = QStringLiteral("the item was not grabbed");
        return {};
    }
    QImage shown(grab->image().size(), QImage::Format_RGB32);
    shown.fill(kBackdrop);
    QPainter painter(&shown);
    painter.drawImage(0, 0, grab->image());
    painter.end();
    item->setParentItem(nullptr);
    return shown;
}

// The pixels that differ, by position; and of them, those where neither
// picture shows the backdrop (the display drawn differently).
struct Difference
{
    int pixels = 0;
    int inDisplay = 0;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference difference;
    const QRgb backdrop = kBackdrop.rgb();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb first = a.pixel(x, y);
            const QRgb second = b.pixel(x, y);
            if (first == second)
                continue;
            ++difference.pixels;
            if (first != backdrop && second != backdrop)
                ++difference.inDisplay;
        }
    return difference;
}

class ItemMatchesWidget : public ::testing::TestWithParam<MatchCase>
{
};

// Run once at ratio 1 and once with QT_SCALE_FACTOR=2, which gives the
// windows themselves that ratio (Qt Quick draws at its window's ratio).
TEST_P(ItemMatchesWidget, PixelForPixel)
{
    const MatchCase& row = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen->devicePixelRatio();
    const QImage widget = widgetPicture(row, screen);
    QString error;
    const QImage item = itemPicture(row, screen, &error);
    ASSERT_FALSE(item.isNull()) << error.toStdString();
    ASSERT_EQ(widget.size(), item.size());
    const Difference difference = differenceOf(widget, item);
    if (difference.pixels != 0 && qEnvironmentVariableIsSet("SORVO_KEEP_PICTURES")) {
        const QString base = QStringLiteral("%1/%2-%3")
                                 .arg(qEnvironmentVariable("SORVO_KEEP_PICTURES"),
                                      QString::fromUtf8(row.name), QString::number(ratio));
        widget.save(base + QStringLiteral("-widget.png"));
        item.save(base + QStringLiteral("-item.png"));
    }
    if (ratio == 1.0 || postureAt(row.angle) != Posture::Turned) {
        EXPECT_EQ(difference.pixels, 0);
        return;
    }
    // Turned at ratio 2, the widget's window shape is given to the window in
    // logical pixels (a mask has no finer ones), while the item is
    // see-through in device pixels: along the outline of the turned display
    // the two differ by whether a device pixel shows the backdrop, at most
    // once along each side's length in device pixels.
    EXPECT_EQ(difference.inDisplay, 0);
    const int outline = 2 * (widget.width() + widget.height());
    EXPECT_LE(difference.pixels, outline);
}

INSTANTIATE_TEST_SUITE_P(Table, ItemMatchesWidget, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

} // namespace
} // namespace orvik::test

namespace orvik::test {
namespace {

// The pictures the item's engine draws, counted from its logging category.
std::atomic<int> g_pictures{0};
QtMessageHandler g_previousHandler = nullptr;

void countPictures(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::strcmp(context.category, "orvik.liquidindicator.picture") == 0) {
        ++g_pictures;
        return;
    }
    g_previousHandler(type, context, message);
}

// An item beside an endless animation: the scene renders frame after frame.
TEST(ItemDrawing, DrawsAgainOnlyWhenAPropertyOrItsSizeChanges)
{
    QLoggingCategory::setFilterRules(QStringLiteral("orvik.liquidindicator.picture.debug=true"));
    g_previousHandler = qInstallMessageHandler(countPictures);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(SORVO_BINARY_DIR "/qml"));
    QQmlComponent component(&engine);
    component.setData(
        QByteArrayLiteral("import QtQuick\n"
                          "import Orvik.LiquidIndicator\n"
                          "Item {\n"
                          "  width: 300; height: 100\n"
                          "  LiquidIndicator { objectName: \"display\"; text: \"12:34\" }\n"
                          "  Rectangle { x: 200; width: 20; height: 20; color: \"red\"\n"
                          "    RotationAnimation on rotation {\n"
                          "      from: 0; to: 360; duration: 500; loops: Animation.Infinite } }\n"
                          "}\n"),
        QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto* root = qobject_cast<QQuickItem*>(created.get());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* display = root->findChild<QQuickItem*>(QStringLiteral("display"));
    QQuickWindow window;
    window.resize(300, 100);
    root->setParentItem(window.contentItem());
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    const auto framesPass = [&frames](int count) {
        const int until = frames + count;
        return QTest::qWaitFor([&] { return frames >= until; }, 5000);
    };
    window.show();
    ASSERT_TRUE(framesPass(1));
    const int first = g_pictures;
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(framesPass(10));
    EXPECT_EQ(g_pictures, first) << "drawn again for frames of the animation alone";

    display->setProperty("text", QStringLiteral("12:35"));
    ASSERT_TRUE(framesPass(3));
    EXPECT_EQ(g_pictures, first + 1);
    display->setProperty("text", QStringLiteral("12:35")); // equal: nothing to draw
    display->setProperty("cells", 0);                      // refused
    ASSERT_TRUE(framesPass(3));
    EXPECT_EQ(g_pictures, first + 1);
    display->setWidth(display->width() + 10);
    ASSERT_TRUE(framesPass(3));
    EXPECT_EQ(g_pictures, first + 2);

    root->setParentItem(nullptr);
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::setFilterRules(QString());
}

// Qt Quick's hover handling sets hovered as the pointer enters and leaves,
// also where the pointer only moves within the window.
TEST(ItemDrawing, HoverFollowsThePointerInAndOut)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(SORVO_BINARY_DIR "/qml"));
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import Orvik.LiquidIndicator\n"
                                        "LiquidIndicator { mouseAction: LiquidIndicator.HoverColor }\n"),
                      QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto* display = qobject_cast<QQuickItem*>(created.get());
    ASSERT_NE(display, nullptr) << component.errorString().toStdString();
    display->setSize(QSizeF(display->implicitWidth(), display->implicitHeight()));
    QQuickWindow window;
    window.resize(300, 100);
    display->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto hovered = [display] { return display->property("hovered").toBool(); };
    QTest::mouseMove(&window, QPoint(250, 90));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hovered(); }));
    QTest::mouseMove(&window, QPoint(50, 10));
    EXPECT_TRUE(QTest::qWaitFor(hovered));
    QTest::mouseMove(&window, QPoint(251, 91));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hovered(); }));
    display->setParentItem(nullptr);
}

} // namespace
} // namespace orvik::test
