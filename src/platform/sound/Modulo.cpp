#include "platform/sound/Som.h"

namespace {

class Modulo final : public ModuloDeSom
{
public:
    std::unique_ptr<AudioCapture> novaCaptura() const override { return som::novaCaptura(); }
    std::unique_ptr<AudioPlayer> novoReprodutor() const override { return som::novoReprodutor(); }
    void tocarEmSilencio(const QByteArray &wave, int ms) const override
    {
        som::tocarEmSilencio(wave, ms);
    }
    QList<DispositivoDeAudio> entradas() const override { return som::entradas(); }
    QString entradaPadrao() const override { return som::entradaPadrao(); }
};

} // namespace

extern "C" Q_DECL_EXPORT const ModuloDeSom *quenvar_modulo_de_som()
{
    static const Modulo modulo;
    return &modulo;
}
