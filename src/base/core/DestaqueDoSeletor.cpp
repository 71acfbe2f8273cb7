#include "base/core/DestaqueDoSeletor.h"

#include <algorithm>

#include "base/core/Dobra.h"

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
    qsizetype inicio = 0;
    qsizetype fim = busca.size();
    auto branco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fim && branco(busca.at(inicio)))
        ++inicio;
    while (fim > inicio && branco(busca.at(fim - 1)))
        --fim;
    return Dobra::simples(busca.mid(inicio, fim - inicio));
}

} // namespace DestaqueDoSeletor
