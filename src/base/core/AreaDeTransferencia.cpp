#include "base/core/AreaDeTransferencia.h"

namespace {

std::function<void(const QString &)> g_copia;

} // namespace

namespace AreaDeTransferencia {

void copiar(const QString &texto)
{
    if (g_copia)
        g_copia(texto);
}

void definir(std::function<void(const QString &texto)> copia)
{
    g_copia = std::move(copia);
}

bool definida()
{
    return bool(g_copia);
}

} // namespace AreaDeTransferencia
