#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/config/Config.h"
#include "base/core/PoolCompartilhado.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/mainwindow/DemandsModel.h"
#include "platform/UserDefaults.h"
#include "support/DelegadoDoBench.h"
#include "support/HistoricoDoModelo.h"
#include "support/MedidasDoBench.h"
#include "support/RodadaDoBench.h"
#include "support/TrocaHttp.h"
#include "support/VoltasDoLaco.h"

// The memory of the program as a person runs it: the application started through its own
// delegate, its local API listening, the main window open on a thread, over the generated
// 100,000-line history of bench/gerar_historico.py and 10,000 tasks. Resident memory is the
// process's own (/proc/self/status), beside the heap the allocator holds and what is in use in
// it. Then an hour of steady use played quickly: four agents acknowledging and reporting
// through the API, polling the threads' status, writing journal records and tasks, and a
// person switching threads, each minute; what the resident set grew by against what the
// files grew by, and the longest main-thread turn. Run each benchmark in a process of its own
// (--benchmark_filter) for a clean start.
namespace {

constexpr int kLinhas = 100000;
constexpr int kThreadsDoHistorico = 3000;
// The generator's default.
constexpr int kProjetosDoHistorico = 150;
constexpr int kTarefas = 10000;
constexpr int kAgentes = 4;
constexpr int kMinutos = 60;
// The pause after one simulated minute's calls.
constexpr int kSegundoMs = 1000;

double mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// A field of /proc/self/status in bytes (VmRSS, RssAnon, RssFile).
double doStatus(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith(chave))
            return linha.mid(chave.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    }
    return 0;
}

// The bytes of every file under the program's folders, which grow with the data a session adds.
double bytesDosDados()
{
    double total = 0;
    for (const QString &raiz : {Config::directory(), QDir::homePath() + QStringLiteral("/.config"),
                                QDir::homePath() + QStringLiteral("/XDG_DATA_HOME")}) {
        QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            total += double(QFileInfo(it.next()).size());
    }
    return total;
}

struct Memoria
{
    double residente = 0;
    double anonima = 0;
    double heapEmUso = 0;
    double heapRetido = 0;

    static Memoria agora()
    {
        const struct mallinfo2 m = mallinfo2();
        return {doStatus("VmRSS"),
                doStatus("RssAnon"),
                double(m.uordblks + m.hblkhd),
                double(m.arena + m.hblkhd)};
    }
};

// The scratch home, removed when the process ends: the bench leaves the application itself
// standing to the end, as the other window benchmarks do.
QTemporaryDir &casaDaMemoria()
{
    static QTemporaryDir dir;
    return dir;
}

struct BancadaDaMemoria : DelegadoDoBench
{
    QTemporaryDir &dir = casaDaMemoria();
    double arquivo = 0;
    quint16 porta = 0;
    QStringList threads;
    QStringList projetos;
    // The first request of each thread, which the agents acknowledge and report on.
    QStringList demandas;

    BancadaDaMemoria()
    {
        const QString raiz = dir.path();
        qputenv("HOME", QFile::encodeName(raiz));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(raiz + QStringLiteral("/XDG_DATA_HOME")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(raiz + QStringLiteral("/XDG_CACHE_HOME")));
        // Written by the generator straight to the file: the bench's own copy of 100 MB, freed
        // in pieces, would stay in this process's heap and count as the program's.
        QDir().mkpath(Config::directory());
        QProcess gerador;
        gerador.setStandardOutputFile(History::caminho());
        gerador.start(QStringLiteral("python3"),
                      {QStringLiteral(QUENVAR_BENCH_DIR "/gerar_historico.py"),
                       QStringLiteral("--linhas"),
                       QString::number(kLinhas),
                       QStringLiteral("--threads"),
                       QString::number(kThreadsDoHistorico)});
        gerador.waitForFinished(-1);
        arquivo = double(QFileInfo(History::caminho()).size());
        std::fprintf(stderr, "history: %d lines, %.0f bytes\n", kLinhas, arquivo);
        // The generated history's projects, registered, for the agents' task writes.
        QJsonArray registro;
        for (int i = 0; i < kProjetosDoHistorico; ++i) {
            const QString pasta = raiz + QStringLiteral("/p/projeto-%1").arg(i);
            QDir().mkpath(pasta);
            registro.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Projeto %1").arg(i)},
                                        {QStringLiteral("directory"), pasta}});
        }
        HistoricoDoModelo::gravar(raiz + QStringLiteral("/.config/quenvar/projects.json"),
                                  QJsonDocument(registro).toJson());
        QRandomGenerator rng(20261230);
        HistoricoDoModelo::gravar(
            Config::directory() + QStringLiteral("/tarefas.json"),
            QJsonDocument(HistoricoDoModelo::listasDeTarefas(
                              rng, kTarefas, {QStringLiteral("loja"), QStringLiteral("casa")}))
                .toJson());
        // A free port, and no desktop notices.
        HistoricoDoModelo::gravar(Config::directory() + QStringLiteral("/config.json"),
                                  R"({"session":"Varnel","debugPort":0,"notifyOnDelivery":false})");
        UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        // What making the home left in the heap is not the program's.
        malloc_trim(0);
        criarDelegado();
        delegado->aplicacaoTerminouDeAbrir();
        porta = delegado->portaDaApi();
        esperarAPrimeiraLeitura();
        delegado->demands().show();
        for (const ThreadDeDemandas &t : modelo().threads()) {
            // The generated history's own threads, not the journal's day.
            if (t.demandas.isEmpty() || !t.projeto.startsWith(QLatin1String("Projeto ")))
                continue;
            threads.append(t.chave);
            projetos.append(t.projeto);
            demandas.append(t.demandas.first().chave);
        }
        if (!threads.isEmpty())
            modelo().selecionar(threads.first(), QStringLiteral("bench"));
        assentarOLaco();
    }
};

BancadaDaMemoria &bancada()
{
    static BancadaDaMemoria *b = new BancadaDaMemoria;
    return *b;
}

void contarMemoria(benchmark::State &state, const Memoria &m, double arquivo)
{
    state.counters["rss_mib"] = mib(m.residente);
    state.counters["anon_mib"] = mib(m.anonima);
    state.counters["heap_em_uso_mib"] = mib(m.heapEmUso);
    state.counters["heap_retido_mib"] = mib(m.heapRetido);
    state.counters["arquivo_mib"] = mib(arquivo);
    state.counters["rss_x_arquivo"] = m.residente / arquivo;
    state.counters["carga"] = cargaDaMaquina();
}

// The program with the window open on a thread, settled.
void BM_MemoriaComAJanelaAberta(benchmark::State &state)
{
    BancadaDaMemoria &b = bancada();
    Memoria m;
    for (auto _ : state)
        m = Memoria::agora();
    contarMemoria(state, m, b.arquivo);
}
BENCHMARK(BM_MemoriaComAJanelaAberta)->Iterations(1);

QByteArray corpo(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// One simulated minute: each agent acknowledges a request of its thread, reports on it (a
// report of some paragraphs) and polls the four agents' threads' status; every fifth minute
// each one also writes a journal record and a task; then the person switches to another thread. The calls
// go from a client thread with the main loop turning, since the server hands some of them to
// the main thread and waits.
bool umMinuto(BancadaDaMemoria &b, int minuto, QRandomGenerator &rng)
{
    QList<QByteArray> pedidos;
    QList<int> deles;
    QStringList chaves;
    for (int agente = 0; agente < kAgentes; ++agente) {
        deles.append(int(rng.bounded(qsizetype(b.threads.size()))));
        chaves.append(b.threads.at(deles.back()));
    }
    const QByteArray consulta
        = "GET /api/threads/status?ids=" + chaves.join(QLatin1Char(',')).toUtf8();
    for (int agente = 0; agente < kAgentes; ++agente) {
        const int i = deles.at(agente);
        const QString &thread = b.threads.at(i);
        const QString &projeto = b.projetos.at(i);
        const QString &demanda = b.demandas.at(i);
        if (minuto % 5 == agente) {
            pedidos.prepend(pedido("POST /api/dia/registro",
                                  corpo({{"texto", HistoricoDoModelo::texto(rng, 40, 300)}})));
            pedidos.append(pedido("POST /api/tarefas",
                                  corpo({{"acao", "criar"},
                                         {"projeto", projeto},
                                         {"titulo", QStringLiteral("Revisar %1").arg(minuto)}})));
        }
        pedidos.append(pedido(
            "POST /api/ack",
            corpo({{"thread", thread}, {"project", projeto}, {"demanda", demanda}})));
        pedidos.append(pedido("POST /api/report",
                              corpo({{"summary", HistoricoDoModelo::relato(rng, 3)},
                                     {"project", projeto},
                                     {"thread", thread},
                                     {"demanda", demanda}})));
        pedidos.append(pedido(consulta.constData()));
    }
    std::atomic<bool> ok = true;
    std::vector<std::thread> cliente;
    cliente.emplace_back([&] {
        for (const QByteArray &p : std::as_const(pedidos)) {
            QByteArray resposta;
            if (!trocar(b.porta, p, &resposta)) {
                if (ok)
                    std::fprintf(stderr,
                                 "%s\n -> %s\n",
                                 p.left(p.indexOf('\r')).constData(),
                                 resposta.left(300).constData());
                ok = false;
            }
        }
    });
    esperarComOLacoGirando(cliente);
    b.modelo().selecionar(b.threads.at(int(rng.bounded(qsizetype(b.threads.size())))),
                          QStringLiteral("bench"));
    // The history keeps times to the second: each minute starts in a second of its own, as
    // minutes do, with the journal records before the reports.
    rodarOLaco(kSegundoMs);
    return ok;
}

void BM_UmaHoraDeUso(benchmark::State &state)
{
    BancadaDaMemoria &b = bancada();
    AplicacaoMedida *a = app();
    QRandomGenerator rng(20261231);
    const Memoria antes = Memoria::agora();
    const double dadosAntes = bytesDosDados();
    const quint64 doZeroAntes = DemandsStore::construcoesDoZero();
    std::vector<double> voltas;
    QString pior;
    bool ok = true;
    for (auto _ : state) {
        for (int minuto = 0; minuto < kMinutos; ++minuto) {
            a->piorVolta = 0;
            a->medindo = true;
            ok &= umMinuto(b, minuto, rng);
            a->medindo = false;
            if (voltas.empty() || a->piorVolta > *std::max_element(voltas.begin(), voltas.end()))
                pior = QStringLiteral("%1/%2").arg(a->piorAlvo).arg(a->piorEvento);
            voltas.push_back(a->piorVolta);
        }
        assentarOLaco();
    }
    if (!ok)
        state.SkipWithError("a call got no answer");
    const Memoria depois = Memoria::agora();
    const double dados = bytesDosDados() - dadosAntes;
    contarMemoria(state, depois, b.arquivo);
    state.counters["rss_antes_mib"] = mib(antes.residente);
    state.counters["rss_cresceu_mib"] = mib(depois.residente - antes.residente);
    state.counters["heap_em_uso_cresceu_mib"] = mib(depois.heapEmUso - antes.heapEmUso);
    state.counters["heap_retido_cresceu_mib"] = mib(depois.heapRetido - antes.heapRetido);
    state.counters["dados_mib"] = mib(dados);
    state.counters["cresceu_x_dados"] = (depois.residente - antes.residente) / std::max(dados, 1.0);
    // The thread builds that went over the whole history instead of the lines appended.
    state.counters["construcoes_do_zero"] = double(DemandsStore::construcoesDoZero() - doZeroAntes);
    // The longest turn of each minute: its median, its 99th percentile and the longest.
    state.counters["volta_p50_ms"] = quantil(voltas, 0.5);
    state.counters["volta_p99_ms"] = quantil(voltas, 0.99);
    state.counters["volta_max_ms"] = quantil(voltas, 1.0);
    state.SetLabel(pior.toStdString());
}
BENCHMARK(BM_UmaHoraDeUso)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // As the program's start does, before any thread.
    Utils::Async::ajustarOAlocador();
    Utils::Async::dimensionarPoolCompartilhado();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoMedida aplicacao(argc, argv);
    return rodarOsBenchmarks(argc, argv);
}
