// The user-interface language of the run and the texts of the standard
// dialogs in the eight languages. No widgets here: the About dialog itself is
// in AboutDialog.h.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// 0 English, 1 Czech, 2 German, 3 Spanish, 4 Portuguese, 5 French,
// 6 Italian, 7 Russian. Set once at start-up by DetectLanguage.
extern quint8 LanguageIndex;
inline constexpr int kLanguageCount = 8;

// The language index of a lower-case ISO 639-1 language code; none for a
// language without texts of its own (English stays).
std::optional<quint8> languageIndexOf(QStringView language);

// Sets LanguageIndex from the language of messages that the locale asks for
// (messageLocaleNames: LANGUAGE's list, then the locale): the first of them
// that has texts here; leaves it unchanged (English) when none has.
void DetectLanguage();

enum DialogTextEntry : quint8
{
    dtError,
    dtInformation,
    dtWarning,
    dtConfirmation,
    dtAbout,
    dtVersion,
    dtFreeware,
    dtCopyright,
    dtWeb,
    dtEmail,
    dtOK,
    DialogTextCount
};

// UTF-8 texts by language, then by entry.
extern const char* const DialogTexts[kLanguageCount][DialogTextCount];

// The entry in the language LanguageIndex.
QString dialogText(DialogTextEntry entry);

// Title of the About dialog; when empty the application's display name is used.
extern QString AboutTitle;
// Path appended to the maker's web address by the About dialog; empty for none.
extern QString PageName;
