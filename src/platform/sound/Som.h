#pragma once

#include "platform/ModuloDeSom.h"

// What the sound module's files give its entry point; nothing outside the module sees them.
namespace som {

std::unique_ptr<AudioCapture> novaCaptura();
std::unique_ptr<AudioPlayer> novoReprodutor();
void tocarEmSilencio(const QByteArray &wave, int ms);
QList<DispositivoDeAudio> entradas();
QString entradaPadrao();

} // namespace som
