#include "base/annotation/DocumentoDeAnotacoes.h"

#include <algorithm>

std::optional<Anotacao> DocumentoDeAnotacoes::item(const QUuid &id) const
{
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return std::nullopt;
    return itens.at(i);
}

qsizetype DocumentoDeAnotacoes::indiceDe(const QUuid &id) const
{
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (itens.at(i).id == id)
            return i;
    }
    return -1;
}

void DocumentoDeAnotacoes::aplicar(const QList<Anotacao> &novos)
{
    if (novos == itens)
        return;
    if (!antesDoArraste) {
        passado.append(itens);
        futuro.clear();
    }
    itens = novos;
}

void DocumentoDeAnotacoes::adicionar(const Anotacao &marca)
{
    QList<Anotacao> novos = itens;
    novos.append(marca);
    aplicar(novos);
}

void DocumentoDeAnotacoes::apagar(const QUuid &id)
{
    if (indiceDe(id) < 0)
        return;
    QList<Anotacao> novos = itens;
    novos.removeIf([&id](const Anotacao &marca) { return marca.id == id; });
    aplicar(novos);
}

void DocumentoDeAnotacoes::limpar()
{
    aplicar({});
}

void DocumentoDeAnotacoes::alterar(const QUuid &id, const std::function<void(Anotacao &)> &mudanca)
{
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return;
    QList<Anotacao> novos = itens;
    mudanca(novos[i]);
    aplicar(novos);
}

void DocumentoDeAnotacoes::reescrever(const QUuid &id, const QString &texto)
{
    alterar(id, [&texto](Anotacao &marca) { marca.texto = texto; });
}

void DocumentoDeAnotacoes::pintar(const QUuid &id, CorDeAnotacao cor)
{
    alterar(id, [cor](Anotacao &marca) { marca.cor = cor; });
}

void DocumentoDeAnotacoes::deslocar(const QUuid &id,
                                    const Anotacao &inicial,
                                    const QPointF &deslocamento)
{
    alterar(id, [&](Anotacao &marca) {
        marca.pontos = inicial.pontos;
        for (QPointF &p : marca.pontos)
            p += deslocamento;
    });
}

void DocumentoDeAnotacoes::desfazer()
{
    if (passado.isEmpty())
        return;
    futuro.append(itens);
    itens = passado.takeLast();
}

void DocumentoDeAnotacoes::refazer()
{
    if (futuro.isEmpty())
        return;
    passado.append(itens);
    itens = futuro.takeLast();
}

qint64 DocumentoDeAnotacoes::proximoNumero() const
{
    std::optional<qint64> maior;
    for (const Anotacao &marca : itens) {
        if (marca.ferramenta == FerramentaDeAnotacao::contador)
            maior = std::max(maior.value_or(marca.numero), marca.numero);
    }
    return maior ? *maior + 1 : 1;
}

void DocumentoDeAnotacoes::iniciarGesto()
{
    antesDoArraste = itens;
}

void DocumentoDeAnotacoes::encerrarGesto()
{
    if (!antesDoArraste)
        return;
    const QList<Anotacao> antes = *antesDoArraste;
    antesDoArraste.reset();
    if (antes != itens) {
        passado.append(antes);
        futuro.clear();
    }
}
