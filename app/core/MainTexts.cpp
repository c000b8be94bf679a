// The main window's and the alarm window's texts. The source file is UTF-8.
#include "app/core/MainTexts.h"

#include <QtGlobal>

// Columns: mtStart, mtStop, mtMessage, mtOK.
const char* const MainTexts[kLanguageCount][MainTextCount] = {
    {"Start", "Stop", "Your tea is prepared", "OK"},  // English
    {"Start", "Stop", "Váš čaj je připraven", "OK"},  // Czech
    {"Start", "Stopp", "Ihr Tee ist fertig", "OK"},   // German
    {"Start", "Stop", "Se prepara el té", "OK"},      // Spanish
    {"Start", "Stop", "É preparado o seu chá", "OK"}, // Portuguese
    {"Start", "Stop", "Votre thé est préparé", "OK"}, // French
    {"Start", "Stop", "Il suo tè è pronto", "OK"},    // Italian
    {"Старт", "Стоп", "Ваш чай готов", "OK"},         // Russian
};

QString mainText(MainTextEntry entry)
{
    Q_ASSERT(entry < MainTextCount);
    const int language = LanguageIndex < kLanguageCount ? LanguageIndex : 0;
    return QString::fromUtf8(MainTexts[language][entry]);
}
