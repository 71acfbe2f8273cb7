#pragma once

#include <QPointer>

#include "base/mainwindow/PortaDaPlataforma.h"
#include "base/mainwindow/PortaDasJanelas.h"
#include "base/mainwindow/PortaDoPipeline.h"
#include "base/mainwindow/PortaDosAgentes.h"
#include "base/mainwindow/PortasDoModelo.h"

class AppDelegate;

// The application behind every main-window model: one of each port, reaching the
// subsystems through the delegate. Made without a delegate (a check run outside the
// application), or once it is gone, every action does nothing.
class PortasDaAplicacao final
{
public:
    explicit PortasDaAplicacao(AppDelegate *app);
    PortasDaAplicacao(const PortasDaAplicacao &) = delete;
    PortasDaAplicacao &operator=(const PortasDaAplicacao &) = delete;

    PortasDoModelo portas() { return {m_pipeline, m_agentes, m_janelas, m_plataforma}; }

private:
    class DoPipeline final : public PortaDoPipeline
    {
    public:
        explicit DoPipeline(AppDelegate *app)
            : m_app(app)
        {}
        void aoRegistrarNoDia(const QString &texto, const QDateTime &dia, bool focar) override;
        void aoCriarThreadManual(const QString &projeto,
                                 const QString &chave,
                                 const std::optional<QString> &titulo,
                                 const QString &texto) override;
        void aoEnviarAoOrquestrador(const QString &texto, const QString &titulo) override;
        void aoDespachar(const PedidoDeEntrega &pedido) override;
        void aoDespacharNova(const QString &projeto,
                             const QString &texto,
                             const std::optional<QUrl> &audio) override;
        void aoRotear(const QString &texto, const std::optional<QUrl> &audio) override;
        void aoAlternarGravacao() override;
        void aoCancelarGravacao() override;
        std::optional<QString> aoCriarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                      const ProjetoNovo &projeto) override;

    private:
        QPointer<AppDelegate> m_app;
    };

    class DosAgentes final : public PortaDosAgentes
    {
    public:
        explicit DosAgentes(AppDelegate *app)
            : m_app(app)
        {}
        void aoMigrarTarefa(const QString &projeto,
                            const QString &titulo,
                            const QString &texto) override;
        void aoDespacharNoKanban(const QString &projeto,
                                 const QString &chave,
                                 const std::optional<QString> &titulo,
                                 const QString &texto,
                                 bool manual) override;
        void aoSumonarSessao(const QString &projeto) override;
        void aoContarPedidosEmCurso(int pedidos) override;
        void aoMudarProjetosEmExecucao(const QSet<QString> &projetos) override;

    private:
        QPointer<AppDelegate> m_app;
    };

    class DasJanelas final : public PortaDasJanelas
    {
    public:
        explicit DasJanelas(AppDelegate *app)
            : m_app(app)
        {}
        void aoNovaDemanda(const std::optional<QString> &projeto) override;
        void aoNovaDemandaGrande(const std::optional<QString> &projeto) override;
        void aoNovoProjeto(const QString &nome) override;
        void aoAbrirAjustes() override;
        void aoAbrirAssistente() override;
        void aoAbrirProcessos() override;
        void aoAbrirLancador() override;
        void aoCapturarTela() override;
        void aoAbrirChecklist(const QString &projeto) override;
        void aoAbrirMapaMental(DemandsModel &modelo, const QString &projeto) override;
        void aoAbrirKanban(DemandsModel &modelo, const QString &projeto) override;
        void aoAbrirPlanejamento(DemandsModel &modelo, const QDateTime &dia) override;
        void aoAbrirEtiqueta(const QString &etiqueta) override;
        void aoAbrirThreadEmFoco(const QString &chave) override;
        void aoAbrirDiaEmFoco(const QDateTime &dia) override;
        bool aoIrNaJanelaPrincipal(const std::function<void(DemandsModel &)> &acao) override;
        bool aoAbrirImagem(const QString &arquivo,
                           const QString &demanda,
                           const QString &titulo) override;
        void aoAbrirAgentes(const std::optional<LugarDoAgente> &lugar) override;
        void aoAssociarEvento(const QString &projeto) override;
        void aoImprimirChecklist(const QString &projeto) override;

    private:
        QPointer<AppDelegate> m_app;
    };

    class DaPlataforma final : public PortaDaPlataforma
    {
    public:
        explicit DaPlataforma(AppDelegate *app)
            : m_app(app)
        {}
        bool aoAbrirContato(const Contato &contato) override;
        QString abrirNoVim(const QString &chave,
                           const QString &texto,
                           const QString &bloco,
                           std::function<void(const QString &)> gravar) override;

    private:
        QPointer<AppDelegate> m_app;
    };

    DoPipeline m_pipeline;
    DosAgentes m_agentes;
    DasJanelas m_janelas;
    DaPlataforma m_plataforma;
};
