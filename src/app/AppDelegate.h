#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/ItemDeLogin.h"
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
class ContaDoVexhall;
class DebugServer;
class DemandsModel;
class DemandsWindowController;
class EscolhaDeThreadController;
class EscolhaDeThreadWindow;
class HUDController;
class KeyCaptureController;
class Lancador;
class MenuPrincipal;
class NovoProjetoWindowController;
class PendenciasDoTobrin;
class Pipeline;
class PrimeiraAberturaWindowController;
class ProcessosWindowController;
class QMenu;
struct ProjetoNovo;
struct ProjetoSugerido;
class QSystemTrayIcon;
class TextInputController;

// The one long-lived object of the application: it builds the controllers, runs the
// start-up sequence and reaches the other parts only through the hooks it sets.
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
        HotKeyManager *atalhos = nullptr;                  // the shared manager when unset
        Recorder::Captura captura;                         // the sound server when unset
        Agendar agendar;                                   // a main-loop timer when unset
        std::function<double()> segundosDesdeOArranque;    // /proc/uptime when unset
        std::shared_ptr<ItemDeLogin::Servico> itemDeLogin; // the autostart entry when unset
        QString executavel;                                // this process's executable when empty
        Acordado *acordado = nullptr;                      // the shared one when unset
        std::function<void()> instalarCaptura;             // Log::instalarCaptura when unset
        // A modal warning: message and informative text.
        std::function<void(const QString &, const QString &)> alerta;
        // Puts the desktop entry in place (EntradaDoDesktop::instalar when unset).
        std::function<void()> instalarEntradaDoDesktop;
        // Makes the sync key present in both keychain places; runs once at launch and
        // must not block (ChaveDaSincronia on a worker thread when unset).
        std::function<void()> garantirChaveDaSincronia;
        // Starts the daily installation ping while the status item is built (Instalacao
        // when unset).
        std::function<void()> iniciarInstalacao;
        // The 60 s scan of the projects' references (ReferenciasLocais when unset).
        std::function<void()> vigiarReferencias;
        // The encrypted sync, started with the phone inbox (the shared engine when unset).
        std::function<void()> iniciarSincronia;
        // The account that takes the sign-in redirect (the shared one when unset).
        ContaDoVexhall *conta = nullptr;

        // The windows, when a test replaces them: the main window's show, a main-window
        // controller in one of its secondary modes, and going to a link's target.
        std::function<void()> mostrarJanelaPrincipal;
        std::function<std::unique_ptr<JanelaSecundaria>(const ModoSecundario &)>
            criarJanelaSecundaria;
        std::function<bool(const AlvoDoLink &)> irPara;
        // The new-project window, with the suggested name (the application's own when unset).
        std::function<void(const QString &)> mostrarNovoProjeto;
        // The settings window's show (the delegate's one settings window when unset).
        std::function<void()> abrirAjustes;
        // The launcher's hot key (the delegate's own launcher when unset).
        std::function<void()> alternarLancador;
        // The desktop's beep (QApplication::beep when unset), for every refusal.
        std::function<void()> bipe;
        // What the first-run assistant reaches (the application's own when unset).
        std::optional<PecasDoAssistente> assistente;
        // The stall probe and the hang watchdog (the process-wide ones when unset).
        std::function<void()> vigiarEngasgos;
        std::function<void()> iniciarVigia;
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
    void buildStatusItem();
    // Empties the status menu and fills it from the state of this moment.
    void rebuildMenu();
    EstadoDoMenu estadoDoMenu() const;
    // What a status-menu entry does.
    void executar(const ItemDoMenu &item);
    // Brings the named project's agent session forward, starting it when needed.
    void irParaSessao(const QString &nome);
    // Reads the settings again and applies them.
    void reloadConfig();
    QMenu &menu() { return *m_menu; }
    QSystemTrayIcon *statusItem() const { return m_statusItem.get(); }

    // Files, the inbox share URL and the application's links handed to the application.
    void abrir(const QList<QUrl> &urls);
    // The same for the texts another process or the command line handed in, as written.
    void abrirEntregues(const QStringList &entregues);
    // A link of our own scheme that this process asked the desktop to open: the desktop
    // services hand it here rather than to another program.
    Q_INVOKABLE void abrirLinkProprio(const QUrl &url);
    // Opens the text-command panel with the files attached (those that exist).
    void abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem);
    // The text panel's hot key: closes the panel when it shows, opens it otherwise.
    void alternarPainelDeTexto();
    // Opens the compose window empty, with the automatic choice of destination.
    void abrirCompositor();
    // Shows the agents' processes window.
    void abrirProcessos();
    // The board of a project: the open one comes forward, else a new window.
    void abrirKanban(DemandsModel &modelo, const QString &projeto);
    KanbanWindowController *quadro(const QString &projeto) const
    {
        return m_quadros.value(projeto);
    }
    // The task mind map of a project: the open one comes forward, else a new window.
    void abrirMapaMental(DemandsModel &modelo, const QString &projeto);
    MapaMentalWindowController *mapa(const QString &projeto) const
    {
        return m_mapas.value(projeto);
    }
    // The planner of the day that holds `dia`: the open one comes forward, else a new window.
    void abrirPlanejamento(DemandsModel &modelo, const QDateTime &dia);
    PlanejamentoWindowController *planejamento(const QString &chave) const
    {
        return m_planejamentos.value(chave);
    }
    // Opens the role-agents window on no particular place.
    void abrirAgentes();
    ProcessosWindowController &processos() { return *m_processos; }
    // The one launcher, for the life of the process.
    Lancador &lancador() { return *m_lancador; }

    // Fills a main-window model's hooks with the delegate's actions, which always act on the
    // main window; runs for the main window's model and for every secondary window's.
    void ligarGanchos(DemandsModel &modelo);

    // Sets the phone inbox's hooks and starts it with the sync, unless its polling is off.
    void startInboxPolling();
    // What a phone-inbox recording and text become: a triage row and a request.
    void gravacaoDoInbox(const QString &id,
                         const QString &audio,
                         const QString &origem,
                         InboxPoller::Completion done);
    void textoDoInbox(const QString &id,
                      const QString &texto,
                      const QString &origem,
                      InboxPoller::Completion done);
    InboxPoller &inbox() { return *m_inbox; }

    // The request pipeline's entry for a finished text.
    void execute(PedidoDoDitado pedido);
    // Sends a recorded request again to the project it names.
    void resend(const QString &text,
                const QString &project,
                const std::optional<QString> &recordedSession,
                const std::optional<QString> &parent,
                const QString &source,
                const std::optional<QString> &thread,
                const std::optional<QString> &audio);

    // Unregisters every hot key, registers the configured ones and warns once about failures.
    void registerHotKey();
    // Records a new combination for the target by having the user press it.
    void discover(AlvoDoAtalho alvo);
    void discoverHotKey() { discover(AlvoDoAtalho::ditado); }
    void discoverTextHotKey() { discover(AlvoDoAtalho::texto); }
    void discoverCaptureHotKey() { discover(AlvoDoAtalho::captura); }
    void discoverAnotacaoHotKey() { discover(AlvoDoAtalho::anotacao); }
    KeyCaptureController &capturaDeTecla() { return *m_capturaDeTecla; }

    // Every main window gets the application's menu bar.
    void construirMenuPrincipal();
    ItemDeLogin &itemDeLogin() { return *m_itemDeLogin; }
    Acordado &acordado() { return *m_pecas.acordado; }

    // Brings the project's agent session to a terminal; the outcome goes to the main
    // window's notice.
    void sumonarSessao(const QString &projeto);
    // The agent flags of the registered project in that folder (the entry's "flags").
    static QString flagsDoProjeto(const QString &pasta);

    Phase phase() const;
    const Config &config() const { return m_config; }
    DebugServer &debugServer() { return *m_debugServer; }
    Pipeline &pipeline() { return *m_pipeline; }
    ApiDoAgente &apiDoAgente() { return *m_apiDoAgente; }
    DictationController &ditado() { return *m_ditado; }
    HUDController &hud() { return *m_hud; }
    DemandsModel &modeloPrincipal() { return *m_modeloPrincipal; }
    // The main window (`demands`); its window is built on the first show.
    DemandsWindowController &demands() { return *m_demands; }
    // A key press from the local API's key route, for the main window once it was opened.
    void teclaDaApi(const QString &tecla, bool shift, bool cmd, bool alt);
    TextInputController &textInput() { return *m_textInput; }
    ComporDemandaWindowController &compositor() { return *m_compositor; }
    NovoProjetoWindowController &novoProjeto() { return *m_novoProjeto; }
    AjustesWindowController &ajustes() { return *m_ajustes; }
    PrimeiraAberturaWindowController &primeiraAbertura() { return *m_primeiraAbertura; }
    // A project made in the new-project window: the window goes, the main window opens on it.
    void projetoCriado(const ProjetoNovo &projeto);
    // The suggestion card's project: created, then sent the request it was suggested for.
    std::optional<QString> criarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                const ProjetoNovo &projeto);
    JanelasSecundarias &janelasSecundarias() { return *m_secundarias; }
    bool permissionsGranted() const { return m_permissionsGranted; }

    // The seconds since the system started, from /proc/uptime (a large number if unreadable).
    static double segundosDesdeOArranque();
    static QString linhaDeInicio(const Config &config, bool login);

private:
    // Shows the first-run assistant unless it was finished or this machine has data.
    void decidirPrimeiraAbertura();
    void recarregarConfig();
    void adotarConfig(const Config &config);
    void ligarGanchosDoServidor();
    // The missions panel lists a project's open threads and writes manual records through these.
    void ligarMissoes(PendenciasDoTobrin &missoes);
    // The annotation windows' hooks, the inbox's way in and the agent API's.
    void ligarJanelasDeImagem();
    void ligarApiDoAgente();
    void ligarPaineisDeTexto();
    void enviarDoPainel(const QString &texto, const std::optional<Destinations::Pick> &destino);
    void enviarDoCompositor(const QString &titulo,
                            const QString &texto,
                            const std::optional<Destinations::Pick> &destino,
                            const QList<QUrl> &anexos);
    void perguntarThread(const QString &projeto,
                         const QString &texto,
                         std::function<void(const std::optional<QString> &)> aoEscolher);
    void ligarGanchosDoDitado();
    // The embedded inbox's hooks, its start and the line saying whether it is on.
    void ligarInbox();
    void aoAtalhoDeVoz();
    HotKeyManager &atalhos();
    // A tray entry or hot key whose window is not in this build: the main window shows and
    // says so.
    void indisponivel(const QString &oQue);
    // The settings window, from every place that opens it.
    void abrirAjustes();
    void mostrarJanelaPrincipal();
    void aviso(const QString &texto);
    void alternarGravacao();
    void redesenharIcone();
    void abrirArquivoDoUsuario(const QString &caminho);
    void migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto);
    void despacharNoKanban(const QString &projeto,
                           const QString &chave,
                           const std::optional<QString> &titulo,
                           const QString &texto,
                           bool manual);
    bool irPara(const AlvoDoLink &alvo);
    std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) const;
    void permissaoRespondida(const Result<void> &resposta);
    void porNaTriagemDoInbox(const QString &id,
                             const QString &texto,
                             const QString &origem,
                             EntradaDeTriagem::Fase fase);
    void fecharTriagemDoInbox(const QString &id);
    void entregarDoInbox(const QString &id,
                         const QString &texto,
                         const std::optional<QString> &audio,
                         const QString &origem,
                         InboxPoller::Completion done);

    Pecas m_pecas;
    Config m_config;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<HUDController> m_hud;
    std::unique_ptr<DictationController> m_ditado;
    std::unique_ptr<Pipeline> m_pipeline;
    std::unique_ptr<EscolhaDeThreadController> m_escolhaDeThread;
    std::unique_ptr<EscolhaDeThreadWindow> m_janelaDaEscolha;
    std::unique_ptr<ApiDoAgente> m_apiDoAgente;
    // The main window's model, kept from start-up by the pipeline and the local API; the main
    // window controller shows it and must go first.
    std::unique_ptr<DemandsModel> m_modeloPrincipal;
    std::unique_ptr<DemandsWindowController> m_demands;
    std::unique_ptr<JanelaDoDitado> m_janelaDoDitado;
    std::unique_ptr<JanelasSecundarias> m_secundarias;
    std::unique_ptr<TextInputController> m_textInput;
    std::unique_ptr<ComporDemandaWindowController> m_compositor;
    std::unique_ptr<ProcessosWindowController> m_processos;
    std::unique_ptr<Lancador> m_lancador;
    QHash<QString, QPointer<KanbanWindowController>> m_quadros;
    QHash<QString, QPointer<MapaMentalWindowController>> m_mapas;
    // By day key ("dia-" and the day).
    QHash<QString, QPointer<PlanejamentoWindowController>> m_planejamentos;
    std::unique_ptr<NovoProjetoWindowController> m_novoProjeto;
    std::unique_ptr<AjustesWindowController> m_ajustes;
    std::unique_ptr<PrimeiraAberturaWindowController> m_primeiraAbertura;
    std::unique_ptr<KeyCaptureController> m_capturaDeTecla;
    std::unique_ptr<MenuPrincipal> m_menuPrincipal;
    std::unique_ptr<ItemDeLogin> m_itemDeLogin;
    // Read by the state route on the server's thread, so it outlives the server.
    std::unique_ptr<InboxPoller> m_inbox;
    // Declared last so it stops before the controllers its hooks reach go away.
    std::unique_ptr<DebugServer> m_debugServer;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    bool m_iconeGravando = false;
    bool m_permissionsGranted = false;
    bool m_iniciado = false;
    // The assistant was shown at launch, so the main window waits for it.
    bool m_assistenteNaAbertura = false;
};
