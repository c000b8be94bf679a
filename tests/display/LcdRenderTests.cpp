// lcd-render run as a separate process: its JSON, its two PNGs and its
// refusal of bad arguments.
#include "tests/support/Latin1List.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/WidgetFixture.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using orvik::toQColor;
using orvik::test::pixelsOf;

namespace {

// What one run of the tool left behind. The tests read the three parts together: the status tells
// success from a bad argument or a failed write, and the two streams must hold the expected answer
// or error line and nothing more.
struct ToolRun
{
    // The default of -1 is also what run() stores when the process did not end normally, so a
    // crash cannot pass for one of the statuses 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    // Empty when run() was given an outputFile, because the process then has no pipe for its
    // standard output.
    QByteArray out;
    QByteArray err;
};

// Runs the tool in a temporary folder that belongs to one test alone. The folder is also the
// tool's working directory, so a relative name in an argument, such as BackMaterial=fifo, leads to
// the file that the test made with path("fifo").
class LcdRender : public ::testing::Test
{
protected:
    // A fatal failure here keeps googletest from running the test body, so no test goes on without
    // a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Standard output goes to outputFile when one is given, else to a pipe.
    ToolRun run(const QStringList& arguments, const QString& outputFile = {})
    {
        QProcess process;
        // Copied from the test process at each call, so a variable set with qputenv before run()
        // reaches the tool. The allocation limit test depends on this.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform plugin lets Qt draw without a display server.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt can print a warning when this variable is unset, and many tests count the lines on
        // standard error or compare them whole. QTemporaryDir makes its folder for the owner only,
        // which is what Qt expects of a runtime folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        // The arguments go to the process as a list with no shell between, so spaces in a path, as
        // in the folder "full disk", need no quoting.
        process.start(QStringLiteral(LCD_RENDER_PATH), arguments);
        // A tool that waits without end, for example on a FIFO with no writer, becomes a test
        // failure here once the timeout is over. The failure is not fatal: run() still returns
        // what it has, and the caller's checks go on.
        EXPECT_TRUE(process.waitForFinished(LCD_RENDER_TIMEOUT_MS));
        return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // Puts --json in front and leaves the order of the caller's settings as it is, which matters
    // because they are applied in turn. Output that does not parse is recorded as a failure and
    // gives an empty object, so the caller's own checks then fail too.
    QJsonObject json(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("--json"));
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
        return document.object();
    }

    // Takes names relative to the test's folder only: QTemporaryDir::filePath gives an empty
    // string for an absolute one. Some callers pass a name holding %1 and fill it in on the
    // result.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

// Counts only pixels of alpha 0, so a partly transparent pixel is not counted. An image without an
// alpha channel gives 0, since QImage::pixel reports its pixels as opaque.
int transparentPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
    return count;
}

// Width and height are those of the box around the turned display, while indicatorWidth and
// indicatorHeight are the display's own sides, which the angle leaves alone.
struct JsonSizeCase
{
    const char* name;
    Latin1List arguments;
    int width, height, indicatorWidth, indicatorHeight;
};

// The angle is in tenths of a degree, and the box is rounded to whole pixels. At 45 degrees both
// sides are (172 + 36) x 0.7071 = 147.08, so 147. At 30 degrees a display of 100 x 36 is 86.6 + 18
// = 104.6 wide, so 105, and 50 + 31.2 = 81.2 high, so 81. The refused width of 0 leaves 172 in
// force.
const JsonSizeCase kJsonSizeCases[] = {
    {"defaults", {}, 172, 36, 172, 36},
    {"45 degrees", {"IndicatorAngle=450"}, 147, 147, 172, 36},
    {"90 degrees", {"IndicatorAngle=900"}, 36, 172, 172, 36},
    {"main window display turned",
     {"IndicatorWidth=193", "IndicatorHeight=65", "IndicatorAngle=450"},
     182,
     182,
     193,
     65},
    {"angle first, then size", {"IndicatorAngle=300", "IndicatorWidth=100"}, 105, 81, 100, 36},
    {"refused width", {"IndicatorWidth=0"}, 172, 36, 172, 36},
};

TEST_F(LcdRender, JsonGivesSizesAndConsistentPolygons)
{
    for (const JsonSizeCase& row : kJsonSizeCases) {
        SCOPED_TRACE(row.name);
        const QJsonObject object = json(row.arguments + QStringList{QStringLiteral("Indicatorstring=12:34")});
        EXPECT_EQ(object[QStringLiteral("Width")].toInt(), row.width);
        EXPECT_EQ(object[QStringLiteral("Height")].toInt(), row.height);
        EXPECT_EQ(object[QStringLiteral("IndicatorWidth")].toInt(), row.indicatorWidth);
        EXPECT_EQ(object[QStringLiteral("IndicatorHeight")].toInt(), row.indicatorHeight);
        EXPECT_EQ(object[QStringLiteral("WindowShape")].toArray().size(), 4);
        for (const char* set : {"Black", "Gray"}) {
            const QString prefix = QString::fromLatin1(set);
            // This key cannot be built from the prefix as the others are, because the two
            // spellings differ: the gray one has a capital O in "POly". The counts are under
            // "blackVertex" and "grayVertex", the number of polygons under "BlackN" and "GrayN".
            const QJsonArray points =
                object[prefix == QLatin1String("Black") ? QStringLiteral("BlackPolyPoly")
                                                        : QStringLiteral("GrayPOlyPoly")]
                    .toArray();
            // The points of all polygons of a set lie in one flat list, and each count tells how
            // many of them belong to the next polygon. Counts of 4 and 6 therefore need exactly 10
            // points; a different sum would shift every polygon after the error.
            const QJsonArray counts = object[prefix.toLower() + QStringLiteral("Vertex")].toArray();
            int total = 0;
            for (const QJsonValue& count : counts)
                total += count.toInt();
            EXPECT_EQ(total, points.size()) << set;
            EXPECT_EQ(object[prefix + QStringLiteral("N")].toInt(), counts.size()) << set;
            EXPECT_GT(counts.size(), 0) << set;
            for (const QJsonValue& point : points) {
                EXPECT_EQ(point.toArray().size(), 2);
                // The x of a point may lie one pixel outside the box on either side, so for a
                // width of 172 the range is -1 to 173. In the turned rows the limit is the width
                // of the turned box.
                EXPECT_GE(point[0].toInt(), -1);
                EXPECT_LE(point[0].toInt(), row.width + 1);
            }
        }
    }
}

TEST_F(LcdRender, WindowShapeIsTheIndicatorOutline)
{
    const QJsonObject upright = json({});
    // Comparing whole arrays checks the order of the corners as well: clockwise from the top left.
    // The far edges are at 172 and 36, the full width and height, not one less.
    EXPECT_EQ(upright[QStringLiteral("WindowShape")].toArray(),
              (QJsonArray{QJsonArray{0, 0}, QJsonArray{172, 0}, QJsonArray{172, 36}, QJsonArray{0, 36}}));
    const QJsonArray turned =
        json({QStringLiteral("IndicatorAngle=900")})[QStringLiteral("WindowShape")].toArray();
    // A quarter turn swaps the sides, so the box is 36 wide and 172 high. Only the edges are
    // checked here, not which corner comes first, since the turn moves the starting corner.
    for (const QJsonValue& corner : turned) {
        EXPECT_TRUE(corner[0].toInt() == 0 || corner[0].toInt() == 36) << corner[0].toInt();
        EXPECT_TRUE(corner[1].toInt() == 0 || corner[1].toInt() == 172) << corner[1].toInt();
    }
}

TEST_F(LcdRender, ClipRegionIsNullWhenOpaqueAndRectanglesOtherwise)
{
    EXPECT_TRUE(json({QStringLiteral("Indicatorstring=8")})[QStringLiteral("ClipRGN")].isNull());
    const QJsonObject seeThrough =
        json({QStringLiteral("Indicatorstring=8"), QStringLiteral("TransparentMode=tmAll")});
    // Each rectangle is left, top, right, bottom, with the last two exclusive: the single pixel at
    // (5, 3) would be 5, 3, 6, 4. That is why right may reach 172 and bottom 36, and why an empty
    // rectangle fails the checks.
    const QJsonArray rects = seeThrough[QStringLiteral("ClipRGN")].toArray();
    ASSERT_FALSE(rects.isEmpty());
    for (const QJsonValue& rect : rects) {
        const QJsonArray r = rect.toArray();
        ASSERT_EQ(r.size(), 4);
        EXPECT_GE(r[0].toInt(), 0);
        EXPECT_GE(r[1].toInt(), 0);
        EXPECT_GT(r[2].toInt(), r[0].toInt()) << "right is exclusive";
        EXPECT_GT(r[3].toInt(), r[1].toInt()) << "bottom is exclusive";
        EXPECT_LE(r[2].toInt(), 172);
        EXPECT_LE(r[3].toInt(), 36);
    }
}

TEST_F(LcdRender, ScreenPngIsTheCanvasInsideShapeAndClip)
{
    // transparentCorner speaks of pixel (0, 0), which falls outside the outline once the display
    // is turned by 45 degrees. transparentInside speaks of gaps that the clip region leaves within
    // the outline.
    struct Case
    {
        const char* name;
        Latin1List arguments;
        bool transparentCorner;
        bool transparentInside;
    };
    const Case cases[] = {
        {"opaque upright", {"Indicatorstring=12:34"}, false, false},
        {"opaque at 45 degrees", {"Indicatorstring=12:34", "IndicatorAngle=450"}, true, false},
        {"see-through", {"Indicatorstring=12:34", "TransparentMode=tmAll"}, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Both pictures come from one run, so a difference between them can only come from the
        // shape and the clip, not from two separate drawings.
        const ToolRun result = run(QStringList{QStringLiteral("--png"), path("canvas.png"),
                                               QStringLiteral("--screen-png"), path("screen.png")} +
                                   row.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QImage canvas(path("canvas.png"));
        const QImage screen(path("screen.png"));
        // Fatal, as is the size check after it, because the loops below read both images at the
        // same coordinates.
        ASSERT_FALSE(canvas.isNull());
        ASSERT_EQ(screen.size(), canvas.size());
        EXPECT_EQ(transparentPixels(canvas), 0);
        EXPECT_EQ(qAlpha(screen.pixel(0, 0)) == 0, row.transparentCorner);
        EXPECT_EQ(transparentPixels(screen) > 0, row.transparentInside || row.transparentCorner);
        // Wherever the screen shows something, it shows the canvas.
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                if (qAlpha(screen.pixel(x, y)) != 0) {
                    // Setting the alpha byte of the canvas pixel demands that a visible screen
                    // pixel is fully opaque as well as equal in colour; a blended edge would fail.
                    // ASSERT stops at the first wrong pixel instead of reporting thousands.
                    ASSERT_EQ(screen.pixel(x, y), canvas.pixel(x, y) | 0xFF000000u) << x << "," << y;
                }
            }
    }
}

TEST_F(LcdRender, MousedShowsTheHoverColourOnlyWhileInside)
{
    // The arguments enable the colour change but set no hover colour, so the colour looked for
    // below is the one in force without a setting.
    const QStringList look{QStringLiteral("Indicatorstring=88"), QStringLiteral("MouseAction=maColor")};
    const QColor hover = toQColor(0x000000FF);
    struct Case
    {
        Latin1List moused;
        bool hovered;
    };
    // Moused is applied in the order given, like the mouse entering and then leaving. The last row
    // ends outside, so the hover colour must be gone again although it was in force in between.
    const Case cases[] = {{{}, false}, {{"Moused=1"}, true}, {{"Moused=1", "Moused=0"}, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.moused.join(QLatin1Char(' ')).toStdString());
        ASSERT_EQ(run(QStringList{QStringLiteral("--png"), path("hover.png")} + look + row.moused).exitCode,
                  0);
        EXPECT_EQ(pixelsOf(QImage(path("hover.png")), hover) > 0, row.hovered);
    }
}

TEST_F(LcdRender, SchemeColoursAreDrawnBeforeOutput)
{
    ASSERT_EQ(
        run({QStringLiteral("--png"), path("scheme.png"), QStringLiteral("ColorScheme=csVORN")}).exitCode, 0);
    // The pixel read below is the middle one, (86, 18) in a picture of 172 x 36. The check depends
    // on the digits leaving that point to the background.
    const QImage image(path("scheme.png"));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), toQColor(0x00A00000))
        << "the scheme's background";
}

// One bad command line and a piece of text its error line has to contain. It is matched as a part,
// so the rest of the wording can change without touching the table.
struct ErrorCase
{
    Latin1List arguments;
    const char* named; // what the error line must mention
};

// The rows cover unknown names, values of the wrong kind, values out of range, options without
// their value, unusable files and two outputs that both want standard output.
// BackColor=0x1FFFFFFFF needs 33 bits. SignNumber=3 before objectName=x shows that a good setting
// ahead of a bad one does not save the run. For --scale, 17 is refused while another test uses 16.
const ErrorCase kErrorCases[] = {
    {{"Colour=1"}, "Colour=1"},
    {{"width=5"}, "width=5"},
    {{"IndicatorKind=ik10segment"}, "ik10segment"},
    {{"IndicatorKind=1"}, "IndicatorKind=1"},
    {{"SignNumber=five"}, "SignNumber=five"},
    {{"IndicatorAngle=4.5"}, "IndicatorAngle=4.5"},
    {{"BevelColor=0xZZ"}, "BevelColor=0xZZ"},
    {{"BackColor=0x1FFFFFFFF"}, "BackColor=0x1FFFFFFFF"},
    {{"BackMaterial=no-such-file.png"}, "no-such-file.png"},
    {{"Moused=2"}, "Moused=2"},
    {{"Indicatorstring"}, "Indicatorstring"},
    {{"--bogus"}, "--bogus"},
    {{"--png"}, "--png"},
    {{"SignNumber=3", "objectName=x"}, "objectName=x"},
    {{"ForeMaterial=not-a-picture.png"}, "ForeMaterial=not-a-picture.png"},
    {{"--scale"}, "--scale"},
    {{"--scale", "two"}, "--scale"},
    {{"--scale", "0"}, "--scale"},
    {{"--scale", "-1"}, "--scale"},
    {{"--scale", "17"}, "--scale"},
    {{"--scale", "nan"}, "--scale"},
    {{"BackMaterial=."}, "BackMaterial=.: '.' is a folder, not an image file"},
    {{"--png", "-", "--json"}, "standard output"},
    {{"--png", "-", "--screen-png", "-"}, "standard output"},
};

TEST_F(LcdRender, BadArgumentsExitTwoWithOneLineAndWriteNothing)
{
    // This file exists but holds no image, which makes its row a different case from the one that
    // names a file that is not there. Closing it writes the text out before the tool looks.
    QFile notAPicture(path("not-a-picture.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    for (const ErrorCase& row : kErrorCases) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        // Every kind of output is asked for ahead of the bad argument, so a tool that wrote its
        // answers as it went along would leave traces for the checks below.
        const QStringList outputs{QStringLiteral("--json"), QStringLiteral("--png"),
                                  QStringLiteral("never.png"), QStringLiteral("--screen-png"),
                                  QStringLiteral("never-screen.png")};
        // Rows that start with --png test the output options themselves and must stand as written.
        // In front of them the usual outputs would add a second --png and a --json of their own.
        const ToolRun result =
            run(row.arguments.first() == QLatin1String("--png") ? QStringList(row.arguments)
                                                                : outputs + row.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(row.named)) << result.err.toStdString();
        // Filtered by name because not-a-picture.png stays in the folder for all rows. The pattern
        // matches both never.png and never-screen.png.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("never*")}).isEmpty());
    }
}

TEST_F(LcdRender, ScaleDrawsTheDisplayThatManyTimesAsLarge)
{
    struct Case
    {
        const char* name;
        Latin1List scaled;      // a scale and the logical look
        QStringList drawnLarge; // the same look drawn large by hand at scale 1
        QSize size;
    };
    const QStringList look{QStringLiteral("Indicatorstring=-12.5"),
                           QStringLiteral("IndicatorKind=ik9segment")};
    // Drawing large by hand means multiplying the gap and both bevels too, not only the sides.
    // With 2 as the plain value of each, scale 2 gives 344 x 72 with 4, and scale 1.5 gives 258 x
    // 54 with 3. These are whole numbers, so the two pictures can be compared exactly.
    const Case cases[] = {
        {"scale 1 is the plain picture", Latin1List{"--scale", "1"} + look, look, QSize(172, 36)},
        {"double", Latin1List{"--scale", "2"} + look,
         Latin1List{"IndicatorWidth=344", "IndicatorHeight=72", "IndicatorGap=4", "OuterBevelWidth=4",
                    "InnerBevelWidth=4"} +
             look,
         QSize(344, 72)},
        {"one and a half", Latin1List{"--scale", "1.5"} + look,
         Latin1List{"IndicatorWidth=258", "IndicatorHeight=54", "IndicatorGap=3", "OuterBevelWidth=3",
                    "InnerBevelWidth=3"} +
             look,
         QSize(258, 54)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ToolRun scaled = run(QStringList{QStringLiteral("--png"), path("scaled.png"),
                                               QStringLiteral("--screen-png"), path("screen.png")} +
                                   row.scaled);
        ASSERT_EQ(scaled.exitCode, 0) << scaled.err.toStdString();
        const ToolRun large = run(QStringList{QStringLiteral("--png"), path("large.png")} + row.drawnLarge);
        ASSERT_EQ(large.exitCode, 0) << large.err.toStdString();
        const QImage picture(path("scaled.png"));
        EXPECT_EQ(picture.size(), row.size);
        EXPECT_EQ(picture, QImage(path("large.png")));
        // QImage holds two images of different formats to be unequal even when they look the same,
        // and a screen picture may carry alpha. Bringing both to RGB32 leaves only the colours to
        // compare.
        EXPECT_EQ(QImage(path("screen.png")).convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << "the screen shows the picture pixel for pixel";
    }
}

struct CappedCase
{
    const char* name;
    Latin1List arguments;
    // For a turned display this is the box around it. 2147483647 x 36 at 45 degrees gives
    // (2147483647 + 36) x 0.7071, rounded to 1518500275. With both sides at the largest int the
    // box would be about 3037000499, which no int holds, so the line names 2147483647.
    const char* size; // as the error line names it
};

// Pictures beyond the largest the display draws, through either output.
const CappedCase kCappedCases[] = {
    {"png 9000 x 9000", {"--png", "out.png", "IndicatorWidth=9000", "IndicatorHeight=9000"}, "9000 x 9000"},
    {"screen-png 9000 x 9000",
     {"--screen-png", "out.png", "IndicatorWidth=9000", "IndicatorHeight=9000"},
     "9000 x 9000"},
    {"both, largest int turned",
     {"--json", "--png", "out.png", "--screen-png", "screen.png", "IndicatorAngle=450",
      "IndicatorWidth=2147483647", "IndicatorHeight=2147483647"},
     "2147483647 x 2147483647"},
    {"screen-png, largest int wide",
     {"--screen-png", "out.png", "IndicatorAngle=450", "IndicatorWidth=2147483647"},
     "1518500275 x 1518500275"},
    // 600 x 600 fits at ratio 1; the device pixels at ratio 16 do not.
    {"screen-png at scale 16",
     {"--scale", "16", "--screen-png", "out.png", "IndicatorWidth=600", "IndicatorHeight=600"},
     "9600 x 9600 device pixels"},
};

// 9000 x 9000 is 81,000,000 pixels, above the 67,108,864 that the message must name. At scale 16
// the 600 x 600 display becomes 9600 x 9600, or 92,160,000. The refusal counts as a bad argument,
// status 2, and not as a failed write.
TEST_F(LcdRender, CappedPictureIsAUsageErrorAndWritesNothing)
{
    for (const CappedCase& row : kCappedCases) {
        SCOPED_TRACE(row.name);
        const ToolRun result = run(row.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("67108864")) << "the cap: " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(row.size)) << "the size: " << result.err.toStdString();
        // A message about memory would mean that the tool had tried to allocate the picture first.
        // The limit has to be checked before that, so that the answer does not depend on the
        // machine.
        EXPECT_FALSE(result.err.contains("memory")) << "the cap, not memory: " << result.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "nothing written";
    }
}

// A picture that does not compress: a back material of noise, stretched.
QStringList incompressiblePicture(const QString& noisePath)
{
    QImage noise(256, 256, QImage::Format_RGB32);
    // A fixed start value gives the same noise in every run, so the size of the written picture
    // does not vary between runs.
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            // The product is meant to overflow: unsigned arithmetic wraps at 2 to the power of 32,
            // which is the modulus of this generator.
            state = state * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat after a few steps and would compress
            // well, so the lowest 8 are dropped and the upper 24 become the colour.
            noise.setPixel(x, y, state >> 8);
        }
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(noise.save(noisePath));
    // The 256 x 256 source alone holds 196,608 bytes of random colour, three times the 64k mount
    // of the full disk case, so the PNG cannot fit there however well it is packed.
    return {QStringLiteral("IndicatorWidth=600"), QStringLiteral("IndicatorHeight=300"),
            QStringLiteral("BackMaterial=") + noisePath};
}

struct WriteFaultCase
{
    const char* name;
    const char* mountSize; // a scratch mount over the output folder, or none
    bool readOnly;
};

// The name of a row is also the name of its output folder. The row without a mount comes first on
// purpose: where mounting is not possible the test skips at the second row, and this one has
// already run with both options.
const WriteFaultCase kWriteFaultCases[] = {
    {"no such folder", nullptr, false},
    {"full disk", "64k", false},
    {"read-only folder", "1m", true},
};

// A write that fails keeps its own message and exit status 1, and leaves the
// folder as it was: an earlier file whole, no part of the new one anywhere.
TEST_F(LcdRender, FailedWriteLeavesTheEarlierFileWhole)
{
    const QStringList picture = incompressiblePicture(path("noise.png"));
    for (const WriteFaultCase& row : kWriteFaultCases) {
        for (const char* option : {"--png", "--screen-png"}) {
            SCOPED_TRACE(std::string(row.name) + " " + option);
            const QString folder = path(row.name);
            // Declared inside the loop so that it is destroyed at the end of each pass, before the
            // next one mounts over the same folder.
            std::unique_ptr<ScratchMount> mount;
            QByteArray before;
            if (row.mountSize != nullptr) {
                ASSERT_TRUE(QDir().mkpath(folder));
                mount = std::make_unique<ScratchMount>(folder, row.mountSize);
                // GTEST_SKIP returns from the whole test, so none of the later rows runs either.
                if (!mount->available())
                    GTEST_SKIP() << "mounting a scratch folder needs root";
                // Written after mounting, since a file put in the folder earlier would be hidden
                // under the mount. It has to be closed before the mount turns read-only, and its
                // 18 bytes fit easily into 64k.
                QFile earlier(folder + QStringLiteral("/out.png"));
                ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                before = "an earlier picture";
                earlier.write(before);
                earlier.close();
                if (row.readOnly) {
                    ASSERT_TRUE(mount->makeReadOnly());
                }
            }
            const QString target = folder + QStringLiteral("/out.png");
            const ToolRun result = run(QStringList{QString::fromLatin1(option), target} + picture);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("cannot write the file: ")) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(target.toUtf8())) << result.err.toStdString();
            QFile after(target);
            // An empty "before" marks the row without a mount. There was no earlier file to keep,
            // so nothing may have appeared under the target's name.
            if (before.isEmpty()) {
                EXPECT_FALSE(after.exists());
            } else {
                ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                EXPECT_EQ(after.readAll(), before);
                // Hidden files are listed too, so a temporary file with a leading dot that a
                // failed write left behind would also be found.
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QStringLiteral("out.png")});
            }
        }
    }
}

struct NoticeCase
{
    Latin1List arguments;
    const char* notice; // the line on standard error after "lcd-render: ", or none
};

// The value named as kept is the one in force just before the refused one: 10 when nothing was
// set, but 3 after SignNumber=3. The last row mixes accepted settings of several kinds and must
// bring no notice at all.
const NoticeCase kNoticeCases[] = {
    {{"SignNumber=0"}, "SignNumber=0: the control refused the value and kept its earlier SignNumber=10"},
    {{"SignNumber=-5"}, "SignNumber=-5: the control refused the value and kept its earlier SignNumber=10"},
    {{"SignNumber=3", "SignNumber=0"},
     "SignNumber=0: the control refused the value and kept its earlier SignNumber=3"},
    {{"IndicatorWidth=-1"},
     "IndicatorWidth=-1: the control refused the value and kept its earlier IndicatorWidth=172"},
    {{"OuterBevelWidth=0"},
     "OuterBevelWidth=0: the control refused the value and kept its earlier OuterBevelWidth=2"},
    {{"SignNumber=5", "ColorScheme=csPlasma", "IndicatorAngle=300", "BackColor=0x00FF0000"}, nullptr},
};

// The tool previews a setting, so a value that the control does not take is
// said; the control accepted the call, so the run still succeeds.
TEST_F(LcdRender, RefusedValueIsSaidAndTheRunSucceeds)
{
    for (const NoticeCase& row : kNoticeCases) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        // Removes the picture of the row before, which would otherwise satisfy the check at the
        // end even if this run wrote none.
        QFile::remove(path("notice.png"));
        const ToolRun result = run(QStringList{QStringLiteral("--png"), path("notice.png")} + row.arguments);
        EXPECT_EQ(result.exitCode, 0);
        // The whole of standard error is compared, so a second notice or a stray warning fails the
        // row as much as a missing notice does.
        const QByteArray expected =
            row.notice == nullptr ? QByteArray() : "lcd-render: " + QByteArray(row.notice) + "\n";
        EXPECT_EQ(result.err.toStdString(), expected.toStdString());
        EXPECT_FALSE(QImage(path("notice.png")).isNull()) << "the picture is written all the same";
    }
}

TEST_F(LcdRender, MaterialFileIsDrawn)
{
    QImage material(8, 8, QImage::Format_RGB32);
    // One solid colour keeps its exact value whether the material is tiled or stretched, so its
    // pixels can be counted afterwards.
    material.fill(QColor(0, 200, 0));
    ASSERT_TRUE(material.save(path("green.png")));
    const ToolRun result =
        run({QStringLiteral("--png"), path("textured.png"), QStringLiteral("Indicatorstring=88"),
             QStringLiteral("ForeMaterial=") + path("green.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_GT(pixelsOf(QImage(path("textured.png")), QColor(0, 200, 0)), 0)
        << "lit segments show the material";
}

// Qt's image allocation limit of 1 MB for the tool (QT_IMAGEIO_MAXALLOC), so
// that a picture of 1200 x 600 is beyond it.
TEST_F(LcdRender, MaterialBeyondTheAllocationLimitIsReadScaledDownOrRefusedNamingIt)
{
    // A null QByteArray means that the variable was not set, which differs from set but empty. The
    // restoring step below needs this difference.
    const QByteArray kept = qgetenv("QT_IMAGEIO_MAXALLOC");
    qputenv("QT_IMAGEIO_MAXALLOC", "1");
    // At 4 bytes a pixel this is 1200 x 600 x 4 = 2,880,000 bytes, well beyond 1 MB. Only reading
    // is limited, so the test process can still save both files with the limit in force.
    QImage material(1200, 600, QImage::Format_RGB32);
    material.fill(QColor(0, 200, 0));
    ASSERT_TRUE(material.save(path("large.png")));
    // Qt reads a 16-bit PNG only whole.
    ASSERT_TRUE(material.convertToFormat(QImage::Format_RGBX64).save(path("deep.png")));
    const ToolRun large =
        run({QStringLiteral("--png"), path("textured.png"), QStringLiteral("BackMaterial=large.png")});
    const ToolRun deep =
        run({QStringLiteral("--png"), path("deep.png.out"), QStringLiteral("BackMaterial=deep.png")});
    // Restored before the results are checked, because a failing ASSERT returns at once and would
    // leave the small limit to the tests that follow in this process.
    kept.isNull() ? qunsetenv("QT_IMAGEIO_MAXALLOC") : qputenv("QT_IMAGEIO_MAXALLOC", kept);

    ASSERT_EQ(large.exitCode, 0) << large.err.toStdString();
    EXPECT_GT(pixelsOf(QImage(path("textured.png")), QColor(0, 200, 0)), 0) << "the background shows it";
    EXPECT_EQ(deep.exitCode, 2);
    EXPECT_TRUE(deep.err.contains("Qt's image allocation limit of 1 MB")) << deep.err.toStdString();
}

// An SVG document of one image element that refers to target.
QByteArray svgReferringTo(const QString& target)
{
    // The target goes into the attribute as it is, without escaping, so it must hold no single
    // quote, ampersand or angle bracket. svgReferringTimes also depends on the shape made here:
    // one image element directly followed by the closing tag.
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='20' height='10'><image width='20' height='10' xlink:href='" +
           target.toUtf8() + "'/></svg>";
}

// False when the file cannot be opened or takes fewer bytes than given. The QFile closes on
// return, so a run started afterwards finds the content in place.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Compresses a file as a .svgz is compressed: gzip, no name or time stamp.
bool gzipInto(const QString& from, const QString& to)
{
    QProcess gzip;
    gzip.setStandardOutputFile(to);
    // With -c the result goes to standard output, which is directed into the target; without it
    // gzip would replace the source file, and the tests still use that. A machine without gzip
    // makes the function return false.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-n"), QStringLiteral("-c"), from});
    return gzip.waitForFinished() && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

bool isFifo(const QString& path)
{
    struct stat status = {};
    // lstat does not follow links, so a link that leads to a FIFO gives false. This tells a FIFO
    // that stayed in place from a name that now leads elsewhere.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The argument is both passed to the tool and expected at the start of its error line. A %1 in the
// reason stands for the test's folder, which is known only at run time.
struct UnreadableMaterialCase
{
    const char* name;
    const char* argument;
    const char* why; // what the error line must say
};

// Files the reader could wait on without end, or that hold no picture it
// would take: each is a bad argument, found before anything is drawn.
const UnreadableMaterialCase kUnreadableMaterialCases[] = {
    {"a FIFO", "BackMaterial=fifo", "'fifo' is not a regular file"},
    {"a device", "ForeMaterial=/dev/zero", "'/dev/zero' is not a regular file"},
    {"a link to a FIFO", "BackMaterial=link-to-fifo", "'link-to-fifo' is not a regular file"},
    {"too large", "BackMaterial=huge.png", "'huge.png' is larger than 268435456 bytes"},
    {"an SVG that refers to a FIFO by a relative name", "BackMaterial=relative.svg",
     "refers to '%1/fifo', which is not a regular file"},
    {"an SVG that refers to a FIFO by an absolute name", "ForeMaterial=absolute.svg",
     "refers to '%1/fifo', which is not a regular file"},
    // An unpacked .svgz has no folder of its own: the decoder looks in the current one.
    {"a compressed SVG in a subfolder that refers to a FIFO", "BackMaterial=sub/packed.svgz",
     "refers to '%1/fifo', which is not a regular file"},
    // The decoder opens a name with a scheme as it is written, in the current folder.
    {"an SVG that refers to a FIFO named file:fifo", "BackMaterial=address.svg",
     "refers to '%1/file:fifo', which is not a regular file"},
    {"an SVG naming an SVG that refers to a FIFO", "BackMaterial=outer.svg",
     "the image file '%1/relative.svg' refers to '%1/fifo', which is not a regular file"},
    // A name that does not open is tried with each image format's suffix.
    {"an SVG naming a FIFO by its name without the suffix", "BackMaterial=suffixless.svg",
     "refers to '%1/pipe.png', which is not a regular file"},
    {"an SVG naming a folder beside a FIFO of that name and a suffix", "BackMaterial=folder.svg",
     "refers to '%1/folder.png', which is not a regular file"},
    // Embedded data is read in memory: its relative names lead to the current folder.
    {"an SVG embedding an SVG that refers to a FIFO", "BackMaterial=sub/embedding.svg",
     "an image embedded in the image file 'sub/embedding.svg' refers to '%1/fifo', which is not a regular "
     "file"},
};

TEST_F(LcdRender, MaterialThatCannotBeReadInBoundedTimeIsABadArgument)
{
    // Opening a FIFO for reading waits until a writer comes, and here none ever does. A tool that
    // opened it would hang until run() gives up.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    QFile huge(path("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 257 MiB is 269,484,032 bytes, one MiB above the limit of 268,435,456 that the error line
    // names.
    ASSERT_TRUE(huge.resize(qint64{257} * 1024 * 1024)); // sparse: no disk taken
    huge.close();
    ASSERT_TRUE(writeFile(path("relative.svg"), svgReferringTo(QStringLiteral("fifo"))));
    ASSERT_TRUE(writeFile(path("absolute.svg"), svgReferringTo(path("fifo"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // There is no sub/fifo, so the row passes only if the name inside the packed file is looked up
    // in the working directory, where the FIFO is.
    ASSERT_TRUE(gzipInto(path("relative.svg"), path("sub/packed.svgz")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("file:fifo")).constData(), 0600), 0);
    ASSERT_TRUE(writeFile(path("address.svg"), svgReferringTo(QStringLiteral("file:fifo"))));
    ASSERT_TRUE(writeFile(path("outer.svg"), svgReferringTo(QStringLiteral("relative.svg"))));
    ASSERT_TRUE(QFile::link(path("fifo"), path("pipe.png")));
    ASSERT_TRUE(writeFile(path("suffixless.svg"), svgReferringTo(QStringLiteral("pipe"))));
    // A folder can be found under the plain name but not read as an image, so the name with a
    // suffix is the next to be tried, and that one is a link to the FIFO.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(path("fifo"), path("folder.png")));
    ASSERT_TRUE(writeFile(path("folder.svg"), svgReferringTo(QStringLiteral("folder"))));
    // Base64 keeps the quotes and angle brackets of the inner document out of the attribute of the
    // outer one.
    ASSERT_TRUE(
        writeFile(path("sub/embedding.svg"),
                  svgReferringTo(QStringLiteral("data:image/svg+xml;base64,") +
                                 QString::fromLatin1(svgReferringTo(QStringLiteral("fifo")).toBase64()))));
    for (const UnreadableMaterialCase& row : kUnreadableMaterialCases) {
        SCOPED_TRACE(row.name);
        const ToolRun result =
            run({QStringLiteral("--png"), path("never.png"), QString::fromLatin1(row.argument)});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith("lcd-render: " + QByteArray(row.argument) + ": "))
            << result.err.toStdString();
        // Rows without a %1 are left unchanged by arg(), and a row that has it twice gets the
        // folder in both places.
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(row.why).arg(dir.path()).toUtf8()))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("never.png")));
    }
}

// Unlike the table of unreadable files, this one gives only the file name; the test adds
// BackMaterial= in front and expects the whole argument back in the error line.
struct EndlessMaterialCase
{
    const char* name;
    const char* material;
    const char* why; // what the error line must say; %1 is the test's folder
};

// The decoder reads an SVG's images inside the SVG, so images that lead back
// to an SVG being read (whatever its name or compression), or that nest or
// multiply beyond any real material, would overflow its stack or never end.
const EndlessMaterialCase kEndlessMaterialCases[] = {
    {"an SVG naming itself", "self.svg",
     "the image file 'self.svg' refers to '%1/self.svg', which is an SVG being read"},
    {"two SVGs naming each other", "ping.svg",
     "the image file '%1/pong.svg' refers to '%1/ping.svg', which is an SVG being read"},
    {"a compressed SVG naming itself", "self.svgz",
     "the image file 'self.svgz' refers to '%1/self.svgz', which is an SVG being read"},
    {"an SVG saved as a PNG naming itself", "disguised.png",
     "the image file 'disguised.png' refers to '%1/disguised.png', which is an SVG being read"},
    {"an SVG naming such a file", "names-disguised.svg",
     "the image file '%1/disguised.png' refers to '%1/disguised.png', which is an SVG being read"},
    {"images nested 17 deep", "nested1.svg",
     "the image file '%1/nested17.svg' nests images more than 16 deep"},
    {"an image read 8 to the power of 5 times", "fanned1.svg", "leads to more than 4096 images in all"},
};

// An SVG document of count image elements that all refer to target.
QByteArray svgReferringTimes(const QString& target, int count)
{
    QByteArray document = svgReferringTo(target);
    // Takes everything from the image element to the end of the document, then chops off the
    // closing tag to leave the element alone. For a count of 8 the loop adds 7 copies to the one
    // already there; a count below 2 adds none.
    const QByteArray image = document.mid(document.indexOf("<image"));
    for (int i = 1; i < count; ++i)
        document.insert(document.indexOf("<image"), image.chopped(int(qstrlen("</svg>"))));
    return document;
}

TEST_F(LcdRender, MaterialWhoseImagesLeadBackOrNestWithoutEndIsABadArgument)
{
    ASSERT_TRUE(writeFile(path("self.svg"), svgReferringTo(QStringLiteral("self.svg"))));
    ASSERT_TRUE(writeFile(path("ping.svg"), svgReferringTo(QStringLiteral("pong.svg"))));
    ASSERT_TRUE(writeFile(path("pong.svg"), svgReferringTo(QStringLiteral("ping.svg"))));
    // Only the source for self.svgz. The name inside has to be that of the compressed file, since
    // that is the file leading back to itself.
    ASSERT_TRUE(writeFile(path("self-plain.svg"), svgReferringTo(QStringLiteral("self.svgz"))));
    ASSERT_TRUE(gzipInto(path("self-plain.svg"), path("self.svgz")));
    // SVG text under a .png name: the loop is found only if the content decides what the file is,
    // not its suffix.
    ASSERT_TRUE(writeFile(path("disguised.png"), svgReferringTo(QStringLiteral("disguised.png"))));
    ASSERT_TRUE(writeFile(path("names-disguised.svg"), svgReferringTo(QStringLiteral("disguised.png"))));
    // Files 1 to 17 each name the next one, which makes 17 levels, one more than the 16 allowed.
    // nested18.svg exists and holds no image, so the refusal is due to the depth and not to a
    // missing file.
    for (int level = 1; level <= 17; ++level)
        ASSERT_TRUE(writeFile(path("nested%1.svg").arg(level),
                              svgReferringTo(QStringLiteral("nested%1.svg").arg(level + 1))));
    ASSERT_TRUE(
        writeFile(path("nested18.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>"));
    // Eight references at each of five levels make 8 + 64 + 512 + 4096 + 32768 = 37,448 images,
    // far over 4096. The nesting stays well below 16, so only the limit on the total can stop this
    // one.
    for (int level = 1; level <= 5; ++level)
        ASSERT_TRUE(writeFile(path("fanned%1.svg").arg(level),
                              svgReferringTimes(QStringLiteral("fanned%1.svg").arg(level + 1), 8)));
    ASSERT_TRUE(
        writeFile(path("fanned6.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>"));
    for (const EndlessMaterialCase& row : kEndlessMaterialCases) {
        SCOPED_TRACE(row.name);
        const QString argument = QStringLiteral("BackMaterial=") + QString::fromLatin1(row.material);
        // A stack overflow would end the process abnormally and show as -1, and endless reading
        // would run into the timeout of run(), so neither can be mistaken for the expected
        // refusal.
        const ToolRun result = run({QStringLiteral("--png"), path("never.png"), argument});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith("lcd-render: " + argument.toUtf8() + ": "))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(row.why).arg(dir.path()).toUtf8()))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("never.png")));
    }
}

// Decoding an SVG that holds text needs the application's fonts; images that
// an SVG names, at any depth, beside it or embedded, are drawn with it.
TEST_F(LcdRender, SvgMaterialIsDrawn)
{
    // The fill #00c800 is the same colour as QColor(0, 200, 0), so the one check at the end serves
    // the drawn rectangle and the PNG materials alike.
    ASSERT_TRUE(writeFile(path("text.svg"),
                          "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                          "<rect width='40' height='20' fill='#00c800'/>"
                          "<text x='2' y='15' font-size='12' fill='#0000ff'>Tea</text></svg>"));
    ASSERT_TRUE(gzipInto(path("text.svg"), path("text.svgz")));
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(green.save(path("sub/green.png")));
    // green.png is named without its folder and lies beside inner.svg, while outer.svg sits one
    // level up. The picture shows up only if each name is looked up from the SVG that holds it.
    ASSERT_TRUE(writeFile(path("sub/inner.svg"), svgReferringTimes(QStringLiteral("green.png"), 2)));
    ASSERT_TRUE(writeFile(path("outer.svg"), svgReferringTo(QStringLiteral("sub/inner.svg"))));
    QByteArray png;
    // The buffer writes into png through a pointer, so the array has to live at least as long as
    // the buffer does.
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && green.save(&buffer, "PNG"));
    ASSERT_TRUE(writeFile(path("embedding.svg"), svgReferringTo(QStringLiteral("data:image/png;base64,") +
                                                                QString::fromLatin1(png.toBase64()))));
    for (const char* material : {"text.svg", "text.svgz", "outer.svg", "embedding.svg"}) {
        SCOPED_TRACE(material);
        const ToolRun result = run({QStringLiteral("--png"), path("textured.png"),
                                    QStringLiteral("BackMaterial=") + path(material)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_GT(pixelsOf(QImage(path("textured.png")), QColor(0, 200, 0)), 0)
            << "the background shows the SVG";
    }
}

// Only a regular file, or a new one, becomes a picture: a FIFO, a device node
// or a folder given as output, or reached through a link, stays as it was.
TEST_F(LcdRender, PictureReplacesOnlyARegularFile)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A device node of its own (the null device's numbers), where one may be made.
    const bool device =
        ::mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    for (const char* option : {"--png", "--screen-png"}) {
        for (const char* name : {"fifo", "link-to-fifo", "folder", "device", "/dev/stdout"}) {
            const QString target = name[0] == '/' ? QString::fromLatin1(name) : path(name);
            // Making a device node usually needs root. Without one this name is left out and the
            // others are still tested.
            if (QLatin1String(name) == QLatin1String("device") && !device)
                continue;
            SCOPED_TRACE(std::string(option) + " " + name);
            struct stat before = {};
            // stat follows links, so for link-to-fifo this records the FIFO behind the link, the
            // very thing that must not be replaced.
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &before), 0);
            // Standard output is a pipe here, as /dev/stdout leads to it.
            const ToolRun result = run({QString::fromLatin1(option), target});
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("not a regular file")) << result.err.toStdString();
            EXPECT_TRUE(result.out.isEmpty());
            struct stat after = {};
            // In the test process /dev/stdout leads to the test's own output, not to the pipe the
            // tool had, so comparing it before and after would say nothing about the tool.
            if (QLatin1String(name) != QLatin1String("/dev/stdout")) {
                ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
                EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "still what it was";
                // A file renamed over the target would have another inode, so an equal number
                // together with the equal type shows that the node was not replaced.
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
    }
    EXPECT_TRUE(isFifo(path("fifo")));
    // Only the link (QDir lists a link as a file) beside the FIFO, device and folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("link-to-fifo")})
        << "no picture and no temporary file left beside them";
}

TEST_F(LcdRender, PictureThroughALinkReplacesTheRegularFileItLeadsTo)
{
    ASSERT_TRUE(writeFile(path("earlier.png"), "an earlier picture"));
    ASSERT_TRUE(QFile::link(path("earlier.png"), path("link.png")));
    const ToolRun result =
        run({QStringLiteral("--png"), path("link.png"), QStringLiteral("Indicatorstring=42")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Read through the link: the text that was there is no image and would give an empty size, so
    // 172 x 36 shows that the new picture is what the link now leads to.
    EXPECT_EQ(QImage(path("link.png")).size(), QSize(172, 36));
}

struct FullOutputCase
{
    Latin1List arguments;
    const char* line; // how the error line starts
};

// The two wordings follow the kind of answer: text and JSON name standard output, while a picture
// sent to "-" gives the same "cannot write the file" message as one sent to a named file.
const FullOutputCase kFullOutputCases[] = {
    {{"--help"}, "lcd-render: --help: cannot write to standard output: "},
    {{"-h"}, "lcd-render: -h: cannot write to standard output: "},
    {{"--json"}, "lcd-render: --json: cannot write to standard output: "},
    {{"--png", "-"}, "lcd-render: --png -: cannot write the file: "},
    {{"--screen-png", "-"}, "lcd-render: --screen-png -: cannot write the file: "},
};

// Every answer on standard output is flushed and checked: one that a full
// disk (/dev/full, which takes no byte) refuses is said, with status 1.
TEST_F(LcdRender, OutputThatCannotBeWrittenIsSaidWithStatusOne)
{
    for (const FullOutputCase& row : kFullOutputCases) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun result = run(row.arguments, QStringLiteral("/dev/full"));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        // Only the start is compared, because the text after the last colon gives the reason for
        // the failure.
        EXPECT_TRUE(result.err.startsWith(row.line)) << result.err.toStdString();
    }
}

// "-" writes the picture to standard output, whatever that is; here a pipe.
TEST_F(LcdRender, DashWritesThePictureToStandardOutput)
{
    const QStringList look{QStringLiteral("Indicatorstring=12:34"), QStringLiteral("IndicatorAngle=300")};
    for (const char* option : {"--png", "--screen-png"}) {
        SCOPED_TRACE(option);
        const ToolRun piped = run(QStringList{QString::fromLatin1(option), QStringLiteral("-")} + look);
        ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
        EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();
        const ToolRun written = run(QStringList{QString::fromLatin1(option), path("file.png")} + look);
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        QFile file(path("file.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Holds only while the same settings give the same bytes, so a time stamp in the PNG would
        // break it. It also shows that nothing else was printed among the picture's bytes.
        EXPECT_EQ(piped.out, file.readAll()) << "the same PNG, byte for byte";
        // The working directory is the test's folder, so a tool that took "-" for a file name
        // would have made this file.
        EXPECT_FALSE(QFile::exists(path("-")));
    }
}

} // namespace
