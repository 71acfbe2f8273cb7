#include "gui/agents/AgentesWindowController.h"

#include <QApplication>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/agents/TelaDosAgentes.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/MolduraDaJanela.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/Tecla.h"

namespace {

constexpr int kTeclaF = 3;
constexpr int kTeclaW = 13;

} // namespace

AgentesWindowController::AgentesWindowController(QObject *parent)
    : QObject(parent)
{}

AgentesWindowController::~AgentesWindowController()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_window) {
        PoliticaDeAtivacao::fechou(m_window);
        delete m_window.data();
    }
}

AgentesWindowController &AgentesWindowController::compartilhado()
{
    // Never destroyed: one window per process, reused at every opening.
    static auto *const instancia = new AgentesWindowController();
    return *instancia;
}

void AgentesWindowController::construir()
{
    auto *janela = new JanelaReusavel;
    janela->setWindowTitle(::tr(QStringLiteral("Agentes")));
    janela->setMinimumSize(720, 480);
    auto *layout = Disposicao::emColuna(janela, {});
    layout->addWidget(new TelaDosAgentes(m_modelo, janela));
    janela->resize(kLargura, kAltura);
    janela->centrar();
    new MolduraDaJanela(janela, QStringLiteral("Agentes"));
    janela->podeFechar = [this] { return windowShouldClose(); };
    janela->aoFechar = [this] { windowWillClose(); };
    m_window = janela;
    qApp->installEventFilter(this);
}

void AgentesWindowController::show(const std::optional<AgenteComFuncao::Lugar> &projeto)
{
    // A failed save still brings the window forward, with the unsaved copy and its error.
    m_modelo.abrir(projeto);
    if (!m_window)
        construir();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    PoliticaDeAtivacao::abriu(m_window);
}

bool AgentesWindowController::windowShouldClose()
{
    return m_modelo.sairDoRascunho();
}

void AgentesWindowController::windowWillClose()
{
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
}

bool AgentesWindowController::tratar(const Tecla &tecla)
{
    const bool comando = tecla.mods.command;
    if (tecla.eh(kTeclaF) && comando) {
        m_modelo.focarNaBusca();
        return true;
    }
    if (tecla.eh(kTeclaW) && comando) {
        if (m_window)
            m_window->close();
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        if (m_modelo.apagando()) {
            m_modelo.setApagando(false);
            return true;
        }
        // In vim mode Escape belongs to the field.
        if (auto *vim = qobject_cast<CampoVim *>(QApplication::focusWidget());
            vim && vim->vimLigado())
            return false;
        if (m_modelo.busca().isEmpty()) {
            if (m_window)
                m_window->close();
        } else {
            m_modelo.setBusca(QString());
        }
        return true;
    }
    if ((tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima)) && comando) {
        m_modelo.andar(tecla.eh(Tecla::baixo) ? 1 : -1);
        return true;
    }
    return false;
}

bool AgentesWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    const std::optional<Tecla> tecla = Teclas::daJanela(objeto, evento, m_window);
    return tecla && tratar(*tecla);
}
