// The language choice and the dialog texts. The source file is UTF-8.
#include "common/TavoDialogs.h"

#include "common/SystemLanguage.h"

#include <QtGlobal>
#include <utility>

quint8 LanguageIndex = 0;
QString AboutTitle;
QString PageName;

namespace {

// The languages with texts of their own, by ISO 639-1 code; English is index 0.
constexpr std::pair<const char*, quint8> kLanguageChoices[] = {
    {"cs", 1}, // Czech
    {"de", 2}, // German
    {"es", 3}, // Spanish
    {"pt", 4}, // Portuguese
    {"fr", 5}, // French
    {"it", 6}, // Italian
    {"ru", 7}, // Russian
};

} // namespace

std::optional<quint8> languageIndexOf(QStringView language)
{
    for (const auto& [code, index] : kLanguageChoices) {
        if (language == QLatin1String(code))
            return index;
    }
    return std::nullopt;
}

void DetectLanguage()
{
    // The first name whose language has texts here decides; English has them
    // too (index 0, the default), so an English entry ends the search as well.
    for (const QString& name : messageLocaleNames()) {
        const QString language = localeLanguage(name);
        if (language == QLatin1String("en"))
            return;
        if (const std::optional<quint8> index = languageIndexOf(language)) {
            LanguageIndex = *index;
            return;
        }
    }
}

// Columns: dtError, dtInformation, dtWarning, dtConfirmation, dtAbout,
// dtVersion, dtFreeware, dtCopyright, dtWeb, dtEmail, dtOK.
const char* const DialogTexts[kLanguageCount][DialogTextCount] = {
    {"Error", "Information", "Warning", "Confirmation", "About", "Version",
     "This program is released as freeware", "Copyright ©", "Web", "E-mail", "OK"},
    {"Chyba", "Informace", "Varování", "Potvrzení", "O programu", "Verze", "Tento program je freeware",
     "Copyright ©", "Web", "E-mail", "OK"},
    {"Fehler", "Informationen", "Warnung", "Bestätigung", "Über das Programm", "Version",
     "Dieses Programm ist Freeware", "Copyright ©", "Web", "E-mail", "OK"},
    {"Error", "Información", "Advertencia", "Confirmación", "Sobre programa", "Versión",
     "This program is released as freeware", "Copyright ©", "Web", "E-mail", "OK"},
    {"Erro", "Informação", "Aviso", "Confirmação", "Sobre programa", "Versão",
     "This program is released as freeware", "Copyright ©", "Web", "E-mail", "OK"},
    {"Erreur", "Information", "Avertissement", "Confirmation", "Sur le programme", "Version",
     "Ce programme est freeware", "Copyright ©", "Web", "E-mail", "OK"},
    {"Errore", "Informazioni", "Avviso", "Conferma", "Sul programma", "Versione", "Il programma è freeware",
     "Copyright ©", "Web", "E-mail", "OK"},
    {"Ошибка", "Информация", "Предупреждение", "Подтверждение", "О программе", "Версия",
     "Эта программа freeware", "Copyright ©", "Web", "E-mail", "OK"},
};

QString dialogText(DialogTextEntry entry)
{
    Q_ASSERT(entry < DialogTextCount);
    const int language = LanguageIndex < kLanguageCount ? LanguageIndex : 0;
    return QString::fromUtf8(DialogTexts[language][entry]);
}
