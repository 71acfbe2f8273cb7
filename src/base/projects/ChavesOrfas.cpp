#include "base/config/Log.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"

int CaixaDeTarefas::juntarChavesOrfas()
{
    QSet<QString> nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos())
        nomes.insert(r.nome);
    const Mapa mapa = lido().value_or(Mapa{});
    int total = 0;
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        const QString &chave = it.key();
        if (nomes.contains(chave))
            continue;
        const auto achado = ListaDeProjetos::registro(chave);
        if (!achado || achado->nome == chave)
            continue;
        const int movidas = renomearChave(chave, achado->nome);
        if (movidas > 0) {
            Log::write(QStringLiteral("tarefas: %1 foram de %2 para %3 (chave de nome antigo)")
                           .arg(QString::number(movidas), chave, achado->nome));
        }
        total += movidas;
    }
    return total;
}
