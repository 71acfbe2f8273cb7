#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeZone>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/core/FileIO.h"
#include "base/kanban/LugaresDoKanban.h"
#include "base/planner/PlanosDoDia.h"
#include "base/planner/TarefasDoPlano.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/kanban/CaixaGuardada.h"
#include "gui/kanban/CartaoDoKanban.h"
#include "gui/kanban/KanbanWindowController.h"
#include "gui/kanban/TelaDoKanban.h"
#include "gui/kanban/VistaDaColuna.h"
#include "gui/planner/ListaDoPlanejamento.h"
#include "gui/planner/PlanejamentoView.h"
#include "gui/planner/PlanejamentoWindowController.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "platform/UserDefaults.h"
#include "support/MedidasDoBench.h"
#include "support/QuadroDoBench.h"
#include "support/RodadaDoBench.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(x)
#endif

// The board of 2,000 cards and the planner of a day of 2,000 tasks: each real window opened to
// its first frame (built, shown, laid out and drawn), and one wheel step of scrolling to the
// frame that follows. Aim: the first frame within 100 ms, a scroll step within 16 ms.
namespace {

constexpr int kCartoes = 2000;
constexpr int kTarefas = 2000;

// Wall and main-thread CPU of each run, reported as median and p99. With QUENVAR_BENCH_VOLTAS
// set, each run is also written out with its turns and the monotonic instant it began at, to
// find the first, colder run in a profile.
struct Medidas
{
    std::vector<double> parede;
    std::vector<double> cpu;

    template <typename F>
    void medir(benchmark::State &state, const F &fazer)
    {
        const qint64 cpuAntes = cpuDaThreadNs();
        timespec m0{};
        clock_gettime(CLOCK_MONOTONIC, &m0);
        QElapsedTimer relogio;
        relogio.start();
        fazer();
        const qint64 ns = relogio.nsecsElapsed();
        if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
            std::fprintf(stderr, "volta %.1f cpu %.1f desde %ld.%09ld\n", double(ns) / 1e6,
                         double(cpuDaThreadNs() - cpuAntes) / 1e6, long(m0.tv_sec), m0.tv_nsec);
        state.SetIterationTime(double(ns) / 1e9);
        parede.push_back(double(ns) / 1e6);
        cpu.push_back(double(cpuDaThreadNs() - cpuAntes) / 1e6);
    }
    void relatar(benchmark::State &state) const
    {
        const auto q = [](std::vector<double> v, double f) {
            if (v.empty())
                return 0.0;
            std::sort(v.begin(), v.end());
            return v[std::min(v.size() - 1, size_t(f * double(v.size())))];
        };
        state.counters["p50_ms"] = q(parede, 0.5);
        state.counters["p99_ms"] = q(parede, 0.99);
        state.counters["cpu_p50_ms"] = q(cpu, 0.5);
        state.counters["cpu_p99_ms"] = q(cpu, 0.99);
    }
};

void casaDoBench(const QTemporaryDir &casa)
{
    const QString raiz = casa.path();
    qputenv("HOME", QFile::encodeName(raiz));
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, QFile::encodeName(raiz + QLatin1Char('/') + QLatin1String(var)));
    QDir().mkpath(raiz + QStringLiteral("/.quenvar"));
}

// Titles of realistic length: most fit one or two lines of a card, some run to the cut.
QString tituloComum(int i)
{
    static const QString kPedacos[] = {
        QStringLiteral("Corrigir o menu"),
        QStringLiteral("Revisar a página de preços e o texto do rodapé"),
        QStringLiteral("Migrar o servidor de filas para a versão nova sem perder mensagens"),
        QStringLiteral("Testes"),
        QStringLiteral("Trocar a cor do botão de ação principal na tela de entrada do aplicativo "
                       "e conferir o contraste no modo escuro"),
    };
    return kPedacos[i % std::size(kPedacos)] + QStringLiteral(" %1").arg(i);
}

// --- the board

// The page faults of the process so far: the first opening touches much memory for the first
// time.
long faltasDePagina()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

// Whether the board drew a frame since it was watched.
struct QuadroDesenhado : QObject
{
    bool desenhou = false;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            desenhou = true;
        return false;
    }
};

struct Quadro
{
    QTemporaryDir casa;
    QList<Kanban::Cartao> cartoes;
    std::shared_ptr<LigacoesDoBench> ligacoes = std::make_shared<LigacoesDoBench>(cartoes);
    std::unique_ptr<KanbanWindowController> janela;

    Quadro()
    {
        casaDoBench(casa);
        CaixaDeTarefas::redefinirParaTeste();
        ListaDeProjetos::redefinirParaTeste();
        LugaresDoKanban::redefinirParaTeste();
        const QString pasta = casa.path() + QStringLiteral("/p/site");
        QDir().mkpath(pasta);
        const QString config = casa.path() + QStringLiteral("/.config/quenvar");
        QDir().mkpath(config);
        (void)Utils::IO::saveToFile(
            config + QStringLiteral("/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{{"name", "Site"}, {"directory", pasta}}})
                .toJson());
        QJsonArray colunas;
        for (int i = 0; i < 7; ++i)
            colunas.append(QJsonObject{{"nome", QStringLiteral("Coluna %1").arg(i)},
                                       {"tipo", i == 6 ? "concluidas" : "execucao"}});
        (void)Utils::IO::saveToFile(
            pasta + QStringLiteral("/.quenvar.json"),
            QJsonDocument(QJsonObject{{"colunasDoKanban", colunas}}).toJson());

        static const Kanban::Situacao kSituacoes[] = {Kanban::Situacao::emExecucao,
                                                      Kanban::Situacao::aguardandoVoce,
                                                      Kanban::Situacao::concluida,
                                                      Kanban::Situacao::naoEntregue,
                                                      Kanban::Situacao::registro};
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
        LugaresDoKanban::Mapa lugares;
        for (int i = 0; i < kCartoes; ++i) {
            Kanban::Cartao c;
            c.id = QStringLiteral("site-%1").arg(i, 4, 16, QLatin1Char('0'));
            c.titulo = tituloComum(i);
            c.arquivada = i % 50 == 49;
            c.situacao
                = c.arquivada ? Kanban::Situacao::arquivada : kSituacoes[i % std::size(kSituacoes)];
            c.demandas = 1 + i % 4;
            c.abertaEm = base.addSecs(qint64(i) * 97);
            c.ultimaEm = c.abertaEm.addSecs(qint64(i) * 13);
            if (i % 3 == 0)
                c.agente = QStringLiteral("@revisor");
            cartoes.append(c);
            lugares.insert(
                c.id,
                LugaresDoKanban::Lugar{QStringLiteral("Coluna %1").arg(c.arquivada ? 6 : i % 6),
                                       double(i),
                                       std::nullopt,
                                       std::nullopt});
        }
        LugaresDoKanban::salvar(lugares);
        LugaresDoKanban::redefinirParaTeste();
    }

    // The scratch home goes with the bench: the window's last preferences are written first,
    // or their worker writes into a folder being removed.
    ~Quadro()
    {
        // Not `fechar`: a scroll bench's window left open is no opening to picture.
        soltar();
        UserDefaults::esperarGravacoes();
    }

    // The longest stretch of the main thread while opening: the turn that builds and shows the
    // window, or one of the turns that follow it up to the first frame.
    double piorVolta = 0;
    int aberturas = 0;

    // Under callgrind, QUENVAR_BENCH_VOLTAS also dumps each opening's phases apart: the
    // controller made, the turn that shows it, and each turn up to the first frame, painted in
    // the last of them.
    static void fase(int abertura, const char *nome)
    {
        if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
            CALLGRIND_DUMP_STATS_AT(qPrintable(
                QStringLiteral("abertura %1 %2").arg(abertura).arg(QLatin1String(nome))));
    }

    void abrir()
    {
        const int abertura = ++aberturas;
        fase(abertura, "antes");
        const auto ambiente = std::make_shared<AmbienteDoBench>();
        QElapsedTimer volta;
        volta.start();
        const qint64 cpu0 = cpuDaThreadNs();
        const long faltas0 = faltasDePagina();
        janela = std::make_unique<KanbanWindowController>(
            QStringLiteral("Site"),
            ligacoes,
            [](QObject *, std::function<void()>) { return QMetaObject::Connection(); },
            ambiente);
        fase(abertura, "controlador");
        janela->show();
        // In nanoseconds, as the turn after it (restart() gives milliseconds).
        const qint64 mostrar = volta.nsecsElapsed();
        const qint64 cpu1 = cpuDaThreadNs();
        const long faltas1 = faltasDePagina();
        fase(abertura, "mostrar");
        // The turns up to the first frame, each one timed: the window draws on the turn that
        // exposes it, or on a later one.
        QuadroDesenhado desenho;
        janela->tela()->installEventFilter(&desenho);
        std::vector<double> voltas;
        QElapsedTimer depois;
        depois.start();
        do {
            QElapsedTimer uma;
            uma.start();
            QApplication::processEvents();
            voltas.push_back(double(uma.nsecsElapsed()) / 1e6);
            fase(abertura, "volta");
        } while (!desenho.desenhou && depois.elapsed() < 10000);
        janela->tela()->removeEventFilter(&desenho);
        fase(abertura, "depois");
        piorVolta = std::max(
            {piorVolta, double(mostrar) / 1e6, *std::max_element(voltas.begin(), voltas.end())});
        if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS")) {
            QString cada;
            for (double v : voltas)
                cada += QStringLiteral(" %1").arg(v, 0, 'f', 1);
            std::fprintf(stderr,
                         "  mostrar %.1f (cpu %.1f, %ld page faults) depois %.1f (cpu %.1f, %ld) "
                         "em voltas%s\n",
                         double(mostrar) / 1e6,
                         double(cpu1 - cpu0) / 1e6,
                         faltas1 - faltas0,
                         double(depois.nsecsElapsed()) / 1e6,
                         double(cpuDaThreadNs() - cpu1) / 1e6,
                         faltasDePagina() - faltas1,
                         qPrintable(cada));
        }
        fase(abertura, "quadro");
    }
    // QUENVAR_BENCH_FIGURA=<prefix>: each opening's frame, taken and saved out of the time
    // measured, to compare two builds' pictures. The turn above already painted the window: a
    // grab inside the time would count a second paint of every card, which no person waits for.
    // QUENVAR_BENCH_TELA=<prefix>: the window's pixels as its frame left them on the screen,
    // not painted again as a grab paints them.
    void fechar()
    {
        if (const QString prefixo = qEnvironmentVariable("QUENVAR_BENCH_FIGURA");
            !prefixo.isEmpty() && janela)
            janela->window()->grab().save(prefixo + QStringLiteral("-%1.png").arg(aberturas));
        if (const QString prefixo = qEnvironmentVariable("QUENVAR_BENCH_TELA");
            !prefixo.isEmpty() && janela && janela->window()->windowHandle())
            QGuiApplication::primaryScreen()
                ->grabWindow(janela->window()->winId())
                .save(prefixo + QStringLiteral("-%1.png").arg(aberturas));
        soltar();
    }
    // Closes the window without its pictures.
    void soltar()
    {
        if (janela)
            janela->window()->close();
        janela.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// One wheel step down the area (three lines), back to the top at its end, then the frame: what
// the step left to paint is painted, as the window's next update paints it. (A repaint of the
// whole window would also draw again every part that did not move.)
void passoDaRoda(QScrollArea *area, QWidget *janela)
{
    QScrollBar *barra = area->verticalScrollBar();
    const int passo = 3 * barra->singleStep();
    barra->setValue(barra->value() + passo > barra->maximum() ? 0 : barra->value() + passo);
    QApplication::processEvents();
    QEvent quadro(QEvent::UpdateRequest);
    QApplication::sendEvent(janela, &quadro);
}

void BM_QuadroDeDoisMilCartoesAteOPrimeiroQuadro(benchmark::State &state)
{
    Quadro quadro;
    Medidas medidas;
    for (auto _ : state) {
        medidas.medir(state, [&] { quadro.abrir(); });
        quadro.fechar();
    }
    medidas.relatar(state);
    state.counters["pior_volta_ms"] = quadro.piorVolta;
    // The cards' and columns' boxes put back from those kept, over all the openings.
    state.counters["caixas_guardadas"] = CaixaGuardada::reaproveitadas();
}
BENCHMARK(BM_QuadroDeDoisMilCartoesAteOPrimeiroQuadro)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// With QUENVAR_BENCH_GEOMETRIA=<scroll value>: the first column's content and the places of
// the cards in view there, to compare the board's look between two builds.
void relatarGeometria(const Quadro &quadro, QScrollArea *area)
{
    for (const Kanban::Coluna &c : quadro.janela->modelo().estado().colunas)
        std::fprintf(stderr, "coluna %s: %d\n", qPrintable(c.nome), int(c.cartoes.size()));
    area->verticalScrollBar()->setValue(qEnvironmentVariableIntValue("QUENVAR_BENCH_GEOMETRIA"));
    QApplication::processEvents();
    std::fprintf(stderr,
                 "conteudo %d x %d, janela %d, maximo %d\n",
                 area->widget()->width(),
                 area->widget()->height(),
                 area->viewport()->height(),
                 area->verticalScrollBar()->maximum());
    for (QWidget *w : area->widget()->findChildren<CartaoDoKanban *>())
        if (w->isVisibleTo(area))
            std::fprintf(stderr,
                         "%s %d %d %d\n",
                         qPrintable(w->accessibleName()),
                         w->mapTo(area->widget(), QPoint()).y(),
                         w->width(),
                         w->height());
}

void BM_QuadroDeDoisMilCartoesPassoDeRolagem(benchmark::State &state)
{
    Quadro quadro;
    quadro.abrir();
    QScrollArea *area = quadro.janela->tela()->coluna(0)->findChild<QScrollArea *>();
    // The steps are timed once the columns have measured their cards.
    const auto medindo = [&] {
        const auto listas = quadro.janela->window()->findChildren<ListaSobDemanda *>();
        return std::any_of(
            listas.begin(), listas.end(), [](ListaSobDemanda *l) { return l->medindo(); });
    };
    QElapsedTimer espera;
    espera.start();
    while (medindo() && espera.elapsed() < 10000)
        QApplication::processEvents();
    state.counters["espera_das_medidas_ms"] = double(espera.elapsed());
    // The cards' places, to compare the board's look between builds.
    if (qEnvironmentVariableIsSet("QUENVAR_BENCH_GEOMETRIA"))
        relatarGeometria(quadro, area);
    Medidas medidas;
    for (auto _ : state)
        medidas.medir(state, [&] { passoDaRoda(area, quadro.janela->window()); });
    medidas.relatar(state);
    state.counters["rolagem_max"] = area->verticalScrollBar()->maximum();
    quadro.fechar();
}
BENCHMARK(BM_QuadroDeDoisMilCartoesPassoDeRolagem)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// --- the planner

// The day's rows from memory, in 10 lists, as the store would hand them.
class TarefasEmMemoria final : public TarefasDoPlano
{
public:
    explicit TarefasEmMemoria(const QDateTime &dia)
    {
        for (int i = 0; i < kTarefas; ++i) {
            Tarefa t;
            t.id = QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0'));
            t.titulo = tituloComum(i);
            t.criadaEm = dia.addDays(-10);
            t.vence = dia.addSecs(3600 * (8 + i % 10));
            if (i % 4 == 0)
                t.comHora = true;
            if (i % 9 == 0) {
                t.repeticaoTipo = QStringLiteral("semanal");
                t.repeticaoPadrao = QStringLiteral("seg");
            }
            m_dia.tarefas.append(t);
            m_dia.donos.insert(t.id, QStringLiteral("Lista %1").arg(i * 10 / kTarefas));
        }
    }
    std::optional<QString> assinatura() const override { return QStringLiteral("fixa"); }
    std::optional<CaixaDeTarefas::Mapa> lido() const override
    {
        CaixaDeTarefas::Mapa mapa;
        for (const Tarefa &t : m_dia.tarefas)
            mapa[m_dia.donos.value(t.id)].append(t);
        return mapa;
    }
    TarefasDoDia::Resultado montar(const QDateTime &, bool) const override { return m_dia; }

private:
    TarefasDoDia::Resultado m_dia;
};

// The system clock without the beep.
class RelogioSemBipe final : public PlanejamentoModelo::Ambiente
{
public:
    QDateTime agora() override { return m_doSistema->agora(); }
    void bipe() override {}

private:
    std::shared_ptr<PlanejamentoModelo::Ambiente> m_doSistema
        = PlanejamentoModelo::Ambiente::doSistema();
};

struct Planejador
{
    QTemporaryDir casa;
    QDateTime dia;
    std::unique_ptr<AgendaDoGoogle> agenda;
    std::shared_ptr<TarefasDoPlano> tarefas;
    std::unique_ptr<PlanejamentoWindowController> janela;

    Planejador()
    {
        casaDoBench(casa);
        CaixaDeTarefas::redefinirParaTeste();
        dia = QDateTime(QDate::currentDate(), QTime(0, 0));
        agenda = std::make_unique<AgendaDoGoogle>(AgendaDoGoogle::Pecas{
            {}, QStringLiteral("https://127.0.0.1:9"), [](const HttpRequest &) {
                return Result<HttpResponse>(Error{-1, QStringLiteral("sem rede no bench")});
            }});
        tarefas = std::make_shared<TarefasEmMemoria>(dia);
        // Thirty of the day's tasks are on the grid, and twenty set aside.
        PlanoDoDia plano;
        for (int i = 0; i < 30; ++i) {
            BlocoPlanejado b;
            b.tarefa = QStringLiteral("t%1").arg(i * 7, 4, 10, QLatin1Char('0'));
            b.inicio = 480 + i * 30;
            b.duracao = 30;
            plano.blocos.append(b);
        }
        for (int i = 0; i < 20; ++i)
            plano.foraDeHoje.append(
                QStringLiteral("t%1").arg(1000 + i * 3, 4, 10, QLatin1Char('0')));
        (void)PlanosDoDia::gravar(plano, dia);
    }

    ~Planejador()
    {
        fechar();
        UserDefaults::esperarGravacoes();
    }

    // The longest stretch of the main thread while opening, as the board's.
    double piorVolta = 0;

    void abrir()
    {
        const auto ambiente = std::make_shared<RelogioSemBipe>();
        QElapsedTimer volta;
        volta.start();
        janela = std::make_unique<PlanejamentoWindowController>(
            dia, PlanejamentoModelo::Pecas{agenda.get(), tarefas, ambiente});
        janela->show();
        const qint64 mostrar = volta.nsecsElapsed();
        volta.restart();
        QApplication::processEvents();
        piorVolta
            = std::max({piorVolta, double(mostrar) / 1e6, double(volta.nsecsElapsed()) / 1e6});
        if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
            std::fprintf(stderr, "  mostrar %.1f depois %.1f\n", double(mostrar) / 1e6,
                         double(volta.nsecsElapsed()) / 1e6);
    }
    void fechar()
    {
        if (janela)
            janela->window()->close();
        janela.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

void BM_DiaDeDuasMilTarefasAteOPrimeiroQuadro(benchmark::State &state)
{
    Planejador planejador;
    Medidas medidas;
    for (auto _ : state) {
        medidas.medir(state, [&] { planejador.abrir(); });
        state.counters["linhas"] = double(planejador.janela->tela()->lista()->quantasLinhas());
        planejador.fechar();
    }
    medidas.relatar(state);
    state.counters["pior_volta_ms"] = planejador.piorVolta;
}
BENCHMARK(BM_DiaDeDuasMilTarefasAteOPrimeiroQuadro)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_DiaDeDuasMilTarefasPassoDeRolagem(benchmark::State &state)
{
    Planejador planejador;
    planejador.abrir();
    QScrollArea *area = planejador.janela->tela()->lista()->rolagem();
    // The steps are timed once the list has measured its rows.
    const auto medindo = [&] {
        const auto listas = planejador.janela->window()->findChildren<ListaSobDemanda *>();
        return std::any_of(
            listas.begin(), listas.end(), [](ListaSobDemanda *l) { return l->medindo(); });
    };
    QElapsedTimer espera;
    espera.start();
    while (medindo() && espera.elapsed() < 10000)
        QApplication::processEvents();
    state.counters["espera_das_medidas_ms"] = double(espera.elapsed());
    Medidas medidas;
    for (auto _ : state)
        medidas.medir(state, [&] { passoDaRoda(area, planejador.janela->window()); });
    medidas.relatar(state);
    state.counters["rolagem_max"] = area->verticalScrollBar()->maximum();
    planejador.fechar();
}
BENCHMARK(BM_DiaDeDuasMilTarefasPassoDeRolagem)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return rodarOsBenchmarks(argc, argv);
}
