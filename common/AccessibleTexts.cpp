// The accessible texts in the eight languages. The source file is UTF-8.
#include "common/AccessibleTexts.h"

// Columns: atMoreTime, atLessTime, atDisplay, atWebLink, atEmailLink.
const char* const kAccessibleTexts[kLanguageCount][AccessibleTextCount] = {
    {"15 seconds more", "15 seconds less", "Steeping time", "Web link", "E-mail link"},            // English
    {"O 15 sekund více", "O 15 sekund méně", "Doba louhování", "Webový odkaz", "E-mailový odkaz"}, // Czech
    {"15 Sekunden mehr", "15 Sekunden weniger", "Ziehzeit", "Weblink", "E-Mail-Link"},             // German
    {"15 segundos más", "15 segundos menos", "Tiempo de infusión", "Enlace web",
     "Enlace de correo electrónico"}, // Spanish
    {"Mais 15 segundos", "Menos 15 segundos", "Tempo de infusão", "Link do site",
     "Link de e-mail"}, // Portuguese
    {"15 secondes de plus", "15 secondes de moins", "Temps d'infusion", "Lien web", "Lien e-mail"}, // French
    {"15 secondi in più", "15 secondi in meno", "Tempo di infusione", "Link al sito web",
     "Link e-mail"}, // Italian
    {"На 15 секунд больше", "На 15 секунд меньше", "Время заваривания", "Ссылка на сайт",
     "Ссылка на электронную почту"}, // Russian
};

QString accessibleText(AccessibleTextEntry entry)
{
    Q_ASSERT(entry < AccessibleTextCount);
    const int language = LanguageIndex < kLanguageCount ? LanguageIndex : 0;
    return QString::fromUtf8(kAccessibleTexts[language][entry]);
}

QString accessibleLinkName(AccessibleTextEntry kind, const QString& address)
{
    return accessibleText(kind) + QStringLiteral(": ") + address;
}
