// Locale names follow language[_territory][.codeset][@modifier]. The language
// decides the primary identifier; the territory picks the sublanguage where
// Windows has one for it, else the language's default sublanguage (1).
#include "common/LanguageId.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>

namespace {

// Codes are lower-case and unique, but identifiers repeat: nb, no and nn share 0x14, and hr, sr
// and bs share 0x1A. A lookup by code is therefore unambiguous, the reverse is not.
struct PrimaryLanguage
{
    const char* code;  // ISO 639-1
    quint16 primaryId; // Windows primary language identifier
};

// The eight languages with texts and the languages near them, mostly those of
// neighbouring countries; all others map to LangIdCustomDefault.
constexpr PrimaryLanguage kPrimaryLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
    {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"rm", 0x17}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A},
    {"sr", 0x1A}, {"bs", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"tr", 0x1F}, {"uk", 0x22},
    {"be", 0x23}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"eu", 0x2D}, {"mk", 0x2F},
    {"lb", 0x6E}, {"gl", 0x56},
};

// The identifier is complete and returned as it stands: en_GB holds 0x0809, sublanguage 2 above
// primary language 0x09. The key must be spelled as the lookup builds it, with lower-case
// language, underscore and upper-case territory, or the row is never found.
struct TerritoryLanguage
{
    const char* locale; // language_territory
    quint16 langId;
};

// Sublanguages other than the default one of the language.
constexpr TerritoryLanguage kTerritoryLanguages[] = {
    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809},
    {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007},
    {"de_LI", 0x1407}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_GT", 0x100A}, {"es_CR", 0x140A},
    {"es_PA", 0x180A}, {"es_DO", 0x1C0A}, {"es_VE", 0x200A}, {"es_CO", 0x240A}, {"es_PE", 0x280A},
    {"es_AR", 0x2C0A}, {"es_EC", 0x300A}, {"es_CL", 0x340A}, {"es_UY", 0x380A}, {"es_PY", 0x3C0A},
    {"es_BO", 0x400A}, {"es_SV", 0x440A}, {"es_HN", 0x480A}, {"es_NI", 0x4C0A}, {"es_PR", 0x500A},
    {"es_US", 0x540A}, {"pt_PT", 0x0816}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C},
    {"fr_LU", 0x140C}, {"fr_MC", 0x180C}, {"it_CH", 0x0810}, {"ru_MD", 0x0819}, {"nl_BE", 0x0813},
    {"sv_FI", 0x081D}, {"sr_RS", 0x241A}, {"bs_BA", 0x141A}, {"nn_NO", 0x0814}, {"zh_TW", 0x0404},
    {"zh_HK", 0x0C04},
};

constexpr quint16 kSublangDefault = 0x01;

// German with the default sublanguage: 1 << 10 is 0x0400, and with 0x07 that makes 0x0407. The
// primary identifier must stay below 0x400, or it would run into the sublanguage bits.
constexpr quint16 makeLangId(quint16 primaryId, quint16 sublanguage)
{
    return static_cast<quint16>(sublanguage << 10 | primaryId);
}

} // namespace

quint16 languageIdFromLocaleName(QStringView localeName)
{
    // Strip ".codeset" and "@modifier"; accept "-" as well as "_".
    qsizetype end = localeName.size();
    // The first "." or "@" ends the name, so "de_AT@euro" is cut correctly without a codeset too.
    for (qsizetype i = 0; i < localeName.size(); ++i) {
        if (localeName[i] == QLatin1Char('.') || localeName[i] == QLatin1Char('@')) {
            end = i;
            break;
        }
    }
    QString name = localeName.left(end).toString();
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Tested after the cut, so "C.UTF-8" gives English (US) as well. The comparison is
    // case-sensitive.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return kLangIdEnglishUS;

    // Only the first underscore separates: "zh_Hant_TW" gets the territory "HANT_TW", which
    // matches no row, and ends at the Chinese default 0x0404.
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    const QString language = (underscore < 0 ? name : name.left(underscore)).toLower();
    const QString territory = underscore < 0 ? QString() : name.mid(underscore + 1).toUpper();

    // Without a territory this is "de_", which equals no row, so a bare language falls through to
    // the primary table.
    const QByteArray full = (language + QLatin1Char('_') + territory).toLatin1();
    // The exact pair must be tried before the language alone: "de_AT" gives 0x0C07 here, while
    // "de_DE" has no row and gets 0x0407 below.
    const auto territoryIt = std::find_if(std::begin(kTerritoryLanguages), std::end(kTerritoryLanguages),
                                          [&](const TerritoryLanguage& t) { return full == t.locale; });
    if (territoryIt != std::end(kTerritoryLanguages))
        return territoryIt->langId;

    const QByteArray code = language.toLatin1();
    const auto primaryIt = std::find_if(std::begin(kPrimaryLanguages), std::end(kPrimaryLanguages),
                                        [&](const PrimaryLanguage& p) { return code == p.code; });
    if (primaryIt == std::end(kPrimaryLanguages))
        return kLangIdCustomDefault;
    return makeLangId(primaryIt->primaryId, kSublangDefault);
}

QString systemLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // A variable that is set but empty counts as unset, so an empty LC_ALL does not hide LANG.
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

// The environment is read again on each call; nothing is cached.
quint16 GetSystemDefaultLangID()
{
    return languageIdFromLocaleName(systemLocaleName());
}
