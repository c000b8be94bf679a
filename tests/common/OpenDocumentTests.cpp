// Opening links through the desktop's opener; a recorder stands in for it.
#include "common/TavoUtils.h"
#include "tests/support/UrlRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Texts go into OpenDocument, and the bool it returns is checked together with the addresses that
// reached the opener. The first three tests keep a UrlRecorder alive to collect those addresses.
// The last has none and points PATH at a missing directory, so both calls must fail.
TEST(OpenDocument, BlankTextIsRefusedWithoutOpening)
{
    UrlRecorder recorder;
    for (const char* text : {"", "   ", "\t\r\n", " \x01 "})
        EXPECT_FALSE(OpenDocument(QString::fromLatin1(text))) << '"' << text << '"';
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST(OpenDocument, HandsAddressesToTheOpener)
{
    UrlRecorder recorder;
    const struct
    {
        const char* text;
        const char* url;
    } rows[] = {
        {"https://www.example.org/sorvo-timer", "https://www.example.org/sorvo-timer"},
        {"mailto:sorvo@example.org", "mailto:sorvo@example.org"},
        {"  http://example.org/a b  ", "http://example.org/a%20b"},
    };
    for (const auto& row : rows) {
        // Emptied for each row, so that one address after the call means this row opened once.
        recorder.opened.clear();
        EXPECT_TRUE(OpenDocument(QString::fromLatin1(row.text))) << row.text;
        // Stops the test when nothing was recorded, as front() needs a non-empty list.
        ASSERT_EQ(recorder.opened.size(), 1) << row.text;
        EXPECT_EQ(recorder.opened.front(), QUrl(QString::fromLatin1(row.url))) << row.text;
    }
}

TEST(OpenDocument, AFileBecomesAFileAddress)
{
    UrlRecorder recorder;
    QTemporaryDir dir;
    // notes.txt is never created; its path alone must give the file address.
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    EXPECT_TRUE(OpenDocument(path));
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), QUrl::fromLocalFile(path));
}

TEST(ShellOpen, NoOpenerIsAFailure)
{
    // No handler for this scheme and no opener program on the search path.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QDir::tempPath().toLocal8Bit() + "/sorvo-no-such-dir");
    const quint32 result = ShellOpen(QStringLiteral("sorvo-unknown-scheme:tea"));
    const bool opened = OpenDocument(QStringLiteral("sorvo-unknown-scheme:tea"));
    // Put back before the checks, so later tests in the process find the old search path.
    qputenv("PATH", savedPath);
    EXPECT_LE(result, 32u);
    EXPECT_FALSE(opened);
}

} // namespace
