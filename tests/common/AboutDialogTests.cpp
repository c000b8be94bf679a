// The About dialog under the offscreen platform: texts by language, layout,
// links that reach the desktop's opener, and closing.
#include "common/MakerInfo.h"
#include "common/TavoDialogs.h"
#include "common/TavoUtils.h"
#include "common/widgets/AboutDialog.h"
#include "tests/support/AboutPageScope.h"
#include "tests/support/LanguageIndexScope.h"
#include "tests/support/UrlRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds real TFAbout dialogs and inspects their child widgets, which are looked up by object
// name, so renaming a widget breaks these tests. The fixture puts a page scope and the
// application's display name in place before each test body. Language, page name and window icon
// are process-wide state read through the dialog, so the tests set them before constructing it.
// Tests that grab images or click first show the dialog and wait until it is exposed. The last
// test goes through ShowAboutDialog and its modal loop instead.
class AboutDialog : public ::testing::Test
{
protected:
    // The title label is expected to show this name as long as the page scope gives no title of
    // its own.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Sorvo Timer")); }

    // Returns a placeholder naming the label when it does not exist, so a comparison fails with a
    // readable message instead of dereferencing null.
    static QString text(const QWidget& dialog, const char* name)
    {
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
    }

private:
    // As a fixture member it is constructed before SetUp and destroyed after the test body, so it
    // covers every dialog that a test builds.
    const AboutPageScope m_page{QStringLiteral("sorvo-timer")};
};

TEST_F(AboutDialog, ShowsTheTextsOfEachLanguage)
{
    const struct
    {
        // Also the row index into DialogTexts, from which the expected version word is taken
        // below.
        quint8 language;
        const char* caption;
        const char* freeware;
    } rows[] = {
        {0, "About...", "This program is released as freeware"},
        {1, "O programu...", "Tento program je freeware"},
        {7, "О программе...", "Эта программа freeware"},
    };
    for (const auto& row : rows) {
        // Must come before the dialog, whose texts are checked for this language. Being declared
        // first, it also outlives the dialog.
        const LanguageIndexScope scope(row.language);
        const TFAbout dialog;
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(text(dialog, "LFreeware"), QString::fromUtf8(row.freeware));
        EXPECT_EQ(text(dialog, "LWebCaption"), QStringLiteral("Web:"));
        EXPECT_EQ(text(dialog, "LEmailCaption"), QStringLiteral("E-mail:"));
        const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BBOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
        const QString versionWord = QString::fromUtf8(DialogTexts[row.language][dtVersion]);
        // The blank and the version macro are adjacent string literals that the compiler joins, so
        // the label must read as the version word, one blank and the version.
        EXPECT_EQ(text(dialog, "LVersion"), versionWord + QStringLiteral(" " SORVO_EXPECTED_VERSION));
    }
}

TEST_F(AboutDialog, TitleLinksAndCopyright)
{
    const TFAbout dialog;
    EXPECT_EQ(text(dialog, "LTitle"), QStringLiteral("Sorvo Timer"));
    EXPECT_EQ(text(dialog, "LWeb"), makerWeb() + QStringLiteral("/sorvo-timer"));
    EXPECT_EQ(text(dialog, "LEmail"), makerEmail());
    // The year this test program was built.
    const double linkTime = GetLinkTime();
    ASSERT_NE(linkTime, 0);
    const int buildYear = dateTimeYear(linkTime);
    EXPECT_EQ(text(dialog, "LCopyright"),
              QStringLiteral("Copyright \u00A9 %1 %2").arg(buildYear).arg(makerName()));

    // Nested inside the fixture's scope: with an empty page name the address must be the bare site
    // without a trailing slash, and the given title must win over the display name.
    const AboutPageScope another(QString(), QStringLiteral("Another Title"));
    const TFAbout bare;
    EXPECT_EQ(text(bare, "LWeb"), makerWeb());
    EXPECT_FALSE(text(bare, "LWeb").endsWith(QLatin1Char('/')));
    EXPECT_EQ(text(bare, "LTitle"), QStringLiteral("Another Title"));
}

// The largest right edge of the dialog's labels.
// Where a label's text starts, in its parent.
QPoint textOrigin(const QLabel& label)
{
    // contentsRect() is in the label's own coordinates, so adding pos() moves it to the parent's.
    // This leaves out the margin that a link keeps around its text.
    return label.pos() + label.contentsRect().topLeft();
}

// QRect::right() is the last pixel inside the rectangle, not the one after it, hence the + 1 where
// the expected width is computed. A largest right edge of 271 gives 271 + 1 + 8 = 280, the normal
// width; 300 gives 309.
int labelsRight(const QWidget& dialog)
{
    int right = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        right = std::max(right, label->geometry().right());
    return right;
}

TEST_F(AboutDialog, LayoutAndLook)
{
    const TFAbout dialog;
    EXPECT_EQ(dialog.height(), 208);
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // 280 wide unless a text would be cut off; then just wide enough.
    EXPECT_EQ(dialog.width(), std::max(280, labelsRight(dialog) + 1 + 8));
    const struct
    {
        const char* name;
        QPoint position;
    } places[] = {
        {"LTitle", {64, 16}},     {"LVersion", {64, 45}},     {"LFreeware", {64, 72}},
        {"LCopyright", {64, 96}}, {"LWebCaption", {64, 116}}, {"LEmailCaption", {64, 136}},
        {"IIcon", {16, 16}},
    };
    for (const auto& place : places) {
        const auto* widget = dialog.findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->pos(), place.position) << place.name;
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels size themselves to their text.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString();
    }
    // The links' texts start at 104, right of their captions (the labels
    // reach a little further out, for the focus frame).
    const auto* web = dialog.findChild<QLabel*>(QStringLiteral("LWeb"));
    const auto* email = dialog.findChild<QLabel*>(QStringLiteral("LEmail"));
    const QPoint webText = textOrigin(*web);
    const QPoint emailText = textOrigin(*email);
    EXPECT_GE(webText.x(), 104);
    EXPECT_LE(webText.x(), 110);
    // One comparison checks two things: both link texts start in the same column, and the web
    // address is level with its caption at y 116.
    EXPECT_EQ(webText, QPoint(emailText.x(), 116));
    EXPECT_EQ(emailText.y(), 136);
    EXPECT_GT(web->x(), dialog.findChild<QLabel*>(QStringLiteral("LWebCaption"))->geometry().right());
    EXPECT_GT(web->x(), dialog.findChild<QLabel*>(QStringLiteral("LEmailCaption"))->geometry().right());
    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BBOK"));
    // The button moves by half of the extra width to stay in the same relative place: x is 96 at a
    // width of 280 and 96 + 40 / 2 = 116 at 320.
    EXPECT_EQ(ok->pos(), QPoint(96 + (dialog.width() - 280) / 2, 168));
    EXPECT_GE(ok->width(), 75);
    EXPECT_GE(ok->height(), 25);
    const auto* title = dialog.findChild<QLabel*>(QStringLiteral("LTitle"));
    EXPECT_EQ(title->font().pointSize(), 14);
    EXPECT_TRUE(title->font().bold());
    const auto* version = dialog.findChild<QLabel*>(QStringLiteral("LVersion"));
    EXPECT_EQ(version->font().pointSize(), 10);
    EXPECT_TRUE(version->font().bold());
    for (const char* link : {"LWeb", "LEmail"}) {
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(link));
        EXPECT_TRUE(label->font().underline()) << link;
        // Drawn in the palette's link colour, which the default palette has blue.
        EXPECT_EQ(label->foregroundRole(), QPalette::Link) << link;
        // Resolves the colour through the label's own role, so it fails if either the role or the
        // palette entry is changed.
        EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(0, 0, 255)) << link;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor) << link;
    }
}

TEST_F(AboutDialog, GrowsForALongAddressInsteadOfCuttingItOff)
{
    // Changed before the dialog is built, because the address is laid out and the width chosen
    // from it.
    PageName = QStringLiteral("a-very-long-page-name-for-the-sorvo-timer-that-does-not-fit");
    const TFAbout dialog;
    const auto* web = dialog.findChild<QLabel*>(QStringLiteral("LWeb"));
    EXPECT_GT(dialog.width(), 280);
    EXPECT_LT(web->geometry().right(), dialog.width());
    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BBOK"));
    EXPECT_EQ(ok->x(), 96 + (dialog.width() - 280) / 2);
}

TEST_F(AboutDialog, ShowsTheApplicationIconAt32Pixels)
{
    QPixmap big(64, 64);
    big.fill(Qt::red);
    const QIcon savedIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(big));
    const TFAbout dialog;
    // Restored as soon as the dialog exists and before the first assertion, so a failing ASSERT
    // cannot leave the red icon to later tests.
    QApplication::setWindowIcon(savedIcon);
    const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("IIcon"));
    ASSERT_NE(icon, nullptr);
    // The size is compared in device-independent pixels, so it holds on a scaled display too,
    // where the pixmap has more real pixels.
    EXPECT_EQ(icon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
}

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // The loops run over the size of the first image, so callers assert equal sizes beforehand.
    // Alpha is not compared. Blue 255 against blue 251, with the other channels equal, gives 4.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

TEST_F(AboutDialog, AFocusedLinkShowsAFocusFrameAndLooksPlainOtherwise)
{
    TFAbout dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* web = dialog.findChild<QLabel*>(QStringLiteral("LWeb"));
    ASSERT_NE(web, nullptr);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BBOK"));
    ASSERT_NE(ok, nullptr);
    // Gives the focus to the button first, so that the first image surely shows the link without
    // it.
    ok->setFocus();
    const QImage unfocused = web->grab().toImage();
    web->setFocus();
    // Without real focus the two images would be alike and the failure would wrongly point at the
    // drawing.
    ASSERT_TRUE(web->hasFocus());
    const QImage focused = web->grab().toImage();
    ok->setFocus();
    const QImage unfocusedAgain = web->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    ASSERT_EQ(unfocusedAgain.size(), unfocused.size());
    // The two limits lie far apart on purpose: a frame must change some channel by more than 64
    // levels, while repaint noise may reach 4 at most.
    EXPECT_GT(largestDifference(focused, unfocused), 64) << "no focus frame";
    // The frame is gone again. Qt may draw the faint edge of the last
    // letter's overhang a few levels apart from one paint to the next, so
    // that is not counted as a frame.
    EXPECT_LE(largestDifference(unfocusedAgain, unfocused), 4);
}

// The focus frame is what changes when a link takes the focus; the ink is
// what differs from the ground without it. Every pixel of the text and its
// underline must lie inside the frame's lines, none on or beyond them.
TEST_F(AboutDialog, TheFocusFrameOfALinkRunsAroundItsTextNotThroughIt)
{
    // Long and short addresses, and letters that reach past their advance.
    for (const char* page : {"sorvo-timer", "tea-f", "wj"}) {
        PageName = QLatin1String(page);
        TFAbout dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BBOK"));
        for (const char* name : {"LWeb", "LEmail"}) {
            SCOPED_TRACE(std::string(page) + " " + name);
            auto* link = dialog.findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(link, nullptr);
            ok->setFocus();
            // Grabs the link's area from the dialog, not from the label, so the ground behind the
            // text is included. Both images cover the same area and their coordinates match.
            const QImage plain = dialog.grab(link->geometry()).toImage();
            link->setFocus();
            ASSERT_TRUE(link->hasFocus());
            const QImage focused = dialog.grab(link->geometry()).toImage();
            ASSERT_EQ(plain.size(), focused.size());

            // Compared exactly, so even a faint antialiased edge pixel counts as ink.
            const QRgb ground = dialog.palette().color(dialog.backgroundRole()).rgb();
            // Both start as null rectangles, which uniting ignores, and grow into the bounding box
            // of the pixels found. One that is still null after the loops means nothing was drawn.
            QRect ink;
            QRect frame;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) != ground)
                        ink |= QRect(x, y, 1, 1);
                    if (focused.pixel(x, y) != plain.pixel(x, y))
                        frame |= QRect(x, y, 1, 1);
                }
            }
            ASSERT_TRUE(ink.isValid()) << "no text drawn";
            ASSERT_TRUE(frame.isValid()) << "no focus frame drawn";
            // Shrinking by one pixel on each side removes the frame's own lines. A frame at 0,0 of
            // 100x20 leaves 1,1 of 98x18, so ink at x 0 fails and ink at x 1 passes.
            EXPECT_TRUE(frame.adjusted(1, 1, -1, -1).contains(ink))
                << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                << ", ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        }
    }
}

TEST_F(AboutDialog, ClickingTheLinksOpensThem)
{
    // Has to exist before the clicks, since the opened addresses are read from it.
    UrlRecorder recorder;
    TFAbout dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* web = dialog.findChild<QLabel*>(QStringLiteral("LWeb"));
    auto* email = dialog.findChild<QLabel*>(QStringLiteral("LEmail"));
    QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(email, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(web, Qt::RightButton, {}, QPoint(5, 5)); // not a click on a link
    // Exactly two for three clicks shows that the right click opened nothing, and guards the
    // indexing below.
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl(makerWeb() + QStringLiteral("/sorvo-timer")));
    EXPECT_EQ(recorder.opened[1], QUrl(QStringLiteral("mailto:") + makerEmail()));
}

// ShowAboutDialog runs modally; a queued step finds the dialog, checks where
// it is and closes it by the given key.
TEST_F(AboutDialog, ShowsModallyCentredAndClosesByKeys)
{
    QWidget owner;
    owner.setGeometry(200, 150, 500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool seen = false;
        bool closedByKey = false;
        // Neither Rejected (0) nor Accepted (1), so a result that was never read cannot pass for
        // either.
        int result = -1;
        QPointF centre;
        // Queued before the blocking call below and run by the dialog's modal event loop. The
        // captured locals stay alive because ShowAboutDialog returns only after that loop ends.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFAbout*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            // Position and result are copied out here, because the dialog no longer exists once
            // ShowAboutDialog has returned.
            centre = QRectF(dialog->geometry()).center();
            QTest::keyClick(dialog, key);
            closedByKey = !dialog->isVisible();
            result = dialog->result();
            if (!closedByKey) // end the modal loop all the same
                dialog->done(QDialog::Rejected);
        });
        ShowAboutDialog(&owner);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(closedByKey) << key;
        EXPECT_EQ(result, QDialog::Accepted) << key; // both keys press OK
        // The owner's centre is 200 + 250, 150 + 200 = 450,350. One pixel of tolerance allows for
        // odd sizes: a dialog 281 wide placed at x 310 has its centre at 450.5.
        const QPointF offset = centre - QRectF(owner.geometry()).center();
        EXPECT_LE(std::abs(offset.x()), 1) << key;
        EXPECT_LE(std::abs(offset.y()), 1) << key;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(owner.findChildren<TFAbout*>().isEmpty()) << "the dialog is destroyed when it closes";
    }
}

} // namespace
