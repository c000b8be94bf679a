// Checks shared by the tests of the texts kept per language (the dialogs', the
// main and alarm windows'): a text is picked by LanguageIndex, and no entry of
// the table is left empty.
#pragma once

#include "tests/support/LanguageIndexScope.h"

#include <QString>
#include <gtest/gtest.h>
#include <span>
#include <string>

// One expected text: the entry in the given language.
template <typename Entry> struct ExpectedText
{
    quint8 language;
    Entry entry;
    const char* text; // UTF-8
};

// With LanguageIndex set to each row's language, lookup(row.entry) gives the
// row's text (compared as UTF-8, so that a failure prints both texts).
template <typename Entry, typename Lookup>
void expectTextsFollowTheLanguageIndex(std::span<const ExpectedText<Entry>> rows, Lookup lookup)
{
    for (const ExpectedText<Entry>& row : rows) {
        const LanguageIndexScope scope(row.language);
        EXPECT_EQ(lookup(row.entry).toStdString(), std::string(row.text))
            << int(row.language) << ' ' << int(row.entry);
    }
}

// Every entry of a table of UTF-8 texts by language, then by entry, has text.
template <int Languages, int Entries> void expectNoEmptyText(const char* const (&table)[Languages][Entries])
{
    for (int language = 0; language < Languages; ++language)
        for (int entry = 0; entry < Entries; ++entry)
            EXPECT_STRNE(table[language][entry], "") << language << ' ' << entry;
}
