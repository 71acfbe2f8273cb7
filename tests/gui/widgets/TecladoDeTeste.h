#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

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

    QWidget janela;
    QLineEdit *campo;
};

} // namespace TecladoDeTeste
