#pragma once

#include <memory>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

class SerialQueue;

// The search of the reference-material screen. Searches run one at a time, in call order, on
// the engine's own thread; index and query come in by value, so the caller may rebuild its
// index meanwhile. A query that extends the previous one narrows the previous result instead
// of scanning the whole index again.
class BuscaDeAnexos final
{
public:
    // Case and accents folded, as UTF-8 bytes.
    struct Item
    {
        QByteArray nome;
        QByteArray resto;

        bool operator==(const Item &) const = default;
    };

    struct Indice
    {
        // The owner's index version, increased at every rebuild; never -1.
        int versao = 0;
        QList<Item> itens;
    };

    BuscaDeAnexos();
    ~BuscaDeAnexos();
    BuscaDeAnexos(const BuscaDeAnexos &) = delete;
    BuscaDeAnexos &operator=(const BuscaDeAnexos &) = delete;

    // The positions in `indice.itens` of the matching items: exact matches of the whole
    // name, then items with every term in the name, then the rest, each group in list order.
    QFuture<QList<qsizetype>> filtrar(Indice indice, QString consulta);

    // The terms of a folded query: words, and "quoted phrases" kept whole.
    static QStringList palavras(const QString &consulta);
    // How the index and the query are folded.
    static QByteArray dobrar(const QString &texto);

private:
    QList<qsizetype> filtrarAgora(const Indice &indice, const QString &consulta);

    // Touched only on the queue.
    int m_versaoAnterior = -1;
    QString m_consultaAnterior;
    QList<qsizetype> m_resultadoAnterior;
    // Last: it goes first, finishing the searches still queued while the state is alive.
    std::unique_ptr<SerialQueue> m_fila;
};
