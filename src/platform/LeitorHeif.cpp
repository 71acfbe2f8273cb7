#include "platform/LeitorHeif.h"

#include "platform/ModuloDeMidia.h"

namespace LeitorHeif {

bool reconhece(const QString &arquivo)
{
    const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo;
    return modulo && modulo->reconheceHeif(arquivo);
}

std::optional<QImage> ler(const QString &arquivo)
{
    const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo;
    return modulo ? modulo->lerHeif(arquivo) : std::nullopt;
}

} // namespace LeitorHeif
