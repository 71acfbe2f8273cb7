#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Sincronia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "fakes/FakeSincronia.h"
#include "platform/Keychain.h"
#include "support/AplicacaoDoBench.h"
#include "support/ContaDeTeste.h"
#include "support/MedidasDoBench.h"

// The sync engine's round every 30 s when nothing changed here or on the server, over a
// synced home of 5,000 tasks in 50 projects with notes of up to 2,000 characters, against the
// loopback fake of the sync service. Aim: 5 ms of main-thread CPU. (A named namespace: the
// benchmarks build as one unit.)
namespace BenchDaSincronia {

constexpr int kTarefas = 5000;
constexpr int kProjetos = 50;
constexpr int kEtiquetas = 30;

// A note as people and agents leave them on tasks: paragraphs, a list and a link, 100 to
// 2,000 characters.
QString nota(int i)
{
    const QString paragrafo = QStringLiteral(
        "Revisar a proposta do cliente (%1) e conferir os valores com a planilha de custos; "
        "o prazo de entrega depende da aprovação da diretoria. ");
    QString texto;
    const int tamanho = 100 + (i * 397) % 1900;
    while (texto.size() < tamanho) {
        texto += paragrafo.arg(i);
        texto += QStringLiteral("\n- item %1 da lista\n- https://exemplo.com/doc/%1\n\n").arg(i);
    }
    return texto.left(tamanho);
}

// A synced home: the registry, each project's metadata, the tasks and the tags, a key and
// inbox.json pointing at the fake service.
class Casa
{
public:
    Casa()
    {
        const QString raiz = m_pasta.path();
        qputenv("HOME", QFile::encodeName(raiz));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(raiz + QStringLiteral("/.local/share")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(raiz + QStringLiteral("/.cache")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(raiz + QStringLiteral("/.local/state")));
        CaixaDeTarefas::redefinirParaTeste();
        ListaDeProjetos::redefinirParaTeste();
        Keychain::definirSomenteArquivoParaTeste(true);
        Sincronia::definirFonteDaConta(std::make_shared<ContaDeTeste>(ContaDeTeste::Ganchos{
            [] { return std::optional<ContaDoVexhall::Sessao>(); },
            [](bool, ContaDoVexhall::AoObterToken pronto) {
                pronto(ContaDoVexhall::falha(ContaDoVexhall::Falha::semSessao));
            }}));
        QDir().mkpath(raiz + QStringLiteral("/.quenvar"));

        QList<QJsonObject> registro;
        QStringList nomes;
        for (int p = 0; p < kProjetos; ++p) {
            const QString nome = QStringLiteral("Projeto %1").arg(p);
            const QString pasta = raiz + QStringLiteral("/src/projeto-%1").arg(p);
            QDir().mkpath(pasta);
            QFile marca(pasta + QStringLiteral("/.quenvar.json"));
            marca.open(QIODevice::WriteOnly);
            marca.write(QJsonDocument(QJsonObject{{QStringLiteral("descricao"),
                                                   QStringLiteral("O projeto %1").arg(p)},
                                                  {QStringLiteral("favorito"), p % 7 == 0}})
                            .toJson());
            registro.append(
                QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}});
            nomes.append(nome);
        }
        ListaDeProjetos::gravar(registro);

        QStringList etiquetas;
        for (int e = 0; e < kEtiquetas; ++e) {
            etiquetas.append(QStringLiteral("etiqueta-%1").arg(e));
            Etiquetas::criar(etiquetas.last());
        }

        CaixaDeTarefas::Mapa mapa;
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-200);
        for (int i = 0; i < kTarefas; ++i) {
            Tarefa t = Tarefa::nova(
                QStringLiteral("Tarefa %1: ligar para o fornecedor e fechar o orçamento").arg(i),
                qint64(i) * 10,
                i % 50 == 0 ? Tarefa::Tipo::cabecalho : Tarefa::Tipo::tarefa);
            t.id = QStringLiteral("tar-%1").arg(i, 5, 10, QLatin1Char('0'));
            t.criadaEm = base.addSecs(qint64(i) * 600);
            if (i % 2 == 0)
                t.notas = nota(i);
            if (i % 3 == 0)
                t.tags = QStringList{etiquetas.at(i % kEtiquetas)};
            if (i % 4 == 0)
                t.vence = base.addDays(210 + i % 30);
            if (i % 5 == 0)
                t.concluidaEm = base.addDays(100 + i % 50);
            mapa[nomes.at(i % kProjetos)].append(t);
        }
        CaixaDeTarefas::gravar(mapa);

        (void)ChaveDaSincronia::obterOuGerar();
        QFile inbox(raiz + QStringLiteral("/.quenvar/inbox.json"));
        inbox.open(QIODevice::WriteOnly);
        inbox.write(
            QJsonDocument(QJsonObject{{QStringLiteral("baseURL"), m_servidor.base()},
                                      {QStringLiteral("syncToken"), QStringLiteral("tok-bench")}})
                .toJson());
        std::fprintf(stderr,
                     "home: %d tasks, tarefas.json %lld bytes\n",
                     kTarefas,
                     qlonglong(QFileInfo(CaixaDeTarefas::url()).size()));
    }

    ~Casa()
    {
        m_motor.reset();
        Sincronia::definirFonteDaConta(nullptr);
        Keychain::definirSomenteArquivoParaTeste(false);
    }

    // One round, its main-thread CPU and wall time in ns. `piorPasso` takes the most CPU one
    // pass of the loop spent: every turn of the round is within one pass, so its longest turn
    // is at most that.
    std::pair<qint64, qint64> rodada(qint64 *piorPasso = nullptr)
    {
        bool feito = false;
        // Wakes the loop now and then, so a lost wake-up cannot hang the run.
        QTimer batida;
        batida.start(100);
        QElapsedTimer relogio;
        relogio.start();
        const qint64 antes = cpuDaThreadNs();
        qint64 pior = 0;
        qint64 passo = antes;
        m_motor->rodar([&feito] { feito = true; });
        pior = cpuDaThreadNs() - passo;
        while (!feito) {
            passo = cpuDaThreadNs();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            pior = std::max(pior, cpuDaThreadNs() - passo);
        }
        if (piorPasso)
            *piorPasso = pior;
        return {cpuDaThreadNs() - antes, relogio.nsecsElapsed()};
    }

    // As after a start of the application: a new engine, and nothing of the files kept in
    // memory. The sync state's bytes change by a trailing line end (the same JSON), so its
    // reading decodes it as a start's first one does.
    void comoAoAbrir()
    {
        m_motor = std::make_unique<Sincronia>();
        CaixaDeTarefas::definirUrl(CaixaDeTarefas::url());
        QFile estado(Sincronia::Estado::caminho());
        if (!estado.open(QIODevice::ReadWrite))
            return;
        QByteArray bytes = estado.readAll();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        else
            bytes.append('\n');
        estado.resize(0);
        estado.seek(0);
        estado.write(bytes);
    }

    qsizetype envios() const
    {
        qsizetype n = 0;
        for (const FakeSincronia::Pedido &p : m_servidor.pedidos("mudancas"))
            n += p.metodo == "POST";
        return n;
    }

    Sincronia &motor() { return *m_motor; }
    FakeSincronia &servidor() { return m_servidor; }

private:
    QTemporaryDir m_pasta;
    FakeSincronia m_servidor;
    std::unique_ptr<Sincronia> m_motor = std::make_unique<Sincronia>();
};

// Rounds with nothing to send and nothing new on the server, after the first round sent the
// whole home: the time is the round's main-thread CPU.
void BM_RodadaSemNadaParaEnviar(benchmark::State &state)
{
    aplicacaoDoBench();
    Casa casa;
    casa.rodada();
    casa.rodada();
    if (!casa.motor().ultimoErro().isEmpty()) {
        state.SkipWithError(casa.motor().ultimoErro().toStdString().c_str());
        return;
    }
    if (casa.servidor().entidades().value(QStringLiteral("tarefa")).size() != kTarefas) {
        state.SkipWithError("the first round did not send every task");
        return;
    }
    const qsizetype enviosAntes = casa.envios();
    const double cargaAntes = cargaDaMaquina();
    // A profiler attached from here sees the idle rounds alone.
    std::fprintf(stderr, "idle rounds from here\n");
    std::vector<double> cpus;
    std::vector<double> paredes;
    for (auto _ : state) {
        const auto [cpu, parede] = casa.rodada();
        state.SetIterationTime(double(cpu) / 1e9);
        cpus.push_back(double(cpu) / 1e6);
        paredes.push_back(double(parede) / 1e6);
    }
    if (casa.envios() != enviosAntes || !casa.motor().ultimoErro().isEmpty()) {
        state.SkipWithError("an idle round sent changes or failed");
        return;
    }
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["parede_p50_ms"] = quantil(paredes, 0.5);
    state.counters["parede_p99_ms"] = quantil(paredes, 0.99);
    state.counters["carga_antes"] = cargaAntes;
    state.counters["carga_depois"] = cargaDaMaquina();
}
BENCHMARK(BM_RodadaSemNadaParaEnviar)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The rounds a person meets first: the one right after a start (argument 0: nothing of the
// files in memory, a new engine), and the one right after a task changed here (argument 1:
// one title edited, as the window does, one quiet second before). Each iteration sets its
// case up untimed. Reported: the round's main-thread CPU, the most CPU one pass of the loop
// took (the bound of its longest turn) and the wall time. Aim: 5 ms a round, no turn over 16.
void BM_PrimeiraRodada(benchmark::State &state)
{
    aplicacaoDoBench();
    Casa casa;
    casa.rodada();
    casa.rodada();
    if (!casa.motor().ultimoErro().isEmpty()) {
        state.SkipWithError(casa.motor().ultimoErro().toStdString().c_str());
        return;
    }
    const bool aposMudanca = state.range(0) == 1;
    const double cargaAntes = cargaDaMaquina();
    std::vector<double> cpus;
    std::vector<double> passos;
    std::vector<double> paredes;
    int vez = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (aposMudanca) {
            const QString chave = QStringLiteral("Projeto %1").arg(vez % kProjetos);
            QList<Tarefa> linhas = CaixaDeTarefas::abertas(chave);
            if (linhas.isEmpty()) {
                state.SkipWithError("no open task to change");
                return;
            }
            Tarefa tarefa = linhas.at(vez % linhas.size());
            tarefa.titulo = QStringLiteral("Tarefa mudada na vez %1").arg(vez);
            if (!CaixaDeTarefas::guardar(tarefa, chave)) {
                state.SkipWithError("the change was not written");
                return;
            }
        } else {
            casa.comoAoAbrir();
        }
        ++vez;
        state.ResumeTiming();
        qint64 piorPasso = 0;
        const auto [cpu, parede] = casa.rodada(&piorPasso);
        state.SetIterationTime(double(cpu) / 1e9);
        cpus.push_back(double(cpu) / 1e6);
        passos.push_back(double(piorPasso) / 1e6);
        paredes.push_back(double(parede) / 1e6);
        if (!casa.motor().ultimoErro().isEmpty()) {
            state.SkipWithError(casa.motor().ultimoErro().toStdString().c_str());
            return;
        }
    }
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["pior_passo_p50_ms"] = quantil(passos, 0.5);
    state.counters["pior_passo_max_ms"] = quantil(passos, 1.0);
    state.counters["parede_p50_ms"] = quantil(paredes, 0.5);
    state.counters["parede_p99_ms"] = quantil(paredes, 0.99);
    state.counters["carga_antes"] = cargaAntes;
    state.counters["carga_depois"] = cargaDaMaquina();
}
BENCHMARK(BM_PrimeiraRodada)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace BenchDaSincronia
