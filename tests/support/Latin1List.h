// A QStringList written as a list of plain literals, for the tables of
// arguments in tests: Qt's QT_NO_CAST_FROM_ASCII leaves no implicit
// conversion from const char* to QString, so {"a", "b"} needs a type that
// names the encoding. The literals are Latin-1 (ASCII in practice).
#pragma once

#include <QStringList>
#include <initializer_list>
#include <utility>

class Latin1List : public QStringList
{
public:
    Latin1List() = default;
    Latin1List(QStringList list) : QStringList(std::move(list)) {}
    Latin1List(std::initializer_list<const char*> items)
    {
        reserve(static_cast<qsizetype>(items.size()));
        for (const char* item : items)
            append(QString::fromLatin1(item));
    }
};
