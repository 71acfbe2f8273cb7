#include "base/missions/EscolhaDaThread.h"

#include <algorithm>

#include "base/core/Collation.h"
#include "base/core/Dobra.h"

namespace EscolhaDaThread {

namespace {

// Spaces and tabs only: a line break typed into the search stays part of it.
QString semEspacosNasPontas(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && (s.at(a) == u' ' || s.at(a) == u'\t'))
        ++a;
    while (b > a && (s.at(b - 1) == u' ' || s.at(b - 1) == u'\t'))
        --b;
    return s.mid(a, b - a);
}

} // namespace

QStringList projetos(const QStringList &nomes, const QString &busca)
{
    const QString consulta = semEspacosNasPontas(Dobra::simples(busca));
    QStringList achados;
    for (const QString &nome : nomes) {
        if (consulta.isEmpty() || Dobra::simples(nome).contains(consulta))
            achados.append(nome);
    }
    std::stable_sort(achados.begin(), achados.end(), &Utils::Strings::naturalLess);
    return achados.mid(0, kMaxProjetos);
}

QList<Thread> threads(const QList<Thread> &abertas)
{
    return abertas.mid(0, kMaxThreads);
}

} // namespace EscolhaDaThread
