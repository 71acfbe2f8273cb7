#include "platform/ModuloDeMidia.h"

namespace CargaDaMidia {

Carga carregar(const QStringList &lugares)
{
    return CargaDeModulo::carregar<ModuloDeMidia>(
        lugares, QUENVAR_OBTER_MODULO_DE_MIDIA, QStringLiteral("o módulo de mídia não respondeu"));
}

QStringList lugares()
{
    return CargaDeModulo::lugares(QStringLiteral(QUENVAR_MIDIA_INSTALADA),
                                  QStringLiteral(QUENVAR_MIDIA_CONSTRUIDA));
}

const Carga &doProcesso()
{
    static const Carga carga = carregar(lugares());
    return carga;
}

} // namespace CargaDaMidia
