// The dialog texts are picked by LanguageIndex; the shared entries are the
// same in every language and no entry is missing.
#include "common/TavoDialogs.h"
#include "tests/support/TextTableChecks.h"

#include <gtest/gtest.h>

namespace {

// One test looks up single texts through dialogText at chosen language indexes; the other walks
// DialogTexts itself, by language and then by entry, to compare the shared entries.
TEST(DialogTexts, FollowTheLanguageIndex)
{
    // dtAbout is read at indexes 0, 1, 2, 4 and 7, so a lookup that ignores the index cannot pass.
    const ExpectedText<DialogTextEntry> rows[] = {
        {0, dtAbout, "About"},
        {1, dtAbout, "O programu"},
        {2, dtAbout, "Über das Programm"},
        {4, dtAbout, "Sobre programa"},
        {4, dtFreeware, "This program is released as freeware"},
        {6, dtFreeware, "Il programma è freeware"},
        {7, dtAbout, "О программе"},
        {7, dtVersion, "Версия"},
        {7, dtOK, "OK"},
    };
    expectTextsFollowTheLanguageIndex<DialogTextEntry>(rows, dialogText);
}

TEST(DialogTexts, SharedEntriesAreTheSameEverywhereAndNoneIsEmpty)
{
    expectNoEmptyText(DialogTexts);
    for (int language = 0; language < kLanguageCount; ++language) {
        // Decoded from UTF-8 first, as the sign takes two bytes there; the ASCII entries below are
        // compared byte for byte.
        EXPECT_EQ(QString::fromUtf8(DialogTexts[language][dtCopyright]), QStringLiteral("Copyright \u00A9"));
        EXPECT_STREQ(DialogTexts[language][dtWeb], "Web");
        EXPECT_STREQ(DialogTexts[language][dtEmail], "E-mail");
        EXPECT_STREQ(DialogTexts[language][dtOK], "OK");
    }
}

} // namespace
