#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointF>
#include <QUuid>

#include "base/annotation/Anotacao.h"

// The marks of one image with their undo history. Every step keeps the whole earlier list;
// the lists are implicitly shared, so a step costs a pointer until one side changes.
struct DocumentoDeAnotacoes
{
    QList<Anotacao> itens;
    QList<QList<Anotacao>> passado;
    QList<QList<Anotacao>> futuro;
    // The list when the open gesture (a move drag, an eraser stroke) began.
    std::optional<QList<Anotacao>> antesDoArraste;

    bool operator==(const DocumentoDeAnotacoes &) const = default;

    std::optional<Anotacao> item(const QUuid &id) const;
    void adicionar(const Anotacao &marca);
    void apagar(const QUuid &id);
    void limpar();
    void reescrever(const QUuid &id, const QString &texto);
    void pintar(const QUuid &id, CorDeAnotacao cor);
    // The mark's points become those of `inicial` moved by `deslocamento`: the drag's whole
    // offset, so repeated drag events do not add up.
    void deslocar(const QUuid &id, const Anotacao &inicial, const QPointF &deslocamento);
    void desfazer();
    void refazer();
    // One more than the highest badge number; 1 without badges.
    qint64 proximoNumero() const;
    // Every change between the two is one undo step, or none when nothing changed.
    void iniciarGesto();
    void encerrarGesto();

private:
    void aplicar(const QList<Anotacao> &novos);
    // The first mark with the id, changed by `mudanca`, recorded like any change.
    void alterar(const QUuid &id, const std::function<void(Anotacao &)> &mudanca);
    qsizetype indiceDe(const QUuid &id) const;
};
