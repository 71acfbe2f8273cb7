#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include "inbox/clients/InboxAPI.h"

class AudioPlayer;
class QTimer;

// The one model behind the inbox window: the items of the last load, the cursor, the open
// migration form, the armed deletion, the notice line, the pictures and audio lengths, and the
// playing audio. Main thread only. Views read the public fields and call `avisar()` after
// they change one; the operations announce their own changes through `mudou`.
class InboxModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InboxModel)

public:
    // Runs the job once, after the delay, on the main thread.
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    struct Dependencias
    {
        // A new player for each playback (Qt Multimedia by default).
        // A seam for tests: a factory of the outside player.
        std::function<std::unique_ptr<AudioPlayer>()> reprodutor;
        // Plays the silent clip once to wake the audio output (a background thread by default).
        // A seam for tests: the outside audio output.
        std::function<void(const QByteArray &clipe)> aquecerSaida;
        // The delayed clearing of a flash and expiry of an armed delete (a main-loop timer).
        Agendar agendar;
        // Seconds on a steady clock, for the two presses of g.
        // A seam for tests, which fix the steady clock.
        std::function<double()> relogio;
    };

    static constexpr int kLimiteDaCarga = 200;
    static constexpr std::chrono::milliseconds kFlash{2500};
    static constexpr std::chrono::milliseconds kArmarApagar{3000};
    static constexpr double kJanelaDoGG = 0.4;
    static constexpr std::chrono::milliseconds kProgresso{200};

    static InboxModel &shared();
    // Drops the shared instance, so the next use starts afresh.
    static void redefinirParaTeste();
    // Makes the shared instance anew on these dependencies.
    static void definirParaTeste(Dependencias dependencias);
    // File fetches queued by loads that have not ended yet.
    static int preBuscasEmCurso();

    // 50 ms of silence: PCM WAVE, one channel, 8000 Hz, 16 bits; 844 bytes.
    static const QByteArray &silentWav();

    // Missing dependencies take the real ones.
    explicit InboxModel(Dependencias dependencias = {}, QObject *parent = nullptr);
    ~InboxModel() override;

    QList<InboxWebItem> items;
    int selection = 0;
    std::optional<InboxWebItem> migrating;
    std::optional<qint64> armedDeleteId;
    bool loading = false;
    std::optional<QString> status;
    QHash<qint64, QImage> images;
    std::optional<qint64> playingId;
    double playbackTime = 0;
    QHash<qint64, double> durations;
    std::unique_ptr<AudioPlayer> player;
    std::unique_ptr<QTimer> progressTimer;
    bool warmedUpAudio = false;
    double lastG = -std::numeric_limits<double>::infinity();
    bool migrationOpensPrompt = false;

    std::optional<InboxWebItem> selected() const;

    // --- loading and assets
    // Fetches the newest items; a load under way makes this do nothing.
    void load();
    // Fetches an image item's picture into `images` when it is not there yet.
    void image(const InboxWebItem &item);
    // The item's file in the asset cache, downloaded when needed; ends on the main thread.
    QFuture<std::optional<QString>> localFile(const InboxWebItem &item);

    // --- actions on the selection and the list
    void spacePressed();
    void openSelected();
    void togglePlay(const InboxWebItem &item);
    void stopPlayback();
    // The player reached the end of its file, or failed.
    void audioPlayerDidFinishPlaying();
    void annotateSelected();
    // Hands the image item's file to the annotation window (the viewer's "Anotar").
    void annotate(const InboxWebItem &item);
    void yank();
    void move(int delta);
    void toBottom();
    void handleG(bool shift);
    // These two take the item by value: it may be an element of `items`, which they change.
    void armOrDelete(InboxWebItem item);
    // Deletes the migrated item on the service and takes it off the list; ends on the main
    // thread.
    QFuture<void> confirmMigration(InboxWebItem item);
    void openQuenvarPrompt();
    // The progress timer's tick: the playing position into `playbackTime`.
    void atualizarProgresso();

    void avisar() { emit mudou(); }

signals:
    void mudou();

private:
    void aplicarCarga(const std::optional<QList<InboxAPI::ApiItem>> &recebidos);
    void warmUpAudioRoute();
    void prefetchAssets();
    void flashStatus(const QString &texto);
    // The item's local file handed to `fazer`, or the failure flashed.
    void comArquivoLocal(const InboxWebItem &item,
                         const QString &falha,
                         std::function<void(const QString &arquivo)> fazer);
    void alternarVisualizador(const QImage &imagem, const InboxWebItem &item);
    // The selected item, for a key that opens or previews it; an audio item plays or pauses
    // instead and none comes back.
    std::optional<InboxWebItem> selecionadoParaAbrir();
    void tocarArquivo(const InboxWebItem &item, const QString &arquivo);
    void yankFile(const InboxWebItem &item);
    void deleteOnServer(InboxWebItem item);
    void removeLocal(qint64 id);

    Dependencias m_dependencias;
};
