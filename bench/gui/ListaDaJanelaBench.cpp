#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>
// Under callgrind only the selections are counted (--collect-atstart=no): instructions, which
// do not change with the machine's load.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define RUNNING_ON_VALGRIND 0
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/VistaDaThread.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "gui/mainwindow/thread/ColunaDaThread.h"
#include "gui/report/TextoDoRelato.h"
#include "support/MedidasDoBench.h"
#include "support/PortasDeTeste.h"
#include "support/RodadaDoBench.h"
#include "support/VoltasDoLaco.h"

// The main window's selection change over a long list: the model's selection operation, then
// a synchronous repaint of the whole window, as the next frame would draw it.
namespace {

// The texts of the timeline painted since it was cleared: a text's own paint reaches the
// viewport of its view. Each is kept with where it was on the timeline's view when painted, so
// a text moved or resized since (a layout not finished when it was drawn) counts as not drawn.
class TextosPintados final : public QObject
{
public:
    QList<QPointer<QWidget>> pintados;
    QWidget *vista = nullptr;
    QHash<const QWidget *, QRect> ondePintados;

    void limpar()
    {
        pintados.clear();
        ondePintados.clear();
    }

    // The text's place on the timeline's view now.
    QRect ondeEsta(const QWidget *w) const
    {
        return QRect(w->mapTo(vista, QPoint(0, 0)), w->size());
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType() && objeto->parent()
            && objeto->parent()->inherits("TextoDoRelato")) {
            auto *w = static_cast<QWidget *>(objeto);
            pintados.append(w);
            if (vista && vista->isAncestorOf(w))
                ondePintados.insert(w, ondeEsta(w));
        }
        return false;
    }
};

// The page as a person sees it is finished when the view holds nothing of it still to build
// (its conversations are all built, or those built reach the view's far edge from the end
// shown: the others lie out of the view) and every text of it in the view was drawn where it
// stands now. With `inteira`, only once every conversation of the page is built.
bool paginaDesenhada(const ColunaDaThread &coluna,
                     const ThreadDeDemandas &thread,
                     const QStringList &pagina,
                     const TextosPintados &pintura,
                     bool inteira)
{
    const QWidget *vista = pintura.vista;
    const QRect visivel = vista->rect();
    QList<const BlocoDaConversa *> blocos;
    for (const QString &chave : pagina) {
        if (const BlocoDaConversa *b = coluna.bloco(chave))
            blocos.append(b);
    }
    if (blocos.isEmpty() || (inteira && blocos.size() < pagina.size()))
        return false;
    if (blocos.size() < pagina.size()) {
        // Built from the end shown: what waits lies beyond the built block farthest from it.
        const BlocoDaConversa *longe = thread.ordemDecrescente ? blocos.last() : blocos.first();
        const QRect onde = pintura.ondeEsta(longe);
        if (thread.ordemDecrescente ? onde.bottom() < visivel.bottom() : onde.top() > 0)
            return false;
    }
    for (const BlocoDaConversa *bloco : std::as_const(blocos)) {
        for (const TextoDoRelato *t : bloco->findChildren<TextoDoRelato *>()) {
            const QWidget *v = t->viewport();
            if (!v->isVisibleTo(vista))
                continue;
            const QRect agora = pintura.ondeEsta(v);
            if (!agora.intersects(visivel))
                continue;
            const auto onde = pintura.ondePintados.constFind(v);
            if (onde == pintura.ondePintados.constEnd() || *onde != agora)
                return false;
        }
    }
    return true;
}

// With QUENVAR_PERF_CTL and QUENVAR_PERF_ACK naming the control and acknowledgement fifos of
// `perf record --control=fifo:CTL,ACK --delay=-1`, only what the callgrind toggles count is
// sampled: a profile at full speed. Under valgrind, some fifty times slower, the font cache's
// timer drops font engines between selections and each selection loads them again, which at
// full speed happens about once in ten seconds. The times of such a run are not to be read.
class AmostrasDoPerf
{
public:
    AmostrasDoPerf()
        : m_controle(qEnvironmentVariable("QUENVAR_PERF_CTL"))
        , m_resposta(qEnvironmentVariable("QUENVAR_PERF_ACK"))
    {
        if (m_controle.fileName().isEmpty() || m_resposta.fileName().isEmpty())
            return;
        if (!m_controle.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || !m_resposta.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            std::fprintf(stderr, "perf: the control fifos could not be opened\n");
            m_controle.close();
        }
    }

    void alternar()
    {
        if (!m_controle.isOpen())
            return;
        m_ligado = !m_ligado;
        m_controle.write(m_ligado ? "enable\n" : "disable\n");
        // Waits for perf to have acted, so the step that follows is sampled (or not) whole.
        m_resposta.readLine();
    }

private:
    QFile m_controle;
    QFile m_resposta;
    bool m_ligado = false;
};

constexpr int kThreads = 5000;
constexpr int kProjetos = 40;
// The threads the selection benchmark walks.
constexpr int kLongas = 40;

// A report as agents write them: paragraphs, a list, inline code, a block of code, paths
// and links; its length runs from a few hundred characters to about two thousand.
QString relato(int i)
{
    QString texto;
    const int paragrafos = 1 + i % 6;
    for (int p = 0; p < paragrafos; ++p)
        texto
            += QStringLiteral("Corrigi o menu da página inicial (%1) e rodei os testes: todos "
                              "passaram depois de ajustar a cor do botão de ação em `Menu::cor()` "
                              "e a revisão da configuração do servidor.\n\n")
                   .arg(i + p);
    texto += QStringLiteral("- src/menu/Menu.cpp\n- src/menu/Cores.cpp\n- "
                            "https://exemplo.com/pr/%1\n\n")
                 .arg(i);
    if (i % 2 == 0)
        texto += QStringLiteral("```\nvoid Menu::pintar(QPainter &p)\n{\n    p.fillRect(rect(), "
                                "cor());\n}\n```\n\n");
    texto += QStringLiteral("Veja [o PR](https://exemplo.com/pr/%1) e o log em /tmp/teste-%1.log.")
                 .arg(i);
    return texto;
}

// A request as people dictate them: from about a hundred characters to about two thousand.
QString pedido(int i)
{
    const QString frase = QStringLiteral("corrija o menu da página inicial, rode os testes e "
                                         "confira a cor do botão de ação no tema escuro. ");
    QString texto;
    const int frases = 1 + (i * 7) % 20;
    for (int f = 0; f < frases; ++f)
        texto += frase;
    return texto.trimmed();
}

// With reports, the first `quantasLongas` threads hold `longas` conversations each.
QList<ThreadDeDemandas>
threads(bool comRelatos = false, int longas = 0, int quantasLongas = kLongas)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    QList<ThreadDeDemandas> lista;
    lista.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        ThreadDeDemandas t;
        t.chave = QStringLiteral("t-%1").arg(i, 5, 10, QLatin1Char('0'));
        t.titulo = QStringLiteral("Pedido número %1 sobre o menu da página").arg(i);
        t.projeto = QStringLiteral("Projeto %1").arg(i % kProjetos);
        t.origem = i % 9 == 0 ? QStringLiteral("manual") : QStringLiteral("voz");
        t.abertaEm = agora.addSecs(-600 * i - 3600);
        t.ultimaEm = agora.addSecs(-600 * i);
        const int conversas
            = comRelatos ? (i < quantasLongas && longas > 0 ? longas : 4 + i % 4) : 1 + i % 3;
        for (int k = 0; k < conversas; ++k) {
            Demanda d;
            d.chave = t.chave + QStringLiteral(".%1").arg(k);
            d.referencia = d.chave;
            d.em = t.abertaEm.addSecs(k * 60);
            d.texto
                = comRelatos ? pedido(i + k) : QStringLiteral("corrija o menu e rode os testes");
            d.estado = EstadoDemanda(i % 5);
            if (comRelatos) {
                d.relato = relato(i + k);
                d.estado = EstadoDemanda::emRevisao;
            }
            t.demandas.append(d);
        }
        lista.append(t);
    }
    return lista;
}

struct Janela
{
    QTemporaryDir casa;
    QList<ThreadDeDemandas> lidas;
    // The application behind the model does nothing: selecting reaches none of it.
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    std::unique_ptr<AcoesDaJanela> acoes;
    std::unique_ptr<DemandsView> vista;

    explicit Janela(bool comRelatos = false, int longas = 0, int quantasLongas = kLongas)
    {
        const QString raiz = casa.path();
        for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(var, QFile::encodeName(raiz + QLatin1Char('/') + QLatin1String(var)));
        qputenv("HOME", QFile::encodeName(raiz));
        lidas = threads(comRelatos, longas, quantasLongas);
        DemandsModel::Ambiente ambiente;
        ambiente.agora = [] { return QDateTime::currentDateTime(); };
        ambiente.lerThreads = [this] { return lidas; };
        ambiente.assinatura = [] { return QStringLiteral("fixa"); };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
        modelo = std::make_unique<DemandsModel>(false, portas, ambiente);
        modelo->leitura().recarregar();
        acoes = std::make_unique<AcoesDaJanela>(*modelo);
        vista = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        vista->resize(1180, 820);
        vista->show();
        QApplication::processEvents();
        vista->repaint();
        std::fprintf(stderr,
                     "list: %d threads, %d rows\n",
                     kThreads,
                     vista->colunaDaLista()->lista()->model()->rowCount());
    }
};

void BM_SelecaoComCincoMilThreads(benchmark::State &state)
{
    Janela janela;
    QWidget &vista = *janela.vista;
    const QList<ThreadDeDemandas> lista = janela.modelo->threads();
    int i = 0;
    qint64 piorNs = 0;
    qint64 piorCpuNs = 0;
    qint64 cpuNs = 0;
    for (auto _ : state) {
        // Rows near the top stay in view, so every change repaints two visible rows.
        const QString &chave = lista.at((i++ * 3) % 12).chave;
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpuAntes = cpuDaThreadNs();
        janela.modelo->selecionar(chave, QStringLiteral("bench"));
        vista.repaint();
        const qint64 ns = relogio.nsecsElapsed();
        const qint64 cpu = cpuDaThreadNs() - cpuAntes;
        state.SetIterationTime(double(ns) / 1e9);
        piorNs = std::max(piorNs, ns);
        piorCpuNs = std::max(piorCpuNs, cpu);
        cpuNs += cpu;
    }
    state.counters["pior_ms"] = double(piorNs) / 1e6;
    state.counters["cpu_ms"] = double(cpuNs) / 1e6 / double(state.iterations());
    state.counters["pior_cpu_ms"] = double(piorCpuNs) / 1e6;
}
BENCHMARK(BM_SelecaoComCincoMilThreads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// A selection change to the finished page of the new thread's timeline, with real report
// texts, the event loop turning meanwhile. While the list has the focus the timeline first
// shows its page of the two latest conversations and completes once the selection rests, so
// each selection is timed to the frame that has drawn the page whole as the view shows it
// (`p*_ms`: nothing of it in the view left to build, and every text of it in the view painted
// by the loop's own frames where it stands after the layout), to the first frame that draws
// any text of the conversation at the end shown (`quadro_*`), to the page's conversations all
// built and drawn, those out of the view included (`inteira_*`), and then left to rest until
// the whole timeline is drawn. Each event the
// loop delivers is timed apart (`pior_evento_ms`, `eventos_acima_de_16ms`); a step of the
// loop over 50 ms in any part counts as a stall. Aim: p99 of 16 ms to the finished page, 25 at
// a load of 5, and no event over 16 ms. The first argument, when not 0, is the number of
// conversations of each thread walked (else 4 to 7); with the second, each selection goes to
// a thread not shown before, instead of going round the same few threads as a person going
// back and forth does.
void BM_SelecaoAteATimeline(benchmark::State &state)
{
    const bool novas = state.range(1) != 0;
    constexpr int kSelecoes = 200;
    Janela janela(true, int(state.range(0)), novas ? kSelecoes : kLongas);
    QWidget &vista = *janela.vista;
    ColunaDaThread *coluna = janela.vista->conteudoDaThread();
    const QList<ThreadDeDemandas> lista = janela.modelo->threads();
    std::vector<double> quadros;
    std::vector<double> cpusDoQuadro;
    std::vector<double> tempos;
    std::vector<double> cpus;
    TextosPintados pintura;
    pintura.vista = coluna->timeline()->viewport();
    qApp->installEventFilter(&pintura);
    AmostrasDoPerf perf;
    std::vector<double> completos;
    std::vector<double> inteiras;
    int travadas = 0;
    int travadasNaCpu = 0;
    qint64 piorVoltaNs = 0;
    qint64 piorVoltaCpuNs = 0;
    qint64 piorVoltaCompletandoNs = 0;
    bool completando = false;
    // The longest event the loop delivered (or step the bench called), and how many went over a
    // frame at 60 Hz.
    AplicacaoMedida *medida = app();
    double piorEventoMs = 0;
    int eventosAcimaDoQuadro = 0;
    int i = 0;
    const QString pastaDosQuadros = qEnvironmentVariable("QUENVAR_QUADROS");
    // A selection is given up after 5 s; under valgrind, running some fifty times slower, it is
    // left to complete, or the next one would be counted from a timeline left half built.
    const qint64 limiteMs = RUNNING_ON_VALGRIND ? 30 * 60 * 1000 : 5000;
    const auto chaves = [](const QList<Demanda> &conversas) {
        QStringList out;
        for (const Demanda &d : conversas)
            out.append(d.chave);
        return out;
    };
    for (auto _ : state) {
        const ThreadDeDemandas &t = novas ? lista.at(i++) : lista.at((i++ * 5) % 40);
        const QStringList pagina = chaves(VistaDaThread::pagina(t, false, false).desenhadas);
        const QStringList todas = chaves(VistaDaThread::pagina(t, false, true).desenhadas);
        // Sampling starts before the clocks, so its own wait is not timed.
        perf.alternar();
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpuAntes = cpuDaThreadNs();
        // Every synchronous step is one turn of the main thread. On a loaded machine the
        // wall time of a turn runs ahead of the time it computed: both are counted.
        auto passo = [&](const auto &fazer, bool doLaco = true) {
            QElapsedTimer volta;
            volta.start();
            const qint64 cpu = cpuDaThreadNs();
            medida->piorVolta = 0;
            fazer();
            const qint64 cpuDaVolta = cpuDaThreadNs() - cpu;
            const double evento
                = doLaco ? medida->piorVolta : double(volta.nsecsElapsed()) / 1e6;
            piorEventoMs = std::max(piorEventoMs, evento);
            eventosAcimaDoQuadro += evento > 16;
            piorVoltaNs = std::max(piorVoltaNs, volta.nsecsElapsed());
            if (completando)
                piorVoltaCompletandoNs = std::max(piorVoltaCompletandoNs, volta.nsecsElapsed());
            piorVoltaCpuNs = std::max(piorVoltaCpuNs, cpuDaVolta);
            travadas += volta.elapsed() > 50;
            travadasNaCpu += cpuDaVolta > 50 * 1000000;
        };
        const auto turno = [] { QApplication::processEvents(QEventLoop::AllEvents, 5); };
        completando = false;
        // The first frame: one of the texts of the conversation at the end shown is painted.
        const QString fimMostrado = t.ordemDecrescente ? pagina.first() : pagina.last();
        pintura.limpar();
        qint64 quadroNs = -1;
        qint64 quadroCpuNs = 0;
        // A thread drawn already (the one the window opened on) has its frame at once.
        const bool jaDesenhada = coluna->conversasDesenhadas() == pagina;
        const auto olhar = [&] {
            if (quadroNs >= 0)
                return;
            if (jaDesenhada) {
                quadroNs = relogio.nsecsElapsed();
                quadroCpuNs = cpuDaThreadNs() - cpuAntes;
                return;
            }
            const BlocoDaConversa *fim = coluna->bloco(fimMostrado);
            for (const QPointer<QWidget> &w : std::as_const(pintura.pintados)) {
                if (fim && w && fim->isAncestorOf(w)) {
                    quadroNs = relogio.nsecsElapsed();
                    quadroCpuNs = cpuDaThreadNs() - cpuAntes;
                    return;
                }
            }
        };
        // The loop's turns, each event it delivers timed apart: a step of the loop may deliver
        // many.
        medida->piorVolta = 0;
        medida->medindo = true;
        CALLGRIND_TOGGLE_COLLECT;
        passo([&] { janela.modelo->selecionar(t.chave, QStringLiteral("bench")); }, false);
        olhar();
        // The page finished: built, laid out and drawn by the loop's own frames, as a person
        // sees it.
        const auto pronta = [&](bool inteira) {
            return jaDesenhada || paginaDesenhada(*coluna, t, pagina, pintura, inteira);
        };
        while (!pronta(false) && relogio.elapsed() < limiteMs) {
            passo(turno);
            olhar();
        }
        CALLGRIND_TOGGLE_COLLECT;
        const qint64 ns = relogio.nsecsElapsed();
        state.SetIterationTime(double(ns) / 1e9);
        tempos.push_back(double(ns) / 1e6);
        cpus.push_back(double(cpuDaThreadNs() - cpuAntes) / 1e6);
        perf.alternar();
        while (!pronta(true) && relogio.elapsed() < limiteMs) {
            passo(turno);
            olhar();
        }
        inteiras.push_back(double(relogio.nsecsElapsed()) / 1e6);
        // With QUENVAR_QUADROS set to a folder, the window as the finished page left it on
        // screen (the backing store, not a new rendering) is saved there, to compare two builds
        // pixel for pixel; the times of such a run are not to be read.
        if (!pastaDosQuadros.isEmpty())
            vista.screen()
                ->grabWindow(vista.winId())
                .save(pastaDosQuadros
                      + QStringLiteral("/quadro-%1.png").arg(i, 3, 10, QLatin1Char('0')));
        while (quadroNs < 0 && relogio.elapsed() < limiteMs) {
            passo(turno);
            olhar();
        }
        quadros.push_back(double(quadroNs) / 1e6);
        cpusDoQuadro.push_back(double(quadroCpuNs) / 1e6);
        // Resting on the thread: the whole timeline follows.
        completando = true;
        while (coluna->conversasDesenhadas() != todas && relogio.elapsed() < limiteMs)
            passo(turno);
        passo([&] { vista.repaint(); }, false);
        completos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    const auto q = [](std::vector<double> v, double f) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(f * double(v.size())))];
    };
    state.counters["quadro_p50_ms"] = q(quadros, 0.5);
    state.counters["quadro_p99_ms"] = q(quadros, 0.99);
    state.counters["quadro_cpu_p50_ms"] = q(cpusDoQuadro, 0.5);
    state.counters["quadro_cpu_p99_ms"] = q(cpusDoQuadro, 0.99);
    state.counters["p50_ms"] = q(tempos, 0.5);
    state.counters["p95_ms"] = q(tempos, 0.95);
    state.counters["p99_ms"] = q(tempos, 0.99);
    state.counters["cpu_p50_ms"] = q(cpus, 0.5);
    state.counters["cpu_p99_ms"] = q(cpus, 0.99);
    state.counters["inteira_p50_ms"] = q(inteiras, 0.5);
    state.counters["inteira_p99_ms"] = q(inteiras, 0.99);
    state.counters["completa_p50_ms"] = q(completos, 0.5);
    state.counters["travadas_50ms"] = travadas;
    state.counters["travadas_cpu_50ms"] = travadasNaCpu;
    state.counters["pior_volta_ms"] = double(piorVoltaNs) / 1e6;
    state.counters["pior_volta_cpu_ms"] = double(piorVoltaCpuNs) / 1e6;
    state.counters["pior_volta_completando_ms"] = double(piorVoltaCompletandoNs) / 1e6;
    medida->medindo = false;
    state.counters["pior_evento_ms"] = piorEventoMs;
    state.counters["eventos_acima_de_16ms"] = eventosAcimaDoQuadro;
    state.counters["carga"] = cargaDaMaquina();
}
BENCHMARK(BM_SelecaoAteATimeline)
    ->Args({0, 0})
    ->Args({30, 0})
    ->Args({0, 1})
    ->Args({30, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    // Fewer under callgrind (QUENVAR_SELECOES).
    ->Iterations(qEnvironmentVariableIntValue("QUENVAR_SELECOES") > 0
                     ? qEnvironmentVariableIntValue("QUENVAR_SELECOES")
                     : 200);

// A selection far down the list: the view scrolls nothing, the model only repaints the rows.
void BM_SelecaoForaDaVista(benchmark::State &state)
{
    Janela janela;
    QWidget &vista = *janela.vista;
    const QList<ThreadDeDemandas> lista = janela.modelo->threads();
    int i = 0;
    qint64 piorNs = 0;
    for (auto _ : state) {
        const QString &chave = lista.at(kThreads - 1 - (i++ * 37) % 2000).chave;
        QElapsedTimer relogio;
        relogio.start();
        janela.modelo->selecionar(chave, QStringLiteral("bench"));
        vista.repaint();
        const qint64 ns = relogio.nsecsElapsed();
        state.SetIterationTime(double(ns) / 1e9);
        piorNs = std::max(piorNs, ns);
    }
    state.counters["pior_ms"] = double(piorNs) / 1e6;
}
BENCHMARK(BM_SelecaoForaDaVista)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A new read of the history: the whole list is rebuilt from the model.
void BM_ListaRemontada(benchmark::State &state)
{
    Janela janela;
    QWidget &vista = *janela.vista;
    int i = 0;
    qint64 piorNs = 0;
    for (auto _ : state) {
        QList<ThreadDeDemandas> outras = janela.lidas;
        outras[0].titulo = QStringLiteral("lida %1").arg(i++);
        QElapsedTimer relogio;
        relogio.start();
        janela.modelo->setThreads(std::move(outras));
        vista.repaint();
        const qint64 ns = relogio.nsecsElapsed();
        state.SetIterationTime(double(ns) / 1e9);
        piorNs = std::max(piorNs, ns);
    }
    state.counters["pior_ms"] = double(piorNs) / 1e6;
}
BENCHMARK(BM_ListaRemontada)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoMedida aplicacao(argc, argv);
    return rodarOsBenchmarks(argc, argv);
}
