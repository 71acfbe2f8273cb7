#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "support/MedidasDoBench.h"

// The main window's benchmarks over a history of the shape people build: four requests a
// thread on average, a few long threads, texts of 100 to 2,000 characters and reports with
// paragraphs, lists, code and links, over 120 registered projects.

namespace HistoricoDoModelo {

inline constexpr int kPedidosPorThread = 4;
inline constexpr int kThreads = 5000;
inline constexpr int kProjetos = 120;
// One thread in a hundred holds this many requests.
inline constexpr int kPedidosDaLonga = 60;

using ::cpuDaThreadNs;
using ::quantil;
inline QString texto(QRandomGenerator &rng, int minimo, int maximo)
{
    static const QStringList palavras
        = QStringLiteral("corrija o menu da página inicial e rode os testes depois veja se o "
                         "relatório de vendas está certo ajuste a cor do botão ação revisão "
                         "configuração servidor banco dados")
              .split(QLatin1Char(' '));
    const int alvo = minimo + int(rng.bounded(maximo - minimo + 1));
    QString out;
    while (out.size() < alvo)
        out += palavras.at(rng.bounded(palavras.size())) + QLatin1Char(' ');
    return out.trimmed();
}

// A report as agents write them: paragraphs, a list of files, a block of code and a link.
inline QString relato(QRandomGenerator &rng, int n)
{
    QString out = texto(rng, 100, 900) + QStringLiteral("\n\n");
    out += QStringLiteral("- src/menu/Menu.cpp\n- src/menu/Cores.cpp\n- tests/MenuTest.cpp\n\n");
    if (rng.bounded(2) == 0)
        out += QStringLiteral("```cpp\nvoid Menu::abrir()\n{\n    m_aberto = true;\n    "
                              "emit mudou();\n}\n```\n\n");
    out += texto(rng, 0, 700);
    out += QStringLiteral("\n\nhttps://exemplo.com/pr/%1\n").arg(n);
    return out;
}

inline QString projetoDe(int th)
{
    return QStringLiteral("Projeto %1").arg(th % kProjetos);
}

inline QString chaveDe(int th)
{
    return QStringLiteral("%1-%2")
        .arg(DemandsStore::slug(projetoDe(th)))
        .arg(th, 4, 16, QLatin1Char('0'));
}

// Requests over the threads, most acknowledged and reported, a quarter of them follow-ups.
inline QByteArray gerar(int threads)
{
    const int pedidos = threads * kPedidosPorThread;
    QRandomGenerator rng(20251215);
    QByteArray bytes;
    QDateTime t = QDateTime::currentDateTimeUtc().addDays(-200);
    QList<int> pedidosPorThread(threads, 0);
    QStringList ultimoId(threads);
    const int longas = std::max(1, threads / 100);
    auto escrever = [&](const QJsonObject &o) {
        bytes += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    };
    for (int i = 0; i < pedidos; ++i) {
        // Every thread gets its first request before any thread gets a second; the long
        // threads then take their share first.
        int th = i < threads ? i : int(rng.bounded(threads));
        if (i >= threads && i < threads + longas * (kPedidosDaLonga - 1))
            th = (i - threads) % longas;
        const QString projeto = projetoDe(th);
        const QString chave = chaveDe(th);
        t = t.addSecs(1 + rng.bounded(300));
        const QString at = History::formatarData(t);
        const int n = ++pedidosPorThread[th];
        const bool segue = n > 1 && rng.bounded(4) == 0;
        escrever(QJsonObject{
            {QStringLiteral("at"), at},
            {QStringLiteral("transcript"), texto(rng, 100, 2000)},
            {QStringLiteral("session"), projeto},
            {QStringLiteral("title"), projeto},
            {QStringLiteral("delivered"), rng.bounded(50) != 0},
            {QStringLiteral("source"), segue ? QStringLiteral("detalhe") : QStringLiteral("voz")},
            {QStringLiteral("parent"), segue ? QJsonValue(ultimoId[th]) : QJsonValue()},
            {QStringLiteral("thread"), chave},
            {QStringLiteral("demandaId"), chave + QLatin1Char('.') + QString::number(n)},
            {QStringLiteral("command"), QJsonArray{QStringLiteral("claude")}},
            {QStringLiteral("output"), QString()}});
        ultimoId[th] = at;
        if (rng.bounded(10) != 0) {
            t = t.addSecs(30 + rng.bounded(900));
            escrever(QJsonObject{
                {QStringLiteral("at"), History::formatarData(t)},
                {QStringLiteral("kind"), QStringLiteral("report")},
                {QStringLiteral("demanda"), chave + QLatin1Char('.') + QString::number(n)},
                {QStringLiteral("threadDoRelato"), chave},
                {QStringLiteral("transcript"), relato(rng, i)},
                {QStringLiteral("session"), projeto},
                {QStringLiteral("title"), projeto},
                {QStringLiteral("delivered"), true},
                {QStringLiteral("source"), QStringLiteral("conclusão")}});
        }
    }
    return bytes;
}

inline void gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// One scratch home with the generated history and a registry of its projects.
struct Casa
{
    QTemporaryDir dir;

    explicit Casa(int threads)
    {
        const QString raiz = dir.path();
        apontar();
        gravar(raiz + QStringLiteral("/.quenvar/config.json"), "{\"session\":\"Varnel\"}");
        QJsonArray projetos;
        for (int i = 0; i < kProjetos; ++i) {
            const QString pasta = raiz + QStringLiteral("/p/projeto-%1").arg(i);
            QDir().mkpath(pasta);
            projetos.append(QJsonObject{{QStringLiteral("name"), projetoDe(i)},
                                        {QStringLiteral("directory"), pasta}});
        }
        gravar(raiz + QStringLiteral("/.config/quenvar/projects.json"),
               QJsonDocument(projetos).toJson());
        const QByteArray bytes = gerar(threads);
        gravar(History::caminho(), bytes);
        std::fprintf(stderr,
                     "history: %d requests in %d threads, %lld bytes\n",
                     threads * kPedidosPorThread,
                     threads,
                     qlonglong(bytes.size()));
    }

    void apontar() const
    {
        const QString raiz = dir.path();
        qputenv("HOME", QFile::encodeName(raiz));
        for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString sub = QString::fromLatin1(var) == QLatin1String("XDG_CONFIG_HOME")
                                    ? QStringLiteral("/.config")
                                    : QLatin1Char('/') + QLatin1String(var);
            qputenv(var, QFile::encodeName(raiz + sub));
        }
    }
};

// One home per size, made once; the one asked for becomes the home of the process.
inline Casa &casa(int threads = kThreads)
{
    static std::map<int, std::unique_ptr<Casa>> casas;
    auto &c = casas[threads];
    if (!c)
        c = std::make_unique<Casa>(threads);
    c->apontar();
    return *c;
}

// One more request at the end of the history, in thread `i` of `threads`, later than every line.
inline void anexarPedido(int i, int threads)
{
    const int th = i % threads;
    const QString projeto = projetoDe(th);
    const QString chave = chaveDe(th);
    QFile f(History::caminho());
    if (!f.open(QIODevice::Append))
        return;
    f.write(
        QJsonDocument(
            QJsonObject{{QStringLiteral("at"),
                         History::formatarData(QDateTime::currentDateTimeUtc().addSecs(i + 1))},
                        {QStringLiteral("transcript"), QStringLiteral("mais um pedido %1").arg(i)},
                        {QStringLiteral("session"), projeto},
                        {QStringLiteral("title"), projeto},
                        {QStringLiteral("delivered"), true},
                        {QStringLiteral("source"), QStringLiteral("voz")},
                        {QStringLiteral("thread"), chave},
                        {QStringLiteral("demandaId"), chave + QStringLiteral(".extra%1").arg(i)},
                        {QStringLiteral("command"), QJsonArray{QStringLiteral("claude")}},
                        {QStringLiteral("output"), QString()}})
            .toJson(QJsonDocument::Compact)
        + '\n');
}

// The object of a task file of a home of some use: `quantas` tasks over the projects' lists
// (a few long lists and many short ones, as people keep them), tagged in turn from `etiquetas`,
// some due, some done, some with notes, a heading now and then.
inline QJsonObject listasDeTarefas(QRandomGenerator &rng, int quantas, const QStringList &etiquetas)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const auto iso = [](const QDateTime &t) { return t.toUTC().toString(Qt::ISODate); };
    QMap<QString, QJsonArray> porLista;
    for (int i = 0; i < quantas; ++i) {
        const int projeto = i % 3 == 0 ? i % 5 : i % kProjetos;
        QJsonObject t{{"id", QStringLiteral("tar-%1").arg(i, 5, 16, QLatin1Char('0'))},
                      {"titulo", texto(rng, 12, 90)},
                      {"ordem", i},
                      {"criadaEm", iso(agora.addDays(-int(rng.bounded(400))))}};
        if (i % 4 == 0)
            t.insert("tags", QJsonArray{etiquetas.at((i / 4) % etiquetas.size())});
        if (i % 3 == 0)
            t.insert("vence",
                     iso(QDateTime(QDate::currentDate().addDays(int(rng.bounded(60)) - 30),
                                   QTime(0, 0))));
        if (i % 5 == 1)
            t.insert("concluidaEm", iso(agora.addDays(-int(rng.bounded(200)))));
        if (i % 11 == 0)
            t.insert("notas", texto(rng, 40, 400));
        if (i % 40 == 0)
            t.insert("tipo", "cabecalho");
        porLista[projetoDe(projeto)].append(t);
    }
    QJsonObject listas;
    for (auto it = porLista.cbegin(); it != porLista.cend(); ++it)
        listas.insert(it.key(), it.value());
    return listas;
}

// The object of a contacts file with `quantos` people, each on a project's list.
inline QJsonObject contatos(QRandomGenerator &rng, int quantos)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    QJsonArray lista;
    for (int i = 0; i < quantos; ++i)
        lista.append(
            QJsonObject{{"id", QStringLiteral("ctt-%1").arg(i, 8, 16, QLatin1Char('0'))},
                        {"nome", QStringLiteral("Pessoa %1 %2").arg(i).arg(texto(rng, 4, 14))},
                        {"canal", i % 2 ? "whatsapp" : "gchat"},
                        {"telefone", QStringLiteral("+55119%1").arg(10000000 + i)},
                        {"projetos", QJsonArray{projetoDe(i)}},
                        {"notas", texto(rng, 0, 120)},
                        {"origem", QJsonArray{"quenvar"}},
                        {"criadoEm", agora.addDays(-i).toUTC().toString(Qt::ISODate)}});
    return QJsonObject{{"versao", 1}, {"contatos", lista}};
}

} // namespace HistoricoDoModelo
