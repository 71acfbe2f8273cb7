#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

// Under callgrind only the task batches are counted (--collect-atstart=no).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include "base/api/ApiDoAgente.h"
#include "base/api/DebugServer.h"
#include "base/api/GanchosDoPipeline.h"
#include "base/api/RetornoDoAgente.h"
#include "base/config/Config.h"
#include "base/history/DemandsStore.h"
#include "base/intake/Pipeline.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"
#include "support/HistoricoDoModelo.h"
#include "support/HistoricoGerado.h"
#include "support/MedidasDoBench.h"
#include "support/TrocaHttp.h"

namespace {

// The write routes' hooks as the application installs them, over a pipeline and an agent API
// with no window behind them.
void instalarGanchosDoServidor(DebugServer &servidor, Pipeline &pipeline, ApiDoAgente &api)
{
    // No window here to reload.
    servidor.onAck = RetornoDoAgente::ganchoDeConfirmacao(QCoreApplication::instance(), {});
    GanchosDoPipeline doPipeline = ganchosDoPipeline(pipeline);
    servidor.onDictate = std::move(doPipeline.onDictate);
    servidor.onRegistroDoDia = std::move(doPipeline.onRegistroDoDia);
    servidor.onRegistro = std::move(doPipeline.onRegistro);
    servidor.onResend = std::move(doPipeline.onResend);
    servidor.onApagarRegistro = std::move(doPipeline.onApagarRegistro);
    servidor.estadoDaLista = std::move(doPipeline.estadoDaLista);
    servidor.onAgente
        = [&api](const QString &metodo,
                 const QString &rota,
                 const QMap<QString, QString> &consulta,
                 const QJsonObject &corpo) { return api.atender(metodo, rota, consulta, corpo); };
    servidor.onTarefasDoAgente = &ApiDoAgente::tarefaNaFila;
}

// What one route did over a run: every latency, and the exchanges that got no 200.
struct DaRota
{
    DaRota(const char *nome_, QByteArray pedido_, bool escreve_)
        : nome(nome_)
        , pedido(std::move(pedido_))
        , escreve(escreve_)
    {}

    const char *nome;
    QByteArray pedido;
    bool escreve;
    std::vector<std::vector<double>> latencias = std::vector<std::vector<double>>(8);
    std::atomic<long> falhas = 0;
    std::mutex mutex;
    QByteArray primeiraFalha;
};

// CPU time of the calling thread, in milliseconds.
double cpuDaThread()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A scratch home with one registered project, so the task route takes its writes. The
// stores that keep their paths are pointed at it.
void casaDoBench(const QString &casa)
{
    qputenv("HOME", casa.toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (casa + QStringLiteral("/.local/share")).toUtf8());
    QDir().mkpath(casa + QStringLiteral("/.config/quenvar"));
    QDir().mkpath(casa + QStringLiteral("/alfa"));
    QFile arquivo(casa + QStringLiteral("/.config/quenvar/projects.json"));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(R"([{"name":"Alfa","directory":")" + casa.toUtf8() + R"(/alfa"}])");
    arquivo.close();
    ListaDeProjetos::definirCasa(casa);
    CaixaDeTarefas::definirUrl(Config::directory() + QStringLiteral("/tarefas.json"));
}

// Eight clients, for a fixed time (argument, seconds), send in turn the thread status, an
// acknowledgement, a new task and a journal record, each request on its own connection as
// the API's clients make them. Each write route has the hook the application installs, so
// every write reaches its file. Reported per route: median and p99 in milliseconds and the
// failures; and the main thread's CPU time per write.
void BM_OitoClientes(benchmark::State &state)
{
    QCoreApplication *app = &aplicacaoDoBench();
    QTemporaryDir casa;
    casaDoBench(casa.path());

    const auto duracao = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        DaRota rotas[] = {
            {"situacao", pedido("GET /api/threads/status?ids=alfa-1a2b,beta-3c4d"), false},
            {"ack",
             pedido("POST /api/ack", R"({"demanda":"r-1","thread":"alfa-1a2b","project":"Alfa"})"),
             true},
            {"tarefa",
             pedido("POST /api/tarefas", R"({"acao":"criar","projeto":"Alfa","titulo":"Ler"})"),
             true},
            {"dia", pedido("POST /api/dia/registro", R"({"texto":"anotado pelo agente"})"), true},
        };
        constexpr int kRotas = int(std::size(rotas));
        DebugServer servidor;
        Pipeline pipeline;
        ApiDoAgente apiDoAgente;
        instalarGanchosDoServidor(servidor, pipeline, apiDoAgente);
        servidor.start(0);
        const auto inicio = std::chrono::steady_clock::now();
        std::vector<std::thread> clientes;
        for (int c = 0; c < 8; ++c)
            clientes.emplace_back([&, c] {
                for (long i = c; std::chrono::steady_clock::now() - inicio < duracao; ++i) {
                    DaRota &rota = rotas[i % kRotas];
                    const auto antes = std::chrono::steady_clock::now();
                    QByteArray resposta;
                    if (!trocar(servidor.port(), rota.pedido, &resposta) && !rota.falhas++) {
                        const std::lock_guard lock(rota.mutex);
                        rota.primeiraFalha = resposta.left(300);
                    }
                    rota.latencias[c].push_back(std::chrono::duration<double, std::milli>(
                                                    std::chrono::steady_clock::now() - antes)
                                                    .count());
                }
            });
        // The writes run their main-thread part on this thread: its loop turns, idle between.
        const double cpuAntes = cpuDaThread();
        esperarComOLacoGirando(clientes);
        // What the last answers left queued here is part of their cost.
        app->processEvents();
        const double cpuDaPrincipal = cpuDaThread() - cpuAntes;
        const double segundos
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        double pedidos = 0;
        double escritas = 0;
        for (DaRota &rota : rotas) {
            std::vector<double> todas;
            for (const auto &l : rota.latencias)
                todas.insert(todas.end(), l.begin(), l.end());
            std::sort(todas.begin(), todas.end());
            const std::string nome = rota.nome;
            state.counters[nome + "_p50_ms"] = todas.empty() ? 0 : todas[todas.size() / 2];
            state.counters[nome + "_p99_ms"]
                = todas.empty() ? 0 : todas[std::min(todas.size() - 1, todas.size() * 99 / 100)];
            state.counters[nome + "_falhas"] = double(rota.falhas.load());
            if (rota.falhas)
                std::fprintf(stderr,
                             "%s, a primeira falha: %s\n",
                             rota.nome,
                             rota.primeiraFalha.constData());
            pedidos += double(todas.size());
            if (rota.escreve)
                escritas += double(todas.size());
        }
        state.counters["pedidos_por_s"] = pedidos / segundos;
        state.counters["principal_ms_por_escrita"] = escritas ? cpuDaPrincipal / escritas : 0;
    }
}

// One write at a time, each request on a fresh connection: the main thread's CPU time per
// write of the route (argument: 0 acknowledgement, 1 new task, 2 journal record), while
// the main thread turns its event loop.
void BM_UmaEscrita(benchmark::State &state)
{
    QCoreApplication *app = &aplicacaoDoBench();
    QTemporaryDir casa;
    casaDoBench(casa.path());
    const QByteArray pedidos[] = {
        pedido("POST /api/ack", R"({"demanda":"r-1","thread":"alfa-1a2b","project":"Alfa"})"),
        pedido("POST /api/tarefas", R"({"acao":"criar","projeto":"Alfa","titulo":"Ler"})"),
        pedido("POST /api/dia/registro", R"({"texto":"anotado pelo agente"})"),
    };
    const QByteArray &esse = pedidos[state.range(0)];
    DebugServer servidor;
    Pipeline pipeline;
    ApiDoAgente apiDoAgente;
    instalarGanchosDoServidor(servidor, pipeline, apiDoAgente);
    servidor.start(0);
    std::vector<double> principal;
    std::vector<double> parede;
    for (auto _ : state) {
        bool ok = false;
        QEventLoop laco;
        const double cpuAntes = cpuDaThread();
        const auto antes = std::chrono::steady_clock::now();
        std::thread cliente([&] {
            ok = trocar(servidor.port(), esse);
            QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        });
        laco.exec();
        cliente.join();
        parede.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes)
                .count());
        // What the answer left queued here is part of its cost.
        app->processEvents();
        principal.push_back(cpuDaThread() - cpuAntes);
        if (!ok)
            state.SkipWithError("sem resposta");
    }
    std::sort(principal.begin(), principal.end());
    std::sort(parede.begin(), parede.end());
    const auto p99 = [](const std::vector<double> &v) {
        return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
    };
    state.counters["principal_p50_ms"] = principal.empty() ? 0 : principal[principal.size() / 2];
    state.counters["principal_p99_ms"] = p99(principal);
    state.counters["parede_p50_ms"] = parede.empty() ? 0 : parede[parede.size() / 2];
    state.counters["parede_p99_ms"] = p99(parede);
}

// The thread-status route over a 10,000-line history, asked for the argument's number of
// keys (a fifth of them unknown), each request on a fresh connection. Aim: 2 ms per
// request, whatever the history's size.
void BM_SituacaoDasThreads(benchmark::State &state)
{
    aplicacaoDoBench();
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    historicoGerado(casa.path(), 10000, 3000);
    QStringList chaves;
    for (const ThreadDeDemandas &t : DemandsStore::build())
        chaves << t.chave;
    QByteArray ids;
    for (int i = 0; i < state.range(0); ++i) {
        if (i)
            ids += ',';
        ids += i % 5 == 4 ? QByteArray("nada-") + QByteArray::number(i)
                          : chaves.at(i % chaves.size()).toUtf8();
    }
    const QByteArray pedido = "GET /api/threads/status?ids=" + ids
                              + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    DebugServer servidor;
    servidor.start(0);
    // The first answer after a change builds the threads once.
    const auto antes = std::chrono::steady_clock::now();
    if (!trocar(servidor.port(), pedido))
        state.SkipWithError("sem resposta");
    state.counters["primeira_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes)
              .count();
    for (auto _ : state) {
        if (!trocar(servidor.port(), pedido))
            state.SkipWithError("sem resposta");
    }
    state.counters["ids"] = double(state.range(0));
}

// The task file's writer alone, over a list of the first argument's number of rows beside the
// second argument's number of other lists of 100 rows, which no write touches: each iteration
// hands in three new tasks through the API's line before anyone waits, so one write carries
// them, as when several clients create tasks at once. A fixed number of iterations, so the
// instruction counts of two builds compare.
void BM_LoteDeTarefas(benchmark::State &state)
{
    aplicacaoDoBench();
    QTemporaryDir casa;
    casaDoBench(casa.path());
    CaixaDeTarefas::Mapa mapa;
    QList<Tarefa> &linhas = mapa[QStringLiteral("Alfa")];
    for (int i = 0; i < state.range(0); ++i) {
        Tarefa t = Tarefa::nova(QStringLiteral("Ler o capítulo %1").arg(i),
                                10 * qint64(state.range(0) - i),
                                Tarefa::Tipo::tarefa);
        t.id = QStringLiteral("tar-%1").arg(i, 5, 16, QLatin1Char('0'));
        linhas.append(t);
    }
    for (int l = 0; l < state.range(1); ++l) {
        QList<Tarefa> &outra = mapa[QStringLiteral("Projeto %1").arg(l, 3, 10, QLatin1Char('0'))];
        for (int i = 0; i < 100; ++i) {
            Tarefa t = Tarefa::nova(QStringLiteral("Rever a parte %1").arg(i),
                                    10 * qint64(100 - i),
                                    Tarefa::Tipo::tarefa);
            t.id = QStringLiteral("tar-%1").arg(0x10000 + l * 100 + i, 5, 16, QLatin1Char('0'));
            outra.append(t);
        }
    }
    if (!CaixaDeTarefas::gravar(mapa))
        state.SkipWithError("sem arquivo");
    const QJsonObject corpo{{QStringLiteral("acao"), QStringLiteral("criar")},
                            {QStringLiteral("projeto"), QStringLiteral("Alfa")},
                            {QStringLiteral("titulo"), QStringLiteral("Ler")}};
    // The rows as read back (whole seconds) are what the file's texts are kept for from then on.
    if (ApiDoAgente::tarefaNaFila(QStringLiteral("POST"), {}, corpo)().status != u"200 OK")
        state.SkipWithError("não gravou");
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        const auto a = ApiDoAgente::tarefaNaFila(QStringLiteral("POST"), {}, corpo);
        const auto b = ApiDoAgente::tarefaNaFila(QStringLiteral("POST"), {}, corpo);
        const auto c = ApiDoAgente::tarefaNaFila(QStringLiteral("POST"), {}, corpo);
        if (c().status != u"200 OK" || b().status != u"200 OK" || a().status != u"200 OK")
            state.SkipWithError("não gravou");
    }
    CALLGRIND_TOGGLE_COLLECT;
    state.counters["linhas"] = double(CaixaDeTarefas::abertas(QStringLiteral("Alfa")).size());
}

// A new task through the API as agents make them, over a store of the argument's number of
// tasks (the generated home's lists, the written one among the long ones) as the application
// finds it after a start: the file it last wrote, nothing of it in memory, and then what it
// does once the API listens. Reported, each request on a fresh connection, as the client
// waits for it: the first write after each of five starts, then one write at a time (p50,
// p99), then eight clients at
// once (p50, p99), with the load. Aim: 5 ms a write one at a time and 10 ms with eight
// clients, whatever the store's size.
void BM_TarefaNumaCasa(benchmark::State &state)
{
    QCoreApplication *app = &aplicacaoDoBench();
    QTemporaryDir casa;
    casaDoBench(casa.path());
    QRandomGenerator rng(20261230);
    const QJsonObject listas = HistoricoDoModelo::listasDeTarefas(
        rng, int(state.range(0)), {QStringLiteral("loja"), QStringLiteral("casa")});
    std::optional<CaixaDeTarefas::Mapa> mapa
        = CaixaDeTarefas::decodificar(QJsonDocument(listas).toJson());
    if (!mapa || mapa->isEmpty()) {
        state.SkipWithError("no store");
        return;
    }
    // The longest list becomes the registered project's.
    QString maior = mapa->firstKey();
    for (auto it = mapa->cbegin(); it != mapa->cend(); ++it)
        if (it->size() > mapa->value(maior).size())
            maior = it.key();
    mapa->insert(QStringLiteral("Alfa"), mapa->take(maior));
    if (!CaixaDeTarefas::gravar(*mapa)) {
        state.SkipWithError("no file");
        return;
    }
    CaixaDeTarefas::definirUrl(CaixaDeTarefas::url());
    DebugServer servidor;
    Pipeline pipeline;
    ApiDoAgente apiDoAgente;
    instalarGanchosDoServidor(servidor, pipeline, apiDoAgente);
    servidor.start(0);
    const QByteArray esse
        = pedido("POST /api/tarefas", R"({"acao":"criar","projeto":"Alfa","titulo":"Ler"})");
    const auto medir = [&](std::vector<double> &em) {
        const auto antes = std::chrono::steady_clock::now();
        const bool ok = trocar(servidor.port(), esse);
        em.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes)
                .count());
        return ok;
    };
    const auto emUmCliente = [&](auto &&vez) {
        QEventLoop laco;
        std::thread cliente([&] {
            vez();
            QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        });
        laco.exec();
        cliente.join();
        app->processEvents();
    };
    std::vector<double> primeira;
    std::vector<double> seguidas;
    std::vector<std::vector<double>> juntas(8);
    std::atomic<int> falhas = 0;
    const double carga = cargaDaMaquina();
    for (auto _ : state) {
        // Five starts, each followed by its first write.
        for (int vez = 0; vez < 5; ++vez) {
            CaixaDeTarefas::definirUrl(CaixaDeTarefas::url());
            CaixaDeTarefas::prepararEscritas();
            emUmCliente([&] { falhas += !medir(primeira); });
        }
        for (int i = 0; i < 200; ++i)
            emUmCliente([&] { falhas += !medir(seguidas); });
        std::vector<std::thread> clientes;
        for (int c = 0; c < 8; ++c)
            clientes.emplace_back([&, c] {
                for (int i = 0; i < 40; ++i)
                    falhas += !medir(juntas[c]);
            });
        esperarComOLacoGirando(clientes);
        app->processEvents();
    }
    std::vector<double> todas;
    for (const auto &j : juntas)
        todas.insert(todas.end(), j.begin(), j.end());
    if (falhas)
        state.SkipWithError("a write got no 200");
    state.counters["primeira_p50_ms"] = quantil(primeira, 0.5);
    state.counters["primeira_max_ms"] = quantil(primeira, 1.0);
    state.counters["seguidas_p50_ms"] = quantil(seguidas, 0.5);
    state.counters["seguidas_p99_ms"] = quantil(seguidas, 0.99);
    state.counters["oito_p50_ms"] = quantil(todas, 0.5);
    state.counters["oito_p99_ms"] = quantil(todas, 0.99);
    state.counters["bytes"] = double(QFileInfo(CaixaDeTarefas::url()).size());
    state.counters["carga_antes"] = carga;
    state.counters["carga_depois"] = cargaDaMaquina();
}

// Eight clients asking for as long as the argument's seconds, each request on its own
// connection or each client on one kept connection: every latency and the requests a second.
struct DeOitoClientes
{
    std::vector<double> latencias;
    double porSegundo = 0;
    long falhas = 0;
};

DeOitoClientes oitoClientes(quint16 porta,
                            const QByteArray &esse,
                            std::chrono::seconds duracao,
                            bool manter = false)
{
    std::vector<std::vector<double>> porCliente(8);
    std::atomic<long> falhas = 0;
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::thread> clientes;
    for (int c = 0; c < 8; ++c)
        clientes.emplace_back([&, c] {
            ClienteMantido mantido(porta);
            while (std::chrono::steady_clock::now() - inicio < duracao) {
                const auto antes = std::chrono::steady_clock::now();
                if (!(manter ? mantido.trocar(esse) : trocar(porta, esse)))
                    ++falhas;
                porCliente[c].push_back(std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - antes)
                                            .count());
            }
        });
    for (std::thread &t : clientes)
        t.join();
    DeOitoClientes d;
    for (const auto &l : porCliente)
        d.latencias.insert(d.latencias.end(), l.begin(), l.end());
    d.porSegundo
        = double(d.latencias.size())
          / std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    d.falhas = falhas;
    return d;
}

// The thread-status route over a 10,000-line history, asked for as many keys as make an
// answer of about 2 kB, by eight clients at once for the argument's seconds, each request on
// its own connection, then again with each client keeping one connection ("mantida_").
// Beside it, where nginx is installed, the same clients against an nginx (one worker process,
// as the server reads on one thread) serving the same bytes as a static file. Aim: half of
// nginx's requests a second, p99 2 ms.
QByteArray semFechar(QByteArray pedido)
{
    return pedido.replace("Connection: close\r\n", "");
}

void BM_SituacaoComOitoClientes(benchmark::State &state)
{
    aplicacaoDoBench();
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    historicoGerado(casa.path(), 10000, 3000);
    QStringList chaves;
    for (const ThreadDeDemandas &t : DemandsStore::build())
        chaves << t.chave;
    DebugServer servidor;
    servidor.start(0);
    const auto pedidoDe = [](const QByteArray &alvo) {
        return "GET " + alvo + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    };
    // Keys until the answer's body is about 2 kB.
    QByteArray alvo;
    QByteArray corpo;
    for (int n = 1; n <= chaves.size() && corpo.size() < 2048; ++n) {
        alvo = "/api/threads/status?ids=" + chaves.mid(0, n).join(u',').toUtf8();
        QByteArray resposta;
        if (!trocar(servidor.port(), pedidoDe(alvo), &resposta)) {
            state.SkipWithError("sem resposta");
            return;
        }
        corpo = resposta.mid(resposta.indexOf("\r\n\r\n") + 4);
    }
    const double carga = cargaDaMaquina();
    const auto duracao = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        const DeOitoClientes nosso = oitoClientes(servidor.port(), pedidoDe(alvo), duracao);
        if (nosso.falhas)
            state.SkipWithError("a request got no 200");
        state.counters["p50_ms"] = quantil(nosso.latencias, 0.5);
        state.counters["p99_ms"] = quantil(nosso.latencias, 0.99);
        state.counters["pedidos_por_s"] = nosso.porSegundo;
        state.counters["bytes_do_corpo"] = double(corpo.size());
        const DeOitoClientes nossoMantido
            = oitoClientes(servidor.port(), semFechar(pedidoDe(alvo)), duracao, true);
        if (nossoMantido.falhas)
            state.SkipWithError("a request on a kept connection got no 200");
        state.counters["mantida_p50_ms"] = quantil(nossoMantido.latencias, 0.5);
        state.counters["mantida_p99_ms"] = quantil(nossoMantido.latencias, 0.99);
        state.counters["mantida_pedidos_por_s"] = nossoMantido.porSegundo;

        const QString nginx = QStandardPaths::findExecutable(
            QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (nginx.isEmpty())
            continue;
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath(QStringLiteral("situacao.json")));
        const quint16 porta = [] {
            QTcpServer livre;
            livre.listen(QHostAddress::LocalHost, 0);
            return livre.serverPort();
        }();
        QFile conf(pasta.filePath(QStringLiteral("nginx.conf")));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(corpo) != corpo.size()
            || !conf.open(QIODevice::WriteOnly))
            continue;
        arquivo.close();
        conf.write("daemon off; master_process off; worker_processes 1; pid nginx.pid;\n"
                   "error_log stderr crit;\n"
                   "events { worker_connections 1024; }\n"
                   "http { access_log off; default_type application/json;\n"
                   "  server { listen 127.0.0.1:"
                   + QByteArray::number(porta) + "; root " + pasta.path().toUtf8() + "; } }\n");
        conf.close();
        QProcess servidorNginx;
        servidorNginx.start(
            nginx, {QStringLiteral("-p"), pasta.path(), QStringLiteral("-c"), conf.fileName()});
        const QByteArray doNginx = pedidoDe("/situacao.json");
        bool pronto = false;
        for (int i = 0; i < 500 && !pronto && servidorNginx.state() != QProcess::NotRunning; ++i) {
            pronto = trocar(porta, doNginx);
            if (!pronto)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pronto) {
            const DeOitoClientes dele = oitoClientes(porta, doNginx, duracao);
            state.counters["nginx_p50_ms"] = quantil(dele.latencias, 0.5);
            state.counters["nginx_p99_ms"] = quantil(dele.latencias, 0.99);
            state.counters["nginx_pedidos_por_s"] = dele.porSegundo;
            state.counters["fracao_do_nginx"] = nosso.porSegundo / dele.porSegundo;
            const DeOitoClientes deleMantido
                = oitoClientes(porta, semFechar(doNginx), duracao, true);
            state.counters["nginx_mantida_p50_ms"] = quantil(deleMantido.latencias, 0.5);
            state.counters["nginx_mantida_p99_ms"] = quantil(deleMantido.latencias, 0.99);
            state.counters["nginx_mantida_pedidos_por_s"] = deleMantido.porSegundo;
            state.counters["fracao_do_nginx_mantida"]
                = nossoMantido.porSegundo / deleMantido.porSegundo;
        }
        servidorNginx.kill();
        servidorNginx.waitForFinished();
    }
    state.counters["carga_antes"] = carga;
    state.counters["carga_depois"] = cargaDaMaquina();
}

} // namespace

BENCHMARK(BM_SituacaoComOitoClientes)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_TarefaNumaCasa)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoteDeTarefas)
    ->Args({4000, 0})
    ->Args({100, 40})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SituacaoDasThreads)
    ->Arg(1)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_UmaEscrita)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_OitoClientes)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
