#include "platform/AudioCapture.h"

#include "platform/ModuloDeSom.h"

namespace {

QString semModuloDeSom()
{
    return QStringLiteral("sem o módulo de som (%1)").arg(CargaDoSom::doProcesso().motivo);
}

// Without the sound module there is nothing to record from; each step says why.
class CapturaSemModulo final : public AudioCapture
{
public:
    QString selecionar(const QString &) override { return semModuloDeSom(); }
    Formato formato() const override { return {}; }
    QString iniciar(const Formato &) override { return semModuloDeSom(); }
    void parar() override {}
    bool rodando() const override { return false; }
};

} // namespace

std::unique_ptr<AudioCapture> AudioCapture::doSistema()
{
    if (const ModuloDeSom *modulo = CargaDoSom::doProcesso().modulo)
        return modulo->novaCaptura();
    return std::make_unique<CapturaSemModulo>();
}
