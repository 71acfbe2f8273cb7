#include "base/missions/EscolhaDaThread.h"

#include <algorithm>

#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"

namespace EscolhaDaThread {

QStringList projetos(const QStringList &nomes, const QString &busca)
{
    const QString consulta = Utils::Strings::trimmedSpacesAndTabs(Dobra::simples(busca));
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
