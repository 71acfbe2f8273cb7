#include "app/PortasDaAplicacao.h"

#include "app/AjudasDaFiacao.h"
#include "app/AppDelegate.h"
#include "app/FiacaoDosAgentes.h"
#include "app/FiacaoDoDitado.h"
#include "base/config/Traducao.h"
#include "base/intake/DictationController.h"
#include "base/intake/Pipeline.h"

using Fiacao::caminhoDe;
using Fiacao::semVazio;

PortasDaAplicacao::PortasDaAplicacao(AppDelegate *app)
    : m_pipeline(app)
    , m_agentes(app)
{}

// ---------------------------------------------------------------- the intake

void PortasDaAplicacao::DoPipeline::aoRegistrarNoDia(const QString &texto,
                                                     const QDateTime &dia,
                                                     bool focar)
{
    if (m_app)
        m_app->pipeline().registrarNoDia(texto, dia.toLocalTime().date(), focar);
}

void PortasDaAplicacao::DoPipeline::aoCriarThreadManual(const QString &projeto,
                                                        const QString &chave,
                                                        const std::optional<QString> &titulo,
                                                        const QString &texto)
{
    if (m_app)
        m_app->pipeline().gravarManual(
            texto, projeto, std::nullopt, std::nullopt, chave, titulo, std::nullopt, false);
}

void PortasDaAplicacao::DoPipeline::aoEnviarAoOrquestrador(const QString &texto,
                                                           const QString &titulo)
{
    if (m_app)
        m_app->pipeline().execute(texto,
                                  std::nullopt,
                                  QStringLiteral("tarefa"),
                                  std::nullopt,
                                  std::nullopt,
                                  std::nullopt,
                                  semVazio(titulo));
}

void PortasDaAplicacao::DoPipeline::aoDespachar(const QString &projeto,
                                                const QString &sessao,
                                                const QString &texto,
                                                const std::optional<QString> &pai,
                                                const QString &origem,
                                                const QString &thread,
                                                const std::optional<QUrl> &audio)
{
    if (!m_app)
        return;
    m_app->recarregarConfig();
    m_app->resend(
        texto, projeto, semVazio(sessao), pai, origem, semVazio(thread), caminhoDe(audio));
}

void PortasDaAplicacao::DoPipeline::aoDespacharNova(const QString &projeto,
                                                    const QString &texto,
                                                    const std::optional<QUrl> &audio)
{
    if (!m_app)
        return;
    m_app->recarregarConfig();
    m_app->resend(texto,
                  projeto,
                  std::nullopt,
                  std::nullopt,
                  QStringLiteral("voz"),
                  std::nullopt,
                  caminhoDe(audio));
}

void PortasDaAplicacao::DoPipeline::aoRotear(const QString &texto, const std::optional<QUrl> &audio)
{
    if (m_app)
        m_app->pipeline().execute(texto, caminhoDe(audio), QStringLiteral("voz"));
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
    if (m_app->pecas().migrarTarefa)
        m_app->pecas().migrarTarefa(projeto, titulo, texto);
    else
        m_app->fiacaoDosAgentes().migrarTarefa(projeto, titulo, texto);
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
