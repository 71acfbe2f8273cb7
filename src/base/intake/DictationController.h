#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "base/config/Config.h"
#include "base/core/Result.h"
#include "base/intake/PedidoDeEntrega.h"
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

// What a dictation reads and runs on the machine: the settings, the vocabulary, a recording's
// length, the microphone's permission and the three transcribers.
class ServicosDoDitado
{
public:
    virtual ~ServicosDoDitado() = default;

    virtual Config carregarConfig() = 0;
    // Destinations.vocabulary(extra, activeWithinDays, limit).
    virtual QStringList vocabulario(const QStringList &extra, int activeWithinDays, int limit) = 0;
    virtual std::optional<double> duracao(const QString &audio) = 0;
    virtual void pedirPermissao(std::function<void(Result<void>)> resposta) = 0;
    virtual void transcreverNaMaquina(const QString &audio,
                                      const QString &language,
                                      const QStringList &vocabulary,
                                      TranscriptionCompletion completion)
        = 0;
    // With the model "gpt-4o-transcribe".
    virtual void transcreverNaOpenAI(const QString &audio,
                                     const QString &language,
                                     const QStringList &vocabulary,
                                     TranscriptionCompletion completion)
        = 0;
    virtual void transcreverNoServidor(const QString &audio,
                                       const QString &language,
                                       const QStringList &vocabulary,
                                       TranscriptionCompletion completion)
        = 0;

    // The transcriber `config` names, in its language.
    void transcrever(const Config &config,
                     const QString &audio,
                     const QStringList &vocabulary,
                     TranscriptionCompletion completion);
};

// The application's own: the settings file, the recent destinations, the audio file's header,
// the system's permission and the configured transcribers.
class ServicosPadraoDoDitado : public ServicosDoDitado
{
public:
    Config carregarConfig() override;
    QStringList vocabulario(const QStringList &extra, int activeWithinDays, int limit) override;
    std::optional<double> duracao(const QString &audio) override;
    void pedirPermissao(std::function<void(Result<void>)> resposta) override;
    void transcreverNaMaquina(const QString &audio,
                              const QString &language,
                              const QStringList &vocabulary,
                              TranscriptionCompletion completion) override;
    void transcreverNaOpenAI(const QString &audio,
                             const QString &language,
                             const QStringList &vocabulary,
                             TranscriptionCompletion completion) override;
    void transcreverNoServidor(const QString &audio,
                               const QString &language,
                               const QStringList &vocabulary,
                               TranscriptionCompletion completion) override;
};

// What a dictation hands to the application: the finished request, the busy beep, the tray
// icon's state and the menu to rebuild once the permission is known.
class SaidaDoDitado
{
public:
    virtual ~SaidaDoDitado() = default;

    // The request pipeline's entry.
    virtual void execute(PedidoDeEntrega pedido) = 0;
    virtual void beep() = 0;
    virtual void iconeDoStatus(bool recording) = 0;
    virtual void rebuildMenu() = 0;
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

    DictationController(Recorder *recorder,
                        HeadsUpDisplay *hud,
                        std::shared_ptr<ServicosDoDitado> servicos,
                        SaidaDoDitado &saida,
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
    ServicosDoDitado &servicos() const { return *m_servicos; }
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
    std::shared_ptr<ServicosDoDitado> m_servicos;
    SaidaDoDitado &m_saida;
    Phase m_phase = Phase::idle;
    Config m_config;
    bool m_permissionsGranted = false;
    bool m_isFinalizing = false;
    bool m_falhaRelatadaNaCauda = false;
    bool m_iconeGravando = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
