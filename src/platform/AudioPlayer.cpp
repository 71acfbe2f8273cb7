#include "platform/AudioPlayer.h"

#include "platform/ModuloDeSom.h"

namespace {

// Without the sound module nothing plays, as without an output device.
class ReprodutorSemModulo final : public AudioPlayer
{
public:
    bool tocar(const QString &) override { return false; }
    void parar() override {}
    double posicao() const override { return 0.0; }
};

} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::doSistema()
{
    if (const ModuloDeSom *modulo = CargaDoSom::doProcesso().modulo)
        return modulo->novoReprodutor();
    return std::make_unique<ReprodutorSemModulo>();
}

void AudioPlayer::tocarEmSilencio(const QByteArray &wave, int ms)
{
    if (const ModuloDeSom *modulo = CargaDoSom::doProcesso().modulo)
        modulo->tocarEmSilencio(wave, ms);
}

void AudioPlayer::escolherBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
