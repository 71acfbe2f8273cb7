#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "base/history/TextoUtf8.h"
#include "base/history/ThreadDeDemandas.h"

// The thread palette's ranking, over folded copies of each open thread's title, project and
// first part of its records, made once and kept with the texts they came from: a key costs
// substring tests, not a fold of every record. A query that only narrows the last one tests
// only the threads that matched it; one met lately over the same list is answered again.
class IndiceDaPaleta
{
public:
    // The open threads of `threads` that hold every word of `busca` (case and accents folded),
    // best first, at most `limite`; with no words, the latest open ones.
    QList<ThreadDeDemandas>
    resultados(const QList<ThreadDeDemandas> &threads, const QString &busca, int limite);

    // How many of a record's first UTF-16 units are searched.
    static constexpr int kTextoPesquisado = 400;

private:
    struct Entrada
    {
        // What the folded texts came from: the thread's key, title, project and records.
        QString chave;
        QString titulo;
        QString projeto;
        QList<Demanda> demandas;
        QList<TextoUtf8> textos;

        // The folded title, project and rest (the key and the records' beginnings, one space
        // between them). When all their characters are Latin-1, they lie in `latin1` one after
        // another, a byte each, and the three strings are empty: a key that looks through
        // every thread's rest goes through half the memory, and in one block a thread.
        QString tituloDobrado;
        QString projetoDobrado;
        QString restoDobrado;
        QByteArray latin1;
        qsizetype fimDoTitulo = 0;
        qsizetype fimDoProjeto = 0;
        bool emLatin1 = false;

        // The query number whose answer for this thread is known, and that answer.
        int consulta = -1;
        bool casou = false;
        // The last call that found this entry in the list.
        int visto = -1;

        bool valePara(const ThreadDeDemandas &thread);
        static Entrada de(const ThreadDeDemandas &thread);
    };
    struct HashDaChave
    {
        size_t operator()(const QString &chave) const { return qHash(chave); }
    };

    // The entry of each open thread in `threads` (none for the others), made anew for the
    // threads that are new or changed.
    std::vector<Entrada *> entradasDe(const QList<ThreadDeDemandas> &threads);

    // By thread key; the nodes stay put while others are added.
    std::unordered_map<QString, Entrada, HashDaChave> m_entradas;
    // The last call's entry at each position of its list: the same list again finds its
    // entries without hashing every key.
    std::vector<Entrada *> m_porPosicao;
    // Entries for a key met twice in one list with different texts: kept for one call only.
    std::vector<std::unique_ptr<Entrada>> m_avulsas;
    QLocale m_locale;
    // The last queries' answers (positions in the list), good while the list given is still
    // the one they were worked out from.
    struct Lembrada
    {
        QString chave;
        std::vector<qsizetype> posicoes;
    };
    QList<ThreadDeDemandas> m_listaLembrada;
    std::vector<Lembrada> m_lembradas;
    int m_chamada = 0;
    int m_consulta = 0;
    // The words of the query numbered `m_consulta`.
    QStringList m_termos;
};
