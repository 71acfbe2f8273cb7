#include "platform/ModuloDeMidia.h"

#include "platform/CargaDeModulo.h"

namespace CargaDaMidia {

Carga carregar(const QStringList &lugares)
{
    Carga carga;
    const CargaDeModulo::Entrada entrada
        = CargaDeModulo::resolver(lugares, QUENVAR_OBTER_MODULO_DE_MIDIA);
    if (!entrada.funcao) {
        carga.motivo = entrada.motivo;
        return carga;
    }
    carga.modulo = reinterpret_cast<ObterModuloDeMidia>(entrada.funcao)();
    if (!carga.modulo)
        carga.motivo = QStringLiteral("o módulo de mídia não respondeu");
    return carga;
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
