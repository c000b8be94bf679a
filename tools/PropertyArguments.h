// Name=Value arguments of lcd-render turned into property assignments of the
// display control: names are its stored property names (plus Moused), values
// are parsed by the property's type. Parsing changes nothing and decodes no
// image (decoding may need the application object: an SVG with text asks for
// fonts); loadMaterial decodes a material once it exists. Either way a bad
// argument is found before anything is applied or written.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <variant>
#include <vector>

class TOrvikLiquidIndicator;

namespace sorvo::tools {

struct PropertyAssignment
{
    QString name;     // a stored property name, or "Moused"
    QVariant value;   // of the property's own type; bool for Moused
    QString argument; // as given, for messages
    // A material's image file, checked but not yet decoded (value then holds
    // an empty image until loadMaterial); empty for every other assignment.
    QString materialFile = {};
};

struct ParseError
{
    QString message; // one line, naming the argument
};

// Parses one "Name=Value" argument. Integers are decimal; colours are decimal
// or 0x-prefixed hexadecimal 32-bit values (0x00BBGGRR, system colours
// 0xFF0000xx); enumeration values are their names (ik9segment); materials are
// image file paths, an empty path meaning no material; Moused is 1 or 0.
// A material file must be a regular file (a link to one is followed) of at
// most kMaxMaterialFileBytes (MaterialFiles.h): a FIFO, a device or a socket
// could keep the reader waiting without end.
std::variant<PropertyAssignment, ParseError> parsePropertyArgument(const QString& argument);

// Decodes the material file of assignment into its value (needs the
// application object), once materialRefusal (MaterialFiles.h) finds nothing
// that would keep the decoder from ending.
std::optional<ParseError> loadMaterial(PropertyAssignment& assignment);

// Sets the property through its setter, as a program does at run time;
// Moused sends the control a pointer enter (true) or leave (false). The
// control may refuse a value (a count below 1) and keep its earlier one, or
// hold another than the one given (a size beyond what a widget can take):
// then the result is one line saying so, naming the argument.
std::optional<QString> applyPropertyAssignment(TOrvikLiquidIndicator& control,
                                               const PropertyAssignment& assignment);

} // namespace sorvo::tools
