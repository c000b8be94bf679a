// The Designer plugin as Designer uses it: loaded by QPluginLoader, what it
// tells the widget box, the control it makes (in design mode only once
// Designer has initialised the plugin), that every stored property has an
// editor in Designer's property editor, and that no value the editor can hand
// over crashes the control.
#include "display/OrvikLiquidIndicator.h"
#include "tests/support/WidgetFixture.h"

#include <QDesignerFormEditorInterface>
#include <QMetaProperty>
#include <QPixmap>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

using namespace orvik;
using orvik::test::settle;

namespace {

QDesignerCustomWidgetInterface* loadPlugin()
{
    static QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN_FILE));
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(instance);
}

// The class attribute of the first widget element of a form.
QString firstWidgetClass(const QString& ui)
{
    QXmlStreamReader reader(ui);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("widget"))
            return reader.attributes().value(QLatin1String("class")).toString();
    }
    return {};
}

TEST(DesignerPlugin, DescribesTheControlForTheWidgetBox)
{
    QDesignerCustomWidgetInterface* plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), QStringLiteral("TOrvikLiquidIndicator"));
    EXPECT_EQ(plugin->group(), QStringLiteral("Display Widgets"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("OrvikLiquidIndicator.h"));
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->toolTip().isEmpty());
    EXPECT_FALSE(plugin->whatsThis().isEmpty());
    const QIcon icon = plugin->icon();
    ASSERT_FALSE(icon.isNull()) << "the icon is built into the plugin";
    EXPECT_FALSE(icon.pixmap(QSize(32, 32)).isNull());
    EXPECT_EQ(firstWidgetClass(plugin->domXml()), plugin->name());
}

// The stored properties a form of domXml gives its first widget, as a form
// reader sets them: numbers, texts and enumeration values by name.
void setPropertiesOfForm(QObject& control, const QString& ui)
{
    QXmlStreamReader reader(ui);
    QString property;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("property")) {
            property = reader.attributes().value(QLatin1String("name")).toString();
            continue;
        }
        // The control's own properties; QWidget's geometry is the reader's.
        const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
        const int index = meta.indexOfProperty(property.toLatin1().constData());
        property.clear();
        if (index < meta.propertyOffset())
            continue;
        const QMetaProperty target = meta.property(index);
        const QString text = reader.readElementText();
        if (reader.name() == QLatin1String("number"))
            EXPECT_TRUE(target.write(&control, text.toInt())) << target.name();
        else if (reader.name() == QLatin1String("enum"))
            EXPECT_TRUE(target.write(&control, target.enumerator().keyToValue(text.toLatin1().constData())))
                << target.name();
        else
            EXPECT_TRUE(target.write(&control, text)) << target.name();
    }
}

// A control dropped from the widget box shows its whole default text: each
// character lights elements that it alone lights.
TEST(DesignerPlugin, ANewControlShowsItsWholeDefaultText)
{
    QDesignerCustomWidgetInterface* plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    QWidget form;
    auto* control = qobject_cast<TOrvikLiquidIndicator*>(plugin->createWidget(&form));
    ASSERT_NE(control, nullptr);
    setPropertiesOfForm(*control, plugin->domXml());
    settle();
    const QString text = control->Indicatorstring();
    ASSERT_FALSE(text.isEmpty());
    const int lit = indicatorInternals(*control).BlackN();
    for (qsizetype i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(text.left(i + 1).toStdString());
        QString withoutIt = text;
        withoutIt[i] = QLatin1Char(' ');
        control->setIndicatorstring(withoutIt);
        EXPECT_LT(indicatorInternals(*control).BlackN(), lit);
    }
}

TEST(DesignerPlugin, MakesControlsInDesignModeOnlyInsideDesigner)
{
    QDesignerCustomWidgetInterface* plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    QWidget form;
    // QUiLoader never initialises a plugin: its controls load while the
    // reader sets their properties, and end loading when shown or at the next
    // turn of the event loop.
    ASSERT_FALSE(plugin->isInitialized());
    auto* atRunTime = qobject_cast<TOrvikLiquidIndicator*>(plugin->createWidget(&form));
    ASSERT_NE(atRunTime, nullptr);
    EXPECT_FALSE(atRunTime->designMode());
    EXPECT_FALSE(atRunTime->isReady());
    settle();
    EXPECT_TRUE(atRunTime->Imloaded());
    EXPECT_FALSE(atRunTime->designMode());

    // Designer initialises it with its core.
    QDesignerFormEditorInterface core;
    plugin->initialize(&core);
    EXPECT_TRUE(plugin->isInitialized());
    auto* designed = qobject_cast<TOrvikLiquidIndicator*>(plugin->createWidget(&form));
    ASSERT_NE(designed, nullptr);
    EXPECT_TRUE(designed->designMode());
    EXPECT_TRUE(designed->isReady());
    EXPECT_FALSE(designed->Imloaded());
    designed->setIndicatorWidth(200);
    EXPECT_EQ(designed->size(), QSize(200, 36)) << "the size acts at once on a designed form";
}

// Designer's property editor has editors for int, uint, QString, QPixmap,
// QColor and registered enumerations (a drop-down of their names); it has none
// for QImage. The QColor views of the colours are edited but not stored.
TEST(DesignerPlugin, EveryDesignablePropertyHasAnEditorAndEnumsShowNames)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    int designable = 0;
    int colourViews = 0;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        EXPECT_TRUE(property.isWritable());
        if (property.metaType() == QMetaType::fromType<QImage>()) {
            EXPECT_FALSE(property.isDesignable()) << "edited through its pixmap twin";
            const QString twin = QString::fromLatin1(property.name()) + QStringLiteral("Pixmap");
            const int twinIndex = meta.indexOfProperty(twin.toLatin1().constData());
            ASSERT_GE(twinIndex, 0);
            EXPECT_EQ(meta.property(twinIndex).metaType(), QMetaType::fromType<QPixmap>());
            continue;
        }
        EXPECT_TRUE(property.isDesignable());
        ++designable;
        if (property.isEnumType()) {
            const QMetaEnum names = property.enumerator();
            ASSERT_TRUE(names.isValid());
            EXPECT_EQ(QByteArray(names.scope()), QByteArray("orvik"));
            EXPECT_GE(names.keyCount(), 2);
            EXPECT_EQ(names.valueToKey(0) != nullptr, true);
            continue;
        }
        const QMetaType type = property.metaType();
        if (type == QMetaType::fromType<QColor>()) {
            EXPECT_FALSE(property.isStored()) << "a form stores the colour as its number";
            ++colourViews;
            continue;
        }
        EXPECT_TRUE(type == QMetaType::fromType<int>() || type == QMetaType::fromType<uint>() ||
                    type == QMetaType::fromType<QString>() || type == QMetaType::fromType<QPixmap>())
            << type.name();
    }
    EXPECT_EQ(designable, 30)
        << "23 stored properties besides the materials, the two pixmaps and the five colour views";
    EXPECT_EQ(colourViews, 5);
}

// What Designer's editors can hand over: the ends of the int and uint ranges,
// negative numbers, empty and long text. A refused value keeps the old one
// (kept invalid below); an upright display follows the control's size, which
// Qt holds at QWIDGETSIZE_MAX.
struct ExtremeCase
{
    const char* property;
    QVariant value;
    QVariant kept;
};

const QVariant kRefused;

const ExtremeCase kExtremeCases[] = {
    {"IndicatorWidth", INT_MAX, QWIDGETSIZE_MAX},
    {"IndicatorHeight", INT_MAX, QWIDGETSIZE_MAX},
    {"IndicatorWidth", 0, kRefused},
    {"IndicatorHeight", -1, kRefused},
    {"IndicatorWidth", INT_MIN, kRefused},
    {"SignNumber", 0, kRefused},
    {"SignNumber", INT_MIN, kRefused},
    {"SignNumber", 100000, 100000},
    {"IndicatorAngle", INT_MAX, INT_MAX},
    {"IndicatorAngle", INT_MIN, INT_MIN},
    {"IndicatorGap", INT_MIN, INT_MIN},
    {"IndicatorGap", INT_MAX, INT_MAX},
    {"InnerBevelWidth", INT_MAX, INT_MAX},
    {"OuterBevelWidth", -7, kRefused},
    {"Indicatorstring", QString(), QString()},
    {"Indicatorstring", QString(5000, u'8'), QString(5000, u'8')},
    {"BevelColor", QVariant::fromValue(uint{0xFFFFFFFF}), QVariant::fromValue(uint{0xFFFFFFFF})},
    {"BackColor", QVariant::fromValue(uint{0xFF0000FF}), QVariant::fromValue(uint{0xFF0000FF})},
    {"NumberForeColor", QVariant::fromValue(uint{0x80123456}), QVariant::fromValue(uint{0x80123456})},
};

TEST(DesignerPlugin, ExtremeValuesInDesignModeCrashNothing)
{
    QDesignerCustomWidgetInterface* plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    QDesignerFormEditorInterface core;
    plugin->initialize(&core);
    for (const ExtremeCase& row : kExtremeCases) {
        SCOPED_TRACE(std::string(row.property) + " = " + row.value.toString().left(20).toStdString());
        QWidget form;
        form.resize(400, 300);
        auto* control = qobject_cast<TOrvikLiquidIndicator*>(plugin->createWidget(&form));
        ASSERT_TRUE(control && control->designMode());
        control->setIndicatorstring(QStringLiteral("88:88"));
        form.show();
        settle();
        const QVariant before = control->property(row.property);
        EXPECT_TRUE(control->setProperty(row.property, row.value));
        settle();
        EXPECT_EQ(control->property(row.property), row.kept.isValid() ? row.kept : before);
        QImage screen(400, 300, QImage::Format_ARGB32_Premultiplied);
        form.render(&screen);
        EXPECT_TRUE(indicatorInternals(*control).CanvasBitmap().isNull() ||
                    indicatorInternals(*control).CanvasBitmap().size() == control->size());
    }
}

} // namespace
