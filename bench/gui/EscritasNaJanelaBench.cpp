#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QWidget>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/config/Config.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "platform/UserDefaults.h"
#include "support/DelegadoDoBench.h"
#include "support/HistoricoDoModelo.h"
#include "support/MedidasDoBench.h"
#include "support/RodadaDoBench.h"
#include "support/TrocaHttp.h"
#include "support/VoltasDoLaco.h"

// The agents' writes through the local API as a person has them: the application started as
// the program starts it, its server listening, and the main window open on the tasks column of
// the project written to, over a home of realistic size (the generated history, 10,000 tasks
// over the 120 projects' lists, the focused one holding some 700, and 400 contacts). Per write:
// the main thread's CPU from the request to the end of what it set off there, the longest
// main-thread turn, the loop's turns and the column's reloads. Aim: 2 ms a write; with eight
// clients at once, no turn over 50 ms and not one reload a write.
namespace {

constexpr int kTarefas = 10000;
constexpr int kContatos = 400;
constexpr int kEscritas = 40;
constexpr int kClientes = 8;
constexpr int kPorCliente = 25;
// How long the loop runs after an answer, for what the write queued on the main thread.
constexpr int kDepoisMs = 150;

const QString &projetoEmVista()
{
    static const QString projeto = HistoricoDoModelo::projetoDe(0);
    return projeto;
}

struct BancadaDaApi : DelegadoDoBench
{
    quint16 porta = 0;
    // The column's reloads: each one hands the model a new list of rows.
    int recargas = 0;

    BancadaDaApi()
    {
        HistoricoDoModelo::casa();
        const QString raiz = Config::directory();
        QRandomGenerator rng(20261228);
        HistoricoDoModelo::gravar(
            raiz + QStringLiteral("/tarefas.json"),
            QJsonDocument(HistoricoDoModelo::listasDeTarefas(
                              rng, kTarefas, {QStringLiteral("loja"), QStringLiteral("casa")}))
                .toJson());
        HistoricoDoModelo::gravar(
            raiz + QStringLiteral("/contatos.json"),
            QJsonDocument(HistoricoDoModelo::contatos(rng, kContatos)).toJson());
        // A free port, and no desktop notices.
        HistoricoDoModelo::gravar(raiz + QStringLiteral("/config.json"),
                                  R"({"session":"Varnel","debugPort":0,"notifyOnDelivery":false})");
        UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        criarDelegado();
        delegado->aplicacaoTerminouDeAbrir();
        porta = delegado->portaDaApi();
        esperarAPrimeiraLeitura();
        mostrarAPrincipal(projetoEmVista());
        QObject::connect(&modelo().colunaDeTarefas(),
                         &ModeloDasTarefasDaJanela::mudou,
                         &modelo(),
                         [this](ModeloDasTarefasDaJanela::Campo c) {
                             if (c == ModeloDasTarefasDaJanela::Campo::tarefasCarregadas)
                                 ++recargas;
                         });
    }
};

BancadaDaApi &bancadaDaApi()
{
    static BancadaDaApi *b = new BancadaDaApi;
    return *b;
}

QByteArray pedidoDaRota(int rota, int vez)
{
    switch (rota) {
    case 0:
        return pedido("POST /api/ack",
                      R"({"demanda":"projeto-0-0000.1","thread":"projeto-0-0000","project":")"
                          + projetoEmVista().toUtf8() + R"("})");
    case 1:
    case 2: {
        // 1: the list the window shows; 2: another project's.
        const QString projeto = rota == 1 ? projetoEmVista() : HistoricoDoModelo::projetoDe(7);
        return pedido(
            "POST /api/tarefas",
            QJsonDocument(QJsonObject{{"acao", "criar"},
                                      {"projeto", projeto},
                                      {"titulo", QStringLiteral("Ler o item %1").arg(vez)}})
                .toJson(QJsonDocument::Compact));
    }
    case 3:
        return pedido("POST /api/dia/registro",
                      R"({"texto":"anotado pelo agente )" + QByteArray::number(vez) + R"("})");
    default:
        return {};
    }
}

// The client of the one-at-a-time writes: one thread for them all, so that the main thread's
// time of a write does not count the making of a thread for its request.
class Cliente
{
public:
    Cliente()
        : m_thread([this] { servir(); })
    {}

    ~Cliente()
    {
        {
            const std::lock_guard trava(m_trava);
            m_fim = true;
        }
        m_acordar.notify_one();
        m_thread.join();
    }

    // Runs `vez` on the client's thread.
    void pedir(std::function<void()> vez)
    {
        {
            const std::lock_guard trava(m_trava);
            m_vez = std::move(vez);
            m_servindo = true;
        }
        m_acordar.notify_one();
    }

    // Until the last `vez` asked for has returned.
    void esperar()
    {
        std::unique_lock trava(m_trava);
        m_servido.wait(trava, [this] { return !m_servindo; });
    }

private:
    void servir()
    {
        for (;;) {
            std::function<void()> vez;
            {
                std::unique_lock trava(m_trava);
                m_acordar.wait(trava, [this] { return m_fim || m_vez; });
                if (!m_vez)
                    return;
                vez = std::exchange(m_vez, nullptr);
            }
            vez();
            {
                const std::lock_guard trava(m_trava);
                m_servindo = false;
            }
            m_servido.notify_one();
        }
    }

    std::mutex m_trava;
    std::condition_variable m_acordar;
    std::condition_variable m_servido;
    std::function<void()> m_vez;
    bool m_servindo = false;
    bool m_fim = false;
    std::thread m_thread;
};

// One write at a time (argument: 0 acknowledgement, 1 task in the list shown, 2 task in
// another list, 3 journal record; 4 no request, the loop alone over the same time, which is
// the floor of the others).
void BM_EscritaComAJanela(benchmark::State &state)
{
    BancadaDaApi &b = bancadaDaApi();
    assentarOLaco();
    AplicacaoMedida *a = app();
    std::vector<double> cpu, voltas;
    int vez = 0;
    int falhas = 0;
    int turnos = 0;
    const int recargasAntes = b.recargas;
    Cliente cliente;
    for (auto _ : state) {
        const QByteArray esse = pedidoDaRota(int(state.range(0)), vez++);
        a->piorVolta = 0;
        a->voltas = 0;
        a->medindo = true;
        std::atomic<bool> ok = false;
        QEventLoop laco;
        const qint64 antes = cpuDaThreadNs();
        CALLGRIND_TOGGLE_COLLECT;
        cliente.pedir([&] {
            ok = esse.isEmpty() || trocar(b.porta, esse);
            QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        });
        laco.exec();
        cliente.esperar();
        rodarOLaco(kDepoisMs);
        CALLGRIND_TOGGLE_COLLECT;
        const double ms = double(cpuDaThreadNs() - antes) / 1e6;
        a->medindo = false;
        state.SetIterationTime(ms / 1e3);
        cpu.push_back(ms);
        if (voltas.empty() || a->piorVolta > *std::max_element(voltas.begin(), voltas.end()))
            state.SetLabel(
                QStringLiteral("%1/%2").arg(a->piorAlvo).arg(a->piorEvento).toStdString());
        voltas.push_back(a->piorVolta);
        turnos += a->voltas;
        if (!ok)
            ++falhas;
    }
    if (falhas)
        state.SkipWithError("a write got no answer");
    state.counters["cpu_p50_ms"] = quantil(cpu, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpu, 0.99);
    state.counters["volta_max_ms"] = quantil(voltas, 1.0);
    state.counters["voltas_por_escrita"] = double(turnos) / double(std::max(vez, 1));
    state.counters["recargas_por_escrita"]
        = double(b.recargas - recargasAntes) / double(std::max(vez, 1));
    state.counters["carga"] = cargaDaMaquina();
}

// Eight clients at once, each creating its tasks in the list shown one after the other.
void BM_OitoClientesComAJanela(benchmark::State &state)
{
    BancadaDaApi &b = bancadaDaApi();
    assentarOLaco();
    AplicacaoMedida *a = app();
    for (auto _ : state) {
        const int recargasAntes = b.recargas;
        a->piorVolta = 0;
        a->voltas = 0;
        a->medindo = true;
        std::atomic<int> falhas = 0;
        const qint64 antes = cpuDaThreadNs();
        CALLGRIND_TOGGLE_COLLECT;
        std::vector<std::thread> clientes;
        for (int c = 0; c < kClientes; ++c)
            clientes.emplace_back([&, c] {
                for (int i = 0; i < kPorCliente; ++i)
                    if (!trocar(b.porta, pedidoDaRota(1, c * kPorCliente + i)))
                        ++falhas;
            });
        esperarComOLacoGirando(clientes);
        rodarOLaco(kDepoisMs);
        CALLGRIND_TOGGLE_COLLECT;
        const double ms = double(cpuDaThreadNs() - antes) / 1e6;
        a->medindo = false;
        constexpr double kTotal = kClientes * kPorCliente;
        state.SetIterationTime(ms / 1e3);
        if (falhas)
            state.SkipWithError("a write got no answer");
        state.counters["cpu_por_escrita_ms"] = ms / kTotal;
        state.counters["volta_max_ms"] = a->piorVolta;
        state.SetLabel(QStringLiteral("%1/%2").arg(a->piorAlvo).arg(a->piorEvento).toStdString());
        state.counters["voltas"] = a->voltas;
        state.counters["recargas"] = b.recargas - recargasAntes;
        state.counters["escritas"] = kTotal;
        state.counters["carga"] = cargaDaMaquina();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoMedida aplicacao(argc, argv);
    benchmark::RegisterBenchmark("BM_EscritaComAJanela", BM_EscritaComAJanela)
        ->DenseRange(0, 4)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kEscritas);
    benchmark::RegisterBenchmark("BM_OitoClientesComAJanela", BM_OitoClientesComAJanela)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return rodarOsBenchmarks(argc, argv);
}
