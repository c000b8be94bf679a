// The language choice and the dialog texts. The source file is UTF-8.
#include "common/TavoDialogs.h"

#include "common/LanguageId.h"

#include <QtGlobal>

quint8 LanguageIndex = 0;
QString AboutTitle;
QString PageName;

namespace {

struct LanguageChoice
{
    quint8 primaryId; // low 8 bits of the language identifier
    quint8 index;
};

constexpr LanguageChoice kLanguageChoices[] = {
    {0x05, 1}, // Czech
    {0x07, 2}, // German
    {0x0A, 3}, // Spanish
    {0x16, 4}, // Portuguese
    {0x0C, 5}, // French
    {0x10, 6}, // Italian
    {0x19, 7}, // Russian
};

} // namespace

std::optional<quint8> languageIndexFromLangId(quint16 langId)
{
    const quint8 primaryId = static_cast<quint8>(langId & 0xFF);
    for (const LanguageChoice& choice : kLanguageChoices) {
        if (choice.primaryId == primaryId)
            return choice.index;
    }
    return std::nullopt;
}

void DetectLanguage()
{
    if (const std::optional<quint8> index = languageIndexFromLangId(GetSystemDefaultLangID()))
        LanguageIndex = *index;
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
