// Sets LanguageIndex for the life of the object and puts the old value back.
#pragma once

#include "common/TavoDialogs.h"

class LanguageIndexScope
{
public:
    explicit LanguageIndexScope(quint8 index) : m_saved(LanguageIndex) { LanguageIndex = index; }
    ~LanguageIndexScope() { LanguageIndex = m_saved; }
    LanguageIndexScope(const LanguageIndexScope&) = delete;
    LanguageIndexScope& operator=(const LanguageIndexScope&) = delete;

private:
    quint8 m_saved;
};
