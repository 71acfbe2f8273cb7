#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/AudioCodec.h"
#include "platform/CargaDeModulo.h"
#include "platform/ReconhecedorDeTexto.h"
#include "platform/SpeechRecognizer.h"

// An AAC writer of the media module; AacFileWriter hands its calls to one.
class EscritorDeAac
{
public:
    virtual ~EscritorDeAac() = default;
    virtual QString abrir(const QString &path, int sampleRate, int channels, int bitRate) = 0;
    virtual QString escrever(const float *interleaved, int frames) = 0;
    virtual QString fechar() = 0;
    virtual bool aberto() const = 0;
    virtual int canais() const = 0;
};

// The audio codecs, the HEIF reader and the text and speech recognisers pull in about half of
// the application's shared libraries (ffmpeg alone brings seventy). They live in a module loaded
// on first use, so a start that records, opens and reads nothing loads none of them.
class ModuloDeMidia
{
public:
    virtual ~ModuloDeMidia() = default;
    virtual std::unique_ptr<EscritorDeAac> novoEscritorDeAac() const = 0;
    virtual std::optional<InfoDeAudio> infoDoAudio(const QString &path) const = 0;
    virtual AmostrasMono lerMono(const QString &path, int sampleRate) const = 0;
    virtual bool reconheceHeif(const QString &arquivo) const = 0;
    virtual std::optional<QImage> lerHeif(const QString &arquivo) const = 0;
    virtual ReconhecedorDeTexto::Leitura lerTexto(
        const QString &arquivo, const QString &idiomas,
        const std::optional<QString> &pastaDosModelos) const = 0;
    virtual LeituraDeTexto reconhecerTexto(const QImage &imagem,
                                           const std::optional<QString> &pastaDosModelos) const = 0;
    // 16 kHz mono samples through the model's files.
    virtual SpeechRecognizer::Reconhecimento
    reconhecerFala(const SpeechRecognizer::ArquivosDoModelo &modelo,
                   const std::vector<qint16> &amostras16k) const = 0;
};

// The module exports this one function; the module stays loaded for the process's life.
extern "C" {
using ObterModuloDeMidia = const ModuloDeMidia *(*)();
}
#define QUENVAR_OBTER_MODULO_DE_MIDIA "quenvar_modulo_de_midia"

namespace CargaDaMidia {

using Carga = CargaDeModulo::Carga<ModuloDeMidia>;

// The module from the first of `lugares` that exists and loads.
Carga carregar(const QStringList &lugares);
// Where this executable's module is: beside an installed copy, else in the build tree.
QStringList lugares();
// The module of this process, loaded once by the first call from any thread.
const Carga &doProcesso();

} // namespace CargaDaMidia
