// The accessible texts in the eight languages. The source file is UTF-8.
#include "common/AccessibleTexts.h"

// Columns: atMoreTime, atLessTime, atDisplay, atWebLink, atEmailLink, atMinimise, atClose.
const char* const kAccessibleTexts[kLanguageCount][AccessibleTextCount] = {
    {"15 seconds more", "15 seconds less", "Steeping time", "Web link", "E-mail link", "Minimize",
     "Close"}, // English
    {"O 15 sekund více", "O 15 sekund méně", "Doba louhování", "Webový odkaz", "E-mailový odkaz",
     "Minimalizovat", "Zavřít"}, // Czech
    {"15 Sekunden mehr", "15 Sekunden weniger", "Ziehzeit", "Weblink", "E-Mail-Link", "Minimieren",
     "Schließen"}, // German
    {"15 segundos más", "15 segundos menos", "Tiempo de infusión", "Enlace web",
     "Enlace de correo electrónico", "Minimizar", "Cerrar"}, // Spanish
    {"Mais 15 segundos", "Menos 15 segundos", "Tempo de infusão", "Link do site", "Link de e-mail",
     "Minimizar", "Fechar"}, // Portuguese
    {"15 secondes de plus", "15 secondes de moins", "Temps d'infusion", "Lien web", "Lien e-mail", "Réduire",
     "Fermer"}, // French
    {"15 secondi in più", "15 secondi in meno", "Tempo di infusione", "Link al sito web", "Link e-mail",
     "Riduci a icona", "Chiudi"}, // Italian
    {"На 15 секунд больше", "На 15 секунд меньше", "Время заваривания", "Ссылка на сайт",
     "Ссылка на электронную почту", "Свернуть", "Закрыть"}, // Russian
};

// Reads one cell of the table, row by language and column by entry, so the rows must keep the
// order of LanguageIndex and the columns that of AccessibleTextEntry.
QString accessibleText(AccessibleTextEntry entry)
{
    // AccessibleTextCount is the number of columns, not a text. Qt drops this check when
    // QT_NO_DEBUG is defined, so callers must pass a real entry.
    Q_ASSERT(entry < AccessibleTextCount);
    // An index of kLanguageCount or more reads row 0, the English texts.
    const int language = LanguageIndex < kLanguageCount ? LanguageIndex : 0;
    return QString::fromUtf8(kAccessibleTexts[language][entry]);
}

// Only the kind is translated; the address is appended unchanged, and an empty one leaves the name
// ending in a colon and a space.
QString accessibleLinkName(AccessibleTextEntry kind, const QString& address)
{
    return accessibleText(kind) + QStringLiteral(": ") + address;
}
