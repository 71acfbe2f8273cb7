#include "base/intake/AppleTranscriber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "platform/AudioCodec.h"
#include "platform/SpeechRecognizer.h"
#include "support/TestHome.h"

namespace {

const QString kGoForward = QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw");

Result<QString> transcribeNow(const QString &audio, const QString &language)
{
    std::optional<Result<QString>> outcome;
    AppleTranscriber::transcribe(audio,
                                 language,
                                 {QStringLiteral("Varnel")},
                                 [&](Result<QString> r) { outcome = std::move(r); });
    // The answer comes later, on the event loop.
    EXPECT_FALSE(outcome.has_value());
    QElapsedTimer timer;
    timer.start();
    while (!outcome && timer.elapsed() < 60000) // a deadline for a loaded machine, not a wait
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return outcome.value_or(Result<QString>(Error{-1, QStringLiteral("no completion")}));
}

} // namespace

class AppleTranscriberTest : public HomeTest
{
protected:
    void SetUp() override
    {
        if (SpeechRecognizer::modeloPara(QStringLiteral("en-US")).isEmpty()
            || !QFile::exists(kGoForward))
            GTEST_SKIP() << "the English speech model or its test recordings are not installed";
    }

    // The recording as the recorder would have written it: AAC in an .m4a file.
    QString recordedGoForward()
    {
        QFile raw(kGoForward);
        EXPECT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        std::vector<float> samples(bytes.size() / 2);
        const auto *pcm = reinterpret_cast<const qint16 *>(bytes.constData());
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = pcm[i] / 32768.0f;
        Config::ensureDirectory();
        const QString path = home.dataFolder() + QStringLiteral("/goforward.m4a");
        AacFileWriter writer;
        EXPECT_EQ(writer.abrir(path, 16000, 1, 32000), QString());
        EXPECT_EQ(writer.escrever(samples.data(), int(samples.size())), QString());
        EXPECT_EQ(writer.fechar(), QString());
        return path;
    }
};

TEST_F(AppleTranscriberTest, TranscribesARecordingOnTheMachine)
{
    const QString audio = recordedGoForward();
    EXPECT_NEAR(*AudioFile::duracao(audio), 89160 / 2 / 16000.0, 0.1);
    const Result<QString> text = transcribeNow(audio, QStringLiteral("en-US"));
    ASSERT_TRUE(text.ok()) << text.message().toStdString();
    EXPECT_EQ(text.value(), QStringLiteral("go forward ten meters"));
    Log::flush();
    EXPECT_TRUE(home.read(QStringLiteral(".quenvar/quenvar.log")).contains("Apple: 21 chars em "));
}

TEST_F(AppleTranscriberTest, ALanguageWithoutAModelOrAFileWithoutAudioFails)
{
    const QString audio = recordedGoForward();
    const Result<QString> portuguese = transcribeNow(audio, QStringLiteral("pt-BR"));
    EXPECT_EQ(portuguese.code(), AppleTranscriber::idioma);
    EXPECT_EQ(portuguese.message(),
              QStringLiteral("O reconhecimento de fala deste computador não tem o idioma pt-BR."));
    EXPECT_EQ(transcribeNow(audio, QStringLiteral("xx-YY")).message(),
              QStringLiteral("O reconhecimento de fala deste computador não tem o idioma xx-YY."));

    home.write(QStringLiteral("nota.m4a"), "not audio at all");
    const Result<QString> notAudio
        = transcribeNow(home.file(QStringLiteral("nota.m4a")), QStringLiteral("en-US"));
    EXPECT_FALSE(notAudio.ok());
    EXPECT_FALSE(notAudio.message().isEmpty());
    EXPECT_FALSE(AudioFile::duracao(home.file(QStringLiteral("nota.m4a"))).has_value());
}

TEST_F(AppleTranscriberTest, AvailableOnlyForTheConfiguredLocalesModel)
{
    // No settings yet: the default "pt-BR" has no model here.
    EXPECT_FALSE(AppleTranscriber::disponivel());
    EXPECT_TRUE(AppleTranscriber::disponivel(QStringLiteral("en-US")));
    EXPECT_TRUE(AppleTranscriber::disponivel(QStringLiteral("en")));
    EXPECT_TRUE(AppleTranscriber::disponivel(QStringLiteral("en_us")));
    EXPECT_FALSE(AppleTranscriber::disponivel(QString()));

    home.write(QStringLiteral(".quenvar/config.json"), "{\"locale\": \"en-US\"}");
    EXPECT_TRUE(AppleTranscriber::disponivel());
    home.write(QStringLiteral(".quenvar/config.json"), "{\"locale\": \"pt-BR\"}");
    EXPECT_FALSE(AppleTranscriber::disponivel());
}

// The settings name the real obstacle: a missing model is no missing permission.
TEST_F(AppleTranscriberTest, TheObstacleNamesTheMissingModelOrMicrophone)
{
    const struct
    {
        QString locale;
        bool microfone;
        std::optional<QString> impedimento;
    } casos[] = {
        {QStringLiteral("en-US"), true, std::nullopt},
        {QStringLiteral("pt-BR"),
         true,
         QStringLiteral(
             "Não há modelo de reconhecimento de fala para pt-BR instalado neste computador.")},
        {QStringLiteral("pt-BR"),
         false,
         QStringLiteral(
             "Não há modelo de reconhecimento de fala para pt-BR instalado neste computador.")},
        {QStringLiteral("en-US"), false, QStringLiteral("Nenhum microfone encontrado.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.locale.toStdString() + (c.microfone ? " with" : " without"));
        EXPECT_EQ(AppleTranscriber::impedimento(c.locale, c.microfone), c.impedimento);
    }
}
