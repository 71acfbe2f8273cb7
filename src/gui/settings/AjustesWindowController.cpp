#include "gui/settings/AjustesWindowController.h"

#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "platform/AudioDevices.h"
#include "platform/DesktopOpener.h"
#include "platform/WindowRaiser.h"

AjustesWindowController::AjustesWindowController(Preferencias &preferencias, QObject *parent)
    : QObject(parent)
    , m_preferencias(preferencias)
{}

AjustesWindowController::~AjustesWindowController()
{
    if (m_window) {
        PoliticaDeAtivacao::fechou(m_window);
        delete m_window;
    }
}

QWidget *AjustesWindowController::window() const
{
    return m_window;
}

void AjustesWindowController::construir()
{
    auto *janela = new JanelaReusavel;
    janela->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    janela->setObjectName(QStringLiteral("janelaDeAjustes"));
    janela->setWindowTitle(traduzido(QStringLiteral("Ajustes")));
    const QPointer<AjustesWindowController> self(this);
    auto *coluna = Disposicao::emColuna(janela, {});
    m_view = new AjustesView(m_preferencias, janela);
    connect(m_view, &AjustesView::fechamentoPedido, this, &AjustesWindowController::esconder);
    connect(m_view, &AjustesView::descobertaDeTeclaPedida, this, [this](AlvoDoAtalho alvo) {
        if (aoDescobrirTecla)
            aoDescobrirTecla(alvo);
    });
    connect(m_view, &AjustesView::aberturaDoConfigPedida, this, [this] {
        if (abrirConfig) {
            abrirConfig();
            return;
        }
        // The file exists: every load writes it when it is missing.
        Config::ensureDirectory();
        if (DesktopOpener::open(QUrl::fromLocalFile(Config::filePath()))
            == DesktopOpener::Outcome::failed)
            Log::write(QStringLiteral("ajustes: não consegui abrir o config.json"));
    });
    coluna->addWidget(m_view);
    janela->setFixedSize(m_view->size());
    janela->aoFechar = [self] {
        if (self)
            self->windowWillClose();
    };
    // Centred here only: later openings leave it where the user put it.
    janela->centrar();
    m_window = janela;
    AnelDoFoco::mostrarEm(janela);
}

void AjustesWindowController::show()
{
    // The dictation section lists the microphones, which first loads the sound module: it
    // loads beside the config's read and the window's building instead of after them.
    AudioDevices::prepararAoFundo();
    // The published settings first: a window built now shows them as it is built, and one
    // built before has its section built again from them.
    m_preferencias.setConfig(Config::load());
    if (m_window)
        m_view->recarregar();
    else
        construir();
    if (!m_window)
        return;
    PoliticaDeAtivacao::abriu(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // On X11 the window manager may hold back an activation asked from the tray's menu; the
    // Wayland desktop decides alone, through Qt's own request.
    Platform::WindowRaiser::activate(quint64(m_window->winId()));
    // The keyboard starts in the search field, where Return picks a section.
    if (!m_window->focusWidget())
        m_view->campoDaBusca()->setFocus();
}

void AjustesWindowController::esconder()
{
    if (!m_window)
        return;
    m_window->hide();
    PoliticaDeAtivacao::fechou(m_window);
}

void AjustesWindowController::windowWillClose()
{
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
}
