#include "base/mainwindow/IndiceDaPaleta.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/core/Dobra.h"
#include "base/mainwindow/ModelFixture.h"

using Threads::demanda;
using Threads::thread;

namespace {

// The palette's ranking as it reads with nothing kept: every text folded for every query,
// every open thread tested, a stable sort of the whole.
QStringList rankingSimples(const QList<ThreadDeDemandas> &threads, const QString &busca, int limite)
{
    QList<ThreadDeDemandas> candidatas;
    for (const ThreadDeDemandas &t : threads) {
        if (t.estado == EstadoDaThread::aberta)
            candidatas.append(t);
    }
    const auto maisRecente = [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) {
        return a.ultimaEm > b.ultimaEm;
    };
    const QStringList termos = Dobra::simples(busca).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<std::pair<int, ThreadDeDemandas>> pontuadas;
    for (const ThreadDeDemandas &t : std::as_const(candidatas)) {
        const QString titulo = Dobra::simples(t.titulo);
        const QString projeto = Dobra::simples(t.projeto);
        QStringList partes{t.chave};
        for (const Demanda &d : t.todas())
            partes.append(d.texto.left(IndiceDaPaleta::kTextoPesquisado));
        const QString resto = Dobra::simples(partes.join(QLatin1Char(' ')));
        int pontos = 0;
        bool fica = true;
        for (const QString &termo : termos) {
            if (titulo.startsWith(termo) || titulo.contains(QLatin1Char(' ') + termo))
                pontos += 30;
            else if (titulo.contains(termo))
                pontos += 20;
            else if (projeto.contains(termo))
                pontos += 12;
            else if (resto.contains(termo))
                pontos += 3;
            else {
                fica = false;
                break;
            }
        }
        if (!fica)
            continue;
        const QString inteira = termos.join(QLatin1Char(' '));
        if (!termos.isEmpty() && titulo.contains(inteira)) {
            pontos += 50;
            if (titulo.startsWith(inteira))
                pontos += 50;
        }
        pontuadas.append({pontos, t});
    }
    std::stable_sort(pontuadas.begin(), pontuadas.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return maisRecente(a.second, b.second);
    });
    QStringList out;
    for (const auto &[pontos, t] : std::as_const(pontuadas)) {
        if (out.size() == limite)
            break;
        out.append(t.chave);
    }
    return out;
}

QStringList chaves(const QList<ThreadDeDemandas> &threads)
{
    QStringList out;
    for (const ThreadDeDemandas &t : threads)
        out.append(t.chave);
    return out;
}

// Threads whose words sit in titles, projects, records and replies, with accents and capitals,
// ties of date, a closed thread and a word past the searched part of a long record.
QList<ThreadDeDemandas> threadsDoTeste()
{
    QList<ThreadDeDemandas> out;
    ThreadDeDemandas a = thread(QStringLiteral("a-0001"), QStringLiteral("Obra"), {}, 5);
    a.titulo = QStringLiteral("Reforma da cozinha");
    ThreadDeDemandas b = thread(QStringLiteral("b-0001"), QStringLiteral("Cozinha Nova"), {}, 5);
    b.titulo = QStringLiteral("Orçamento");
    Demanda pedido = demanda(QStringLiteral("b1"), QStringLiteral("Trocar a AÇÃO do botão"));
    pedido.filhos.append(demanda(QStringLiteral("b2"), QStringLiteral("resposta: reforma já")));
    ThreadDeDemandas c = thread(QStringLiteral("c-0012"), QStringLiteral("Site"), {pedido}, 9);
    c.titulo = QStringLiteral("Ação 12 urgente");
    ThreadDeDemandas d = thread(QStringLiteral("d-0001"), QStringLiteral("Site"), {}, 30);
    d.titulo = QStringLiteral("Reforma da cozinha");
    d.estado = EstadoDaThread::encerrada;
    const QString longo = QString(IndiceDaPaleta::kTextoPesquisado, QLatin1Char('x'))
                          + QStringLiteral(" escondida");
    ThreadDeDemandas e
        = thread(QStringLiteral("e-0001"),
                 QStringLiteral("Obra"),
                 {demanda(QStringLiteral("e1"), longo),
                  demanda(QStringLiteral("e2"), QStringLiteral("orcamento da obra"))},
                 7);
    e.titulo = QStringLiteral("Cozinha e reforma");
    // Texts whose folds are not all Latin-1: in the title, in a record alone.
    ThreadDeDemandas f = thread(QStringLiteral("f-0001"),
                                QStringLiteral("Obra"),
                                {demanda(QStringLiteral("f1"), QStringLiteral("Reforma em 東京"))},
                                6);
    f.titulo = QStringLiteral("Cozinha ✓ pronta");
    ThreadDeDemandas g = thread(QStringLiteral("g-0001"),
                                QStringLiteral("Site"),
                                {demanda(QStringLiteral("g1"), QStringLiteral("orçamento ✓")),
                                 demanda(QStringLiteral("g2"),
                                         QStringLiteral("Falar com o fornecedor de tijolos e "
                                                        "revisar a planilha de custos da fase 2"))},
                                8);
    g.titulo = QStringLiteral("Reforma do site");
    out = {a, b, c, d, e, f, g};
    for (int i = 0; i < 12; ++i) {
        ThreadDeDemandas x
            = thread(QStringLiteral("x%1-0001").arg(i), QStringLiteral("Diário"), {}, i % 3);
        x.titulo = QStringLiteral("Nota %1 da reforma").arg(i);
        out.append(x);
    }
    return out;
}

} // namespace

// Queries typed, grown, shrunk, changed and met again, kept or not, against the plain ranking:
// the same threads in the same order, whole and cut at the palette's eight.
TEST(IndiceDaPaletaTest, RanksAsThePlainRankingWhileTyping)
{
    const QList<ThreadDeDemandas> threads = threadsDoTeste();
    const QStringList consultas{
        QString(),
        QStringLiteral("r"),
        QStringLiteral("re"),
        QStringLiteral("ref"),
        QStringLiteral("reforma"),
        QStringLiteral("reforma "),
        QStringLiteral("reforma c"),
        QStringLiteral("reforma coz"),
        QStringLiteral("reforma"),
        QStringLiteral("ref"),
        QStringLiteral("REFORMA COZINHA"),
        QStringLiteral("cozinha reforma"),
        QStringLiteral("   "),
        QStringLiteral("acao"),
        QStringLiteral("ação 12"),
        QStringLiteral("AÇÃO"),
        QStringLiteral("ação 1"),
        QStringLiteral("c-0012"),
        QStringLiteral("obra"),
        QStringLiteral("orcamento obra"),
        QStringLiteral("escondida"),
        QStringLiteral("resposta"),
        QStringLiteral("nota 1"),
        QStringLiteral("nota 11"),
        QStringLiteral("nota 1"),
        QStringLiteral("reforma c"),
        QStringLiteral("zzz"),
        QStringLiteral("zzzz"),
        QString(),
        QStringLiteral("diario"),
        // Pasted whole, grown several letters at once, and texts beyond Latin-1.
        QStringLiteral("re"),
        QStringLiteral("reforma coz"),
        QStringLiteral("東京"),
        QStringLiteral("reforma 東"),
        QStringLiteral("reforma 東京"),
        QStringLiteral("✓"),
        QStringLiteral("cozinha ✓"),
        QStringLiteral("cozinha"),
        QStringLiteral("orcamento ✓"),
        QStringLiteral("ORÇAMENTO"),
        QStringLiteral("f-0001"),
        // Words of a long record, in it and not.
        QStringLiteral("planilha"),
        QStringLiteral("planilhas"),
        QStringLiteral("fornecedor tijolos"),
        QStringLiteral("tijolos ✓"),
        QStringLiteral("fase 2"),
        QStringLiteral("fase 3"),
        QStringLiteral("custos d"),
    };
    for (const int limite : {8, 100}) {
        IndiceDaPaleta indice;
        for (const QString &q : consultas) {
            SCOPED_TRACE((q + QStringLiteral(" / %1").arg(limite)).toStdString());
            EXPECT_EQ(chaves(indice.resultados(threads, q, limite)),
                      rankingSimples(threads, q, limite));
        }
    }
    IndiceDaPaleta indice;
    EXPECT_EQ(chaves(indice.resultados(threads, QStringLiteral("escondida"), 8)), QStringList());
    EXPECT_EQ(chaves(indice.resultados(threads, QStringLiteral("ACAO"), 8)),
              (QStringList{QStringLiteral("c-0012")}));
}

// What changes between keys reaches the next one, even a query that only narrows the last:
// a title edited in place, a thread reopened, a record's reply, a list read again, a thread
// gone and a key met twice.
TEST(IndiceDaPaletaTest, FollowsTheThreadsBetweenKeys)
{
    QList<ThreadDeDemandas> threads = threadsDoTeste();
    IndiceDaPaleta indice;
    const auto confere = [&](const QString &q) {
        SCOPED_TRACE(q.toStdString());
        EXPECT_EQ(chaves(indice.resultados(threads, q, 100)), rankingSimples(threads, q, 100));
    };

    confere(QStringLiteral("ban"));
    threads[1].titulo = QStringLiteral("Banner novo");
    confere(QStringLiteral("bann"));
    EXPECT_EQ(chaves(indice.resultados(threads, QStringLiteral("banne"), 8)),
              (QStringList{QStringLiteral("b-0001")}));

    confere(QStringLiteral("coz"));
    threads[3].estado = EstadoDaThread::aberta;
    confere(QStringLiteral("cozi"));
    threads[2].demandas[0].filhos[0].texto = TextoUtf8(QStringLiteral("cozinha pronta"));
    confere(QStringLiteral("cozin"));
    threads[4].projeto = QStringLiteral("Cozinha");
    confere(QStringLiteral("cozinh"));

    // Read again: the same contents in new values.
    QList<ThreadDeDemandas> relidas;
    for (const ThreadDeDemandas &t : std::as_const(threads)) {
        ThreadDeDemandas copia = t;
        copia.titulo = QString(t.titulo.constData(), t.titulo.size());
        for (Demanda &d : copia.demandas)
            d.texto = TextoUtf8(d.texto.toString() + QString());
        relidas.append(copia);
    }
    threads = relidas;
    confere(QStringLiteral("cozinha"));
    threads[0].demandas.append(demanda(QStringLiteral("a1"), QStringLiteral("cozinha americana")));
    confere(QStringLiteral("cozinha a"));
    confere(QStringLiteral("cozinha am"));

    threads.removeAt(0);
    confere(QStringLiteral("cozinha"));
    ThreadDeDemandas gemea = threads.at(0);
    gemea.titulo = QStringLiteral("Gêmea da cozinha");
    threads.append(gemea);
    confere(QStringLiteral("cozinha"));
    confere(QStringLiteral("gemea"));
    confere(QStringLiteral("gemea coz"));
}

// A list that shrank far below what was kept drops the rest, and both lists still rank as the
// plain ranking does, each time over.
TEST(IndiceDaPaletaTest, DropsWhatLeftTheListAndStillRanks)
{
    QList<ThreadDeDemandas> muitas;
    for (int i = 0; i < 400; ++i) {
        ThreadDeDemandas t
            = thread(QStringLiteral("m%1-0001").arg(i), QStringLiteral("Obra"), {}, i);
        t.titulo = QStringLiteral("Assunto %1").arg(i);
        muitas.append(t);
    }
    const QList<ThreadDeDemandas> poucas = muitas.mid(390);
    const QList<ThreadDeDemandas> &todas = muitas;
    IndiceDaPaleta indice;
    for (const QString &q : {QStringLiteral("assunto 39"), QStringLiteral("assunto 399")}) {
        for (const QList<ThreadDeDemandas> *lista : {&todas, &poucas, &todas}) {
            SCOPED_TRACE(q.toStdString());
            EXPECT_EQ(chaves(indice.resultados(*lista, q, 100)), rankingSimples(*lista, q, 100));
        }
    }
}
