// The API reference's Qt help file as Qt Creator reads it: F1 on a name asks
// QHelpEngineCore for the documents of its qualified name, which must be
// found for the class, each function, each property and each enumeration
// value; a property's page names its getter, setter and change signal.
#include "display/OrvikLiquidIndicator.h"

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class HelpFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine = std::make_unique<QHelpEngineCore>(dir.filePath(QStringLiteral("collection.qhc")));
        engine->setReadOnly(false); // a collection of its own, which registering writes
        ASSERT_TRUE(engine->setupData()) << engine->error().toStdString();
        ASSERT_TRUE(engine->registerDocumentation(QStringLiteral(HELP_FILE)))
            << engine->error().toStdString();
    }

    QList<QHelpLink> documents(const QString& id) const { return engine->documentsForIdentifier(id); }

    QTemporaryDir dir;
    std::unique_ptr<QHelpEngineCore> engine;
};

QString withCapital(QString name)
{
    name[0] = name[0].toUpper();
    return name;
}

// The qualified names Qt Creator asks for: the class and its members, and the
// namespace's functions, enumerations and their values.
QStringList identifiersAskedFor()
{
    const QString control = QStringLiteral("TOrvikLiquidIndicator::");
    QStringList ids = {QStringLiteral("TOrvikLiquidIndicator"),   control + QStringLiteral("Loaded"),
                       control + QStringLiteral("finishLoading"), control + QStringLiteral("display"),
                       QStringLiteral("orvik::toColorRef"),       QStringLiteral("orvik::fromColorRef"),
                       QStringLiteral("orvik::isSystemColor"),    QStringLiteral("orvik::systemColor")};
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        ids << control + QString::fromLatin1(meta.method(i).name());
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        ids << control + name << control + name + QStringLiteral("-prop")
            << control + QStringLiteral("set") + withCapital(name);
    }
    for (int i = 0; i < orvik::staticMetaObject.enumeratorCount(); ++i) {
        const QMetaEnum enumeration = orvik::staticMetaObject.enumerator(i);
        ids << QStringLiteral("orvik::") + QString::fromLatin1(enumeration.name());
        for (int k = 0; k < enumeration.keyCount(); ++k)
            ids << QStringLiteral("orvik::") + QString::fromLatin1(enumeration.key(k));
    }
    ids.removeDuplicates();
    return ids;
}

TEST_F(HelpFile, FindsThePageOfEveryNameQtCreatorAsksFor)
{
    const QStringList ids = identifiersAskedFor();
    EXPECT_GT(ids.size(), 100);
    for (const QString& id : ids)
        EXPECT_FALSE(documents(id).isEmpty()) << id.toStdString();
    EXPECT_TRUE(documents(QStringLiteral("TOrvikLiquidIndicator::noSuchFunction")).isEmpty());
}

TEST_F(HelpFile, APropertysPageNamesItsGetterSetterAndSignal)
{
    const QMetaObject& meta = TOrvikLiquidIndicator::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        SCOPED_TRACE(name.toStdString());
        const QList<QHelpLink> links = documents(QStringLiteral("TOrvikLiquidIndicator::%1-prop").arg(name));
        ASSERT_EQ(links.size(), 1);
        const QUrl url = links.first().url;
        const QString page = QString::fromUtf8(engine->fileData(url));
        // The property's entry: from its anchor to the next member's.
        const qsizetype start = page.indexOf(QStringLiteral("id=\"%1\"").arg(url.fragment()));
        ASSERT_GE(start, 0);
        const QString entry = page.mid(start, page.indexOf(QStringLiteral("<a id="), start + 1) - start);
        EXPECT_TRUE(entry.contains(name + QStringLiteral("()")));
        EXPECT_TRUE(entry.contains(QStringLiteral("set") + withCapital(name) + QStringLiteral("()")));
        if (property.hasNotifySignal()) {
            EXPECT_TRUE(
                entry.contains(QString::fromLatin1(property.notifySignal().name()) + QStringLiteral("()")));
        }
    }
}

} // namespace
