#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "inbox/settings/PreferenciasDoInbox.h"

class AacFileWriter;
class AudioCapture;
struct InboxWebItem;

// A spoken instruction about one inbox item: recorded, transcribed, joined with a description
// of the item and handed to an agent through the local API; then the agent thread's state,
// polled for every item that was handed over. One instance for the process, main thread only.
// Views read the public fields; every change is announced through `mudou`.
class DictationModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DictationModel)

public:
    struct Phase
    {
        enum class Kind { failed, recording, transcribing, sending };
        Kind kind = Kind::recording;
        // The text shown for `failed`.
        QString message;

        static Phase failed(const QString &texto) { return {Kind::failed, texto}; }
        bool operator==(const Phase &) const = default;
    };

    struct SentRecord
    {
        QDateTime date;
        std::optional<QString> thread;
        // "ditado" for a voice note, "migração" for the migration form's hand-off.
        QString kind;

        bool operator==(const SentRecord &) const = default;
    };

    struct ThreadStatus
    {
        QString state;
        std::optional<QString> ackAt;
        std::optional<QString> summary;
        std::optional<QString> demanda;

        bool operator==(const ThreadStatus &) const = default;
    };

    struct Dependencias
    {
        // A new microphone capture for each recording (the sound server by default).
        // A seam for tests: a factory of the outside microphone.
        std::function<std::unique_ptr<AudioCapture>()> captura;
        // Names the recording and dates the records.
        // A seam for tests, which fix the time.
        std::function<QDateTime()> relogio;
        // Where the records are kept (the inbox suite by default).
        std::optional<PreferenciasDoInbox> preferencias;
        // The recordings' folder (the capture's private folder by default).
        QString pastaDasGravacoes;
        // The speech-to-text service (its public HTTPS address by default).
        QUrl servicoDeTranscricao;
    };

    static inline const QString sentKey = QStringLiteral("dictationSent");
    static constexpr int kSampleRate = 44100;
    static constexpr int kBitRate = 96000;
    static constexpr int kLimiteDoContexto = 600;

    static DictationModel &shared();
    // Drops the shared instance, so the next use loads the records afresh.
    static void redefinirParaTeste();
    // Makes the shared instance anew on these dependencies.
    static void definirParaTeste(Dependencias dependencias);

    // Loads the records and starts the 60 s poll of the threads' states.
    explicit DictationModel(Dependencias dependencias = {}, QObject *parent = nullptr);
    ~DictationModel() override;

    std::optional<qint64> itemId;
    Phase phase;
    int elapsed = 0;
    QMap<qint64, SentRecord> sent;
    QHash<QString, ThreadStatus> statuses;

    // One dictation at a time: ignored while one is shown, a failed one included.
    void start(const InboxWebItem &item);
    // Only while recording.
    void stopAndSend();
    void cancel();

    std::optional<SentRecord> record(qint64 id) const;
    std::optional<ThreadStatus> status(qint64 id) const;
    void markSent(qint64 id, const std::optional<QString> &thread, const QString &kind);
    void prune(const QSet<qint64> &keeping);
    // Polls the states of the remembered threads; ends on the main thread.
    QFuture<void> refreshStatuses();

    // "HH:mm" in the machine's time zone, for ISO 8601 with whole seconds and a zone.
    static std::optional<QString> localHour(const std::optional<QString> &iso);
    static QString context(const InboxWebItem &item);

    // The recording counter's tick.
    void contarSegundo();
    const QTimer *timerDaGravacao() const { return m_timer.get(); }
    const QTimer &timerDaConsulta() const { return m_consulta; }

signals:
    void mudou();

private:
    void beginRecording();
    void stopRecorder();
    void transcribeAndDispatch(int geracao, const QString &contexto);
    void entregar(int geracao,
                  const QString &arquivo,
                  const QString &contexto,
                  const std::optional<QString> &texto);
    void falhar(int geracao, const QString &mensagem);
    // The dictation that started the task is still the one shown.
    bool atual(int geracao) const;
    void persistSent();
    void finish();
    void carregarRegistros();
    QFuture<std::optional<QString>> transcribe(const QByteArray &audio, const QString &key) const;
    static QFuture<std::optional<QString>> openAIKey();

    Dependencias m_dependencias;
    std::unique_ptr<AudioCapture> m_captura;
    std::unique_ptr<AacFileWriter> m_gravacao;
    std::unique_ptr<QTimer> m_timer;
    QTimer m_consulta;
    std::optional<QString> m_fileURL;
    QString m_contextBlock;
    // Counts dictations; a late task of an older one touches nothing of a newer.
    int m_geracao = 0;
};
