// The texts of the main window and the alarm window in the eight languages,
// by LanguageIndex (part of sorvo_app_core).
#pragma once

#include "common/TavoDialogs.h"

#include <QString>

enum MainTextEntry : quint8
{
    mtStart,   // caption of BBStart
    mtStop,    // caption of BBStop
    mtMessage, // the alarm message
    mtOK,      // caption of the alarm window's button
    MainTextCount
};

// UTF-8 texts by language, then by entry.
extern const char* const MainTexts[kLanguageCount][MainTextCount];

// The entry in the language LanguageIndex.
QString mainText(MainTextEntry entry);
