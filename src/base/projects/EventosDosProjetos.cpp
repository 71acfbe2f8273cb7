#include "base/projects/EventosDosProjetos.h"

#include <algorithm>

#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/taskeditor/Seletores.h"

QStringList EventosDosProjetos::projetosParaEscolher()
{
    QStringList nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos()) {
        if (const auto marca = MarcaDoProjeto::ler(r.pasta);
            marca && (marca->arquivado || marca->tipo != MarcaDoProjeto::Tipo::projeto))
            continue;
        nomes.append(r.nome);
    }
    std::stable_sort(nomes.begin(), nomes.end(), DestaqueDoSeletor::antes);
    return nomes;
}
