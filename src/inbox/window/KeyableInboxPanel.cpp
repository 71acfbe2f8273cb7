#include "inbox/window/KeyableInboxPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include "platform/WindowRaiser.h"

namespace {

bool noX11DoPainel()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

KeyableInboxPanel::KeyableInboxPanel(qreal raio, QWidget *parent)
    : PainelFlutuante(raio, parent)
{}

void KeyableInboxPanel::mostrarComTeclado()
{
    show();
    raise();
    activateWindow();
    // A shown tool window always says it is active: ask the application.
    const bool ativo = QApplication::activeWindow() == this;
    if (!ativo && noX11DoPainel() && internalWinId())
        Platform::WindowRaiser::activate(quint64(internalWinId()));
    m_ativarAoMapear = !ativo;
    if (windowHandle())
        windowHandle()->installEventFilter(this);
}

bool KeyableInboxPanel::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Expose && m_ativarAoMapear
        && objeto == static_cast<QObject *>(windowHandle()) && isVisible()) {
        m_ativarAoMapear = false;
        if (QApplication::activeWindow() != this && noX11DoPainel())
            Platform::WindowRaiser::activate(quint64(internalWinId()));
    }
    return PainelFlutuante::eventFilter(objeto, evento);
}
