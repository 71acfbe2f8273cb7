#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "base/api/GanchosDoServidor.h"
#include "base/config/Config.h"
#include "base/intake/DictationController.h"
#include "base/intake/Recorder.h"

class DebugServer;
class HUDController;
class HotKeyManager;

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
        HotKeyManager *atalhos = nullptr;               // the shared manager when unset
        Recorder::Captura captura;                      // the sound server when unset
        Agendar agendar;                                // a main-loop timer when unset
        std::function<double()> segundosDesdeOArranque; // /proc/uptime when unset
        std::function<bool()> itemDeLoginLigado;        // the autostart entry when unset
        std::function<void()> instalarCaptura;          // Log::instalarCaptura when unset
        // A modal warning: message and informative text.
        std::function<void(const QString &, const QString &)> alerta;
        // Puts the desktop entry in place (EntradaDoDesktop::instalar when unset).
        std::function<void()> instalarEntradaDoDesktop;

        // Stand-ins for the windows this build does not have; each logs what it would do.
        std::function<void()> mostrarJanelaPrincipal;
        std::function<bool(const AlvoDoLink &)> irPara;
        std::function<void()> mostrarPainelDeTexto;
        std::function<void(const QUrl &)> anexarAoPainel;
        // The main window's one-line notice.
        std::function<void(const QString &)> aviso;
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

    // Files, the inbox share URL and the application's links handed to the application.
    void abrir(const QList<QUrl> &urls);
    // Opens the text-command panel with the files attached (those that exist).
    void abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem);

    // The request pipeline's entry for a finished text.
    void execute(PedidoDoDitado pedido);

    // Unregisters every hot key, registers the configured ones and warns once about failures.
    void registerHotKey();

    // Brings the project's agent session to a terminal; the outcome goes to the main
    // window's notice.
    void sumonarSessao(const QString &projeto);
    // The agent flags of the registered project in that folder (the entry's "flags").
    static QString flagsDoProjeto(const QString &pasta);

    Phase phase() const;
    const Config &config() const { return m_config; }
    DebugServer &debugServer() { return *m_debugServer; }
    DictationController &ditado() { return *m_ditado; }
    HUDController &hud() { return *m_hud; }
    bool permissionsGranted() const { return m_permissionsGranted; }

    // The seconds since the system started, from /proc/uptime (a large number if unreadable).
    static double segundosDesdeOArranque();
    static QString linhaDeInicio(const Config &config, bool login);

private:
    void recarregarConfig();
    void ligarGanchosDoServidor();
    void ligarGanchosDoDitado();
    void aoAtalhoDeVoz();
    void mostrarJanelaPrincipal();
    void aviso(const QString &texto);
    bool irPara(const AlvoDoLink &alvo);
    std::optional<AlvoDoLink> alvoDoLink(const QUrl &url) const;
    void permissaoRespondida(const Result<void> &resposta);

    Pecas m_pecas;
    Config m_config;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<HUDController> m_hud;
    std::unique_ptr<DictationController> m_ditado;
    // Declared last so it stops before the controllers its hooks reach go away.
    std::unique_ptr<DebugServer> m_debugServer;
    bool m_permissionsGranted = false;
    bool m_iniciado = false;
};
