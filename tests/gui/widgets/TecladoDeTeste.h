#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "gui/widgets/FechamentoPeloTeclado.h"
#include "support/AteQue.h"

// What the window tests of the keyboard share: a window that had the keyboard before another
// opened over it, and keys pressed as the keyboard delivers them.
namespace TecladoDeTeste {

// Activates `janela` and waits until the window system says it is active.
inline bool ativar(QWidget *janela)
{
    janela->activateWindow();
    return ateQue([janela] { return QApplication::activeWindow() == janela; });
}

// A key to the widget with the keyboard in the active window (the window itself when none).
inline void apertar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = QApplication::activeWindow();
    ASSERT_NE(alvo, nullptr) << "no window has the keyboard";
    QTest::keyClick(alvo, tecla, mods);
}

// A window with a text field that has the keyboard: where it must come back to.
struct JanelaDeAntes
{
    JanelaDeAntes()
        : campo(new QLineEdit(&janela))
    {
        janela.setWindowTitle(QStringLiteral("antes"));
        janela.show();
        EXPECT_TRUE(ativar(&janela));
        campo->setFocus();
        EXPECT_TRUE(ateQue([this] { return QApplication::focusWidget() == campo; }));
    }

    // The keyboard came back to the field, in its active window.
    bool voltou() const
    {
        return ateQue([this] {
            return QApplication::activeWindow() == &janela && QApplication::focusWidget() == campo;
        });
    }

    // The close key and the hand-back of the keyboard, as the application has them from its
    // start; made first, so it sees this window take the keyboard.
    FechamentoPeloTeclado fechamento;
    QWidget janela;
    QLineEdit *campo;
};

// Opens a window over `antes` with `abrir`, gives it the keyboard, presses the key in it and
// tells whether the window closed and the keyboard came back to `antes`'s field.
inline testing::AssertionResult fechaEDevolve(JanelaDeAntes &antes,
                                              const std::function<QWidget *()> &abrir,
                                              Qt::Key tecla,
                                              Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (!ativar(&antes.janela))
        return testing::AssertionFailure() << "the window before did not get the keyboard";
    antes.campo->setFocus();
    const QPointer<QWidget> janela = abrir();
    if (!janela || !ativar(janela))
        return testing::AssertionFailure() << "the window did not open with the keyboard";
    apertar(tecla, mods);
    if (!ateQue([&] { return !janela || !janela->isVisible(); }))
        return testing::AssertionFailure() << "the key did not close the window";
    if (!antes.voltou())
        return testing::AssertionFailure()
               << "the keyboard is at "
               << (QApplication::focusWidget()
                       ? qPrintable(QApplication::focusWidget()->metaObject()->className())
                       : "nowhere");
    return testing::AssertionSuccess();
}

} // namespace TecladoDeTeste
