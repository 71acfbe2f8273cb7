#include "base/projects/EventosDosProjetos.h"

#include <algorithm>

#include <QCollator>

#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

QStringList EventosDosProjetos::projetosParaEscolher()
{
    QStringList nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (const auto marca = MarcaDoProjeto::ler(r.pasta);
            marca && (marca->arquivado || marca->tipo != MarcaDoProjeto::Tipo::projeto))
            continue;
        nomes.append(r.nome);
    }
    QCollator ordem;
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    ordem.setNumericMode(true);
    std::stable_sort(nomes.begin(), nomes.end(), [&ordem](const QString &a, const QString &b) {
        return ordem.compare(a, b) < 0;
    });
    return nomes;
}
