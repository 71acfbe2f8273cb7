#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/AudioCapture.h"
#include "platform/AudioDevices.h"
#include "platform/AudioPlayer.h"
#include "platform/CargaDeModulo.h"

// Qt Multimedia and the sound server's client bring a dozen shared libraries (pulse and the
// codecs of its sound files) that only recording, dictation and playback use. They live in a
// module loaded on the first capture, listing or playback, so a start loads none of them.
class ModuloDeSom
{
public:
    virtual ~ModuloDeSom() = default;
    virtual std::unique_ptr<AudioCapture> novaCaptura() const = 0;
    virtual std::unique_ptr<AudioPlayer> novoReprodutor() const = 0;
    virtual void tocarEmSilencio(const QByteArray &wave, int ms) const = 0;
    // The sound server's inputs as it describes them, and its default input's uid.
    virtual QList<DispositivoDeAudio> entradas() const = 0;
    virtual QString entradaPadrao() const = 0;
};

// The module exports this one function; the module stays loaded for the process's life.
extern "C" {
using ObterModuloDeSom = const ModuloDeSom *(*)();
}
#define QUENVAR_OBTER_MODULO_DE_SOM "quenvar_modulo_de_som"

namespace CargaDoSom {

using Carga = CargaDeModulo::Carga<ModuloDeSom>;

// The module from the first of `lugares` that exists and loads.
Carga carregar(const QStringList &lugares);
// Where this executable's module is: beside an installed copy, else in the build tree.
QStringList lugares();
// The module of this process, loaded once by the first call from any thread.
const Carga &doProcesso();

} // namespace CargaDoSom
