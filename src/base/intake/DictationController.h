#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "base/config/Config.h"
#include "base/core/Result.h"
#include "base/intake/Transcription.h"

class HeadsUpDisplay;
class Recorder;

// What the main window's model is told about a dictation started from it.
class JanelaDoDitado
{
public:
    virtual ~JanelaDoDitado() = default;
    virtual void gravacaoComecou() = 0;
    virtual void transcricaoComecou() = 0;
    virtual void receberTranscricao(const QString &texto, const QString &audio) = 0;
    virtual void gravacaoTerminou() = 0;
};

// A finished request for the request pipeline, with its parameters as the pipeline takes them.
struct PedidoDoDitado
{
    QString transcript;
    std::optional<QString> audio;
    QString source;
    std::optional<QString> forcedSession;
    std::optional<QString> parent;
    std::optional<QString> thread;
    std::optional<QString> titulo;
    std::optional<QString> triagem;
    bool allowStart = true;
    std::function<void(const QString &session, bool delivered)> completion;
};

// Turns the dictation hot key into a request: records, drops what is too short to be speech,
// transcribes with the configured engine, screens the transcript and hands it on.
class DictationController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DictationController)

public:
    enum class Phase {
        idle,
        listening,
    };

    using Engine = std::function<void(const QString &audio,
                                      const QString &language,
                                      const QStringList &vocabulary,
                                      TranscriptionCompletion)>;

    // Everything the controller reaches outside itself; tests replace any of them.
    struct Ganchos
    {
        std::function<Config()> carregarConfig;
        // The request pipeline's entry (Pipeline::ganchoDoDitado()).
        std::function<void(PedidoDoDitado)> execute;
        // Destinations.vocabulary(extra, activeWithinDays, limit).
        std::function<QStringList(const QStringList &, int, int)> vocabulario;
        Engine apple;
        Engine openAI; // called with the model "gpt-4o-transcribe"
        Engine servidor;
        std::function<std::optional<double>(const QString &)> duracao;
        std::function<void()> beep;
        std::function<void(bool recording)> iconeDoStatus;
        std::function<void()> rebuildMenu;
        std::function<void(std::function<void(Result<void>)>)> pedirPermissao;
    };

    DictationController(Recorder *recorder,
                        HeadsUpDisplay *hud,
                        Ganchos ganchos = {},
                        QObject *parent = nullptr);
    ~DictationController() override;

    void toggle();
    void startListening();
    void finishAndSend();
    void cancel();
    void transcribe(const QString &audio);
    QStringList vocabulary();
    void deliver(const QString &text, const QString &audio);

    void transcriptionFailed(const QString &message, const QString &audio);
    void showFailure(const QString &message);
    void reportFailure(const QString &message);

    Phase phase() const { return m_phase; }
    bool isFinalizing() const { return m_isFinalizing; }
    bool iconeGravando() const { return m_iconeGravando; }
    bool permissionsGranted() const { return m_permissionsGranted; }
    void setPermissionsGranted(bool granted) { m_permissionsGranted = granted; }
    const Config &config() const { return m_config; }
    // What the controller reaches, after its defaults were filled in.
    const Ganchos &ganchos() const { return m_ganchos; }
    void setConfig(const Config &config) { m_config = config; }

    // Set by the main window's dictation hook before it starts a dictation.
    bool ditadoDaJanela = false;
    JanelaDoDitado *janela = nullptr;

private:
    void setIcon(bool recording);
    void endWindowDictation();
    // Ends the recording because of a failure; during the tail, the stop reports that failure.
    void cancelarPorFalha(const QString &message);

    Recorder *m_recorder;
    HeadsUpDisplay *m_hud;
    Ganchos m_ganchos;
    Phase m_phase = Phase::idle;
    Config m_config;
    bool m_permissionsGranted = false;
    bool m_isFinalizing = false;
    bool m_falhaRelatadaNaCauda = false;
    bool m_iconeGravando = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
