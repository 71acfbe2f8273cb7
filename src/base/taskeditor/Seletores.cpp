#include "base/taskeditor/Seletores.h"

#include <algorithm>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/projects/ListaDeProjetos.h"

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

bool antes(const QString &a, const QString &b)
{
    const QString x = Dobra::simples(a);
    const QString y = Dobra::simples(b);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < x.size() && j < y.size()) {
        if (x.at(i).isDigit() && y.at(j).isDigit()) {
            qsizetype fi = i;
            qsizetype fj = j;
            while (fi < x.size() && x.at(fi).isDigit())
                ++fi;
            while (fj < y.size() && y.at(fj).isDigit())
                ++fj;
            // Compare the runs by value: leading zeros aside, the longer run is larger.
            QString nx = x.mid(i, fi - i);
            QString ny = y.mid(j, fj - j);
            while (nx.size() > 1 && nx.startsWith(QLatin1Char('0')))
                nx.remove(0, 1);
            while (ny.size() > 1 && ny.startsWith(QLatin1Char('0')))
                ny.remove(0, 1);
            if (nx.size() != ny.size())
                return nx.size() < ny.size();
            if (nx != ny)
                return nx < ny;
            i = fi;
            j = fj;
            continue;
        }
        qsizetype fi = i;
        qsizetype fj = j;
        while (fi < x.size() && !x.at(fi).isDigit())
            ++fi;
        while (fj < y.size() && !y.at(fj).isDigit())
            ++fj;
        const int c
            = Utils::Strings::compareLocalizedCaseInsensitive(x.mid(i, fi - i), y.mid(j, fj - j));
        if (c != 0)
            return c < 0;
        i = fi;
        j = fj;
    }
    if ((x.size() - i) != (y.size() - j))
        return (x.size() - i) < (y.size() - j);
    return Utils::Strings::compareLocalizedCaseInsensitive(a, b) < 0;
}

} // namespace DestaqueDoSeletor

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
    std::stable_sort(nomes.begin(), nomes.end(), DestaqueDoSeletor::antes);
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
