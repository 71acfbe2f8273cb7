#include "app/PortasDaAplicacao.h"

#include <QApplication>

#include "app/AjudasDaFiacao.h"
#include "app/AppDelegate.h"
#include "app/FiacaoDaJanelaPrincipal.h"
#include "app/FiacaoDoDitado.h"
#include "app/FiacaoDosAgentes.h"
#include "app/FiacaoDosAjustes.h"
#include "base/config/Traducao.h"
#include "base/contacts/Contato.h"
#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"
#include "base/report/NoNoVim.h"
#include "base/shell/JanelasSecundarias.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/navigation/Lancador.h"
#include "gui/projects/SeletorDeEventoParaProjeto.h"
#include "gui/tasks/ImpressaoDoChecklist.h"

using Fiacao::caminhoDe;
using Fiacao::semVazio;

PortasDaAplicacao::PortasDaAplicacao(AppDelegate *app)
    : m_pipeline(app)
    , m_agentes(app)
    , m_janelas(app)
    , m_plataforma(app)
{}

// ---------------------------------------------------------------- the intake

void PortasDaAplicacao::DoPipeline::aoRegistrarNoDia(const QString &texto,
                                                     const QDateTime &dia,
                                                     bool focar)
{
    if (m_app)
        m_app->pipeline().registrarNoDia(texto, dia.toLocalTime().date(), focar, focar);
}

void PortasDaAplicacao::DoPipeline::aoCriarThreadManual(const QString &projeto,
                                                        const QString &chave,
                                                        const std::optional<QString> &titulo,
                                                        const QString &texto)
{
    if (m_app)
        m_app->pipeline().gravarManual(texto, projeto, {.thread = chave, .titulo = titulo}, false);
}

void PortasDaAplicacao::DoPipeline::aoEnviarAoOrquestrador(const QString &texto,
                                                           const QString &titulo)
{
    if (m_app)
        m_app->pipeline().execute(
            {.transcript = texto, .source = QStringLiteral("tarefa"), .titulo = semVazio(titulo)});
}

void PortasDaAplicacao::DoPipeline::aoDespachar(const PedidoDeEntrega &pedido)
{
    if (!m_app)
        return;
    m_app->recarregarConfig();
    m_app->pipeline().resend(pedido);
}

void PortasDaAplicacao::DoPipeline::aoDespacharNova(const QString &projeto,
                                                    const QString &texto,
                                                    const std::optional<QUrl> &audio)
{
    if (!m_app)
        return;
    m_app->recarregarConfig();
    m_app->pipeline().resend({.transcript = texto,
                              .audio = caminhoDe(audio),
                              .source = QStringLiteral("voz"),
                              .projeto = projeto});
}

void PortasDaAplicacao::DoPipeline::aoRotear(const QString &texto, const std::optional<QUrl> &audio)
{
    if (m_app)
        m_app->pipeline().execute(
            {.transcript = texto, .audio = caminhoDe(audio), .source = QStringLiteral("voz")});
}

void PortasDaAplicacao::DoPipeline::aoAlternarGravacao()
{
    if (m_app)
        m_app->fiacaoDoDitado().alternarGravacao();
}

void PortasDaAplicacao::DoPipeline::aoCancelarGravacao()
{
    if (m_app && m_app->ditado().ditadoDaJanela)
        m_app->ditado().cancel();
}

std::optional<QString>
PortasDaAplicacao::DoPipeline::aoCriarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                      const ProjetoNovo &projeto)
{
    if (!m_app)
        return traduzido(QStringLiteral("Não consegui criar o projeto."));
    return m_app->criarProjetoSugerido(sugestao, projeto);
}

// ---------------------------------------------------------------- the agents

void PortasDaAplicacao::DosAgentes::aoMigrarTarefa(const QString &projeto,
                                                   const QString &titulo,
                                                   const QString &texto)
{
    if (!m_app)
        return;
    m_app->janelas().migrarTarefa(projeto, titulo, texto);
}

void PortasDaAplicacao::DosAgentes::aoDespacharNoKanban(const QString &projeto,
                                                        const QString &chave,
                                                        const std::optional<QString> &titulo,
                                                        const QString &texto,
                                                        bool manual)
{
    if (m_app)
        m_app->fiacaoDosAgentes().despacharNoKanban(projeto, chave, titulo, texto, manual);
}

void PortasDaAplicacao::DosAgentes::aoSumonarSessao(const QString &projeto)
{
    if (m_app)
        m_app->sumonarSessao(projeto);
}

void PortasDaAplicacao::DosAgentes::aoContarPedidosEmCurso(int pedidos)
{
    if (m_app)
        m_app->fiacaoDosAgentes().contarPedidosEmCurso(pedidos);
}

void PortasDaAplicacao::DosAgentes::aoMudarProjetosEmExecucao(const QSet<QString> &projetos)
{
    if (m_app)
        m_app->fiacaoDosAgentes().mudarProjetosEmExecucao(projetos);
}

// ---------------------------------------------------------------- the windows

void PortasDaAplicacao::DasJanelas::aoNovaDemanda(const std::optional<QString> &projeto)
{
    if (!m_app)
        return;
    // Pinned to the window's project when it is one of the destinations.
    if (projeto) {
        if (const auto pick = Destinations::pick(*projeto, Destinations::picks())) {
            m_app->textInput().show(*pick);
            return;
        }
    }
    m_app->textInput().show();
}

void PortasDaAplicacao::DasJanelas::aoNovaDemandaGrande(const std::optional<QString> &projeto)
{
    if (m_app)
        m_app->compositor().abrir(QString(), std::nullopt, projeto);
}

void PortasDaAplicacao::DasJanelas::aoNovoProjeto(const QString &nome)
{
    if (m_app)
        m_app->janelas().mostrarNovoProjeto(nome);
}

void PortasDaAplicacao::DasJanelas::aoAbrirAjustes()
{
    if (m_app)
        m_app->fiacaoDosAjustes().abrirAjustes();
}

void PortasDaAplicacao::DasJanelas::aoAbrirAssistente()
{
    if (m_app)
        m_app->primeiraAbertura().show();
}

void PortasDaAplicacao::DasJanelas::aoAbrirProcessos()
{
    if (m_app)
        m_app->abrirProcessos();
}

void PortasDaAplicacao::DasJanelas::aoAbrirLancador()
{
    if (m_app)
        m_app->lancador().abrir();
}

void PortasDaAplicacao::DasJanelas::aoCapturarTela()
{
    if (m_app)
        CapturaDaTela::capturar();
}

void PortasDaAplicacao::DasJanelas::aoAbrirChecklist(const QString &projeto)
{
    if (m_app)
        m_app->janelasSecundarias().abrirChecklist(projeto);
}

void PortasDaAplicacao::DasJanelas::aoAbrirMapaMental(DemandsModel &modelo, const QString &projeto)
{
    if (m_app)
        m_app->abrirMapaMental(modelo, projeto);
}

void PortasDaAplicacao::DasJanelas::aoAbrirKanban(DemandsModel &modelo, const QString &projeto)
{
    if (m_app)
        m_app->abrirKanban(modelo, projeto);
}

void PortasDaAplicacao::DasJanelas::aoAbrirPlanejamento(DemandsModel &modelo, const QDateTime &dia)
{
    if (m_app)
        m_app->abrirPlanejamento(modelo, dia);
}

void PortasDaAplicacao::DasJanelas::aoAbrirEtiqueta(const QString &etiqueta)
{
    if (m_app)
        m_app->janelasSecundarias().abrirEtiqueta(etiqueta);
}

void PortasDaAplicacao::DasJanelas::aoAbrirThreadEmFoco(const QString &chave)
{
    if (m_app)
        m_app->janelasSecundarias().abrirThreadEmFoco(chave);
}

void PortasDaAplicacao::DasJanelas::aoAbrirDiaEmFoco(const QDateTime &dia)
{
    if (m_app)
        m_app->janelasSecundarias().abrirDiaEmFoco(dia.toLocalTime().date());
}

bool PortasDaAplicacao::DasJanelas::aoIrNaJanelaPrincipal(
    const std::function<void(DemandsModel &)> &acao)
{
    if (!m_app)
        return false;
    m_app->fiacaoDaJanelaPrincipal().mostrar();
    acao(m_app->modeloPrincipal());
    return true;
}

bool PortasDaAplicacao::DasJanelas::aoAbrirImagem(const QString &arquivo,
                                                  const QString &demanda,
                                                  const QString &titulo)
{
    return m_app && JanelasDeImagem::shared().abrir(arquivo, demanda, titulo);
}

void PortasDaAplicacao::DasJanelas::aoAbrirAgentes(const std::optional<LugarDoAgente> &lugar)
{
    if (m_app)
        AgentesWindowController::compartilhado().show(lugar);
}

void PortasDaAplicacao::DasJanelas::aoAssociarEvento(const QString &projeto)
{
    if (m_app)
        SeletorDeEventoParaProjeto::abrir(projeto);
}

void PortasDaAplicacao::DasJanelas::aoImprimirChecklist(const QString &projeto)
{
    if (m_app)
        ImpressaoDoChecklist::imprimir(projeto, QApplication::activeWindow());
}

// ---------------------------------------------------------------- the desktop

bool PortasDaAplicacao::DaPlataforma::aoAbrirContato(const Contato &contato)
{
    return m_app && contato.abrir();
}

QString PortasDaAplicacao::DaPlataforma::abrirNoVim(const QString &chave,
                                                    const QString &texto,
                                                    const QString &bloco,
                                                    std::function<void(const QString &)> gravar)
{
    // A manual record rewritten in the user's Vim, in a terminal.
    if (!m_app)
        return {};
    return NoNoVim::abrir(chave, texto, bloco, std::move(gravar));
}
