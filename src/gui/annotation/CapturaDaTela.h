#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

class JanelasDeImagem;

// Lets the user pick part of the screen and writes it as a PNG file. `terminou` runs on the
// main thread: with nothing when the tool ran (a cancelled pick writes no file), else the
// reason it could not run.
class CapturadorDaTela
{
public:
    virtual ~CapturadorDaTela() = default;
    virtual void capturar(const QString &arquivo,
                          std::function<void(const std::optional<QString> &falha)> terminou)
        = 0;
};

// An interactive screenshot opened in an annotation window. The hot key and the status menu
// call `capturar()`, which returns at once. Main thread only.
namespace CapturaDaTela {

void capturar();
bool emCurso();

// The folder of the capture files, only the user's (mode 0700); made when missing.
QString pasta();

// The picker and the registry the capture opens in; nothing restores the real ones (tests).
void definirCapturador(std::shared_ptr<CapturadorDaTela> capturador);
void definirRegistro(JanelasDeImagem *registro);
// How a capture that could not run is told to the person: a title and a text (a desktop
// notice when unset).
using Aviso = std::function<void(const QString &titulo, const QString &texto)>;
void definirAviso(Aviso aviso);

// Our own overlay on X11; the desktop portal's interactive screenshot elsewhere.
std::shared_ptr<CapturadorDaTela> capturadorDoSistema();
// Our own overlay, whatever the platform (what X11 uses; a window check opens it offscreen).
std::shared_ptr<CapturadorDaTela> capturadorDaSobreposicao();

} // namespace CapturaDaTela
