// Parsing and applying lcd-render's Name=Value arguments through the display
// control's meta-object, so that every stored property is reachable by name.
#include "tools/PropertyArguments.h"

#include "display/OrvikLiquidIndicator.h"
#include "display/engine/MaterialReading.h"
#include "tools/MaterialFiles.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QImageReader>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>

namespace sorvo::tools {
namespace {

// Moused has no entry in the meta-object lookup: both parsePropertyArgument and
// applyPropertyAssignment test for this name before they call storedProperty.
constexpr auto kMousedName = "Moused";

// The control's own stored properties (not those of QWidget).
std::optional<QMetaProperty> storedProperty(const QString& name)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    const int index = meta.indexOfProperty(name.toLatin1().constData());
    // indexOfProperty searches the base classes too and gives -1 for an unknown name. Own
    // properties start at propertyOffset, so this one test turns away both unknown and inherited
    // names.
    if (index < meta.propertyOffset())
        return std::nullopt;
    return meta.property(index);
}

// Accepts decimal, or hexadecimal after 0x; never octal.
std::optional<quint32> parseColor(const QString& text)
{
    bool ok = false;
    quint32 value = 0;
    // The prefix is cut off and the rest read in base 16, so 0x1F gives 31, while 010 takes the
    // decimal branch and gives 10. A bare 0x or a value beyond 32 bits leaves ok false.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toUInt(&ok, 16);
    else if (!text.isEmpty() && text.front().isDigit())
        value = text.toUInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// A property's value as an argument would give it.
QString shownValue(const QMetaProperty& property, const QVariant& value)
{
    // A value without a key in the enumeration yields an empty string here, since valueToKey then
    // returns null.
    if (property.isEnumType())
        return QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
    // Padded to eight digits, so 255 is shown as 0x000000ff.
    if (property.metaType().id() == QMetaType::UInt)
        return QStringLiteral("0x%1").arg(value.toUInt(), 8, 16, QLatin1Char('0'));
    return value.toString();
}

ParseError errorFor(const QString& argument, const QString& what)
{
    return ParseError{QStringLiteral("lcd-render: %1: %2").arg(argument, what)};
}

} // namespace

std::optional<ParseError> loadMaterial(PropertyAssignment& assignment)
{
    const QString& path = assignment.materialFile;
    if (path.isEmpty())
        return std::nullopt;
    // This has to come before the reader is used. materialRefusal expects a regular file, which
    // parsePropertyArgument has checked before filling materialFile.
    if (const auto refusal = materialRefusal(path))
        return errorFor(assignment.argument, *refusal);
    QImageReader reader(path);
    // A picture larger than Qt's image allocation limit is read scaled down.
    const orvik::MaterialRead read = orvik::readMaterial(reader);
    if (read.image.isNull())
        return errorFor(assignment.argument,
                        QStringLiteral("cannot read the image file '%1': %2").arg(path, read.error));
    // Reached only on success; after either error the value is still the empty image.
    assignment.value = QVariant(read.image);
    return std::nullopt;
}

std::variant<PropertyAssignment, ParseError> parsePropertyArgument(const QString& argument)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    // Catches a missing sign (-1) and an empty name (0) together. The split is at the first sign,
    // so a file path may itself contain one.
    if (equals <= 0)
        return errorFor(argument, QStringLiteral("expected Name=Value"));
    const QString name = argument.left(equals);
    const QString text = argument.mid(equals + 1);

    if (name == QLatin1String(kMousedName)) {
        if (text == QLatin1String("1") || text == QLatin1String("0"))
            return PropertyAssignment{name, QVariant(text == QLatin1String("1")), argument};
        return errorFor(argument, QStringLiteral("Moused takes 1 or 0"));
    }

    const auto property = storedProperty(name);
    if (!property || !property->isWritable())
        return errorFor(argument, QStringLiteral("unknown property name '%1'").arg(name));

    if (property->isEnumType()) {
        const QMetaEnum names = property->enumerator();
        bool ok = false;
        const int value = names.keyToValue(text.toLatin1().constData(), &ok);
        // keyToValue also takes a scoped spelling such as Scope::Key; these tests leave only the
        // bare names that the message lists.
        if (!ok || text.contains(QLatin1Char('|')) || text.contains(QLatin1Char(':'))) {
            QStringList keys;
            for (int i = 0; i < names.keyCount(); ++i)
                keys << QString::fromLatin1(names.key(i));
            return errorFor(
                argument, QStringLiteral("'%1' is not one of %2").arg(text, keys.join(QLatin1String(", "))));
        }
        QVariant variant(value);
        // Gives the variant the enumeration's own type, as property->read returns it, for the
        // comparison in applyPropertyAssignment.
        variant.convert(property->metaType());
        return PropertyAssignment{name, variant, argument};
    }

    switch (property->metaType().id()) {
    case QMetaType::Int: {
        bool ok = false;
        // Text outside the range of int, such as 2147483648, fails here too; limits set by the
        // control show up only when the value is applied.
        const int value = text.toInt(&ok, 10);
        if (!ok)
            return errorFor(argument, QStringLiteral("'%1' is not a decimal integer").arg(text));
        return PropertyAssignment{name, QVariant(value), argument};
    }
    case QMetaType::UInt: {
        const auto value = parseColor(text);
        if (!value)
            return errorFor(
                argument,
                QStringLiteral("'%1' is not a colour (0x00BBGGRR, or 0xFF0000xx for a system colour)")
                    .arg(text));
        return PropertyAssignment{name, QVariant(uint{*value}), argument};
    }
    case QMetaType::QString:
        return PropertyAssignment{name, QVariant(text), argument};
    case QMetaType::QImage: {
        // With materialFile left empty, loadMaterial passes this assignment by, and applying it
        // writes an empty image.
        if (text.isEmpty())
            return PropertyAssignment{name, QVariant(QImage()), argument};
        // Looks at the named file alone; images nested in an SVG are examined later, by
        // loadMaterial.
        if (const auto why = unreadableFile(text, kMaxMaterialFileBytes))
            return errorFor(argument, QStringLiteral("'%1' %2").arg(text, *why));
        // The path in the last field marks a pending decode: loadMaterial must run before the
        // assignment is applied, or the empty image is what gets written.
        return PropertyAssignment{name, QVariant(QImage()), argument, text};
    }
    default:
        return errorFor(argument,
                        QStringLiteral("property '%1' cannot be set from the command line").arg(name));
    }
}

std::optional<QString> applyPropertyAssignment(TOrvikLiquidIndicator& control,
                                               const PropertyAssignment& assignment)
{
    if (assignment.name == QLatin1String(kMousedName)) {
        if (assignment.value.toBool()) {
            const QPointF inside(1, 1);
            QEnterEvent enter(inside, inside, control.mapToGlobal(inside));
            // sendEvent delivers at once, so the event can live on the stack and the control has
            // handled it before this function returns.
            QCoreApplication::sendEvent(&control, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&control, &leave);
        }
        return std::nullopt;
    }
    const auto property = storedProperty(assignment.name);
    // Holds for assignments made by parsePropertyArgument, which has already found the same name.
    Q_ASSERT(property);
    // Must be read before the write: it is what tells a refused value from an adjusted one below.
    const QVariant before = property->read(&control);
    const bool written = property->write(&control, assignment.value);
    Q_ASSERT(written);
    Q_UNUSED(written);
    // Read back because a successful write says only that the setter ran, not that it kept the
    // value.
    const QVariant held = property->read(&control);
    if (held == assignment.value)
        return std::nullopt;
    const QString heldText = assignment.name + QLatin1Char('=') + shownValue(*property, held);
    // If the control held 3 and was given 0, still holding 3 is reported as a refusal, while
    // holding 1 gets the message below. An adjusted value that happens to equal the earlier one
    // also counts as refused.
    if (held == before)
        return QStringLiteral("lcd-render: %1: the control refused the value and kept its earlier %2")
            .arg(assignment.argument, heldText);
    return QStringLiteral("lcd-render: %1: the control holds %2 instead").arg(assignment.argument, heldText);
}

} // namespace sorvo::tools
