#include "platform/ModuloDeSom.h"

namespace CargaDoSom {

Carga carregar(const QStringList &lugares)
{
    return CargaDeModulo::carregar<ModuloDeSom>(
        lugares, QUENVAR_OBTER_MODULO_DE_SOM, QStringLiteral("o módulo de som não respondeu"));
}

QStringList lugares()
{
    return CargaDeModulo::lugares(QStringLiteral(QUENVAR_SOM_INSTALADO),
                                  QStringLiteral(QUENVAR_SOM_CONSTRUIDO));
}

const Carga &doProcesso()
{
    static const Carga carga = carregar(lugares());
    return carga;
}

} // namespace CargaDoSom
