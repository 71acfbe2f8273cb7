#pragma once

#include "gui/widgets/PainelFlutuante.h"

// The panel of the inbox window and of the image viewer: a floating panel that takes the
// keyboard when shown, and reports through `desativado` when another window takes it.
class KeyableInboxPanel : public PainelFlutuante
{
    Q_OBJECT

public:
    explicit KeyableInboxPanel(qreal raio, QWidget *parent = nullptr);

    // Shows it in front and asks for the keyboard, again once mapped when the window manager
    // refused the first request (a program's request while another one is in front).
    void mostrarComTeclado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool m_ativarAoMapear = false;
};
