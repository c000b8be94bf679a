// What assistive technology (a screen reader) is told about the controls whose
// look says more than their text: the step buttons, the display, the links and
// the buttons of the program's own title bar, in the eight languages of
// LanguageIndex.
#pragma once

#include "common/TavoDialogs.h"

#include <QString>

enum AccessibleTextEntry : quint8
{
    atMoreTime,  // name of the button that adds 15 seconds to the preset
    atLessTime,  // name of the button that takes 15 seconds off the preset
    atDisplay,   // description of the time display (its name is the time itself)
    atWebLink,   // put before the web address in the web link's name
    atEmailLink, // put before the e-mail address in the e-mail link's name
    atMinimise,  // name of a title bar's minimise button
    atClose,     // name of a title bar's close button
    AccessibleTextCount
};

// UTF-8 texts by language, then by entry.
extern const char* const AccessibleTexts[kLanguageCount][AccessibleTextCount];

// The entry in the language LanguageIndex.
QString accessibleText(AccessibleTextEntry entry);

// The accessible name of a link label: what kind of link it is, then where it
// leads, e.g. "Web link: www.example.org".
QString accessibleLinkName(AccessibleTextEntry kind, const QString& address);
