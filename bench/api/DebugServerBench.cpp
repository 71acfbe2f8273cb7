#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "base/api/DebugServer.h"
#include "base/api/RetornoDoAgente.h"
#include "base/history/DemandsStore.h"
#include "support/AplicacaoDoBench.h"
#include "support/HistoricoGerado.h"

namespace {

// One whole exchange on a fresh loopback connection; false when no full answer came.
bool trocar(quint16 porta, const QByteArray &pedido)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0;
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    ok = ok && ::send(fd, pedido.constData(), size_t(pedido.size()), MSG_NOSIGNAL) == pedido.size();
    QByteArray resposta;
    char bloco[4096];
    while (ok) {
        const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
        if (n <= 0)
            break;
        resposta.append(bloco, n);
    }
    ::close(fd);
    return ok && resposta.startsWith("HTTP/1.1 200 OK\r\n") && resposta.contains("\r\n\r\n");
}

QByteArray pedido(const char *linha, const QByteArray &corpo = {})
{
    QByteArray bytes = QByteArray(linha) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!corpo.isEmpty())
        bytes += "Content-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(corpo.size()) + "\r\n";
    return bytes + "\r\n" + corpo;
}

// Eight clients hit the thread status and the acknowledgement for a fixed time (argument,
// seconds), each request on its own connection as the API's clients make them. Every
// acknowledgement is written to the history, as the application's hook does.
void BM_OitoClientes(benchmark::State &state)
{
    QCoreApplication *app = &aplicacaoDoBench();
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());

    const QByteArray pedidos[] = {
        pedido("GET /api/threads/status?ids=alfa-1a2b,beta-3c4d"),
        pedido("POST /api/ack", R"({"demanda":"r-1","thread":"alfa-1a2b","project":"Alfa"})"),
    };
    const auto duracao = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        DebugServer servidor;
        servidor.onAck = [](const QString &demanda,
                            const std::optional<QString> &thread,
                            const std::optional<QString> &projeto) {
            return RetornoDoAgente::confirmar(demanda, thread, projeto);
        };
        servidor.start(0);
        std::atomic<long> falhas = 0;
        std::vector<std::vector<double>> latencias(8);
        const auto inicio = std::chrono::steady_clock::now();
        std::vector<std::thread> clientes;
        for (int c = 0; c < 8; ++c)
            clientes.emplace_back([&, c] {
                for (long i = c; std::chrono::steady_clock::now() - inicio < duracao; ++i) {
                    const auto antes = std::chrono::steady_clock::now();
                    if (!trocar(servidor.port(), pedidos[i % 2]))
                        ++falhas;
                    latencias[c].push_back(std::chrono::duration<double, std::milli>(
                                               std::chrono::steady_clock::now() - antes)
                                               .count());
                }
            });
        // The acknowledgements queue their hook on this (the main) thread: keep it turning.
        while (std::chrono::steady_clock::now() - inicio < duracao)
            app->processEvents(QEventLoop::AllEvents, 20);
        for (auto &t : clientes)
            t.join();
        const double segundos
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::vector<double> todas;
        for (const auto &l : latencias)
            todas.insert(todas.end(), l.begin(), l.end());
        std::sort(todas.begin(), todas.end());
        state.counters["pedidos"] = double(todas.size());
        state.counters["pedidos_por_s"] = double(todas.size()) / segundos;
        state.counters["p50_ms"] = todas.empty() ? 0 : todas[todas.size() / 2];
        state.counters["p99_ms"]
            = todas.empty() ? 0 : todas[std::min(todas.size() - 1, todas.size() * 99 / 100)];
        state.counters["falhas"] = double(falhas.load());
    }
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
    const QByteArray pedido
        = "GET /api/threads/status?ids=" + ids + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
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

} // namespace

BENCHMARK(BM_SituacaoDasThreads)
    ->Arg(1)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_OitoClientes)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
