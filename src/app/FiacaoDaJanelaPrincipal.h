#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "base/api/ServicosDoServidor.h"

class AppDelegate;
class DemandsModel;
class DemandsWindowController;
class JanelaDoDitado;
class JanelaDeModoSecundario;
class JanelasSecundarias;
struct ModoSecundario;
class NovoProjetoWindowController;
class PortasDaAplicacao;
struct ProjetoNovo;
struct ProjetoSugerido;

// The main window: its model and controller, the secondary windows of its modes, the
// new-project window, the links it goes to and the ports every main-window model reaches the
// application through.
class FiacaoDaJanelaPrincipal final
{
public:
    explicit FiacaoDaJanelaPrincipal(AppDelegate &app);
    ~FiacaoDaJanelaPrincipal();
    FiacaoDaJanelaPrincipal(const FiacaoDaJanelaPrincipal &) = delete;
    FiacaoDaJanelaPrincipal &operator=(const FiacaoDaJanelaPrincipal &) = delete;

    DemandsModel &modelo() { return *m_modelo; }
    DemandsWindowController &demands() { return *m_demands; }
    JanelasSecundarias &secundarias() { return *m_secundarias; }
    NovoProjetoWindowController &novoProjeto() { return *m_novoProjeto; }

    // What the main window sets on the rest of the application whenever one of its windows
    // is wired: the capture panel's new-project action and the local API's returns; projects
    // kept by the older registry come in. The models' actions are their ports.
    void ligarGanchos();
    // Through the application's windows (JanelasDaAplicacao).
    void mostrar();
    bool irPara(const AlvoDoLink &alvo);
    // The main window's own: a controller in a secondary mode, and a link's target in its model.
    std::unique_ptr<JanelaDeModoSecundario> criarJanelaDoModo(const ModoSecundario &modo);
    bool irParaNoModelo(const AlvoDoLink &alvo);
    void aviso(const QString &texto);
    // A tray entry or hot key whose window is not in this build: the main window shows and
    // says so.
    void indisponivel(const QString &oQue);
    void teclaDaApi(const QString &tecla, bool shift, bool cmd, bool alt);
    void projetoCriado(const ProjetoNovo &projeto);
    std::optional<QString> criarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                const ProjetoNovo &projeto);
    // The local API listens: the main model's reads held back until then start, and the next
    // ones start at once.
    void liberarLeituras();

private:
    // The first read of the history fills every thread of the shared pool, which the start's
    // own jobs (the fonts, the translations) need too: it waits until the local API listens.
    struct EsperaDoArranque
    {
        bool liberada = false;
        std::vector<std::function<void()>> pendentes;
    };
    std::shared_ptr<EsperaDoArranque> m_espera = std::make_shared<EsperaDoArranque>();

    AppDelegate &m_app;
    // Every main-window model holds them, so they go last.
    std::unique_ptr<PortasDaAplicacao> m_portas;
    // Kept from start-up by the pipeline and the local API; the controller shows it and must
    // go first.
    std::unique_ptr<DemandsModel> m_modelo;
    std::unique_ptr<DemandsWindowController> m_demands;
    std::unique_ptr<JanelaDoDitado> m_janelaDoDitado;
    std::unique_ptr<JanelasSecundarias> m_secundarias;
    std::unique_ptr<NovoProjetoWindowController> m_novoProjeto;
};
