#include "base/core/Bipe.h"

namespace {

std::function<void()> g_som;

} // namespace

namespace Bipe {

void tocar()
{
    if (g_som)
        g_som();
}

void definir(std::function<void()> som)
{
    g_som = std::move(som);
}

bool definido()
{
    return bool(g_som);
}

} // namespace Bipe
