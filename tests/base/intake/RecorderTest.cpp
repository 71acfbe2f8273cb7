#include "base/intake/Recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/config/Log.h"
#include "platform/AudioCodec.h"
#include "platform/AudioDevices.h"
#include "support/FakeAudioCapture.h"
#include "support/TestHome.h"

class RecorderTest : public HomeTest
{
protected:
    void SetUp() override
    {
        AudioDevices::definirFonteParaTeste(
            [] {
                return QList<DispositivoDeAudio>{
                    {QStringLiteral("mic-usb"), QStringLiteral("USB"), 1, false},
                    {QStringLiteral("builtin"), QStringLiteral("Embutido"), 2, false}};
            },
            [] { return QStringLiteral("builtin"); });
    }
    void TearDown() override { AudioDevices::definirFonteParaTeste({}, {}); }

    std::unique_ptr<Recorder> make()
    {
        return std::make_unique<Recorder>(
            [this] {
                auto capture = std::make_unique<FakeAudioCapture>();
                capture->format = format;
                mic = capture.get();
                return capture;
            },
            [this](std::chrono::milliseconds delay, std::function<void()> job) {
                delays.push_back(delay);
                pending.push_back(std::move(job));
            },
            [this] { return now; });
    }

    void runPending()
    {
        auto jobs = std::move(pending);
        pending.clear();
        for (auto &job : jobs)
            job();
    }

    Result<QString> stopNow(Recorder &recorder)
    {
        std::optional<Result<QString>> outcome;
        recorder.stop([&](Result<QString> r) { outcome = std::move(r); });
        runPending();
        return outcome.value_or(Result<QString>(Error{-1, QStringLiteral("no completion")}));
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    QString audioFolder() const { return home.dataFolder() + QStringLiteral("/audio"); }

    AudioCapture::Formato format{48000, 1};
    FakeAudioCapture *mic = nullptr;
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> pending;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7));
};

TEST_F(RecorderTest, StopWithNothingRecordingFailsAtOnce)
{
    auto recorder = make();
    std::optional<Result<QString>> outcome;
    recorder->stop([&](Result<QString> r) { outcome = std::move(r); });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->message(),
              QStringLiteral("Falha ao gravar o áudio: nada estava sendo gravado"));
    EXPECT_EQ(outcome->code(), int(Recorder::RecorderError::fileFailed));
    EXPECT_TRUE(pending.empty());
}

TEST_F(RecorderTest, PeakBelowOneHundredthIsSilentAndAtItTheFileIsHandedOver)
{
    struct Case
    {
        float peak;
        bool silent;
    } cases[] = {{0.0099f, true}, {0.01f, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.peak);
        auto recorder = make();
        ASSERT_TRUE(recorder->start(QString()).ok());
        EXPECT_TRUE(mic->running);
        for (int i = 0; i < 20; ++i)
            mic->feed(i == 10 ? c.peak : 0.001f);
        const Result<QString> outcome = stopNow(*recorder);
        ASSERT_EQ(delays.back(), std::chrono::milliseconds(450));
        EXPECT_FALSE(mic->running);
        if (c.silent) {
            EXPECT_EQ(outcome.code(), int(Recorder::RecorderError::silentInput));
            EXPECT_EQ(
                outcome.message(),
                QStringLiteral("O microfone não captou som. Escolha outro em Microfone, no menu."));
            // The failed file goes with the next cancel.
            EXPECT_EQ(QDir(audioFolder()).entryList(QDir::Files).size(), 1);
            recorder->cancel();
            EXPECT_TRUE(QDir(audioFolder()).entryList(QDir::Files).isEmpty());
        } else {
            ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
            EXPECT_EQ(QFileInfo(outcome.value()).fileName(), QStringLiteral("20260304-090807.m4a"));
            const auto seconds = AudioFile::duracao(outcome.value());
            ASSERT_TRUE(seconds.has_value());
            EXPECT_NEAR(*seconds, 20 * 1024 / 48000.0, 0.05);
            EXPECT_EQ(AudioFile::info(outcome.value())->canais, 1);
            // A cancel after a successful stop leaves the handed-over file alone.
            recorder->cancel();
            EXPECT_TRUE(QFileInfo::exists(outcome.value()));
        }
    }
    EXPECT_TRUE(log().contains("gravação encerrada: 20260304-090807.m4a, "));
}

TEST_F(RecorderTest, TheTailKeepsWritingAndASecondRecordingInTheSameSecondGetsItsOwnName)
{
    auto recorder = make();
    ASSERT_TRUE(recorder->start(QStringLiteral("mic-usb")).ok());
    EXPECT_EQ(mic->selected, QStringLiteral("mic-usb"));
    mic->feed(0.2f);
    std::optional<Result<QString>> first;
    recorder->stop([&](Result<QString> r) { first = std::move(r); });
    EXPECT_FALSE(first.has_value());
    EXPECT_FALSE(recorder->isRecording());
    for (int i = 0; i < 40; ++i)
        mic->feed(0.2f); // the tail
    runPending();
    ASSERT_TRUE(first.has_value() && first->ok());
    EXPECT_NEAR(*AudioFile::duracao(first->value()), 41 * 1024 / 48000.0, 0.05);

    ASSERT_TRUE(recorder->start(QString()).ok());
    mic->feed(0.2f);
    const Result<QString> second = stopNow(*recorder);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(QFileInfo(second.value()).fileName(), QStringLiteral("20260304-090807-2.m4a"));
    EXPECT_TRUE(QFileInfo::exists(first->value()));
    const QByteArray lines = log();
    EXPECT_TRUE(lines.contains("microfone: USB\n"));
    EXPECT_TRUE(lines.contains("microfone: padrão do sistema (Embutido)\n"));
}

TEST_F(RecorderTest, StartWhileRecordingIsANoOpAndBadFormatsAreRefusedBeforeAnyFile)
{
    auto recorder = make();
    ASSERT_TRUE(recorder->start(QString()).ok());
    FakeAudioCapture *firstMic = mic;
    EXPECT_TRUE(recorder->start(QString()).ok());
    EXPECT_EQ(mic, firstMic);
    recorder->cancel();
    EXPECT_TRUE(QDir(audioFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(log().contains("gravação cancelada"));

    format = {48000, 0};
    const Result<void> refused = recorder->start(QString());
    EXPECT_EQ(refused.code(), int(Recorder::RecorderError::microfoneIndisponivel));
    EXPECT_TRUE(QDir(audioFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(log().contains("áudio: formato inválido (48000 Hz, 0 canais)"));

    // With no input at all the message says so, not that the microphone stopped answering.
    AudioDevices::definirFonteParaTeste([] { return QList<DispositivoDeAudio>{}; },
                                        [] { return QString(); });
    const Result<void> semNenhum = recorder->start(QString());
    EXPECT_EQ(semNenhum.code(), int(Recorder::RecorderError::semMicrofone));
    EXPECT_EQ(
        semNenhum.message(),
        QStringLiteral("Nenhum microfone encontrado. Ligue um e escolha-o em Microfone, no menu."));
    SetUp();

    // A capture that will not start.
    auto withError = std::make_unique<Recorder>(
        [] {
            auto capture = std::make_unique<FakeAudioCapture>();
            capture->startError = QStringLiteral("ocupado");
            return capture;
        },
        [](std::chrono::milliseconds, std::function<void()>) {});
    const Result<void> engine = withError->start(QString());
    EXPECT_EQ(engine.message(), QStringLiteral("Falha ao iniciar a captura de áudio: ocupado"));
    EXPECT_FALSE(withError->isRecording());
}

TEST_F(RecorderTest, LevelRisesAtOnceAndDecaysByFifteenPercentPerBuffer)
{
    EXPECT_FLOAT_EQ(Recorder::normalised(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Recorder::normalised(0.32f), 1.0f);
    EXPECT_NEAR(Recorder::normalised(0.1f), 35.0f / 45.0f, 1e-4);

    auto recorder = make();
    std::vector<float> levels;
    recorder->onLevel = [&](float level) { levels.push_back(level); };
    ASSERT_TRUE(recorder->start(QString()).ok());
    mic->feed(0.5f);
    mic->feed(0.0f);
    mic->feed(0.0f);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FLOAT_EQ(levels[0], 1.0f);
    EXPECT_FLOAT_EQ(levels[1], 0.85f);
    EXPECT_FLOAT_EQ(levels[2], 0.85f * 0.85f);
    EXPECT_FLOAT_EQ(recorder->peakLevel(), 0.5f);
    recorder->cancel();
}

TEST_F(RecorderTest, StereoAndWiderInputsBecomeAtMostTwoChannels)
{
    for (const int channels : {2, 4}) {
        SCOPED_TRACE(channels);
        format = {48000, channels};
        auto recorder = make();
        ASSERT_TRUE(recorder->start(QString()).ok());
        for (int i = 0; i < 10; ++i)
            mic->feed(0.3f);
        const Result<QString> outcome = stopNow(*recorder);
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
        const auto info = AudioFile::info(outcome.value());
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->canais, 2);
        EXPECT_EQ(info->sampleRate, 48000);
        const AmostrasMono mono = AudioFile::lerMono(outcome.value(), 48000);
        ASSERT_TRUE(mono.erro.isEmpty()) << mono.erro.toStdString();
        EXPECT_GT(mono.amostras.size(), 9000u);
        QFile::remove(outcome.value());
    }
}

TEST_F(RecorderTest, AFailureThatCancelsTheTailIsWhatTheStopReports)
{
    auto recorder = make();
    ASSERT_TRUE(recorder->start(QString()).ok());
    mic->feed(0.2f);
    std::optional<Result<QString>> outcome;
    recorder->stop([&](Result<QString> r) { outcome = std::move(r); });
    const Error falha{int(Recorder::RecorderError::engineFailed),
                      QStringLiteral("o servidor caiu")};
    recorder->cancel(falha);
    runPending();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->message(), falha.message);
    EXPECT_EQ(outcome->code(), falha.code);

    // A plain cancel during the tail still says the recording is gone.
    ASSERT_TRUE(recorder->start(QString()).ok());
    mic->feed(0.2f);
    outcome.reset();
    recorder->stop([&](Result<QString> r) { outcome = std::move(r); });
    recorder->cancel();
    runPending();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->message(),
              QStringLiteral("Falha ao gravar o áudio: nada estava sendo gravado"));
    EXPECT_TRUE(QDir(audioFolder()).entryList(QDir::Files).isEmpty());
}
