// Sets what the About dialog shows of the program, its page below the maker's
// web address (PageName) and its title (AboutTitle), for the life of the
// object, and puts the old values back.
#pragma once

#include "common/TavoDialogs.h"

#include <QString>

class AboutPageScope
{
public:
    explicit AboutPageScope(const QString& page, const QString& title = QString())
        : m_savedPage(PageName), m_savedTitle(AboutTitle)
    {
        PageName = page;
        AboutTitle = title;
    }
    ~AboutPageScope()
    {
        PageName = m_savedPage;
        AboutTitle = m_savedTitle;
    }
    AboutPageScope(const AboutPageScope&) = delete;
    AboutPageScope& operator=(const AboutPageScope&) = delete;

private:
    QString m_savedPage;
    QString m_savedTitle;
};
