#include "base/intake/HotKeyManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "support/AteQue.h"
#include "support/ServidorXDeTeste.h"

namespace {

class FakeShortcuts final : public GlobalShortcuts
{
public:
    QString nome() const override { return QStringLiteral("fake"); }
    bool registrar(const Atalho &atalho) override
    {
        if (refuse)
            return false;
        bound.append(atalho);
        return true;
    }
    void removerTodos() override { bound.clear(); }
    void press(quint32 id) { emit acionado(id); }

    QList<Atalho> bound;
    bool refuse = false;
};

} // namespace

TEST(HotKeyManagerTest, RegistersByMaskAndRunsOnlyLiveRegistrations)
{
    auto owned = std::make_unique<FakeShortcuts>();
    FakeShortcuts *fake = owned.get();
    HotKeyManager manager(std::move(owned));

    int dictations = 0;
    EXPECT_TRUE(manager.registerHotKey(QStringLiteral("cmd+shift+space"), [&] { ++dictations; }));
    ASSERT_EQ(fake->bound.size(), 1);
    const GlobalShortcuts::Atalho first = fake->bound.first();
    EXPECT_EQ(first.keysym, QStringLiteral("space"));
    EXPECT_TRUE(first.super && first.shift);
    EXPECT_FALSE(first.control || first.alt);

    EXPECT_TRUE(manager.registerHotKey(QStringLiteral("ctrl+alt+#0"), [] {}));
    EXPECT_EQ(fake->bound.last().keysym, QStringLiteral("a"));
    EXPECT_TRUE(manager.registerHotKey(QStringLiteral("ctrl+shift+f9"), [] {}));
    EXPECT_EQ(fake->bound.last().keysym, QStringLiteral("F9"));

    fake->press(first.id);
    EXPECT_EQ(dictations, 1);

    // Unparsable specs and codes with no key fail; the desktop's refusal fails too.
    EXPECT_FALSE(manager.registerHotKey(QStringLiteral("hyper+a"), [] {}));
    EXPECT_FALSE(manager.registerHotKey(QStringLiteral("cmd+#200"), [] {}));
    fake->refuse = true;
    EXPECT_FALSE(manager.registerHotKey(QStringLiteral("cmd+f12"), [] {}));
    fake->refuse = false;

    const quint32 before = manager.nextIdentifier();
    manager.unregisterAll();
    fake->press(first.id);
    EXPECT_EQ(dictations, 1);
    EXPECT_TRUE(manager.registerHotKey(QStringLiteral("cmd+f11"), [] {}));
    EXPECT_GE(fake->bound.last().id, before);
    EXPECT_GT(fake->bound.last().id, first.id);
}

// A real X server: the grab must take the key away from everyone else and deliver it to us.
class HotKeyUnderXvfb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        m_display = m_servidor.display();
    }

    int xdotool(const QStringList &arguments) { return m_servidor.xdotool(arguments); }

    ServidorXDeTeste m_servidor;
    QString m_display;
};

TEST_F(HotKeyUnderXvfb, APressReachesItsTargetAndATakenKeyIsRefused)
{
    auto backend = GlobalShortcuts::x11(m_display);
    ASSERT_TRUE(backend);
    HotKeyManager manager(std::move(backend));

    int dictation = 0;
    int text = 0;
    ASSERT_TRUE(manager.registerHotKey(QStringLiteral("cmd+shift+f5"), [&] { ++dictation; }));
    ASSERT_TRUE(manager.registerHotKey(QStringLiteral("ctrl+alt+space"), [&] { ++text; }));

    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+F5")}), 0);
    EXPECT_TRUE(ateQue([&] { return dictation == 1; }));
    // The same key with another modifier is not ours.
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")}), 0);
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+space")}), 0);
    EXPECT_TRUE(ateQue([&] { return text == 1; }));
    EXPECT_EQ(dictation, 1);

    // Another client cannot take a key we hold.
    HotKeyManager other(GlobalShortcuts::x11(m_display));
    EXPECT_FALSE(other.registerHotKey(QStringLiteral("cmd+shift+f5"), [] {}));

    manager.unregisterAll();
    int taken = 0;
    EXPECT_TRUE(other.registerHotKey(QStringLiteral("cmd+shift+f5"), [&] { ++taken; }));
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+F5")}), 0);
    EXPECT_TRUE(ateQue([&] { return taken == 1; }));
    // X delivers in order: every earlier press has been handled by now, each once.
    EXPECT_EQ(dictation, 1);
    EXPECT_EQ(text, 1);
}
