#include "base/taskeditor/Seletores.h"

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/projects/ListaDeProjetos.h"

namespace SeletorDoLink {

const QList<Dia> &diasDoDiario()
{
    static const QList<Dia> dias{{traduzido(QStringLiteral("Diário · Hoje")), Agenda::hoje},
                                 {traduzido(QStringLiteral("Diário · Amanhã")), Agenda::amanha}};
    return dias;
}

QStringList opcoes(const QString &busca)
{
    const QString chave = DestaqueDoSeletor::chave(busca);
    QStringList dias;
    for (const Dia &d : diasDoDiario()) {
        if (chave.isEmpty() || Dobra::simples(d.rotulo).contains(chave))
            dias.append(d.rotulo);
    }
    QStringList nomes;
    for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos())
        nomes.append(r.nome);
    std::stable_sort(nomes.begin(), nomes.end(), Utils::Strings::naturalLess);
    if (chave.isEmpty())
        return dias + nomes;
    QStringList comecam;
    QStringList contem;
    for (const QString &n : std::as_const(nomes)) {
        const QString dobrado = Dobra::simples(n);
        if (dobrado.startsWith(chave))
            comecam.append(n);
        else if (dobrado.contains(chave))
            contem.append(n);
    }
    return dias + comecam + contem;
}

} // namespace SeletorDoLink

namespace SeletorDeContato {

QList<Contato> opcoes(const QString &busca, const std::optional<QString> &projeto)
{
    const QList<Contato> doProjeto
        = projeto ? CaixaDeContatos::doProjeto(*projeto) : QList<Contato>();
    QSet<QString> ids;
    for (const Contato &c : doProjeto)
        ids.insert(c.id);
    QList<Contato> outros;
    for (const Contato &c : CaixaDeContatos::todos()) {
        if (!ids.contains(c.id))
            outros.append(c);
    }
    std::stable_sort(outros.begin(), outros.end(), [](const Contato &a, const Contato &b) {
        return Utils::Strings::compareLocalizedCaseInsensitive(a.nome, b.nome) < 0;
    });
    const QList<Contato> lista = doProjeto + outros;
    const QString chave = DestaqueDoSeletor::chave(busca);
    if (chave.isEmpty())
        return lista;
    QList<Contato> out;
    for (const Contato &c : lista) {
        bool casa = Dobra::simples(c.nome).contains(chave);
        for (const QString &apelido : c.apelidos.value_or(QStringList()))
            casa = casa || Dobra::simples(apelido).contains(chave);
        if (casa)
            out.append(c);
    }
    return out;
}

} // namespace SeletorDeContato
