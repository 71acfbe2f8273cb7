#include "inbox/capture/PainelDaCaptura.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "base/config/Traducao.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/CaptureView.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/WindowRaiser.h"

namespace {

PainelDaCaptura *&instanciaDoPainel()
{
    static PainelDaCaptura *instancia = nullptr;
    return instancia;
}

void registrarNoLog(const QString &linha)
{
    if (InboxEmbutido::registrar)
        InboxEmbutido::registrar(linha);
}

bool noX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

PainelDaCaptura &PainelDaCaptura::shared()
{
    PainelDaCaptura *&instancia = instanciaDoPainel();
    if (!instancia) {
        // Kept for the life of the process; its window goes with the application.
        instancia = new PainelDaCaptura;
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, instancia, [] {
                delete instanciaDoPainel()->m_panel;
            });
    }
    return *instancia;
}

void PainelDaCaptura::redefinirParaTeste()
{
    if (PainelDaCaptura *instancia = instanciaDoPainel())
        delete instancia->m_panel;
}

EstiloDoInbox::GlassCard *PainelDaCaptura::ensurePanel()
{
    if (m_panel)
        return m_panel;
    m_panel = new EstiloDoInbox::GlassCard;
    m_panel->setObjectName(QStringLiteral("painelDaCaptura"));
    m_panel->setWindowTitle(traduzido(QStringLiteral("Captura")));
    m_panel->setFixedSize(kLargura, kAltura);
    m_vista = new CaptureView(CaptureState::shared(), m_panel);
    m_panel->conteudo()->addWidget(m_vista);
    connect(m_panel, &PainelFlutuante::desativado, this, [this] { windowDidResignKey(); });
    return m_panel;
}

void PainelDaCaptura::centrar()
{
    QScreen *tela = QGuiApplication::screenAt(QCursor::pos());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    m_panel->move(area.x() + (area.width() - kLargura) / 2,
                  area.y() + (area.height() - kAltura) / 2);
}

void PainelDaCaptura::show()
{
    ensurePanel();
    centrar();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    // A window manager may refuse a program's own request while another one is in front:
    // ask as a pager would, now and again once the window is mapped. (A shown tool window
    // always says it is active: ask the application.)
    const bool ativo = QApplication::activeWindow() == m_panel;
    if (!ativo && noX11() && m_panel->internalWinId())
        Platform::WindowRaiser::activate(quint64(m_panel->internalWinId()));
    m_ativarAoMapear = !ativo;
    if (m_panel->windowHandle())
        m_panel->windowHandle()->installEventFilter(this);
    registrarNoLog(QStringLiteral("painel de captura aberto"));
}

void PainelDaCaptura::hide(bool discardDraft)
{
    if (m_panel) {
        // Hiding takes the keyboard away too: that is no click elsewhere.
        m_ocultando = true;
        m_panel->hide();
        m_ocultando = false;
    }
    if (discardDraft)
        CaptureState::shared().reset();
    else
        CaptureState::shared().saveDraft();
    registrarNoLog(QStringLiteral("painel de captura fechado"));
}

CaptureView *PainelDaCaptura::vista() const
{
    return m_vista;
}

bool PainelDaCaptura::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

void PainelDaCaptura::windowDidResignKey()
{
    if (m_ocultando || !isVisible() || CaptureState::shared().confirmingDiscard)
        return;
    hide(false);
}

bool PainelDaCaptura::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Expose && m_ativarAoMapear && m_panel
        && objeto == static_cast<QObject *>(m_panel->windowHandle()) && isVisible()) {
        m_ativarAoMapear = false;
        if (QApplication::activeWindow() != m_panel && noX11())
            Platform::WindowRaiser::activate(quint64(m_panel->internalWinId()));
    }
    return false;
}
