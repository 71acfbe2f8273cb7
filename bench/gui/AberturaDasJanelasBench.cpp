#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
// Under callgrind (--collect-atstart=no) each opening is counted from its call to the end of
// its settling and dumped on its own: instructions, which do not change with the load.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nome)
#endif

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include "app/AppDelegate.h"
#include "app/FiacaoDaJanelaPrincipal.h"
#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/history/History.h"
#include "base/intake/HotKeyManager.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/references/AnexosDaThread.h"
#include "base/settings/SecoesDosAjustes.h"
#include "base/shell/Acordado.h"
#include "base/shell/JanelasSecundarias.h"
#include "base/tasks/Flags.h"
#include "fakes/FakeSleepInhibitor.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/widgets/MolduraDaJanela.h"
#include "inbox/facade/InboxEmbutido.h"
#include "platform/GlobalShortcuts.h"
#include "platform/UserDefaults.h"
#include "support/DelegadoDoBench.h"
#include "support/HistoricoDoModelo.h"
#include "support/MedidasDoBench.h"
#include "support/RodadaDoBench.h"
#include "support/VoltasDoLaco.h"

// Every window and large panel a person opens from the tray, the main window's menus and keys,
// opened for real through the application's own delegate over a home of realistic size: the
// generated history (12,500 threads, about 95,000 lines, a year of journal), 10,000 tasks over
// the 120 projects' lists and 1,000 contacts. Per window: the time to its first frame, the
// main thread's CPU over it, and the longest main-thread turn while it opens and settles (the
// opening call itself, or one event delivered by the loop), and both apart for the first
// opening of the run (`primeira_*`), the one a person meets once per start. Aim: no turn over
// 16 ms.
namespace {

constexpr int kThreads = 12500;
constexpr int kTarefas = 10000;
constexpr int kContatos = 1000;
constexpr int kDiasDoDiario = 365;
constexpr int kAberturas = 8;
// How long the loop runs after the first frame, for the fills that arrive later.
constexpr int kAssentarMs = 400;

QString iso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODate);
}

// The tags of the tasks, one window each.
const QStringList &etiquetasDoBench()
{
    static const QStringList etiquetas = {QStringLiteral("loja"),
                                          QStringLiteral("cliente"),
                                          QStringLiteral("urgente"),
                                          QStringLiteral("casa"),
                                          QStringLiteral("leitura"),
                                          QStringLiteral("financeiro"),
                                          QStringLiteral("viagem"),
                                          QStringLiteral("saude")};
    return etiquetas;
}

// The journal's days, the tasks and the contacts, beside the generated history.
void semearOResto()
{
    const QString raiz = QDir::homePath() + QStringLiteral("/.quenvar");
    QRandomGenerator rng(20261218);
    const QDateTime agora = QDateTime::currentDateTimeUtc();

    QByteArray diario;
    for (int d = 0; d < kDiasDoDiario; ++d) {
        const QDate dia = QDate::currentDate().addDays(-d);
        for (int r = 0; r < 3; ++r)
            diario
                += QJsonDocument(QJsonObject{{"at", iso(QDateTime(dia, QTime(9 + r * 3, 0)))},
                                             {"transcript", HistoricoDoModelo::texto(rng, 40, 600)},
                                             {"session", QStringLiteral("Diário")},
                                             {"title", QStringLiteral("Diário")},
                                             {"delivered", true},
                                             {"source", "manual"},
                                             {"parent", QJsonValue::Null},
                                             {"thread", JanelasSecundarias::chaveDoDia(dia)},
                                             {"demandaId", QJsonValue::Null},
                                             {"tituloDaThread", QString()},
                                             {"audio", QJsonValue::Null},
                                             {"command", QJsonArray{}},
                                             {"exitCode", 0},
                                             {"output", ""}})
                       .toJson(QJsonDocument::Compact)
                   + '\n';
    }
    QFile historia(History::caminho());
    if (historia.open(QIODevice::Append))
        historia.write(diario);

    const QJsonObject listas
        = HistoricoDoModelo::listasDeTarefas(rng, kTarefas, etiquetasDoBench());
    HistoricoDoModelo::gravar(raiz + QStringLiteral("/tarefas.json"),
                              QJsonDocument(listas).toJson());

    HistoricoDoModelo::gravar(raiz + QStringLiteral("/contatos.json"),
                              QJsonDocument(HistoricoDoModelo::contatos(rng, kContatos)).toJson());
    QImage imagem(1920, 1080, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    imagem.save(QDir::homePath() + QStringLiteral("/imagem.png"));
}

// The application as the program builds it, over the home of realistic size.
struct Bancada : DelegadoDoBench
{
    bool principalAberta = false;

    Bancada()
    {
        HistoricoDoModelo::casa(kThreads);
        semearOResto();
        UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        criarDelegado();
        delegado->ligarGanchos();
        // The application lets the main model read the history once its local API listens,
        // which this bench does not start.
        delegado->fiacaoDaJanelaPrincipal().liberarLeituras();
        esperarAPrimeiraLeitura();
    }

    static void assentar() { assentarOLaco(); }

    // The main window shown once, its model read, for the panels that lie over it.
    void principal()
    {
        if (principalAberta)
            return;
        principalAberta = true;
        mostrarAPrincipal(HistoricoDoModelo::projetoDe(0));
    }

    static void rodar(int ms) { rodarOLaco(ms); }
};

Bancada &bancada()
{
    static Bancada *b = new Bancada;
    return *b;
}

struct Janela
{
    std::string nome;
    bool sobreAPrincipal;
    std::function<void(Bancada &, int vez)> abrir;
    std::function<void(Bancada &)> fechar;
    // Opened after many secondary windows were opened and closed, which stay with their models.
    bool aposJanelasFechadas = false;
    // The state a person left in an earlier session, set before the clock starts: storing a
    // preference waits on the disk, which no opening in the application does.
    std::function<void(Bancada &, int vez)> preparar = {};
};

// The secondary windows a person opens in a day, each shown once and closed: days, project
// checklists, tags and threads. Once for the whole run, as they stay for the program's life.
void abrirEFecharSecundarias(Bancada &b)
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    JanelasSecundarias &janelas = b.delegado->janelasSecundarias();
    const QStringList &kEtiquetas = etiquetasDoBench();
    for (int vez = 0; vez < 8; ++vez) {
        janelas.abrirDiaEmFoco(QDate::currentDate().addDays(-vez));
        janelas.abrirChecklist(HistoricoDoModelo::projetoDe(vez));
        janelas.abrirEtiqueta(kEtiquetas.at(vez % kEtiquetas.size()));
        janelas.abrirThreadEmFoco(HistoricoDoModelo::chaveDe(vez));
        Bancada::rodar(100);
    }
    const auto fecharTodas = [](const JanelasSecundarias::Tabela &tabela) {
        for (const auto &[chave, janela] : tabela)
            janela->fechar();
    };
    fecharTodas(janelas.janelasDeDia());
    fecharTodas(janelas.checklists());
    fecharTodas(janelas.janelasDeEtiqueta());
    fecharTodas(janelas.janelasDeThread());
    if (b.principalAberta)
        b.delegado->demands().show();
}

QList<QWidget *> janelasVisiveis()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.append(w);
    return out;
}

void medirJanela(benchmark::State &state, const Janela &janela)
{
    Bancada &b = bancada();
    if (janela.aposJanelasFechadas)
        abrirEFecharSecundarias(b);
    if (janela.sobreAPrincipal)
        b.principal();
    Bancada::assentar();
    std::vector<double> quadro, cpu, voltas;
    QString piorAlvo;
    int piorEvento = 0;
    int vez = 0;
    for (auto _ : state) {
        const QList<QWidget *> antes = janelasVisiveis();
        if (janela.preparar)
            janela.preparar(b, vez);
        AplicacaoMedida *a = app();
        a->piorVolta = 0;
        a->pintou = false;
        a->medindo = true;
        const qint64 cpuAntes = cpuDaThreadNs();
        QElapsedTimer relogio;
        relogio.start();
        CALLGRIND_TOGGLE_COLLECT;
        janela.abrir(b, vez++);
        const double abrir = double(relogio.nsecsElapsed()) / 1e6;
        // Up to the first frame painted after the opening call, the loop asleep between events:
        // processEvents with a time limit never waits, and a window whose content comes from a
        // worker would count that spinning as its main-thread CPU.
        QTimer limite;
        limite.setSingleShot(true);
        limite.start(10000);
        while (!a->pintou && limite.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double primeiro = double(relogio.nsecsElapsed()) / 1e6;
        const double cpuMs = double(cpuDaThreadNs() - cpuAntes) / 1e6;
        state.SetIterationTime(primeiro / 1e3);
        Bancada::rodar(kAssentarMs);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(QStringLiteral("%1/%2")
                                    .arg(QString::fromStdString(janela.nome))
                                    .arg(vez)
                                    .toUtf8()
                                    .constData());
        a->medindo = false;
        quadro.push_back(primeiro);
        cpu.push_back(cpuMs);
        const double pior = std::max(abrir, a->piorVolta);
        if (vez == 1) {
            state.counters["primeira_quadro_ms"] = primeiro;
            state.counters["primeira_volta_ms"] = pior;
        }
        voltas.push_back(pior);
        if (pior >= *std::max_element(voltas.begin(), voltas.end())) {
            piorAlvo = abrir >= a->piorVolta ? QStringLiteral("abrir") : a->piorAlvo;
            piorEvento = abrir >= a->piorVolta ? 0 : a->piorEvento;
        }
        if (janela.fechar)
            janela.fechar(b);
        for (QWidget *w : janelasVisiveis())
            if (!antes.contains(w))
                w->close();
        Bancada::rodar(100);
    }
    state.counters["quadro_p50_ms"] = quantil(quadro, 0.5);
    state.counters["quadro_p99_ms"] = quantil(quadro, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpu, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpu, 0.99);
    state.counters["volta_p50_ms"] = quantil(voltas, 0.5);
    state.counters["volta_p99_ms"] = quantil(voltas, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    state.SetLabel(QStringLiteral("%1/%2").arg(piorAlvo).arg(piorEvento).toStdString());
}

// A person's action in an open window that stores a view preference: the call itself, and the
// longest main-thread turn until the store has happened (a window's frame is stored on a
// timer after it moved).
struct Acao
{
    std::string nome;
    int vezes;
    // The window opened, before any clock.
    std::function<void(Bancada &)> abrir;
    std::function<void(Bancada &, int vez)> agir;
    // The turns that store, when the store comes after the call.
    std::function<bool(QObject *)> vigiar = {};
    int esperarMs = 100;
    std::function<void(Bancada &)> fechar = {};
};

void medirAcao(benchmark::State &state, const Acao &acao)
{
    Bancada &b = bancada();
    acao.abrir(b);
    Bancada::assentar();
    std::vector<double> chamada, cpu, voltas, vigiadas;
    int vez = 0;
    int semVolta = 0;
    for (auto _ : state) {
        AplicacaoMedida *a = app();
        a->piorVolta = 0;
        a->voltaVigiada = 0;
        a->vigiadas = 0;
        a->vigiar = acao.vigiar;
        a->medindo = true;
        const qint64 cpuAntes = cpuDaThreadNs();
        QElapsedTimer relogio;
        relogio.start();
        CALLGRIND_TOGGLE_COLLECT;
        acao.agir(b, vez++);
        CALLGRIND_TOGGLE_COLLECT;
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        const double cpuMs = double(cpuDaThreadNs() - cpuAntes) / 1e6;
        state.SetIterationTime(ms / 1e3);
        Bancada::rodar(acao.esperarMs);
        a->medindo = false;
        a->vigiar = nullptr;
        chamada.push_back(ms);
        cpu.push_back(cpuMs);
        voltas.push_back(std::max(ms, a->piorVolta));
        if (acao.vigiar) {
            if (a->vigiadas == 0)
                ++semVolta;
            vigiadas.push_back(a->voltaVigiada);
        }
    }
    CALLGRIND_DUMP_STATS_AT(acao.nome.c_str());
    if (acao.fechar)
        acao.fechar(b);
    if (semVolta > 0)
        state.SkipWithError("the store's turn did not come");
    state.counters["chamada_p50_ms"] = quantil(chamada, 0.5);
    state.counters["chamada_p99_ms"] = quantil(chamada, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpu, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpu, 0.99);
    state.counters["volta_p50_ms"] = quantil(voltas, 0.5);
    state.counters["volta_p99_ms"] = quantil(voltas, 0.99);
    if (!vigiadas.empty()) {
        state.counters["guardar_p50_ms"] = quantil(vigiadas, 0.5);
        state.counters["guardar_p99_ms"] = quantil(vigiadas, 0.99);
    }
    state.counters["carga"] = cargaDaMaquina();
}

QWidget *janelaNova(const std::function<void()> &abrir)
{
    const QList<QWidget *> antes = janelasVisiveis();
    abrir();
    for (QWidget *w : janelasVisiveis())
        if (!antes.contains(w))
            return w;
    return nullptr;
}

QList<Acao> acoes()
{
    using B = Bancada;
    const auto secao = [](int vez) {
        const QList<SecoesDosAjustes::Secao> todas = SecoesDosAjustes::todas();
        return todas.at(vez % todas.size());
    };
    static QPointer<QWidget> agentes;
    return {
        // The store a click on a section makes, alone.
        {"guardar_a_secao",
         24,
         [](B &b) { b.delegado->ajustes().show(); },
         [secao](B &, int vez) { SecoesDosAjustes::selecionar(secao(vez)); },
         {},
         100,
         [](B &b) { b.delegado->ajustes().esconder(); }},
        // The click: the store and the section's content built.
        {"clique_numa_secao",
         24,
         [](B &b) { b.delegado->ajustes().show(); },
         [secao](B &b, int vez) { b.delegado->ajustes().view()->selecionar(secao(vez)); },
         {},
         100,
         [](B &b) { b.delegado->ajustes().esconder(); }},
        // A window moved: its frame is stored on the turn of the timer that follows moves.
        {"mover_a_janela",
         16,
         [](B &b) { agentes = janelaNova([&b] { b.delegado->abrirAgentes(); }); },
         [](B &, int vez) {
             if (agentes)
                 agentes->move(agentes->pos() + QPoint(vez % 2 ? -12 : 12, 8));
         },
         [](QObject *alvo) {
             return qobject_cast<QTimer *>(alvo)
                    && qobject_cast<MolduraDaJanela *>(alvo->parent()) != nullptr;
         },
         800,
         [](B &) {
             if (agentes)
                 agentes->close();
         }},
    };
}

QList<Janela> janelas()
{
    using B = Bancada;
    const auto projeto = [](int vez) { return HistoricoDoModelo::projetoDe(vez); };
    QList<Janela> lista{
        // First of all: the main window's first show in the process is the one a person
        // waits for after the start; the others show it again after it was closed.
        {"janela_principal", false, [](B &b, int) { b.delegado->demands().show(); }, {}},
        // One day, board and map of a project each time: each one a window never opened before.
        {"planejamento",
         false,
         [](B &b, int vez) {
             b.delegado->abrirPlanejamento(b.modelo(), QDateTime::currentDateTime().addDays(-vez));
         },
         {}},
        {"quadro",
         false,
         [projeto](B &b, int vez) { b.delegado->abrirKanban(b.modelo(), projeto(vez)); },
         {}},
        {"mapa_mental",
         false,
         [projeto](B &b, int vez) { b.delegado->abrirMapaMental(b.modelo(), projeto(vez)); },
         {}},
        {"ajustes_primeira", false, [](B &b, int) { b.delegado->ajustes().show(); }, {}},
        {"inbox", false, [](B &, int) { InboxEmbutido::abrirInbox(); }, {}},
        {"captura_do_inbox", false, [](B &, int) { InboxEmbutido::abrirCaptura(); }, {}},
        {"agentes", false, [](B &b, int) { b.delegado->abrirAgentes(); }, {}},
        {"processos", false, [](B &b, int) { b.delegado->abrirProcessos(); }, {}},
        {"compositor", false, [](B &b, int) { b.delegado->abrirCompositor(); }, {}},
        {"painel_de_texto",
         false,
         [](B &b, int) { b.delegado->alternarPainelDeTexto(); },
         [](B &b) { b.delegado->alternarPainelDeTexto(); }},
        {"projeto_novo", false, [](B &b, int) { b.delegado->novoProjeto().show(QString()); }, {}},
        {"primeira_abertura", false, [](B &b, int) { b.delegado->primeiraAbertura().show(); }, {}},
        {"janela_de_imagem",
         false,
         [](B &, int vez) {
             JanelasDeImagem::shared().abrir(QDir::homePath() + QStringLiteral("/imagem.png"),
                                             HistoricoDoModelo::chaveDe(vez) + QStringLiteral(".1"),
                                             QStringLiteral("imagem"));
         },
         {}},
        {"material_de_referencia",
         true,
         [projeto](B &b, int vez) { b.modelo().dosComandos().abrirAnexos(projeto(vez)); },
         [](B &) { AnexosDaThread::shared().fechar(); }},
        {"contatos",
         true,
         [](B &b, int) { b.modelo().dosContatos().abrirContatos(); },
         [](B &b) { b.modelo().dosContatos().setContatosAbertos(false); }},
        {"busca_geral",
         true,
         [](B &b, int) { b.modelo().daBusca().abrirBuscaGeral(); },
         [](B &b) { b.modelo().daBusca().fecharBuscaGeral(); }},
        {"tela_de_etiquetas",
         true,
         [](B &b, int) { b.modelo().dasEtiquetas().abrirEtiquetas(); },
         [](B &b) { b.modelo().dasEtiquetas().fecharEtiquetas(); }},
        {"atalhos_do_teclado",
         true,
         [](B &b, int) { b.modelo().setAtalhosAbertos(true); },
         [](B &b) { b.modelo().setAtalhosAbertos(false); }},
        {"flags",
         true,
         [](B &, int) { Flags::shared().abrir(std::nullopt); },
         [](B &) { Flags::shared().fechar(); }},
        {"filtro_de_tarefas",
         true,
         [](B &b, int) {
             b.modelo().colunaDeTarefas().entrarNasTarefas();
             b.modelo().colunaDeTarefas().abrirFiltroDeTarefas();
         },
         [](B &b) { b.modelo().colunaDeTarefas().sairDoFiltroDeTarefas(); }},
    };
    // The settings window on each of its sections, the one it was left on last time.
    for (const SecoesDosAjustes::Secao secao : SecoesDosAjustes::todas()) {
        Janela ajustes{"ajustes_" + SecoesDosAjustes::info(secao).id.toStdString(),
                       false,
                       [](B &b, int) { b.delegado->ajustes().show(); },
                       {}};
        ajustes.preparar = [secao](B &, int) { SecoesDosAjustes::selecionar(secao); };
        lista.append(ajustes);
    }
    // The shared screens again, with the secondary windows of a day closed behind them.
    for (const char *nome :
         {"material_de_referencia", "busca_geral", "tela_de_etiquetas", "flags"}) {
        for (const Janela &j : std::as_const(lista)) {
            if (j.nome != nome)
                continue;
            Janela depois = j;
            depois.nome = j.nome + "/apos_janelas_fechadas";
            depois.aposJanelasFechadas = true;
            lista.append(depois);
            break;
        }
    }
    // The secondary windows last: closed, they stay with their models for when they are asked
    // for again, and each one kept reads along with every change the windows after it make.
    lista.append(
        {{"dia_do_diario",
          false,
          [](B &b, int vez) {
              b.delegado->janelasSecundarias().abrirDiaEmFoco(QDate::currentDate().addDays(-vez));
          },
          {}},
         {"checklist_do_projeto",
          false,
          [projeto](B &b, int vez) {
              b.delegado->janelasSecundarias().abrirChecklist(projeto(vez));
          },
          {}},
         {"janela_de_etiqueta",
          false,
          [](B &b, int vez) {
              const QStringList &kEtiquetas = etiquetasDoBench();
              b.delegado->janelasSecundarias().abrirEtiqueta(
                  kEtiquetas.at(vez % kEtiquetas.size()));
          },
          {}},
         {"janela_de_thread",
          false,
          [](B &b, int vez) {
              // The long threads first: one in a hundred holds sixty requests.
              b.delegado->janelasSecundarias().abrirThreadEmFoco(HistoricoDoModelo::chaveDe(vez));
          },
          {}}});
    return lista;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoMedida aplicacao(argc, argv);
    static const QList<Janela> lista = janelas();
    for (const Janela &j : lista)
        benchmark::RegisterBenchmark(("BM_Abrir/" + j.nome).c_str(),
                                     [&j](benchmark::State &state) { medirJanela(state, j); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kAberturas);
    static const QList<Acao> listaDeAcoes = acoes();
    for (const Acao &acao : listaDeAcoes)
        benchmark::RegisterBenchmark(("BM_Acao/" + acao.nome).c_str(),
                                     [&acao](benchmark::State &state) { medirAcao(state, acao); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(acao.vezes);
    return rodarOsBenchmarks(argc, argv);
}
