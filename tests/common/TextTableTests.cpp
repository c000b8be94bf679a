// The dialog texts are picked by LanguageIndex; the shared entries are the
// same in every language and no entry is missing.
#include "common/TavoDialogs.h"
#include "tests/support/LanguageIndexScope.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogTexts, FollowTheLanguageIndex)
{
    struct Row
    {
        quint8 language;
        DialogTextEntry entry;
        const char* text;
    } const rows[] = {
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
    for (const Row& row : rows) {
        const LanguageIndexScope scope(row.language);
        EXPECT_EQ(dialogText(row.entry), QString::fromUtf8(row.text))
            << int(row.language) << ' ' << int(row.entry);
    }
}

TEST(DialogTexts, SharedEntriesAreTheSameEverywhereAndNoneIsEmpty)
{
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int entry = 0; entry < DialogTextCount; ++entry)
            EXPECT_STRNE(DialogTexts[language][entry], "") << language << ' ' << entry;
        EXPECT_EQ(QString::fromUtf8(DialogTexts[language][dtCopyright]), QStringLiteral("Copyright \u00A9"));
        EXPECT_STREQ(DialogTexts[language][dtWeb], "Web");
        EXPECT_STREQ(DialogTexts[language][dtEmail], "E-mail");
        EXPECT_STREQ(DialogTexts[language][dtOK], "OK");
    }
}

} // namespace
