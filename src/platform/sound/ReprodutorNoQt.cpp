#include "platform/sound/Som.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// The FFmpeg backend of Qt 6.4 crashes when it has no output device to write to, so nothing
// is played without one.
bool haSaidaDeAudio()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

class ReprodutorDoSistema final : public AudioPlayer
{
public:
    ~ReprodutorDoSistema() override { parar(); }

    bool tocar(const QString &path) override
    {
        parar();
        if (!haSaidaDeAudio())
            return false;
        m_saida = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_saida.get());
        QObject::connect(m_player.get(),
                         &QMediaPlayer::mediaStatusChanged,
                         m_player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia
                                 || status == QMediaPlayer::InvalidMedia)
                                 terminou();
                         });
        QObject::connect(m_player.get(),
                         &QMediaPlayer::errorOccurred,
                         m_player.get(),
                         [this](QMediaPlayer::Error erro) {
                             if (erro != QMediaPlayer::NoError)
                                 terminou();
                         });
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
        return true;
    }

    void parar() override
    {
        if (m_player) {
            m_player->disconnect();
            m_player->stop();
        }
        m_player.reset();
        m_saida.reset();
    }

    double posicao() const override { return m_player ? m_player->position() / 1000.0 : 0.0; }

private:
    // Reported once, after the player's own signal has returned.
    void terminou()
    {
        if (!m_player)
            return;
        m_player->disconnect();
        QTimer::singleShot(0, [fim = aoTerminar] {
            if (fim)
                fim();
        });
    }

    std::unique_ptr<QAudioOutput> m_saida;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

std::unique_ptr<AudioPlayer> som::novoReprodutor()
{
    return std::make_unique<ReprodutorDoSistema>();
}

void som::tocarEmSilencio(const QByteArray &wave, int ms)
{
    if (!haSaidaDeAudio())
        return;
    QThread *linha = QThread::create([wave, ms] {
        QByteArray dados = wave;
        QBuffer fonte(&dados);
        fonte.open(QIODevice::ReadOnly);
        QAudioOutput saida;
        saida.setVolume(0);
        QMediaPlayer player;
        player.setAudioOutput(&saida);
        player.setSourceDevice(&fonte, QUrl(QStringLiteral("silencio.wav")));
        player.play();
        // This thread's only loop, for the player's own events.
        QEventLoop espera;
        QTimer::singleShot(ms, &espera, &QEventLoop::quit);
        espera.exec();
        player.stop();
    });
    QObject::connect(linha, &QThread::finished, linha, &QObject::deleteLater);
    linha->start(QThread::LowPriority);
}
