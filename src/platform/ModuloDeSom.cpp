#include "platform/ModuloDeSom.h"

#include "platform/CargaDeModulo.h"

namespace CargaDoSom {

Carga carregar(const QStringList &lugares)
{
    Carga carga;
    const CargaDeModulo::Entrada entrada
        = CargaDeModulo::resolver(lugares, QUENVAR_OBTER_MODULO_DE_SOM);
    if (!entrada.funcao) {
        carga.motivo = entrada.motivo;
        return carga;
    }
    carga.modulo = reinterpret_cast<ObterModuloDeSom>(entrada.funcao)();
    if (!carga.modulo)
        carga.motivo = QStringLiteral("o módulo de som não respondeu");
    return carga;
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
