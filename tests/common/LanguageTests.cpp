// The system language: locale name -> Windows language identifier -> index.
#include "common/LanguageId.h"
#include "common/TavoDialogs.h"
#include "tests/support/LanguageIndexScope.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr quint8 kEnglish = 0;

struct LocaleCase
{
    const char* locale;
    quint16 langId;
    quint8 languageIndex;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << '"' << c.locale << '"';
}

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(LocaleLanguage, MapsToIdentifierAndLanguage)
{
    const LocaleCase& c = GetParam();
    const quint16 langId = languageIdFromLocaleName(QString::fromLatin1(c.locale));
    EXPECT_EQ(langId, c.langId);
    EXPECT_EQ(languageIndexFromLangId(langId).value_or(kEnglish), c.languageIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(
        // German (Austria): the sublanguage is ignored.
        LocaleCase{"de_AT.UTF-8", 0x0C07, 2}, LocaleCase{"de_DE@euro", 0x0407, 2},
        LocaleCase{"de_CH", 0x0807, 2}, LocaleCase{"de", 0x0407, 2}, LocaleCase{"pt_BR.UTF-8", 0x0416, 4},
        LocaleCase{"pt_PT", 0x0816, 4}, LocaleCase{"cs_CZ.UTF-8", 0x0405, 1},
        LocaleCase{"es_ES.UTF-8", 0x0C0A, 3}, LocaleCase{"es_MX", 0x080A, 3},
        LocaleCase{"es_AR.ISO-8859-1", 0x2C0A, 3}, LocaleCase{"fr_FR.UTF-8", 0x040C, 5},
        LocaleCase{"fr_CA", 0x0C0C, 5}, LocaleCase{"it_IT", 0x0410, 6}, LocaleCase{"it_CH.UTF-8", 0x0810, 6},
        LocaleCase{"ru_RU", 0x0419, 7}, LocaleCase{"ru_UA.UTF-8", 0x0419, 7}, LocaleCase{"de-AT", 0x0C07, 2},
        LocaleCase{"DE_at.utf8", 0x0C07, 2},
        // Neighbours of the eight languages have no texts of their own: English.
        LocaleCase{"sk_SK.UTF-8", 0x041B, kEnglish}, LocaleCase{"pl_PL", 0x0415, kEnglish},
        LocaleCase{"uk_UA.UTF-8", 0x0422, kEnglish}, LocaleCase{"hu_HU", 0x040E, kEnglish},
        LocaleCase{"nl_BE", 0x0813, kEnglish}, LocaleCase{"ca_ES", 0x0403, kEnglish},
        LocaleCase{"gl_ES", 0x0456, kEnglish}, LocaleCase{"sr_RS@latin", 0x241A, kEnglish},
        LocaleCase{"en_US.UTF-8", 0x0409, kEnglish}, LocaleCase{"en_GB", 0x0809, kEnglish},
        LocaleCase{"C", 0x0409, kEnglish}, LocaleCase{"C.UTF-8", 0x0409, kEnglish},
        LocaleCase{"POSIX", 0x0409, kEnglish}, LocaleCase{"", 0x0409, kEnglish},
        LocaleCase{"xx_YY", kLangIdCustomDefault, kEnglish},
        LocaleCase{"_", kLangIdCustomDefault, kEnglish}));

TEST(LanguageIndexFromLangId, UsesTheLowEightBitsOnly)
{
    // Primary identifiers with any sublanguage bits above them.
    struct Row
    {
        quint16 langId;
        std::optional<quint8> index;
    } const rows[] = {
        {0x0005, 1},
        {0xFC05, 1},
        {0x0C07, 2},
        {0x540A, 3},
        {0x0416, 4},
        {0x180C, 5},
        {0x0810, 6},
        {0x0819, 7},
        {0x0409, std::nullopt},
        {0x041B, std::nullopt},
        {0x0000, std::nullopt},
        {0x0105, 1}, // bits 8 and 9 are not looked at
    };
    for (const Row& row : rows)
        EXPECT_EQ(languageIndexFromLangId(row.langId), row.index) << std::hex << row.langId;
}

// DetectLanguage reads the process's locale variables: each test sets them
// and the fixture puts the old values back.
class DetectLanguageTest : public ::testing::Test
{
protected:
    static constexpr const char* Variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        for (const char* variable : Variables) {
            m_saved.push_back({variable, qgetenv(variable), qEnvironmentVariableIsSet(variable)});
            qunsetenv(variable);
        }
        m_savedIndex = LanguageIndex;
        LanguageIndex = 0;
    }

    void TearDown() override
    {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
        LanguageIndex = m_savedIndex;
    }

private:
    struct Saved
    {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
    quint8 m_savedIndex = 0;
};

TEST_F(DetectLanguageTest, LcAllComesBeforeLcMessagesBeforeLang)
{
    qputenv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(systemLocaleName(), QStringLiteral("de_DE.UTF-8"));
    qputenv("LC_MESSAGES", "ru_RU.UTF-8");
    EXPECT_EQ(systemLocaleName(), QStringLiteral("ru_RU.UTF-8"));
    qputenv("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0416);
    DetectLanguage();
    EXPECT_EQ(LanguageIndex, 4);
}

TEST_F(DetectLanguageTest, EmptyVariablesAreSkipped)
{
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", "cs_CZ.UTF-8");
    DetectLanguage();
    EXPECT_EQ(LanguageIndex, 1);
}

TEST_F(DetectLanguageTest, NoLocaleAtAllIsEnglish)
{
    EXPECT_EQ(systemLocaleName(), QStringLiteral("C"));
    EXPECT_EQ(GetSystemDefaultLangID(), kLangIdEnglishUS);
}

TEST_F(DetectLanguageTest, UnsupportedLanguageLeavesTheIndexAlone)
{
    qputenv("LC_ALL", "sk_SK.UTF-8");
    for (const quint8 index : {quint8(6), quint8(0)}) {
        const LanguageIndexScope language(index);
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, index);
    }
}

} // namespace
