#include "inbox/window/JanelaDoInbox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/style/EstiloDoInbox.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelasDoInbox.h"
#include "inbox/window/KeyableInboxPanel.h"

namespace {

JanelaDoInbox *&instanciaDaJanelaDoInbox()
{
    static JanelaDoInbox *instancia = nullptr;
    return instancia;
}

} // namespace

JanelaDoInbox &JanelaDoInbox::shared()
{
    JanelaDoInbox *&instancia = instanciaDaJanelaDoInbox();
    if (!instancia) {
        // Kept for the life of the process; its window goes with the application.
        instancia = new JanelaDoInbox;
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, instancia, [] {
                delete instanciaDaJanelaDoInbox()->m_window;
            });
    }
    return *instancia;
}

void JanelaDoInbox::redefinirParaTeste()
{
    if (JanelaDoInbox *instancia = instanciaDaJanelaDoInbox())
        delete instancia->m_window;
}

KeyableInboxPanel *JanelaDoInbox::ensureWindow()
{
    if (m_window)
        return m_window;
    // The list's card look: the panel's rounded background with the content 24 px inside it.
    m_window = new KeyableInboxPanel(EstiloDoInbox::GlassCard::kRaio);
    m_window->setObjectName(QStringLiteral("janelaDoInbox"));
    m_window->setWindowTitle(traduzido(QStringLiteral("Inbox")));
    PapelAcessivel::definir(m_window, QAccessible::Window);
    m_window->setFixedSize(kLargura, kAltura);
    auto *coluna = new QVBoxLayout(m_window);
    const int margem = EstiloDoInbox::GlassCard::kMargem;
    coluna->setContentsMargins(margem, margem, margem, margem);
    m_lista = new InboxListView(InboxModel::shared(), DictationModel::shared(), m_window);
    coluna->addWidget(m_lista);
    connect(m_window, &PainelFlutuante::desativado, this, [this] { windowDidResignKey(); });
    QScreen *tela = QGuiApplication::screenAt(QCursor::pos());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (tela) {
        const QRect area = tela->availableGeometry();
        m_window->move(area.x() + (area.width() - kLargura) / 2,
                       area.y() + (area.height() - kAltura) / 2);
    }
    return m_window;
}

void JanelaDoInbox::show()
{
    ensureWindow()->mostrarComTeclado();
    if (!m_window->isAncestorOf(m_window->focusWidget()) || !m_window->focusWidget())
        m_lista->setFocus();
    InboxModel::shared().load();
}

void JanelaDoInbox::hide()
{
    if (!m_window)
        return;
    // Hiding takes the keyboard away too: that is no click elsewhere.
    m_ocultando = true;
    m_window->hide();
    m_ocultando = false;
}

QWidget *JanelaDoInbox::window() const
{
    return m_window;
}

void JanelaDoInbox::windowDidResignKey()
{
    if (m_ocultando || !m_window || !m_window->isVisible())
        return;
    DictationModel::shared().cancel();
    if (InboxModel::shared().migrating)
        return;
    if (ImageViewer::shared().panelVisible())
        return;
    if (QuickLooker::shared().visivel())
        return;
    hide();
}
