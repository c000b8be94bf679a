// The main and alarm windows' texts are picked by LanguageIndex and no entry
// is missing.
#include "app/core/MainTexts.h"
#include "tests/support/TextTableChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(MainTexts, FollowTheLanguageIndex)
{
    const ExpectedText<MainTextEntry> rows[] = {
        {0, mtMessage, "Your tea is prepared"},
        {1, mtMessage, "Váš čaj je připraven"},
        {2, mtStop, "Stopp"},
        {4, mtMessage, "É preparado o seu chá"},
        {7, mtStart, "Старт"},
        {7, mtStop, "Стоп"},
        {7, mtOK, "OK"},
    };
    expectTextsFollowTheLanguageIndex<MainTextEntry>(rows, mainText);
    expectNoEmptyText(MainTexts);
}

} // namespace
