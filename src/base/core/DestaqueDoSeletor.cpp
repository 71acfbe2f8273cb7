#include "base/core/DestaqueDoSeletor.h"

#include <algorithm>

#include "base/core/Dobra.h"
#include "base/core/Strings.h"

namespace DestaqueDoSeletor {

int descer(int destacado, qsizetype quantos)
{
    return std::min(destacado + 1, std::max(int(quantos) - 1, 0));
}

int subir(int destacado)
{
    return std::max(destacado - 1, 0);
}

QString chave(const QString &busca)
{
    return Dobra::simples(Utils::Strings::trimmedSpacesAndTabs(busca));
}

} // namespace DestaqueDoSeletor
