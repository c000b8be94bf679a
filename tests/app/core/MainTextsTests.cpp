// The main and alarm windows' texts are picked by LanguageIndex and no entry
// is missing.
#include "app/core/MainTexts.h"
#include "tests/support/LanguageIndexScope.h"

#include <gtest/gtest.h>

namespace {

TEST(MainTexts, FollowTheLanguageIndex)
{
    struct Row
    {
        quint8 language;
        MainTextEntry entry;
        const char* text;
    } const rows[] = {
        {0, mtMessage, "Your tea is prepared"},
        {1, mtMessage, "Váš čaj je připraven"},
        {2, mtStop, "Stopp"},
        {4, mtMessage, "É preparado o seu chá"},
        {7, mtStart, "Старт"},
        {7, mtStop, "Стоп"},
        {7, mtOK, "OK"},
    };
    for (const Row& row : rows) {
        const LanguageIndexScope scope(row.language);
        EXPECT_EQ(mainText(row.entry), QString::fromUtf8(row.text))
            << int(row.language) << ' ' << int(row.entry);
    }
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int entry = 0; entry < MainTextCount; ++entry)
            EXPECT_STRNE(MainTexts[language][entry], "") << language << ' ' << entry;
    }
}

} // namespace
