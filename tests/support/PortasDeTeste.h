#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrl>

#include "base/agents/AgentesComFuncao.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/PortaDaPlataforma.h"
#include "base/mainwindow/PortaDasJanelas.h"
#include "base/mainwindow/PortaDoPipeline.h"
#include "base/mainwindow/PortaDosAgentes.h"
#include "base/mainwindow/PortasDoModelo.h"

// The application behind a model under test. Each action runs what the test put under its
// name in `ganchos`; with nothing there it does nothing, answers false, or refuses.

class PipelineDeTeste final : public PortaDoPipeline
{
public:
    struct
    {
        std::function<void(const QString &, const QDateTime &, bool)> aoRegistrarNoDia;
        std::function<void(
            const QString &, const QString &, const std::optional<QString> &, const QString &)>
            aoCriarThreadManual;
        std::function<void(const QString &, const QString &)> aoEnviarAoOrquestrador;
        std::function<void(const QString &,
                           const QString &,
                           const QString &,
                           const std::optional<QString> &,
                           const QString &,
                           const QString &,
                           const std::optional<QUrl> &)>
            aoDespachar;
        std::function<void(const QString &, const QString &, const std::optional<QUrl> &)>
            aoDespacharNova;
        std::function<void(const QString &, const std::optional<QUrl> &)> aoRotear;
        std::function<void()> aoAlternarGravacao;
        std::function<void()> aoCancelarGravacao;
        std::function<std::optional<QString>(const ProjetoSugerido &, const ProjetoNovo &)>
            aoCriarProjetoSugerido;
    } ganchos;

    void aoRegistrarNoDia(const QString &texto, const QDateTime &dia, bool focar) override
    {
        if (ganchos.aoRegistrarNoDia)
            ganchos.aoRegistrarNoDia(texto, dia, focar);
    }
    void aoCriarThreadManual(const QString &projeto,
                             const QString &chave,
                             const std::optional<QString> &titulo,
                             const QString &texto) override
    {
        if (ganchos.aoCriarThreadManual)
            ganchos.aoCriarThreadManual(projeto, chave, titulo, texto);
    }
    void aoEnviarAoOrquestrador(const QString &texto, const QString &titulo) override
    {
        if (ganchos.aoEnviarAoOrquestrador)
            ganchos.aoEnviarAoOrquestrador(texto, titulo);
    }
    void aoDespachar(const PedidoDeEntrega &p) override
    {
        if (ganchos.aoDespachar)
            ganchos.aoDespachar(p.projeto,
                                p.sessaoGravada.value_or(QString()),
                                p.transcript,
                                p.parent,
                                p.source,
                                p.thread.value_or(QString()),
                                p.audio ? std::optional(QUrl::fromLocalFile(*p.audio))
                                        : std::nullopt);
    }
    void aoDespacharNova(const QString &projeto,
                         const QString &texto,
                         const std::optional<QUrl> &audio) override
    {
        if (ganchos.aoDespacharNova)
            ganchos.aoDespacharNova(projeto, texto, audio);
    }
    void aoRotear(const QString &texto, const std::optional<QUrl> &audio) override
    {
        if (ganchos.aoRotear)
            ganchos.aoRotear(texto, audio);
    }
    void aoAlternarGravacao() override
    {
        if (ganchos.aoAlternarGravacao)
            ganchos.aoAlternarGravacao();
    }
    void aoCancelarGravacao() override
    {
        if (ganchos.aoCancelarGravacao)
            ganchos.aoCancelarGravacao();
    }
    std::optional<QString> aoCriarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                  const ProjetoNovo &projeto) override
    {
        if (ganchos.aoCriarProjetoSugerido)
            return ganchos.aoCriarProjetoSugerido(sugestao, projeto);
        // No project can be made here: saying it was would lie.
        return traduzido(QStringLiteral("Não consegui criar o projeto."));
    }
};

class AgentesDeTeste final : public PortaDosAgentes
{
public:
    struct
    {
        std::function<void(const QString &, const QString &, const QString &)> aoMigrarTarefa;
        std::function<void(const QString &,
                           const QString &,
                           const std::optional<QString> &,
                           const QString &,
                           bool)>
            aoDespacharNoKanban;
        std::function<void(const QString &)> aoSumonarSessao;
        std::function<void(int)> aoContarPedidosEmCurso;
        std::function<void(const QSet<QString> &)> aoMudarProjetosEmExecucao;
    } ganchos;

    void
    aoMigrarTarefa(const QString &projeto, const QString &titulo, const QString &texto) override
    {
        if (ganchos.aoMigrarTarefa)
            ganchos.aoMigrarTarefa(projeto, titulo, texto);
    }
    void aoDespacharNoKanban(const QString &projeto,
                             const QString &chave,
                             const std::optional<QString> &titulo,
                             const QString &texto,
                             bool manual) override
    {
        if (ganchos.aoDespacharNoKanban)
            ganchos.aoDespacharNoKanban(projeto, chave, titulo, texto, manual);
    }
    void aoSumonarSessao(const QString &projeto) override
    {
        if (ganchos.aoSumonarSessao)
            ganchos.aoSumonarSessao(projeto);
    }
    void aoContarPedidosEmCurso(int pedidos) override
    {
        if (ganchos.aoContarPedidosEmCurso)
            ganchos.aoContarPedidosEmCurso(pedidos);
    }
    void aoMudarProjetosEmExecucao(const QSet<QString> &projetos) override
    {
        if (ganchos.aoMudarProjetosEmExecucao)
            ganchos.aoMudarProjetosEmExecucao(projetos);
    }
};

class JanelasDeTeste final : public PortaDasJanelas
{
public:
    struct
    {
        std::function<void(const std::optional<QString> &)> aoNovaDemanda;
        std::function<void(const std::optional<QString> &)> aoNovaDemandaGrande;
        std::function<void(const QString &)> aoNovoProjeto;
        std::function<void()> aoAbrirAjustes;
        std::function<void()> aoAbrirAssistente;
        std::function<void()> aoAbrirProcessos;
        std::function<void()> aoAbrirLancador;
        std::function<void()> aoCapturarTela;
        std::function<void(const QString &)> aoAbrirChecklist;
        std::function<void(const QString &)> aoAbrirMapaMental;
        std::function<void(const QString &)> aoAbrirKanban;
        std::function<void(const QDateTime &)> aoAbrirPlanejamento;
        std::function<void(const QString &)> aoAbrirEtiqueta;
        std::function<void(const QString &)> aoAbrirThreadEmFoco;
        std::function<void(const QDateTime &)> aoAbrirDiaEmFoco;
        std::function<void(const std::function<void(DemandsModel &)> &)> aoIrNaJanelaPrincipal;
        std::function<bool(const QString &, const QString &, const QString &)> aoAbrirImagem;
        std::function<void(const std::optional<LugarDoAgente> &)> aoAbrirAgentes;
        std::function<void(const QString &)> aoAssociarEvento;
        std::function<void(const QString &)> aoImprimirChecklist;
    } ganchos;

    void aoNovaDemanda(const std::optional<QString> &projeto) override
    {
        if (ganchos.aoNovaDemanda)
            ganchos.aoNovaDemanda(projeto);
    }
    void aoNovaDemandaGrande(const std::optional<QString> &projeto) override
    {
        if (ganchos.aoNovaDemandaGrande)
            ganchos.aoNovaDemandaGrande(projeto);
    }
    void aoNovoProjeto(const QString &nome) override
    {
        if (ganchos.aoNovoProjeto)
            ganchos.aoNovoProjeto(nome);
    }
    void aoAbrirAjustes() override
    {
        if (ganchos.aoAbrirAjustes)
            ganchos.aoAbrirAjustes();
    }
    void aoAbrirAssistente() override
    {
        if (ganchos.aoAbrirAssistente)
            ganchos.aoAbrirAssistente();
    }
    void aoAbrirProcessos() override
    {
        if (ganchos.aoAbrirProcessos)
            ganchos.aoAbrirProcessos();
    }
    void aoAbrirLancador() override
    {
        if (ganchos.aoAbrirLancador)
            ganchos.aoAbrirLancador();
    }
    void aoCapturarTela() override
    {
        if (ganchos.aoCapturarTela)
            ganchos.aoCapturarTela();
    }
    void aoAbrirChecklist(const QString &projeto) override
    {
        if (ganchos.aoAbrirChecklist)
            ganchos.aoAbrirChecklist(projeto);
    }
    void aoAbrirMapaMental(DemandsModel &, const QString &projeto) override
    {
        if (ganchos.aoAbrirMapaMental)
            ganchos.aoAbrirMapaMental(projeto);
    }
    void aoAbrirKanban(DemandsModel &, const QString &projeto) override
    {
        if (ganchos.aoAbrirKanban)
            ganchos.aoAbrirKanban(projeto);
    }
    void aoAbrirPlanejamento(DemandsModel &, const QDateTime &dia) override
    {
        if (ganchos.aoAbrirPlanejamento)
            ganchos.aoAbrirPlanejamento(dia);
    }
    void aoAbrirEtiqueta(const QString &etiqueta) override
    {
        if (ganchos.aoAbrirEtiqueta)
            ganchos.aoAbrirEtiqueta(etiqueta);
    }
    void aoAbrirThreadEmFoco(const QString &chave) override
    {
        if (ganchos.aoAbrirThreadEmFoco)
            ganchos.aoAbrirThreadEmFoco(chave);
    }
    void aoAbrirDiaEmFoco(const QDateTime &dia) override
    {
        if (ganchos.aoAbrirDiaEmFoco)
            ganchos.aoAbrirDiaEmFoco(dia);
    }
    bool aoIrNaJanelaPrincipal(const std::function<void(DemandsModel &)> &acao) override
    {
        // Unset: there is no main window to go to.
        if (!ganchos.aoIrNaJanelaPrincipal)
            return false;
        ganchos.aoIrNaJanelaPrincipal(acao);
        return true;
    }
    bool
    aoAbrirImagem(const QString &arquivo, const QString &demanda, const QString &titulo) override
    {
        return ganchos.aoAbrirImagem && ganchos.aoAbrirImagem(arquivo, demanda, titulo);
    }
    void aoAbrirAgentes(const std::optional<LugarDoAgente> &lugar) override
    {
        if (ganchos.aoAbrirAgentes)
            ganchos.aoAbrirAgentes(lugar);
    }
    void aoAssociarEvento(const QString &projeto) override
    {
        if (ganchos.aoAssociarEvento)
            ganchos.aoAssociarEvento(projeto);
    }
    void aoImprimirChecklist(const QString &projeto) override
    {
        if (ganchos.aoImprimirChecklist)
            ganchos.aoImprimirChecklist(projeto);
    }
};

class PlataformaDeTeste final : public PortaDaPlataforma
{
public:
    struct
    {
        std::function<bool(const Contato &)> aoAbrirContato;
        std::function<QString(const QString &,
                              const QString &,
                              const QString &,
                              std::function<void(const QString &)>)>
            abrirNoVim;
    } ganchos;

    bool aoAbrirContato(const Contato &contato) override
    {
        return ganchos.aoAbrirContato && ganchos.aoAbrirContato(contato);
    }
    QString abrirNoVim(const QString &chave,
                       const QString &texto,
                       const QString &bloco,
                       std::function<void(const QString &)> gravar) override
    {
        if (!ganchos.abrirNoVim)
            return {};
        return ganchos.abrirNoVim(chave, texto, bloco, std::move(gravar));
    }
};

// One of each port; a model built with it keeps references, so it outlives the model.
struct PortasDeTeste
{
    PipelineDeTeste pipeline;
    AgentesDeTeste agentes;
    JanelasDeTeste janelas;
    PlataformaDeTeste plataforma;

    operator PortasDoModelo() { return {pipeline, agentes, janelas, plataforma}; }
};
