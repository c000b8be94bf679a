// The system language: locale name -> language code -> language index.
#include "common/SystemLanguage.h"
#include "common/TavoDialogs.h"
#include "tests/support/LanguageIndexScope.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr quint8 kEnglish = 0;

struct LocaleCase
{
    const char* locale;
    const char* language;
    quint8 languageIndex;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << '"' << c.locale << '"';
}

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(LocaleLanguage, MapsToLanguageAndIndex)
{
    const LocaleCase& c = GetParam();
    const QString language = localeLanguage(QString::fromLatin1(c.locale));
    EXPECT_EQ(language, QString::fromLatin1(c.language));
    EXPECT_EQ(languageIndexOf(language).value_or(kEnglish), c.languageIndex);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleLanguage,
                         ::testing::Values(
                             // The territory, codeset and modifier do not matter.
                             LocaleCase{"de_AT.UTF-8", "de", 2}, LocaleCase{"de_DE@euro", "de", 2},
                             LocaleCase{"de_CH", "de", 2}, LocaleCase{"de", "de", 2},
                             LocaleCase{"pt_BR.UTF-8", "pt", 4}, LocaleCase{"pt_PT", "pt", 4},
                             LocaleCase{"cs_CZ.UTF-8", "cs", 1}, LocaleCase{"es_ES.UTF-8", "es", 3},
                             LocaleCase{"es_MX", "es", 3}, LocaleCase{"es_AR.ISO-8859-1", "es", 3},
                             LocaleCase{"fr_FR.UTF-8", "fr", 5}, LocaleCase{"fr_CA", "fr", 5},
                             LocaleCase{"it_IT", "it", 6}, LocaleCase{"it_CH.UTF-8", "it", 6},
                             LocaleCase{"ru_RU", "ru", 7}, LocaleCase{"ru_UA.UTF-8", "ru", 7},
                             LocaleCase{"de-AT", "de", 2}, LocaleCase{"DE_at.utf8", "de", 2},
                             // Neighbours of the eight languages have no texts of their own: English.
                             LocaleCase{"sk_SK.UTF-8", "sk", kEnglish}, LocaleCase{"pl_PL", "pl", kEnglish},
                             LocaleCase{"uk_UA.UTF-8", "uk", kEnglish}, LocaleCase{"hu_HU", "hu", kEnglish},
                             LocaleCase{"nl_BE", "nl", kEnglish}, LocaleCase{"ca_ES", "ca", kEnglish},
                             LocaleCase{"gl_ES", "gl", kEnglish}, LocaleCase{"sr_RS@latin", "sr", kEnglish},
                             LocaleCase{"en_US.UTF-8", "en", kEnglish}, LocaleCase{"en_GB", "en", kEnglish},
                             LocaleCase{"C", "en", kEnglish}, LocaleCase{"C.UTF-8", "en", kEnglish},
                             LocaleCase{"POSIX", "en", kEnglish}, LocaleCase{"", "en", kEnglish},
                             LocaleCase{"xx_YY", "xx", kEnglish}, LocaleCase{"_", "", kEnglish},
                             // Codes that only start like one of the eight are not it.
                             LocaleCase{"cse_XX", "cse", kEnglish}, LocaleCase{"d", "d", kEnglish}));

// DetectLanguage reads the process's locale variables: each test sets them
// and the fixture puts the old values back.
class DetectLanguageTest : public ::testing::Test
{
protected:
    static constexpr const char* Variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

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
    EXPECT_EQ(systemLocaleName(), QStringLiteral("pt_BR.UTF-8"));
    DetectLanguage();
    EXPECT_EQ(LanguageIndex, 4);
}

// GNU's order for the language of messages: LANGUAGE's list first, the first
// language of it that has texts here, then the locale (LC_ALL, LC_MESSAGES,
// LANG); LANGUAGE is not read where the locale is C or POSIX.
TEST_F(DetectLanguageTest, LanguageListComesFirstUnlessTheLocaleIsC)
{
    struct Row
    {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        quint8 index;
    };
    const Row rows[] = {
        {"de", nullptr, nullptr, "en_US.UTF-8", 2},
        {"de_AT", nullptr, nullptr, "en_US.UTF-8", 2},
        {"pt_BR:de", nullptr, nullptr, "fr_FR.UTF-8", 4},
        // Languages without texts here are passed over for the next.
        {"sk:pl_PL:ru", nullptr, nullptr, "en_US.UTF-8", 7},
        {"::it::", nullptr, nullptr, "en_US.UTF-8", 6},
        // English has texts: listed first, it wins over what follows it.
        {"en_GB:de", nullptr, nullptr, "ru_RU.UTF-8", kEnglish},
        // None of the list has texts: the locale decides.
        {"sk:pl", nullptr, nullptr, "cs_CZ.UTF-8", 1},
        {"sk", nullptr, nullptr, "hu_HU.UTF-8", kEnglish},
        {"", nullptr, nullptr, "es_ES.UTF-8", 3},
        // The list counts before LC_ALL and LC_MESSAGES too.
        {"fr", "it_IT.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", 5},
        {"fr", nullptr, "ru_RU.UTF-8", "C", 5},
        // In the C locale the list is not read.
        {"de", nullptr, nullptr, nullptr, kEnglish},
        {"de", nullptr, nullptr, "C", kEnglish},
        {"de", "POSIX", nullptr, "fr_FR.UTF-8", kEnglish},
        {"de", nullptr, "C", "fr_FR.UTF-8", kEnglish},
        {"de", "", "", "POSIX", kEnglish},
        // C.UTF-8 is not the C locale itself; GNU's gettext reads the list there.
        {"de", nullptr, nullptr, "C.UTF-8", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("LANGUAGE=") + row.language +
                     " LC_ALL=" + (row.lcAll ? row.lcAll : "(unset)") +
                     " LC_MESSAGES=" + (row.lcMessages ? row.lcMessages : "(unset)") +
                     " LANG=" + (row.lang ? row.lang : "(unset)"));
        qputenv("LANGUAGE", row.language);
        const std::pair<const char*, const char*> locale[] = {
            {"LC_ALL", row.lcAll}, {"LC_MESSAGES", row.lcMessages}, {"LANG", row.lang}};
        for (const auto& [variable, value] : locale) {
            if (value)
                qputenv(variable, value);
            else
                qunsetenv(variable);
        }
        LanguageIndex = kEnglish;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, row.index);
    }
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
    DetectLanguage();
    EXPECT_EQ(LanguageIndex, kEnglish);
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
