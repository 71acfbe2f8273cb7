#include "gui/agents/ProcessosWindowController.h"

#include <QApplication>
#include <QVBoxLayout>

#include "base/agents/ProcessosDosAgentes.h"
#include "base/config/Traducao.h"
#include "gui/agents/TelaDeProcessos.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/MolduraDaJanela.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/Tecla.h"

ProcessosWindowController::ProcessosWindowController(ProcessosDosAgentes &modelo, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
{}

ProcessosWindowController::~ProcessosWindowController()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_window) {
        PoliticaDeAtivacao::fechou(m_window);
        delete m_window.data();
    }
}

void ProcessosWindowController::construir()
{
    auto *janela = new JanelaReusavel;
    janela->setWindowTitle(::tr(QStringLiteral("Processos dos agentes")));
    auto *layout = Disposicao::emColuna(janela, {});
    layout->addWidget(new TelaDeProcessos(m_modelo, janela));
    janela->resize(kLargura, kAltura);
    janela->centrar();
    new MolduraDaJanela(janela, QStringLiteral("processos-dos-agentes"));
    janela->aoFechar = [this] { windowWillClose(); };
    m_window = janela;
    // Seen before any child takes them; only this window's keys are looked at.
    qApp->installEventFilter(this);
}

void ProcessosWindowController::show()
{
    if (!m_window)
        construir();
    if (!m_window)
        return;
    m_modelo.comecar();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    PoliticaDeAtivacao::abriu(m_window);
}

void ProcessosWindowController::windowWillClose()
{
    m_modelo.parar();
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
}

bool ProcessosWindowController::tratar(const Tecla &tecla)
{
    if (tecla.retornoOuEnter()) {
        m_modelo.abrir();
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        if (!m_modelo.confirmando()) {
            if (m_window)
                m_window->close();
        } else {
            m_modelo.desistir();
        }
        return true;
    }
    if (tecla.eh(Tecla::baixo) || tecla.eh(Tecla::cima)) {
        m_modelo.mover(tecla.eh(Tecla::baixo) ? 1 : -1);
        return true;
    }
    if (tecla.mods.command || tecla.mods.option || tecla.mods.control)
        return false;
    const QString letra = tecla.letra;
    if (letra == QLatin1String("j"))
        m_modelo.mover(1);
    else if (letra == QLatin1String("k"))
        m_modelo.mover(-1);
    else if (letra == QLatin1String("g"))
        m_modelo.setEmFoco(0);
    else if (letra == QLatin1String("G"))
        m_modelo.setEmFoco(qMax(0, int(m_modelo.processos().size()) - 1));
    else if (letra == QLatin1String("d"))
        m_modelo.encerrar();
    else if (letra == QLatin1String("r"))
        m_modelo.atualizar();
    else
        return false;
    return true;
}

bool ProcessosWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    const std::optional<Tecla> tecla = Teclas::daJanela(objeto, evento, m_window);
    return tecla && tratar(*tecla);
}
