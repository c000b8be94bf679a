// The character between hours and minutes in a locale's short time format: ':'
// in most locales, '.' in Finnish. Used to write and to read minutes and seconds.
#pragma once

#include <QChar>
#include <QLocale>

namespace sorvo::app {

// The first character that the locale's short time format puts between the
// hour and the minute fields, quotes and blanks skipped; ':' when there is none.
QChar timeSeparator(const QLocale& locale = QLocale::system());

} // namespace sorvo::app
