#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/intake/Destinations.h"
#include "base/intake/DictationController.h"
#include "base/intake/HotKeyManager.h"

class AppDelegate;
class ComporDemandaWindowController;
class EscolhaDeThreadController;
class EscolhaDeThreadWindow;
class HUDController;
class HotKeyManager;
class KeyCaptureController;
class Recorder;
class TextInputController;

// Intake and dictation: the recorder, the dictation and its panel, the thread question, the
// text panel and the compose window, the hot keys and the annotation windows' way in.
class FiacaoDoDitado final : public SaidaDoDitado
{
public:
    explicit FiacaoDoDitado(AppDelegate &app);
    ~FiacaoDoDitado();
    FiacaoDoDitado(const FiacaoDoDitado &) = delete;
    FiacaoDoDitado &operator=(const FiacaoDoDitado &) = delete;

    Recorder &recorder() { return *m_recorder; }
    HUDController &hud() { return *m_hud; }
    DictationController &ditado() { return *m_ditado; }
    TextInputController &textInput() { return *m_textInput; }
    ComporDemandaWindowController &compositor() { return *m_compositor; }
    KeyCaptureController &capturaDeTecla() { return *m_capturaDeTecla; }

    // The panel's return and escape, and the level that the panel and the main window show.
    void ligarGanchos();
    void ligarPaineisDeTexto();
    // The annotation windows send to the main window's request, the inbox, the orchestrator
    // or a project.
    void ligarJanelasDeImagem();

    void alternarGravacao();
    void aoAtalhoDeVoz();
    void perguntarThread(const QString &projeto,
                         const QString &texto,
                         std::function<void(const std::optional<QString> &)> aoEscolher);
    void abrirComAnexos(const QList<QUrl> &arquivos, const QString &origem);
    void alternarPainelDeTexto();
    void abrirCompositor();

    HotKeyManager &atalhos();
    void registerHotKey();
    // False for a hot key the desktop did not take at the last registration.
    bool registrado(AlvoDoAtalho alvo) const;
    // The preference that remembers the notice of a session without global shortcuts.
    static inline const QString kAvisouSemAtalhos = QStringLiteral("avisouSemAtalhosGlobais");
    void discover(AlvoDoAtalho alvo);

    // What the dictation hands on: its request to the pipeline, its beep and the tray's state.
    void execute(PedidoDeEntrega pedido) override;
    void beep() override;
    void iconeDoStatus(bool gravando) override;
    void rebuildMenu() override;

private:
    void avisarSemAtalhosNoDesktop();
    void desktopRecusou(const QList<quint32> &ids);
    void avisarQueNaoRegistrou(const QStringList &falhas);
    void enviarDoPainel(const QString &texto, const std::optional<Destinations::Pick> &destino);
    void enviarDoCompositor(const QString &titulo,
                            const QString &texto,
                            const std::optional<Destinations::Pick> &destino,
                            const QList<QUrl> &anexos);

    AppDelegate &m_app;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<HUDController> m_hud;
    std::unique_ptr<DictationController> m_ditado;
    std::unique_ptr<EscolhaDeThreadController> m_escolhaDeThread;
    std::unique_ptr<EscolhaDeThreadWindow> m_janelaDaEscolha;
    std::unique_ptr<TextInputController> m_textInput;
    std::unique_ptr<ComporDemandaWindowController> m_compositor;
    std::unique_ptr<KeyCaptureController> m_capturaDeTecla;
    QStringList m_semEfeito;
    // The registration of the last round, by identifier: the desktop may refuse one later.
    QList<std::pair<quint32, AlvoDoAtalho>> m_idsDosAtalhos;
    QPointer<HotKeyManager> m_ouvindoRecusas;
};
