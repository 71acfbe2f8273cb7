#include "platform/AudioCodec.h"

#include "platform/ModuloDeMidia.h"

namespace {

QString semModulo()
{
    return QStringLiteral("sem o módulo de mídia (%1)").arg(CargaDaMidia::doProcesso().motivo);
}

} // namespace

// The codec itself is in the media module; the writer is made on the first open, so a
// recorder that is built and never records loads nothing.
struct AacFileWriter::Estado
{
    std::unique_ptr<EscritorDeAac> escritor;
};

AacFileWriter::AacFileWriter()
    : d(std::make_unique<Estado>())
{}

AacFileWriter::~AacFileWriter()
{
    fechar();
}

bool AacFileWriter::aberto() const
{
    return d->escritor && d->escritor->aberto();
}

int AacFileWriter::canais() const
{
    return d->escritor ? d->escritor->canais() : 0;
}

QString AacFileWriter::abrir(const QString &path, int sampleRate, int channels, int bitRate)
{
    if (!d->escritor) {
        const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo;
        if (!modulo)
            return semModulo();
        d->escritor = modulo->novoEscritorDeAac();
    }
    return d->escritor->abrir(path, sampleRate, channels, bitRate);
}

QString AacFileWriter::escrever(const float *interleaved, int frames)
{
    if (!d->escritor)
        return QStringLiteral("o arquivo não está aberto");
    return d->escritor->escrever(interleaved, frames);
}

QString AacFileWriter::fechar()
{
    return d->escritor ? d->escritor->fechar() : QString();
}

namespace AudioFile {

std::optional<InfoDeAudio> info(const QString &path)
{
    const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo;
    return modulo ? modulo->infoDoAudio(path) : std::nullopt;
}

std::optional<double> duracao(const QString &path)
{
    if (const auto found = info(path))
        return found->duracao;
    return std::nullopt;
}

AmostrasMono lerMono(const QString &path, int sampleRate)
{
    if (const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo)
        return modulo->lerMono(path, sampleRate);
    AmostrasMono sem;
    sem.erro = semModulo();
    return sem;
}

} // namespace AudioFile
