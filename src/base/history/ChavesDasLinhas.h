#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "base/history/DemandsStore.h"

// Thread keys of history lines: the stored key, or for old lines the synthetic key of the
// line that starts their chain of follow-ups. Holds the line index (first line of an id
// wins) and remembers what it worked out, for the life of one read of the history.
class ChavesDasLinhas final
{
public:
    using Linha = DemandsStore::Linha;

    // The request lines of the history, in file order.
    explicit ChavesDasLinhas(QList<const Linha *> pedidos);

    const QList<const Linha *> &pedidos() const { return m_pedidos; }
    const Linha *porId(const QString &id) const { return m_indice.value(id, nullptr); }
    bool contemId(const QString &id) const { return m_indice.contains(id); }

    // The line that starts the given line's chain of parents (at most 50 moves up).
    const Linha *raiz(const Linha *linha) const;
    // The key of the thread a root line starts: its project's slug and a 16-bit hash of its id.
    QString idSintetico(const Linha &raiz);
    // The same with the caller's cache of project slugs.
    static QString sintetica(const Linha &raiz, QHash<QString, QString> &slugs);
    QString chave(const Linha &linha);

    // The request lines of a snapshot.
    static QList<const Linha *> pedidosDe(const DemandsStore::Historico &historico);

private:
    QList<const Linha *> m_pedidos;
    QHash<QString, const Linha *> m_indice;
    QHash<QString, QString> m_slugs;
    QHash<const Linha *, QString> m_sinteticos;
};
