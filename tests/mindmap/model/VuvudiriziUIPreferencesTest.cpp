#include "mindmap/model/VuvudiriziUIPreferences.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>

#include "platform/DefaultsTipados.h"
#include "support/TestHome.h"

namespace {

const QUuid kDocumentoDasPreferencias
    = QUuid::fromString(QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"));

QJsonObject mapaGuardado(const DefaultsTipados &defaults)
{
    return DefaultsTipados(QFileInfo(defaults.filePath()).absolutePath())
        .map(VuvudiriziUIPreferences::taskCompletenessKey)
        .value_or(QJsonObject{{QStringLiteral("absent"), true}});
}

} // namespace

TEST(VuvudiriziUIPreferencesTest, AnEmptyStoreGivesTheDefaultsAndFlagsAreWrittenAsBooleans)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    defaults.setString(VuvudiriziUIPreferences::focusModeKey, QStringLiteral("true"));
    defaults.setNumber(VuvudiriziUIPreferences::showInspectorKey, 2);
    defaults.setNumber(VuvudiriziUIPreferences::typeExpandedKey, 0);

    VuvudiriziUIPreferences prefs(defaults);
    EXPECT_TRUE(prefs.showInspector()); // 2 is not a Boolean
    EXPECT_FALSE(prefs.isFocusMode());  // a string is not either
    EXPECT_TRUE(prefs.colorsExpanded());
    EXPECT_FALSE(prefs.typeExpanded()); // 0 always read as false
    EXPECT_TRUE(prefs.mediaExpanded());
    EXPECT_TRUE(prefs.resetExpanded());
    EXPECT_FALSE(prefs.showTaskCompleteness(std::nullopt, kDocumentoDasPreferencias));

    QSignalSpy focus(&prefs, &VuvudiriziUIPreferences::focusModeChanged);
    prefs.setFocusMode(false);
    EXPECT_EQ(focus.count(), 0);
    EXPECT_EQ(defaults.value(VuvudiriziUIPreferences::focusModeKey), QJsonValue("true"));

    prefs.setFocusMode(true);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0).toBool(), true);
    const DefaultsTipados reread(home.file(QStringLiteral("prefs")));
    EXPECT_EQ(reread.boolean(VuvudiriziUIPreferences::focusModeKey), true);

    prefs.setResetExpanded(false);
    EXPECT_FALSE(VuvudiriziUIPreferences(defaults).resetExpanded());
}

TEST(VuvudiriziUIPreferencesTest, DocumentKeysUseTheCleanedPathOrTheLowerCasedId)
{
    EXPECT_EQ(VuvudiriziUIPreferences::documentChromeKey(
                  QUrl::fromLocalFile(QStringLiteral("/tmp/d/a/../b/./Map.bs")),
                  kDocumentoDasPreferencias),
              QStringLiteral("file:/tmp/d/b/Map.bs"));
    EXPECT_EQ(VuvudiriziUIPreferences::documentChromeKey(
                  QUrl::fromLocalFile(QStringLiteral("/Users/me/Maps/Plan A.bs")),
                  kDocumentoDasPreferencias),
              QStringLiteral("file:/Users/me/Maps/Plan A.bs"));
    EXPECT_EQ(VuvudiriziUIPreferences::documentChromeKey(std::nullopt, kDocumentoDasPreferencias),
              QStringLiteral("doc:0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
}

TEST(VuvudiriziUIPreferencesTest, TaskCompletenessIsKeptPerDocumentAndFollowsSaves)
{
    TestHome home;
    DefaultsTipados defaults(home.file(QStringLiteral("prefs")));
    VuvudiriziUIPreferences prefs(defaults);
    QSignalSpy changed(&prefs, &VuvudiriziUIPreferences::taskCompletenessChanged);
    const QString docKey = QStringLiteral("doc:0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

    // An explicit false is still an entry, and is written.
    prefs.setShowTaskCompleteness(false, std::nullopt, kDocumentoDasPreferencias);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mapaGuardado(defaults), QJsonObject({{docKey, false}}));
    prefs.setShowTaskCompleteness(false, std::nullopt, kDocumentoDasPreferencias);
    EXPECT_EQ(changed.count(), 1);

    prefs.toggleShowTaskCompleteness(std::nullopt, kDocumentoDasPreferencias);
    EXPECT_TRUE(prefs.showTaskCompleteness(std::nullopt, kDocumentoDasPreferencias));

    // The first save moves the unsaved document's entry to its file.
    const QString dir = home.path();
    const QUrl a = QUrl::fromLocalFile(dir + QStringLiteral("/a/../b/Map.bs"));
    prefs.rekeyTaskCompleteness(std::nullopt, kDocumentoDasPreferencias, a);
    const QString fileKey = QStringLiteral("file:") + dir + QStringLiteral("/b/Map.bs");
    EXPECT_EQ(mapaGuardado(defaults), QJsonObject({{fileKey, true}}));
    EXPECT_TRUE(prefs.showTaskCompleteness(a, kDocumentoDasPreferencias));

    // Saving under a new name keeps both files' entries.
    const QUrl b = QUrl::fromLocalFile(dir + QStringLiteral("/B.bs"));
    prefs.rekeyTaskCompleteness(a, kDocumentoDasPreferencias, b);
    EXPECT_EQ(mapaGuardado(defaults),
              QJsonObject({{fileKey, true}, {QStringLiteral("file:") + dir + "/B.bs", true}}));

    // A document with no entry leaves everything as it was.
    const int before = changed.count();
    const QUuid other = QUuid::createUuid();
    prefs.rekeyTaskCompleteness(std::nullopt, other, QUrl::fromLocalFile(dir + "/C.bs"));
    EXPECT_EQ(changed.count(), before);
    EXPECT_FALSE(prefs.showTaskCompleteness(QUrl::fromLocalFile(dir + "/C.bs"), other));

    // Reloaded from the store.
    EXPECT_TRUE(VuvudiriziUIPreferences(defaults).showTaskCompleteness(b, other));
}

TEST(VuvudiriziUIPreferencesTest, TheLegacySwitchGoesOnlyWhenNoValidMapIsStored)
{
    TestHome home;
    const QString legacy = VuvudiriziUIPreferences::legacyTaskCompletenessKey;
    const QString mapKey = VuvudiriziUIPreferences::taskCompletenessKey;
    {
        DefaultsTipados defaults(home.file(QStringLiteral("one")));
        defaults.setBoolean(legacy, true);
        defaults.setMap(mapKey, QJsonObject{{QStringLiteral("doc:x"), true}});
        const VuvudiriziUIPreferences prefs(defaults);
        EXPECT_TRUE(defaults.contains(legacy));
    }
    {
        DefaultsTipados defaults(home.file(QStringLiteral("two")));
        defaults.setBoolean(legacy, true);
        defaults.setMap(mapKey, QJsonObject{{QStringLiteral("doc:x"), QStringLiteral("yes")}});
        const VuvudiriziUIPreferences prefs(defaults);
        EXPECT_FALSE(defaults.contains(legacy));
        EXPECT_FALSE(prefs.showTaskCompleteness(std::nullopt, kDocumentoDasPreferencias));
        // The bad map stays until the next write replaces it.
        EXPECT_TRUE(defaults.contains(mapKey));
    }
}

TEST(VuvudiriziUIPreferencesTest, ANamedSuiteStartsEmpty)
{
    TestHome home;
    {
        auto first = VuvudiriziUIPreferences::withSuite(QStringLiteral("ui-test"));
        first->setShowInspector(false);
        EXPECT_TRUE(QFileInfo::exists(first->defaults().filePath()));
    }
    EXPECT_TRUE(VuvudiriziUIPreferences::withSuite(QStringLiteral("ui-test"))->showInspector());

    VuvudiriziUIPreferences::shared().setFocusMode(true);
    EXPECT_EQ(DefaultsTipados().boolean(VuvudiriziUIPreferences::focusModeKey), true);
}
