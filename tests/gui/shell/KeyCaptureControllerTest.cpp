#include "gui/shell/KeyCaptureController.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "base/intake/HotKeyCombo.h"

namespace {

class KeyCaptureTest : public ::testing::Test
{
protected:
    KeyCaptureController captura{
        [this](std::chrono::milliseconds atraso, std::function<void()> tarefa) {
            atrasos.push_back(atraso);
            pendentes.push_back(std::move(tarefa));
        }};

    void comecar(const QString &quem = QStringLiteral("1"))
    {
        captura.begin([this, quem] { chamadas << quem + QStringLiteral(" desistiu"); },
                      [this, quem](quint32 codigo, quint64 flags) {
                          chamadas << QStringLiteral("%1 %2 %3").arg(quem).arg(codigo).arg(flags);
                      });
    }

    void apertar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(captura.panel(), tecla, mods);
    }

    void rodarPendentes()
    {
        auto tarefas = std::move(pendentes);
        pendentes.clear();
        for (auto &t : tarefas)
            t();
    }

    std::vector<std::chrono::milliseconds> atrasos;
    std::vector<std::function<void()>> pendentes;
    QStringList chamadas;
};

} // namespace

TEST_F(KeyCaptureTest, AKeyShowsAtOnceAndIsDeliveredWithItsFullFlagsAMomentLater)
{
    comecar();
    ASSERT_TRUE(captura.panel());
    EXPECT_TRUE(captura.panel()->isVisible());
    EXPECT_FALSE(captura.model().captured());

    // A modifier alone is no key.
    apertar(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(captura.model().captured());

    // Super is ⌘ as the global grabs read it; the keypad bit travels with the flags.
    apertar(Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    // Letters have no name of their own in a spec: they travel as their key code.
    EXPECT_EQ(captura.model().captured(), QStringLiteral("⇧⌘tecla #40"));
    // The panel names the keys as the keyboard does.
    QStringList mostrados;
    for (const QLabel *l : captura.panel()->findChildren<QLabel *>())
        mostrados << l->text();
    EXPECT_TRUE(mostrados.contains(QStringLiteral("Shift+Super+tecla #40")))
        << mostrados.join(u'|').toStdString();
    EXPECT_TRUE(chamadas.isEmpty());
    ASSERT_EQ(atrasos.size(), 1U);
    EXPECT_EQ(atrasos[0], std::chrono::milliseconds(350));
    rodarPendentes();
    const quint64 flags = HotKeyCombo::FlagShift | HotKeyCombo::FlagCommand | (1u << 21);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1 40 %1").arg(flags)});
    EXPECT_FALSE(captura.panel()->isVisible());
    EXPECT_EQ(HotKeyCombo::spec(40, flags), QStringLiteral("shift+cmd+#40"));
}

TEST_F(KeyCaptureTest, EscapeCancelsEvenRightAfterAKeyAndCanNeverBeCaptured)
{
    comecar();
    apertar(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1 desistiu")});
    EXPECT_FALSE(captura.panel()->isVisible());

    chamadas.clear();
    comecar();
    apertar(Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(captura.model().captured(), QStringLiteral("⌃⌥F11"));
    QStringList mostrados;
    for (const QLabel *l : captura.panel()->findChildren<QLabel *>())
        mostrados << l->text();
    EXPECT_TRUE(mostrados.contains(QStringLiteral("Ctrl+Alt+F11")));
    apertar(Qt::Key_Escape);
    rodarPendentes();
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1 desistiu")});
}

TEST_F(KeyCaptureTest, ASecondBeginReplacesTheCallbacksAndReusesThePanel)
{
    comecar(QStringLiteral("1"));
    KeyCapturePanel *painel = captura.panel();
    apertar(Qt::Key_Escape);
    chamadas.clear();

    comecar(QStringLiteral("1"));
    comecar(QStringLiteral("2"));
    EXPECT_EQ(captura.panel(), painel);
    EXPECT_TRUE(painel->isVisible());
    apertar(Qt::Key_Space, Qt::AltModifier);
    rodarPendentes();
    EXPECT_EQ(chamadas,
              QStringList{QStringLiteral("2 49 %1").arg(quint64(HotKeyCombo::FlagOption))});
}
