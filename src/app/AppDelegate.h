#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/AmbienteDaAplicacao.h"
#include "app/FiacaoDaApiLocal.h"
#include "app/FiacaoDaBandeja.h"
#include "app/FiacaoDaJanelaPrincipal.h"
#include "app/FiacaoDaSincronia.h"
#include "app/FiacaoDasMissoes.h"
#include "app/FiacaoDasTarefas.h"
#include "app/FiacaoDoDitado.h"
#include "app/FiacaoDoInbox.h"
#include "app/FiacaoDoQuadroEDoMapa.h"
#include "app/FiacaoDosAgentes.h"
#include "app/FiacaoDosAjustes.h"
#include "app/ItemDeLogin.h"
#include "app/JanelasDaAplicacao.h"
#include "base/api/GanchosDoServidor.h"
#include "base/assistant/PecasDoAssistente.h"
#include "base/config/Config.h"
#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/HotKeyManager.h"
#include "base/intake/ModeloDoPipeline.h"
#include "base/intake/Recorder.h"
#include "base/shell/JanelasSecundarias.h"
#include "base/shell/MenuDeStatus.h"
#include "base/sync/InboxPoller.h"
#include "gui/kanban/KanbanWindowController.h"
#include "gui/mindmap/MapaMentalWindowController.h"
#include "gui/planner/PlanejamentoWindowController.h"

class Acordado;
class AjustesWindowController;
class ApiDoAgente;
class ComporDemandaWindowController;
class DebugServer;
class DemandsModel;
class DemandsWindowController;
class HUDController;
class KeyCaptureController;
class Lancador;
class NovoProjetoWindowController;
class Pipeline;
class PrimeiraAberturaWindowController;
class ProcessosWindowController;
class QMenu;
struct ProjetoNovo;
struct ProjetoSugerido;
class QSystemTrayIcon;
class TextInputController;

// The one long-lived object of the application: it builds one unit per subsystem, runs the
// start-up and shut-down sequences, and the units reach one another through it.
class AppDelegate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    enum class Phase {
        idle,
        listening,
        running,
    };

    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    // What the delegate reaches outside the process; tests replace any of them.
    struct Pecas
    {
        std::shared_ptr<ServicosDoServidor> servicos; // the local API's services
        LimitesDoServidor limites;
        HotKeyManager *atalhos = nullptr; // the shared manager when unset
        Recorder::Captura captura;        // the sound server when unset
        // Timers, uptime, notices and the services started with the application (the
        // system's own when unset).
        std::shared_ptr<AmbienteDaAplicacao> ambiente;
        std::shared_ptr<ItemDeLogin::Servico> itemDeLogin; // the autostart entry when unset
        QString executavel;                                // this process's executable when empty
        Acordado *acordado = nullptr;                      // the shared one when unset
        // The account that takes the sign-in redirect (the shared one when unset).
        ContaDoVexhall *conta = nullptr;

        // The windows the application opens (the delegate's own when unset).
        std::shared_ptr<JanelasDaAplicacao> janelas;
        // What the first-run assistant reaches (the application's own when unset).
        std::optional<PecasDoAssistente> assistente;
    };

    AppDelegate();
    explicit AppDelegate(Pecas pecas, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The start-up sequence, once the event loop runs.
    void aplicacaoTerminouDeAbrir();
    // The user opened the running application again: the main window shows. Always true.
    bool reabrir();
    // Every termination passes here.
    void aoEncerrar();

    // The tray icon with the status menu; without a tray the menu is still kept.
    void buildStatusItem() { m_bandeja->buildStatusItem(); }
    // Empties the status menu and fills it from the state of this moment.
    void rebuildMenu() { m_bandeja->rebuildMenu(); }
    EstadoDoMenu estadoDoMenu() const { return m_bandeja->estadoDoMenu(); }
    // What a status-menu entry does.
    void executar(const ItemDoMenu &item) { m_bandeja->executar(item); }
    // Brings the named project's agent session forward, starting it when needed.
    void irParaSessao(const QString &nome) { m_agentes->irParaSessao(nome); }
    // Reads the settings again and applies them.
    void reloadConfig();
    QMenu &menu() { return m_bandeja->menu(); }
    QSystemTrayIcon *statusItem() const { return m_bandeja->statusItem(); }

    // Files, the inbox share URL and the application's links handed to the application.
    void abrir(const QList<QUrl> &urls);
    // The same for the texts another process or the command line handed in, as written.
    void abrirEntregues(const QStringList &entregues);
    // A link of our own scheme that this process asked the desktop to open: the desktop
    // services hand it here rather than to another program.
    Q_INVOKABLE void abrirLinkProprio(const QUrl &url);
    // Opens the text-command panel with the files attached (those that exist).
    void abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem)
    {
        m_ditado->abrirComAnexos(arquivos, origem);
    }
    // An action a later process handed over by its command-line name (ModosDaLinhaDeComando's
    // acoes()); false for a name that is none of them.
    bool executarAcao(const QString &acao);
    // The text panel's hot key: closes the panel when it shows, opens it otherwise.
    void alternarPainelDeTexto() { m_ditado->alternarPainelDeTexto(); }
    // Opens the compose window empty, with the automatic choice of destination.
    void abrirCompositor() { m_ditado->abrirCompositor(); }
    // Shows the agents' processes window.
    void abrirProcessos() { m_agentes->abrirProcessos(); }
    // The board of a project: the open one comes forward, else a new window.
    void abrirKanban(DemandsModel &modelo, const QString &projeto)
    {
        m_quadroEMapa->abrirKanban(modelo, projeto);
    }
    KanbanWindowController *quadro(const QString &projeto) const
    {
        return m_quadroEMapa->quadro(projeto);
    }
    // The task mind map of a project: the open one comes forward, else a new window.
    void abrirMapaMental(DemandsModel &modelo, const QString &projeto)
    {
        m_quadroEMapa->abrirMapaMental(modelo, projeto);
    }
    MapaMentalWindowController *mapa(const QString &projeto) const
    {
        return m_quadroEMapa->mapa(projeto);
    }
    // The planner of the day that holds `dia`: the open one comes forward, else a new window.
    void abrirPlanejamento(DemandsModel &modelo, const QDateTime &dia)
    {
        m_tarefas->abrirPlanejamento(modelo, dia);
    }
    PlanejamentoWindowController *planejamento(const QString &chave) const
    {
        return m_tarefas->planejamento(chave);
    }
    // Opens the role-agents window on no particular place.
    void abrirAgentes() { m_agentes->abrirAgentes(); }
    ProcessosWindowController &processos() { return m_agentes->processos(); }
    // The one launcher, for the life of the process.
    Lancador &lancador() { return m_bandeja->lancador(); }

    // Fills a main-window model's hooks with the delegate's actions, which always act on the
    // main window; runs for the main window's model and for every secondary window's.
    void ligarGanchos() { m_janela->ligarGanchos(); }

    // Sets the phone inbox's hooks and starts it with the sync, unless its polling is off.
    void startInboxPolling() { m_inbox->iniciarSondagem(); }
    // What a phone-inbox recording and text become: a triage row and a request.
    void gravacaoDoInbox(const QString &id,
                         const QString &audio,
                         const QString &origem,
                         InboxPoller::Completion done)
    {
        m_inbox->gravacaoDoInbox(id, audio, origem, std::move(done));
    }
    void textoDoInbox(const QString &id,
                      const QString &texto,
                      const QString &origem,
                      InboxPoller::Completion done)
    {
        m_inbox->textoDoInbox(id, texto, origem, std::move(done));
    }
    InboxPoller &inbox() { return m_inbox->inbox(); }

    // The request pipeline's entry for a finished text.
    void execute(PedidoDeEntrega pedido) { m_agentes->execute(std::move(pedido)); }
    // Unregisters every hot key, registers the configured ones and warns once about failures.
    void registerHotKey() { m_ditado->registerHotKey(); }
    // Records a new combination for the target by having the user press it.
    void discover(AlvoDoAtalho alvo) { m_ditado->discover(alvo); }
    void discoverHotKey() { discover(AlvoDoAtalho::ditado); }
    void discoverTextHotKey() { discover(AlvoDoAtalho::texto); }
    void discoverCaptureHotKey() { discover(AlvoDoAtalho::captura); }
    void discoverAnotacaoHotKey() { discover(AlvoDoAtalho::anotacao); }
    KeyCaptureController &capturaDeTecla() { return m_ditado->capturaDeTecla(); }

    // Every main window gets the application's menu bar.
    void construirMenuPrincipal() { m_bandeja->construirMenuPrincipal(); }
    ItemDeLogin &itemDeLogin() { return m_ajustes->itemDeLogin(); }
    Acordado &acordado() { return *m_pecas.acordado; }

    // Brings the project's agent session to a terminal; the outcome goes to the main
    // window's notice.
    void sumonarSessao(const QString &projeto) { m_agentes->sumonarSessao(projeto); }
    // The agent flags of the registered project in that folder (the entry's "flags").
    static QString flagsDoProjeto(const QString &pasta)
    {
        return FiacaoDosAgentes::flagsDoProjeto(pasta);
    }

    Phase phase() const;
    const Config &config() const { return m_config; }
    DebugServer &debugServer() { return m_api->servidor(); }
    Pipeline &pipeline() { return m_agentes->pipeline(); }
    ApiDoAgente &apiDoAgente() { return m_api->apiDoAgente(); }
    DictationController &ditado() { return m_ditado->ditado(); }
    const DictationController &ditado() const { return m_ditado->ditado(); }
    HUDController &hud() { return m_ditado->hud(); }
    DemandsModel &modeloPrincipal() { return m_janela->modelo(); }
    // The main window (`demands`); its window is built on the first show.
    DemandsWindowController &demands() { return m_janela->demands(); }
    // A key press from the local API's key route, for the main window once it was opened.
    void teclaDaApi(const QString &tecla, bool shift, bool cmd, bool alt)
    {
        m_janela->teclaDaApi(tecla, shift, cmd, alt);
    }
    TextInputController &textInput() { return m_ditado->textInput(); }
    ComporDemandaWindowController &compositor() { return m_ditado->compositor(); }
    NovoProjetoWindowController &novoProjeto() { return m_janela->novoProjeto(); }
    AjustesWindowController &ajustes() { return m_ajustes->ajustes(); }
    PrimeiraAberturaWindowController &primeiraAbertura() { return m_ajustes->primeiraAbertura(); }
    // A project made in the new-project window: the window goes, the main window opens on it.
    void projetoCriado(const ProjetoNovo &projeto) { m_janela->projetoCriado(projeto); }
    // The suggestion card's project: created, then sent the request it was suggested for.
    std::optional<QString> criarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                const ProjetoNovo &projeto)
    {
        return m_janela->criarProjetoSugerido(sugestao, projeto);
    }
    JanelasSecundarias &janelasSecundarias() { return m_janela->secundarias(); }
    bool permissionsGranted() const { return m_permissionsGranted; }

    static QString linhaDeInicio(const Config &config, bool login);

    // What the subsystems' units reach of the delegate and of one another.
    Pecas &pecas() { return m_pecas; }
    AmbienteDaAplicacao &ambiente() { return *m_pecas.ambiente; }
    JanelasDaAplicacao &janelas() { return *m_pecas.janelas; }
    // The environment's timer, for the controllers that take it as a function.
    Agendar agendador();
    // The environment's notices, held while start-up waits for the main window.
    void aviso(const QString &mensagem, const QString &informativo);
    void perguntar(const QString &mensagem,
                   const QString &informativo,
                   const QString &botao,
                   std::function<void()> aoAceitar);
    // Reads the settings again into the delegate, the dictation and the pipeline.
    void recarregarConfig();
    void adotarConfig(const Config &config);
    // The port the local API listens on (0 before it listens).
    quint16 portaDaApi() const;
    FiacaoDaSincronia &fiacaoDaSincronia() { return *m_sincronia; }
    FiacaoDoDitado &fiacaoDoDitado() { return *m_ditado; }
    FiacaoDosAgentes &fiacaoDosAgentes() { return *m_agentes; }
    FiacaoDasTarefas &fiacaoDasTarefas() { return *m_tarefas; }
    FiacaoDaJanelaPrincipal &fiacaoDaJanelaPrincipal() { return *m_janela; }
    FiacaoDoQuadroEDoMapa &fiacaoDoQuadroEDoMapa() { return *m_quadroEMapa; }
    FiacaoDaBandeja &fiacaoDaBandeja() { return *m_bandeja; }
    FiacaoDosAjustes &fiacaoDosAjustes() { return *m_ajustes; }
    FiacaoDoInbox &fiacaoDoInbox() { return *m_inbox; }
    FiacaoDaApiLocal &fiacaoDaApiLocal() { return *m_api; }

private:
    void permissaoRespondida(const Result<void> &resposta);

    Pecas m_pecas;
    Config m_config;
    // The first reading of the system's fonts, waited for before the delegate goes.
    QFuture<void> m_fontes;
    // One unit per subsystem, each owning its objects. They are built in this order and go in
    // the reverse one: the local API stops first, before the controllers its hooks reach.
    std::unique_ptr<FiacaoDaSincronia> m_sincronia;
    std::unique_ptr<FiacaoDoDitado> m_ditado;
    std::unique_ptr<FiacaoDosAgentes> m_agentes;
    std::unique_ptr<FiacaoDasTarefas> m_tarefas;
    std::unique_ptr<FiacaoDaJanelaPrincipal> m_janela;
    std::unique_ptr<FiacaoDoQuadroEDoMapa> m_quadroEMapa;
    std::unique_ptr<FiacaoDaBandeja> m_bandeja;
    std::unique_ptr<FiacaoDosAjustes> m_ajustes;
    // Read by the state route on the server's thread, so it outlives the server.
    std::unique_ptr<FiacaoDoInbox> m_inbox;
    std::unique_ptr<FiacaoDasMissoes> m_missoes;
    std::unique_ptr<FiacaoDaApiLocal> m_api;
    bool m_permissionsGranted = false;
    bool m_iniciado = false;
    // Notices given during start-up wait for the main window, which would otherwise come up
    // over them: shown once it is up, or once start-up ends when it does not open.
    void soltarAvisos();
    bool m_segurandoAvisos = false;
    std::vector<std::function<void()>> m_avisosGuardados;
};
