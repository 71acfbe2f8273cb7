#include "app/AppDelegate.h"

#include <map>
#include <mutex>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

#include "app/FiacaoDaBandeja.h"
#include "base/agents/ConversaModel.h"
#include "base/agents/PedidosDoAgente.h"
#include "base/agents/ProcessosDosAgentes.h"
#include "base/agents/Sessoes.h"
#include "base/api/DebugServer.h"
#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/compose/ComporDemandaModel.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/core/PonteDoInbox.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/intake/HotKeyManager.h"
#include "base/intake/SugestaoDeProjeto.h"
#include "base/intake/Transcription.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ProjetosNovos.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "base/net/HttpClient.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/ProjetoNovo.h"
#include "base/settings/Preferencias.h"
#include "base/settings/SecoesDosAjustes.h"
#include "base/shell/Acordado.h"
#include "base/shell/MenuDeStatus.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Sincronia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "fakes/FakeInbox.h"
#include "fakes/FakeNotifications.h"
#include "fakes/FakeServicoHttp.h"
#include "fakes/FakeSincronia.h"
#include "fakes/FakeSleepInhibitor.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "gui/agents/JanelasDeAcompanhamento.h"
#include "gui/agents/ProcessosWindowController.h"
#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/assistant/PrimeiraAberturaWindowController.h"
#include "gui/assistant/VistaDoAssistente.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/intake/EscolhaDeThreadWindow.h"
#include "gui/kanban/KanbanWindowController.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/thread/CompositorDaThread.h"
#include "gui/mindmap/MapaMentalWindowController.h"
#include "gui/navigation/Lancador.h"
#include "gui/projects/NovoProjetoView.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/AjustesWindowController.h"
#include "gui/shell/KeyCaptureController.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/capture/PainelDaCaptura.h"
#include "inbox/dictation/DictationModel.h"
#include "inbox/facade/InboxEmbutido.h"
#include "inbox/migration/MigrationView.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/settings/PreferenciasDoInbox.h"
#include "inbox/window/InboxItemCard.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/InboxModel.h"
#include "inbox/window/JanelaDoInbox.h"
#include "inbox/window/KeyableInboxPanel.h"
#include "platform/AudioDevices.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"
#include "support/AmbienteDaAplicacaoDeTeste.h"
#include "support/AmbienteDaContaDeTeste.h"
#include "support/AteQue.h"
#include "support/ContaDeTeste.h"
#include "support/FakeAudioCapture.h"
#include "support/JanelasDaAplicacaoDeTeste.h"
#include "support/TestHome.h"
#include "support/TmuxScratch.h"

namespace {

class FakeShortcuts final : public GlobalShortcuts
{
public:
    QString nome() const override { return QStringLiteral("fake"); }
    bool temServico() const override { return servico; }
    bool registrar(const Atalho &atalho) override
    {
        // The desktop refuses a combination that is already taken.
        const auto igual = [&](const Atalho &a) {
            return a.keysym == atalho.keysym && a.super == atalho.super
                   && a.control == atalho.control && a.alt == atalho.alt && a.shift == atalho.shift;
        };
        if (recusar || std::any_of(presos.cbegin(), presos.cend(), igual))
            return false;
        presos.append(atalho);
        return true;
    }
    void removerTodos() override { presos.clear(); }

    QList<Atalho> presos;
    bool recusar = false;
    // False: a session with no way to bind keys at all.
    bool servico = true;
};

class AberturasFalsas final : public DesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override
    {
        abertas << url;
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &) override { return true; }

    QList<QUrl> abertas;
};

// Counts the picks it was asked for and finishes none.
class CapturadorQueConta final : public CapturadorDaTela
{
public:
    void capturar(const QString &,
                  std::function<void(const std::optional<QString> &)> terminou) override
    {
        ++pedidos;
        this->terminou = std::move(terminou);
    }
    int pedidos = 0;
    std::function<void(const std::optional<QString> &)> terminou;
};

QAction *acaoDe(QMenu &menu, const QString &titulo)
{
    for (QAction *acao : menu.actions()) {
        if (acao->text() == titulo)
            return acao;
        if (acao->menu())
            if (QAction *dentro = acaoDe(*acao->menu(), titulo))
                return dentro;
    }
    return nullptr;
}

class AppDelegateTest : public HomeTest
{
protected:
    struct Agendada
    {
        std::chrono::milliseconds atraso;
        std::function<void()> tarefa;
    };

    AppDelegateTest()
        : m_atalhos(
            std::make_unique<HotKeyManager>(std::unique_ptr<GlobalShortcuts>(fakeShortcuts())))
    {
        // A machine past its first run, unless a test says otherwise.
        UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
        // The inbox's settings load from this test's home, and the inbox starts afresh.
        AppSettings::redefinirParaTeste();
        InboxEmbutido::redefinirParaTeste();
        CaptureState::redefinirParaTeste();
    }
    ~AppDelegateTest() override
    {
        InboxEmbutido::redefinirParaTeste();
        CaptureState::redefinirParaTeste();
        AppSettings::redefinirParaTeste();
    }

    GlobalShortcuts *fakeShortcuts()
    {
        m_fake = new FakeShortcuts;
        return m_fake;
    }

    void config(const QByteArray &json)
    {
        home.write(QStringLiteral(".quenvar/config.json"), json);
    }

    AppDelegate &delegado()
    {
        if (m_delegado)
            return *m_delegado;
        AppDelegate::Pecas p;
        const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
        p.ambiente = ambiente;
        janelas = std::make_shared<JanelasDaAplicacaoDeTeste>();
        p.janelas = janelas;
        p.atalhos = m_atalhos.get();
        p.acordado = &m_acordado;
        ambiente->ganchos.agendar
            = [this](std::chrono::milliseconds atraso, std::function<void()> tarefa) {
                  agendadas.push_back({atraso, std::move(tarefa)});
              };
        ambiente->ganchos.segundosDesdeOArranque = [this] { return uptime; };
        ambiente->ganchos.instalarCaptura = [] {};
        ambiente->ganchos.vigiarEngasgos = [this] {
            partidas << QStringLiteral("engasgos com %1 itens no menu")
                            .arg(m_delegado->menu().actions().size());
        };
        ambiente->ganchos.iniciarVigia = [this] {
            partidas << QStringLiteral("vigia com %1 itens no menu")
                            .arg(m_delegado->menu().actions().size());
        };
        ambiente->ganchos.instalarEntradaDoDesktop = [this] { ++entradasInstaladas; };
        ambiente->ganchos.garantirChaveDaSincronia = [this] { ++chavesGarantidas; };
        ambiente->ganchos.iniciarInstalacao = [this] { ++instalacoesIniciadas; };
        ambiente->ganchos.vigiarReferencias = [this] { ++referenciasVigiadas; };
        ambiente->ganchos.iniciarSincronia = [this] { ++sincroniasIniciadas; };
        p.conta = conta;
        ambiente->ganchos.alerta
            = [this](const QString &m, const QString &i) { alertas << m + u'|' + i; };
        ambiente->ganchos.perguntar = [this](const QString &m,
                                             const QString &i,
                                             const QString &botao,
                                             std::function<void()> aoAceitar) {
            alertas << m + u'|' + i;
            perguntas << botao;
            aceitarAPergunta = std::move(aoAceitar);
        };
        if (!janelasReais) {
            janelas->ganchos.mostrarJanelaPrincipal
                = [this] { eventos << QStringLiteral("janela"); };
            janelas->ganchos.irPara = [this](const AlvoDoLink &alvo) {
                eventos << QStringLiteral("irPara %1 %2").arg(int(alvo.tipo)).arg(alvo.valor);
                return true;
            };
        }
        if (!novoProjetoReal) {
            janelas->ganchos.mostrarNovoProjeto = [this](const QString &nome) {
                eventos << QStringLiteral("projeto novo ") + nome;
            };
        }
        p.captura = [] { return std::make_unique<FakeAudioCapture>(); };
        p.assistente = assistente.pecas();
        janelas->ganchos.migrarTarefa = migrarTarefa;
        m_delegado = std::make_unique<AppDelegate>(std::move(p));
        janelas->proprias = std::make_shared<JanelasDoDelegado>(*m_delegado);
        return *m_delegado;
    }

    // The fake agent keeps its arguments and what it reads in recebido.txt; the pipeline
    // delivers to it without routing.
    void configurarAgenteQueGuarda()
    {
        const QString recebido = home.file(QStringLiteral("recebido.txt"));
        const QString claude
            = home.makeExecutable(QStringLiteral("bin/claude"),
                                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + recebido.toUtf8()
                                      + "'\ncat >> '" + recebido.toUtf8() + "'\n");
        config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false,
                   "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
               + claude.toUtf8() + R"("})");
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    HttpResponse
    pedir(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo = {})
    {
        HttpRequest pedido;
        pedido.method = metodo;
        pedido.url = QStringLiteral("http://127.0.0.1:%1%2")
                         .arg(delegado().debugServer().port())
                         .arg(caminho);
        pedido.body = corpo;
        pedido.timeoutMs = kPrazoDeTesteMs;
        if (!corpo.isEmpty())
            pedido.headers.append(
                qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        QFuture<Result<HttpResponse>> futuro
            = QtConcurrent::run([pedido] { return HttpClient::send(pedido); });
        EXPECT_TRUE(ateQue([&] { return futuro.isFinished(); }));
        const Result<HttpResponse> resposta = futuro.result();
        EXPECT_TRUE(resposta.ok());
        return resposta.ok() ? resposta.value() : HttpResponse{};
    }

    // The real main and secondary windows instead of recording their calls.
    bool janelasReais = false;
    // The application's own new-project window.
    bool novoProjetoReal = false;
    // Where a task turned into a thread goes instead of the agents, when set before start.
    std::function<void(const QString &, const QString &, const QString &)> migrarTarefa;
    // The delegate's windows, recorded unless `janelasReais`.
    std::shared_ptr<JanelasDaAplicacaoDeTeste> janelas;
    double uptime = 3600;
    std::vector<Agendada> agendadas;
    QStringList alertas;
    // The buttons of the notices that offered something, and what the last one does.
    QStringList perguntas;
    std::function<void()> aceitarAPergunta;
    QStringList eventos;
    QStringList partidas;
    int entradasInstaladas = 0;
    int chavesGarantidas = 0;
    int instalacoesIniciadas = 0;
    int referenciasVigiadas = 0;
    int sincroniasIniciadas = 0;
    ContaDoVexhall *conta = nullptr;
    PecasFalsasDoAssistente assistente;
    FakeShortcuts *m_fake = nullptr;
    std::unique_ptr<HotKeyManager> m_atalhos;
    std::shared_ptr<FakeSleepInhibitor> m_inibidor = std::make_shared<FakeSleepInhibitor>();
    Acordado m_acordado{Acordado::Pecas{m_inibidor, {}, {}}};
    std::unique_ptr<AppDelegate> m_delegado;
};

} // namespace

TEST_F(AppDelegateTest, StartUpLogsTheLiveSettingsListensAndOpensTheWindowLater)
{
    config(R"({"hotkey": "cmd+f10", "textHotkey": "", "autoRoute": false, "debugPort": 0})");
    delegado().aplicacaoTerminouDeAbrir();

    const QString texto = log();
    const qsizetype inicio
        = texto.indexOf("--- Quenvar iniciou (voz=cmd+f10 texto= autoRoute=false login=false) ---");
    const qsizetype atalho = texto.indexOf("atalho de voz cmd+f10: registrado");
    const qsizetype servidor = texto.indexOf("debug em http://127.0.0.1:");
    const qsizetype idioma = texto.indexOf("idioma: ");
    ASSERT_GE(inicio, 0) << texto.toStdString();
    // The local API listens first: the desktop's shortcut service may be slow to answer.
    EXPECT_LT(inicio, servidor);
    EXPECT_LT(servidor, atalho);
    EXPECT_LT(atalho, idioma);
    EXPECT_EQ(texto.count("notificações: pedindo autorização"), 1);
    EXPECT_FALSE(texto.contains("arranque junto com o sistema"));
    EXPECT_NE(delegado().debugServer().port(), 0);
    EXPECT_EQ(entradasInstaladas, 1);
    // Voice, screen capture and launcher; the text key is empty.
    EXPECT_EQ(m_fake->presos.size(), 3);

    // The window is not shown at once, but 0.3 s later.
    EXPECT_TRUE(eventos.isEmpty());
    const auto janela = std::find_if(agendadas.begin(), agendadas.end(), [](const Agendada &a) {
        return a.atraso == std::chrono::milliseconds(300);
    });
    ASSERT_NE(janela, agendadas.end());
    janela->tarefa();
    EXPECT_EQ(eventos, QStringList{QStringLiteral("janela")});

    // The microphone answer arrives later, on the loop.
    ASSERT_TRUE(ateQue([&] { return delegado().permissionsGranted(); }));
    EXPECT_TRUE(log().contains("permissão de microfone concedida"));

    const HttpResponse estado = pedir("GET", QStringLiteral("/api/state"));
    EXPECT_EQ(estado.status, 200);
    // The agent API is wired before the server listens, and the agent knows how to use it.
    EXPECT_EQ(pedir("GET", QStringLiteral("/api/projetos")).status, 200);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral(".claude/agents/tarvix.md"))));
    EXPECT_TRUE(texto.contains("agente do TVX: instalado v"));
    // The settings window reaches the inbox's own settings.
    EXPECT_EQ(PonteDoInbox::ajuste(PonteDoInbox::Ajuste::folderPath),
              home.path() + QStringLiteral("/Sync/tvx/Tarvix/Inbox"));
}

TEST_F(AppDelegateTest, LaunchMakesTheSyncKeyPresentOnceAndTheSignInRedirectReachesTheAccount)
{
    config(R"({"debugPort": 0})");
    const auto pecas = std::make_shared<AmbienteDaContaDeTeste>();
    pecas->ganchos.abrirNavegador = [](const QUrl &) { return true; };
    ContaDoVexhall contaDeTeste(pecas);
    conta = &contaDeTeste;
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    d.aplicacaoTerminouDeAbrir();
    EXPECT_EQ(chavesGarantidas, 1);
    EXPECT_EQ(instalacoesIniciadas, 1);

    const QString retorno = QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=c-9&state=s");
    d.abrirEntregues({retorno});
    const QString texto = log();
    EXPECT_TRUE(texto.contains("conta: retorno do Vexhall sem entrada em curso, ignorado"));
    EXPECT_FALSE(texto.contains("c-9"));
    EXPECT_TRUE(eventos.isEmpty());
}

TEST_F(AppDelegateTest, StartUpListensWithoutReadingTheHistoryWhichArrivesInTheBackground)
{
    config(R"({"debugPort": 0})");
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("consertar o menu");
    pedido.session = QStringLiteral("Casa");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc();
    pedido.thread = QStringLiteral("casa-0001");
    ASSERT_TRUE(History::append(pedido));

    AppDelegate &d = delegado();
    // Built and idle but not started: the first read waits for the local API to listen.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.modeloPrincipal().threads().isEmpty());
    EXPECT_TRUE(d.modeloPrincipal().primeiraCarga());

    d.aplicacaoTerminouDeAbrir();
    // Listening, with the window model still in its loading state.
    EXPECT_NE(d.debugServer().port(), 0);
    EXPECT_TRUE(d.modeloPrincipal().threads().isEmpty());
    EXPECT_TRUE(d.modeloPrincipal().primeiraCarga());
    EXPECT_FALSE(d.modeloPrincipal().painelCompleto());

    ASSERT_TRUE(ateQue([&] { return !d.modeloPrincipal().threads().isEmpty(); }));
    EXPECT_EQ(d.modeloPrincipal().threads().first().chave, QStringLiteral("casa-0001"));
    EXPECT_EQ(d.modeloPrincipal().selecionada(), QStringLiteral("casa-0001"));
}

TEST_F(AppDelegateTest, TheMissionsPanelListsOpenThreadsAndWritesManualRecordsThroughTheDelegate)
{
    const QString casa = home.file(QStringLiteral("Projetos/Casa"));
    QDir().mkpath(casa);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": ")" + casa.toUtf8() + R"("}])");
    config(R"({"debugPort": 0, "notifyOnDelivery": false})");
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    PendenciasDoTobrin &missoes = PendenciasDoTobrin::shared();
    ASSERT_TRUE(missoes.threadsDoProjeto);
    ASSERT_TRUE(missoes.registrarNaThread);
    EXPECT_TRUE(missoes.threadsDoProjeto(QStringLiteral("Casa")).isEmpty());

    const auto nova = missoes.registrarNaThread(
        QStringLiteral("Casa"), std::nullopt, QStringLiteral("Tinta"), QStringLiteral("primeiro"));
    ASSERT_TRUE(nova);
    d.modeloPrincipal().leitura().recarregar();
    ASSERT_TRUE(
        ateQue([&] { return !missoes.threadsDoProjeto(QStringLiteral("Casa")).isEmpty(); }));
    const auto abertas = missoes.threadsDoProjeto(QStringLiteral("Casa"));
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.first().chave, *nova);
    EXPECT_EQ(abertas.first().titulo, QStringLiteral("Tinta"));
    EXPECT_TRUE(missoes.threadsDoProjeto(QStringLiteral("Cas")).isEmpty());

    // Into the thread given: no new thread, the same key back.
    EXPECT_EQ(
        missoes.registrarNaThread(
            QStringLiteral("Casa"), *nova, QStringLiteral("outro"), QStringLiteral("segundo")),
        nova);
    d.modeloPrincipal().leitura().recarregar();
    ASSERT_TRUE(ateQue([&] {
        const auto t = d.modeloPrincipal().threads();
        return !t.isEmpty() && t.first().todas().size() == 2;
    }));
    EXPECT_EQ(missoes.threadsDoProjeto(QStringLiteral("Casa")).size(), 1);
}

TEST_F(AppDelegateTest, ShortlyAfterTheSystemStartsTheWindowStaysClosed)
{
    config(R"({"debugPort": 0, "notifyOnDelivery": false})");
    uptime = 42;
    delegado().aplicacaoTerminouDeAbrir();
    const QString texto = log();
    EXPECT_TRUE(texto.contains("arranque junto com o sistema: a janela não abre sozinha"));
    EXPECT_FALSE(texto.contains("notificações: pedindo autorização"));
    for (const Agendada &a : agendadas)
        EXPECT_NE(a.atraso, std::chrono::milliseconds(300));
    // Everything else starts as usual; reopening shows the window.
    EXPECT_NE(delegado().debugServer().port(), 0);
    EXPECT_TRUE(delegado().reabrir());
    EXPECT_EQ(eventos, QStringList{QStringLiteral("janela")});
}

// A machine without data: the assistant shows at launch, once the local API listens, and
// the main window waits for it; its close button opens the main window but records nothing.
TEST_F(AppDelegateTest, AFirstLaunchWithoutDataShowsTheAssistantAndHoldsTheMainWindowBack)
{
    config(R"({"debugPort": 0})");
    UserDefaults::remove(AssistenteDaPrimeiraAbertura::kConcluida);
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{}");
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();

    const QString texto = log();
    EXPECT_TRUE(texto.contains("primeira abertura: mostrando o assistente"));
    EXPECT_TRUE(texto.contains("primeira abertura: a janela principal espera o assistente"));
    EXPECT_LT(texto.indexOf("primeira abertura: a janela principal espera o assistente"),
              texto.indexOf("debug em http://127.0.0.1:"));
    EXPECT_LT(texto.indexOf("debug em http://127.0.0.1:"),
              texto.indexOf("primeira abertura: mostrando o assistente"));
    EXPECT_EQ(texto.count("primeira abertura: mostrando o assistente"), 1);
    for (const Agendada &a : agendadas)
        EXPECT_NE(a.atraso, std::chrono::milliseconds(300));
    QWidget *janela = d.primeiraAbertura().janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(eventos.isEmpty());

    janela->close();
    ASSERT_TRUE(ateQue([&] { return !eventos.isEmpty(); }));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("janela")});
    EXPECT_FALSE(UserDefaults::boolean(AssistenteDaPrimeiraAbertura::kConcluida).value_or(false));
}

TEST_F(AppDelegateTest, AMachineWithDataIsSparedTheAssistantForGood)
{
    config(R"({"debugPort": 0})");
    UserDefaults::remove(AssistenteDaPrimeiraAbertura::kConcluida);
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{ }");
    delegado().aplicacaoTerminouDeAbrir();
    EXPECT_TRUE(log().contains(
        "primeira abertura: este computador já tinha dados — assistente dispensado"));
    EXPECT_EQ(delegado().primeiraAbertura().janela(), nullptr);
    EXPECT_EQ(UserDefaults::boolean(AssistenteDaPrimeiraAbertura::kConcluida), true);
    EXPECT_TRUE(std::any_of(agendadas.begin(), agendadas.end(), [](const Agendada &a) {
        return a.atraso == std::chrono::milliseconds(300);
    }));
}

// A project made in the assistant is what the main window shows when it closes, by either
// button; opened again from the palette, the assistant starts over and its closing opens
// nothing more.
TEST_F(AppDelegateTest, TheAssistantsProjectIsSelectedAndThePaletteReopensItWithoutTheHook)
{
    config(R"({"debugPort": 0})");
    UserDefaults::remove(AssistenteDaPrimeiraAbertura::kConcluida);
    home.makeExecutable(QStringLiteral(".local/bin/claude"), "#!/bin/sh\necho 1.0\n");
    home.write(QStringLiteral(".claude.json"), R"({"primaryApiKey":"sk"})");
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    AssistenteDaPrimeiraAbertura *a = d.primeiraAbertura().modelo();
    ASSERT_NE(a, nullptr);
    a->continuarDaConta();
    a->continuarDoClaude();
    a->setNomeDoProjeto(QStringLiteral("Horta "));
    a->criarProjeto();
    ASSERT_EQ(assistente.criados.size(), 1U);
    d.primeiraAbertura().janela()->close();
    ASSERT_TRUE(ateQue([&] { return eventos.size() == 2; }));
    EXPECT_EQ(eventos,
              (QStringList{QStringLiteral("janela"),
                           QStringLiteral("irPara %1 Horta").arg(int(AlvoDoLink::Tipo::Projeto))}));

    // The palette's command.
    DemandsModel &m = d.modeloPrincipal();
    m.portas().janelas.aoAbrirAssistente();
    ASSERT_NE(d.primeiraAbertura().modelo(), nullptr);
    EXPECT_EQ(d.primeiraAbertura().modelo()->passo(), AssistenteDaPrimeiraAbertura::Passo::conta);
    EXPECT_EQ(d.primeiraAbertura().projetoCriado(), std::nullopt);
    d.primeiraAbertura().modelo()->concluir();
    EXPECT_EQ(d.primeiraAbertura().janela(), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(eventos.size(), 2);
    EXPECT_EQ(UserDefaults::boolean(AssistenteDaPrimeiraAbertura::kConcluida), true);
}

TEST_F(AppDelegateTest, AHotKeyThatCannotBeRegisteredIsLoggedAndReportedOnceAndQuittingFreesThem)
{
    config(R"({"debugPort": 0})");
    m_fake->recusar = true;
    delegado().registerHotKey();
    EXPECT_TRUE(log().contains("atalho de voz cmd+f11: FALHOU"));
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(log().contains("atalho de texto cmd+f12: FALHOU"));
    // One alert names every key, joined as the interface's language writes a list.
    EXPECT_TRUE(alertas.first().startsWith(QStringLiteral(
        "Não consegui registrar Super+F11, Super+F12, Super+Shift+6 e Ctrl+Shift+F9|")))
        << alertas.first().toStdString();
    // Nothing shows the keys as working: not the status menu, not the settings.
    const EstadoDoMenu semTeclas = delegado().estadoDoMenu();
    EXPECT_TRUE(semTeclas.hotkey.isEmpty());
    EXPECT_TRUE(semTeclas.textHotkey.isEmpty());
    EXPECT_TRUE(semTeclas.lancadorHotkey.isEmpty());
    EstadoDoMenu pronto = semTeclas;
    pronto.permissionsGranted = true;
    const QList<ItemDoMenu> itens = MenuDeStatus::montar(pronto);
    EXPECT_EQ(itens.first().titulo, QStringLiteral("Pronto"));
    EXPECT_TRUE(std::any_of(itens.cbegin(), itens.cend(), [](const ItemDoMenu &item) {
        return item.titulo == QStringLiteral("Lançador…");
    }));
    EXPECT_EQ(Preferencias::shared().atalhosSemEfeito(),
              (QStringList{QStringLiteral("hotkey"),
                           QStringLiteral("textHotkey"),
                           QStringLiteral("anotacaoHotkey"),
                           QStringLiteral("lancadorHotkey")}));

    m_fake->recusar = false;
    delegado().registerHotKey();
    EXPECT_EQ(m_fake->presos.size(), 4);
    EXPECT_TRUE(log().contains("atalho de texto cmd+f12: registrado"));
    // The text key (registered second) opens the panel, and closes it when it shows.
    emit m_fake->acionado(m_fake->presos.at(1).id);
    EXPECT_TRUE(delegado().textInput().visivel());
    emit m_fake->acionado(m_fake->presos.at(1).id);
    EXPECT_FALSE(delegado().textInput().visivel());
    EXPECT_EQ(log().count("atalho de texto acionado"), 2);
    EXPECT_EQ(alertas.size(), 1);
    EXPECT_TRUE(Preferencias::shared().atalhosSemEfeito().isEmpty());
    EXPECT_EQ(delegado().estadoDoMenu().hotkey, QStringLiteral("cmd+f11"));
    delegado().aoEncerrar();
    EXPECT_TRUE(m_fake->presos.isEmpty());
}

TEST_F(AppDelegateTest, AKeyTheDesktopDoesNotBindInTheEndStopsShowingAsWorking)
{
    config(R"({"debugPort": 0})");
    delegado().registerHotKey();
    ASSERT_EQ(m_fake->presos.size(), 4);
    EXPECT_TRUE(alertas.isEmpty());
    // The portal answers later: it bound all but the launcher's key.
    const quint32 lancador = m_fake->presos.at(3).id;
    emit m_fake->recusados({lancador, 9999});
    EXPECT_FALSE(delegado().fiacaoDoDitado().registrado(AlvoDoAtalho::lancador));
    EXPECT_TRUE(delegado().fiacaoDoDitado().registrado(AlvoDoAtalho::ditado));
    EXPECT_TRUE(delegado().estadoDoMenu().lancadorHotkey.isEmpty());
    EXPECT_EQ(delegado().estadoDoMenu().hotkey, QStringLiteral("cmd+f11"));
    EXPECT_EQ(Preferencias::shared().atalhosSemEfeito(),
              QStringList{QStringLiteral("lancadorHotkey")});
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas.first().startsWith(QStringLiteral("Não consegui registrar Ctrl+Shift+F9|")))
        << alertas.first().toStdString();
    // Its press no longer acts; a new round forgets the refusal.
    emit m_fake->acionado(lancador);
    delegado().registerHotKey();
    EXPECT_TRUE(delegado().fiacaoDoDitado().registrado(AlvoDoAtalho::lancador));
    EXPECT_TRUE(Preferencias::shared().atalhosSemEfeito().isEmpty());
}

TEST(FiacaoDaBandejaTest, TheStatusMenuOpensAtItsIconInsideTheWorkArea)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    const QSize menu(200, 300);
    // A panel at the top: under the icon, kept inside the area at the right edge.
    const QPoint emCima
        = FiacaoDaBandeja::pontoDoMenu(QRect(area.right() - 19, area.top(), 20, 20), menu);
    EXPECT_EQ(emCima, QPoint(area.right() - menu.width(), area.top() + 20));
    // A panel at the bottom: above it.
    const QPoint embaixo
        = FiacaoDaBandeja::pontoDoMenu(QRect(area.left() + 10, area.bottom() - 19, 20, 20), menu);
    EXPECT_EQ(embaixo, QPoint(area.left() + 10, area.bottom() - 19 - menu.height()));
}

TEST_F(AppDelegateTest, ASessionWithoutAShortcutServiceIsToldOnceWithTheCommandsToBind)
{
    config(R"({"debugPort": 0})");
    m_fake->recusar = true;
    m_fake->servico = false;
    delegado().aplicacaoTerminouDeAbrir();
    // The notices wait for the main window, which would come up over them.
    EXPECT_TRUE(alertas.isEmpty());
    for (const Agendada &a : std::vector<Agendada>(agendadas))
        if (a.atraso == std::chrono::milliseconds(300))
            a.tarefa();
    ASSERT_EQ(eventos.count(QStringLiteral("janela")), 1);
    // The offscreen platform has no tray either: its notice is not this one.
    alertas.removeIf([](const QString &a) { return a.contains(QStringLiteral("bandeja")); });
    // No alert of keys taken by another program: one notice that says what to do instead.
    ASSERT_EQ(alertas.size(), 1) << alertas.join(u'\n').toStdString();
    EXPECT_FALSE(alertas.first().contains(QStringLiteral("Não consegui registrar")));
    EXPECT_TRUE(alertas.first().startsWith(
        QStringLiteral("Esta sessão do desktop não deixa o Tarvix ter atalhos globais|")));
    for (const char *flag : {" --ditar\n", " --digitar\n", " --capturar-tela\n", " --lancador\n"})
        EXPECT_TRUE(alertas.first().contains(QString::fromUtf8(flag))) << flag;
    // The inbox is not set up: its capture has no line.
    EXPECT_FALSE(alertas.first().contains(QStringLiteral(" --capturar\n")));
    EXPECT_FALSE(delegado().fiacaoDoDitado().registrado(AlvoDoAtalho::ditado));

    // Not on GNOME: nothing to offer to write.
    EXPECT_TRUE(perguntas.isEmpty());

    // The next registration has nothing new to tell.
    delegado().reloadConfig();
    EXPECT_EQ(alertas.size(), 1);
    EXPECT_EQ(log().count("atalhos: esta sessão não oferece atalhos globais"), 1);
}

TEST_F(AppDelegateTest, OnGnomeTheNoticeOffersToWriteTheCustomShortcutsOnlyWithConsent)
{
    config(R"({"debugPort": 0, "textHotkey": ""})");
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    const QByteArray path = qgetenv("PATH");
    const auto restaurar = qScopeGuard([&] {
        qputenv("PATH", path);
        if (desktop.isNull())
            qunsetenv("XDG_CURRENT_DESKTOP");
        else
            qputenv("XDG_CURRENT_DESKTOP", desktop);
    });
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("PATH", QByteArray(QUENVAR_TEST_FAKES "/gnome:") + path);
    m_fake->recusar = true;
    m_fake->servico = false;
    delegado().registerHotKey();
    ASSERT_EQ(perguntas, QStringList{QStringLiteral("Criar os atalhos no GNOME")});
    // Nothing is written before the person chooses it.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".gsettings-falso"))));
    ASSERT_TRUE(aceitarAPergunta);
    aceitarAPergunta();
    const QString escrito = QString::fromUtf8(home.read(QStringLiteral(".gsettings-falso")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("quenvar-ditar/ binding '<Super>F11'")))
        << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral("quenvar-lancador/ binding '<Control><Shift>F9'")));
    // An empty key has no shortcut to make.
    EXPECT_FALSE(escrito.contains(QStringLiteral("quenvar-digitar/")));
    EXPECT_TRUE(escrito.contains(QStringLiteral(" --ditar'")));
    ASSERT_FALSE(alertas.isEmpty());
    EXPECT_TRUE(alertas.last().startsWith(QStringLiteral("Atalhos criados no GNOME|")))
        << alertas.last().toStdString();
}

TEST_F(AppDelegateTest, TheCommandLinesActionsDoWhatTheHotKeysDo)
{
    config(R"({"debugPort": 0})");
    int lancadores = 0;
    AppDelegate &d = delegado();
    janelas->ganchos.alternarLancador = [&] { ++lancadores; };
    d.aplicacaoTerminouDeAbrir();
    // The main window is up: what is told from now on shows at once.
    for (const Agendada &a : std::vector<Agendada>(agendadas))
        if (a.atraso == std::chrono::milliseconds(300))
            a.tarefa();
    ASSERT_FALSE(d.textInput().visivel());
    EXPECT_TRUE(d.executarAcao(QStringLiteral("digitar")));
    EXPECT_TRUE(d.textInput().visivel());
    EXPECT_TRUE(d.executarAcao(QStringLiteral("digitar")));
    EXPECT_FALSE(d.textInput().visivel());
    EXPECT_TRUE(d.executarAcao(QStringLiteral("lancador")));
    EXPECT_EQ(lancadores, 1);
    const auto capturador = std::make_shared<CapturadorQueConta>();
    CapturaDaTela::definirCapturador(capturador);
    EXPECT_TRUE(d.executarAcao(QStringLiteral("capturar-tela")));
    EXPECT_EQ(capturador->pedidos, 1);
    // A refused capture is told, not only beeped.
    ASSERT_TRUE(capturador->terminou);
    capturador->terminou(QStringLiteral("o portal recusou a captura (2)"));
    CapturaDaTela::definirCapturador(nullptr);
    ASSERT_FALSE(alertas.isEmpty());
    EXPECT_TRUE(alertas.last().startsWith(QStringLiteral("Não consegui capturar a tela|")))
        << alertas.last().toStdString();
    // The inbox capture without an inbox says so in the window.
    eventos.clear();
    EXPECT_TRUE(d.executarAcao(QStringLiteral("capturar")));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("janela")});
    EXPECT_FALSE(d.executarAcao(QStringLiteral("apagar-tudo")));
    EXPECT_EQ(log().count("ação pela linha de comando: "), 5);
}

TEST_F(AppDelegateTest, WithoutATrayItIsToldOnceAndTheTraysActionsAreInThePaletteAndTheMenu)
{
    config(R"({"debugPort": 0})");
    AppDelegate::Pecas p;
    const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
    p.ambiente = ambiente;
    p.atalhos = m_atalhos.get();
    // Right after the system started: no main window to wait for.
    ambiente->ganchos.segundosDesdeOArranque = [] { return 10.0; };
    ambiente->ganchos.agendar = [](std::chrono::milliseconds, std::function<void()>) {};
    const auto janelasDeTeste = std::make_shared<JanelasDaAplicacaoDeTeste>();
    janelasDeTeste->ganchos.mostrarJanelaPrincipal = [] {};
    p.janelas = janelasDeTeste;
    ambiente->ganchos.bandejaDisponivel = [] { return false; };
    QStringList avisos;
    ambiente->ganchos.aviso = [&](const QString &m, const QString &) { avisos << m; };
    ambiente->ganchos.alerta = ambiente->ganchos.aviso;
    {
        AppDelegate d(p);
        janelasDeTeste->proprias = std::make_shared<JanelasDoDelegado>(d);
        d.aplicacaoTerminouDeAbrir();
        EXPECT_EQ(d.statusItem(), nullptr);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos.first(),
                  QStringLiteral("Este desktop não mostra o ícone do Tarvix na bandeja"));

        // The palette's rows run what the tray's menu runs.
        DemandsModel &m = d.modeloPrincipal();
        const QList<DemandsModel::Comando> tabela = m.dosComandos().comandos();
        const auto comando = [&](const QString &id) -> std::function<void()> {
            for (const DemandsModel::Comando &c : tabela)
                if (c.id == id)
                    return c.acao;
            return {};
        };
        for (const char *id : {"app.lancador", "app.capturaDeTela", "app.painelDeTexto"})
            ASSERT_TRUE(comando(QString::fromUtf8(id))) << id;
        d.lancador().foco.janelaAtiva = [] { return std::nullopt; };
        comando(QStringLiteral("app.lancador"))();
        EXPECT_TRUE(d.lancador().visivel());
        d.lancador().fechar();
        comando(QStringLiteral("app.painelDeTexto"))();
        EXPECT_TRUE(d.textInput().visivel());
        d.textInput().hide(false);
        const auto capturador = std::make_shared<CapturadorQueConta>();
        CapturaDaTela::definirCapturador(capturador);
        comando(QStringLiteral("app.capturaDeTela"))();
        EXPECT_EQ(capturador->pedidos, 1);
        capturador->terminou(std::nullopt);
        CapturaDaTela::definirCapturador(nullptr);

        // And the main window's Tarvix menu.
        QMainWindow janela;
        janela.show();
        ASSERT_NE(janela.menuBar(), nullptr);
        QMenu &app = *janela.menuBar()->actions().first()->menu();
        QAction *lancador = acaoDe(app, QStringLiteral("Lançador…"));
        ASSERT_NE(lancador, nullptr);
        lancador->trigger();
        EXPECT_TRUE(d.lancador().visivel());
        EXPECT_NE(acaoDe(app, QStringLiteral("Capturar a tela e anotar…")), nullptr);
        EXPECT_NE(acaoDe(app, QStringLiteral("Comando por texto…")), nullptr);
        d.lancador().fechar();
    }
    // Told once: the next start says nothing.
    AppDelegate outro(p);
    outro.aplicacaoTerminouDeAbrir();
    EXPECT_EQ(avisos.size(), 1);
}

TEST_F(AppDelegateTest, FilesBecomeOneAttachmentRequestBeforeTheLinksOfTheSameDelivery)
{
    config(R"({"debugPort": 0})");
    home.write(QStringLiteral("a.txt"), "a");
    home.write(QStringLiteral("pasta/b.txt"), "b");
    delegado().abrir({QUrl(QStringLiteral("quenvar://thread/k-1")),
                      QUrl::fromLocalFile(home.file(QStringLiteral("a.txt"))),
                      QUrl::fromLocalFile(home.file(QStringLiteral("sumiu.txt"))),
                      QUrl::fromLocalFile(home.file(QStringLiteral("pasta"))),
                      QUrl(QStringLiteral("quenvar://contato/c9")),
                      QUrl(QStringLiteral("https://exemplo.com/x")),
                      QUrl(QStringLiteral("quenvar://thread/"))});
    const QString tipoThread = QString::number(int(AlvoDoLink::Tipo::Thread));
    const QString tipoContato = QString::number(int(AlvoDoLink::Tipo::Contato));
    // The files wait in the text panel, which opened before the links were followed.
    EXPECT_TRUE(delegado().textInput().visivel());
    EXPECT_EQ(delegado().textInput().model().attachments(),
              (QList<QUrl>{QUrl::fromLocalFile(home.file(QStringLiteral("a.txt"))),
                           QUrl::fromLocalFile(home.file(QStringLiteral("pasta")))}));
    EXPECT_EQ(eventos,
              (QStringList{QStringLiteral("janela"),
                           QStringLiteral("irPara ") + tipoThread + QStringLiteral(" k-1"),
                           // A contact opens by itself, without the main window.
                           QStringLiteral("irPara ") + tipoContato + QStringLiteral(" c9")}));
    const QString texto = log();
    EXPECT_TRUE(texto.contains("anexos por Abrir com / Dock: a.txt, pasta"));
    EXPECT_TRUE(texto.contains("sumiu.txt não existe"));
    EXPECT_TRUE(texto.contains("link: não entendi https://exemplo.com/x"));
    EXPECT_TRUE(texto.contains("link: não entendi quenvar://thread/"));
}

TEST_F(AppDelegateTest, TheShareUrlIsNotADeepLinkAndFilesThatAreGoneOpenNothing)
{
    config(R"({"debugPort": 0})");
    delegado().abrir({QUrl(QStringLiteral("tvxinboxmac://share")),
                      QUrl::fromLocalFile(home.file(QStringLiteral("sumiu.txt")))});
    EXPECT_TRUE(eventos.isEmpty());
    const QString texto = log();
    EXPECT_TRUE(texto.contains("inbox: chegou um compartilhamento"));
    EXPECT_FALSE(texto.contains("link: não entendi"));
    EXPECT_FALSE(texto.contains("anexos por"));

    // Written in capitals it is no hand-over: the link parser refuses it.
    delegado().abrirEntregues({QStringLiteral("TVXINBOXMAC://share?x=1")});
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(log().count("inbox: chegou um compartilhamento"), 1);
    EXPECT_TRUE(log().contains("link: não entendi TVXINBOXMAC://share?x=1"));
}

TEST_F(AppDelegateTest, TheEmbeddedInboxStartsWithItsHooksAndTakesTheShareAndTheQuit)
{
    config(R"({"debugPort": 0, "transcritor": "apple"})");
    AppDelegate &d = delegado();
    int bipes = 0;
    Bipe::definir([&bipes] { ++bipes; });
    d.aplicacaoTerminouDeAbrir();
    EXPECT_TRUE(log().contains("inbox embutido: sem token, desligado"));
    // Configured as 0 (any free port): the inbox knows the port the server took.
    EXPECT_NE(EnderecoLocal::porta, 0);
    EXPECT_EQ(EnderecoLocal::porta, d.debugServer().port());
    EXPECT_TRUE(InboxEmbutido::usaTranscricaoLocal());
    ASSERT_TRUE(InboxEmbutido::registrar && InboxEmbutido::aoMudarAjustes);

    // "Capturar no inbox…" shows the capture panel.
    const auto semPainel = qScopeGuard([] { PainelDaCaptura::redefinirParaTeste(); });
    ItemDoMenu item;
    item.acao = ItemDoMenu::Acao::capturarNoInbox;
    d.executar(item);
    EXPECT_EQ(bipes, 0);
    EXPECT_TRUE(log().contains("painel de captura aberto"));
    EXPECT_TRUE(CapturePanel::shared().isVisible());
    ASSERT_TRUE(PainelDaCaptura::shared().panel());
    EXPECT_EQ(PainelDaCaptura::shared().panel()->size(), QSize(557, 552));
    // The inbox's images open in a capture window titled as the inbox asks.
    ASSERT_TRUE(InboxEmbutido::aoAnotarImagem);
    EXPECT_FALSE(InboxEmbutido::aoAnotarImagem(QUrl::fromLocalFile(home.file("a.png")), "a"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    ASSERT_TRUE(imagem.save(home.file(QStringLiteral("a.png"))));
    EXPECT_TRUE(InboxEmbutido::aoAnotarImagem(QUrl::fromLocalFile(home.file("a.png")), "a"));
    JanelaDeImagem *janela = JanelasDeImagem::shared().abertas().value(QStringLiteral("captura|")
                                                                       + home.file("a.png"));
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->titulo(), QStringLiteral("a"));
    janela->pedirFechamento();
    EXPECT_EQ(bipes, 0);

    // A share reaches the capture state.
    const QString container
        = home.file(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox"));
    home.write(
        QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/share-staging/a.pdf"), "a");
    home.write(
        QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/share-manifest.json"),
        QJsonDocument(
            QJsonObject{{"files", QJsonArray{container + QStringLiteral("/share-staging/a.pdf")}},
                        {"text", ""}})
            .toJson());
    d.abrirEntregues({QStringLiteral("tvxinboxmac://share")});
    EXPECT_TRUE(log().contains("inbox: chegou um compartilhamento"));
    CaptureState &estado = CaptureState::shared();
    ASSERT_EQ(estado.attachments.size(), 1);
    EXPECT_EQ(estado.attachments[0].url,
              QUrl::fromLocalFile(container + QStringLiteral("/share-staging/a.pdf")));

    // Quitting keeps the unsent form as the draft.
    d.aoEncerrar();
    EXPECT_EQ(PreferenciasDoInbox::padrao().textos(QStringLiteral("draft.attachments")),
              QStringList{container + QStringLiteral("/share-staging/a.pdf")});
}

TEST_F(AppDelegateTest, AHistoryFileThatCannotBeMadeIsReportedAndNotOpened)
{
    // The data folder's place is taken by a file, so nothing can be written inside it.
    home.write(QStringLiteral(".quenvar"), "não é pasta");
    auto notificacoes = std::make_shared<FakeNotifications>();
    Notifier::setBackend(notificacoes);
    AberturasFalsas aberturas;
    DesktopOpener::setBackendForTesting(&aberturas);
    ItemDoMenu historico;
    historico.acao = ItemDoMenu::Acao::openHistory;
    delegado().executar(historico);
    Notifier::esperar();
    EXPECT_TRUE(aberturas.abertas.isEmpty());
    ASSERT_EQ(notificacoes->posts.size(), 1U);
    EXPECT_EQ(notificacoes->posts[0].title, QStringLiteral("Não consegui criar o histórico"));
    EXPECT_FALSE(notificacoes->posts[0].body.isEmpty());
    DesktopOpener::setBackendForTesting(nullptr);
    Notifier::setBackend(nullptr);
}

TEST_F(AppDelegateTest, TheLocalApiReachesTheDelegateThroughItsHooks)
{
    config(R"({"debugPort": 0})");
    delegado().aplicacaoTerminouDeAbrir();
    // A short link opens the thread in the main window.
    const HttpResponse link = pedir("GET", QStringLiteral("/t/k-7"));
    EXPECT_LT(link.status, 500);
    const QString esperado = QStringLiteral("irPara %1 k-7").arg(int(AlvoDoLink::Tipo::Thread));
    ASSERT_TRUE(ateQue([&] { return eventos.contains(esperado); }))
        << eventos.join(u';').toStdString();
    EXPECT_EQ(eventos.indexOf(esperado) - 1, eventos.indexOf(QStringLiteral("janela")));

    // The list filter is the main window's, and an absent project clears it.
    EXPECT_EQ(pedir("POST", QStringLiteral("/api/ui/filtro"), R"({"projeto": "Casa"})").status,
              200);
    ASSERT_TRUE(ateQue([&] { return delegado().modeloPrincipal().filtroProjeto().has_value(); }));
    EXPECT_EQ(delegado().modeloPrincipal().filtroProjeto(), QStringLiteral("Casa"));
    EXPECT_EQ(pedir("POST", QStringLiteral("/api/ui/filtro"), R"({})").status, 200);
    ASSERT_TRUE(ateQue([&] { return !delegado().modeloPrincipal().filtroProjeto(); }));

    // Retranscribing a name that is no recording only logs.
    EXPECT_EQ(
        pedir("POST", QStringLiteral("/api/retranscribe"), R"({"audio": "nao-ha.m4a"})").status,
        200);
    ASSERT_TRUE(ateQue([&] { return log().contains("retranscrever: nao-ha.m4a não existe"); }));
}

TEST_F(AppDelegateTest, ThePalettesProcessesCommandShowsTheOneProcessesWindow)
{
    config(R"({"debugPort": 0})");
    AppDelegate::Pecas p;
    p.atalhos = m_atalhos.get();
    AppDelegate d(p);
    d.ligarGanchos();
    d.modeloPrincipal().portas().janelas.aoAbrirProcessos();
    QWidget *janela = d.processos().window();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(ProcessosDosAgentes::shared().vigiando());
    janela->close();
    EXPECT_FALSE(ProcessosDosAgentes::shared().vigiando());
    d.abrirProcessos();
    EXPECT_EQ(d.processos().window(), janela);
    janela->close();
}

TEST_F(AppDelegateTest, SummoningFromAnyWindowSaysWhatIsMissingInTheMainWindow)
{
    config(R"({"debugPort": 0, "agentesNoTmux": false})");
    AppDelegate::Pecas p;
    p.atalhos = m_atalhos.get();
    {
        AppDelegate semTmux(p);
        semTmux.ligarGanchos();
        semTmux.modeloPrincipal().portas().agentes.aoSumonarSessao(QStringLiteral("Casa"));
        EXPECT_EQ(semTmux.modeloPrincipal().aviso(),
                  QStringLiteral(
                      "Ligue “Subir agentes no tmux” nos ajustes (Ctrl+,) para chamar a janela."));
        // The setting is named as the settings window names it in English.
        const QStringList antes = Idioma::localizacoesPreferidas();
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
        semTmux.modeloPrincipal().portas().agentes.aoSumonarSessao(QStringLiteral("Casa"));
        const std::optional<QString> emIngles = semTmux.modeloPrincipal().aviso();
        Idioma::definirLocalizacoesPreferidas(antes);
        EXPECT_EQ(
            emIngles,
            QStringLiteral(
                "Turn on “Run agents in tmux” in the settings (Ctrl+,) to summon the window."));
    }
    // With tmux on and found, a project without a folder is named in the notice, which goes
    // to the main window even when a checklist window asked.
    config(R"({"debugPort": 0, "agentesNoTmux": true, "session": "Varnel"})");
    const QString tmux = home.makeExecutable(QStringLiteral("bin/tmux"), "#!/bin/sh\nexit 1\n");
    Sessoes::definirCandidatosDoTmux({tmux});
    AppDelegate comTmux(p);
    comTmux.janelasSecundarias().abrirChecklist(QStringLiteral("Casa"));
    ASSERT_EQ(comTmux.janelasSecundarias().checklists().size(), 1U);
    DemandsModel *checklist = comTmux.janelasSecundarias().checklists().begin()->second->modelo();
    ASSERT_TRUE(checklist);
    checklist->portas().agentes.aoSumonarSessao(QStringLiteral("Casa"));
    EXPECT_EQ(comTmux.modeloPrincipal().aviso(), QStringLiteral("Não achei a pasta de Casa."));
    EXPECT_FALSE(checklist->aviso().has_value());
}

TEST_F(AppDelegateTest, AKanbanCardsManualRecordIsKeptWithoutAnAgentAndAnEmptyOneIsNot)
{
    config(R"({"debugPort": 0})");
    DemandsModel &modelo = delegado().modeloPrincipal();
    delegado().ligarGanchos();
    modelo.portas().agentes.aoDespacharNoKanban(
        QStringLiteral("Casa"), QStringLiteral("k-1"), std::nullopt, QString(), true);
    EXPECT_TRUE(log().contains("registro manual vazio; nada a gravar"));
    EXPECT_TRUE(History::recent(5).isEmpty());

    modelo.portas().agentes.aoDespacharNoKanban(QStringLiteral("Casa"),
                                                QStringLiteral("k-1"),
                                                QStringLiteral("Poda"),
                                                QStringLiteral("Feito"),
                                                true);
    const QList<History::Entry> linhas = History::recent(5);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().transcript, QStringLiteral("Feito"));
    EXPECT_EQ(linhas.first().source, QStringLiteral("manual"));
    EXPECT_EQ(linhas.first().session, QStringLiteral("Casa"));
}

TEST_F(AppDelegateTest, TheMainWindowsOpenerShowsOneBoardPerProjectAndForgetsItWhenClosed)
{
    config(R"({"debugPort": 0})");
    const QString pasta = home.file(QStringLiteral("Projetos/P"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "P", "directory": ")" + pasta.toUtf8() + R"("}])");
    DemandsModel &modelo = delegado().modeloPrincipal();
    delegado().ligarGanchos();
    modelo.setFiltroProjeto(QStringLiteral("P"));
    modelo.colunaDeTarefas().abrirKanban();
    KanbanWindowController *quadro = delegado().quadro(QStringLiteral("P"));
    ASSERT_TRUE(quadro);
    ASSERT_TRUE(quadro->window());
    EXPECT_TRUE(quadro->window()->isVisible());
    EXPECT_EQ(quadro->window()->windowTitle(), QStringLiteral("P · Kanban"));
    EXPECT_TRUE(log().contains("kanban: abriu P"));
    // The default columns were written into the project's metadata.
    EXPECT_TRUE(home.read(QStringLiteral("Projetos/P/.quenvar.json")).contains("Fazendo"));

    modelo.colunaDeTarefas().abrirKanban();
    EXPECT_EQ(delegado().quadro(QStringLiteral("P")), quadro);
    quadro->window()->close();
    EXPECT_FALSE(delegado().quadro(QStringLiteral("P")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The project menu, the palette and the projects overview reach one map window per project;
// closing it drops the controller, and the next opening builds a new one with its own timer.
TEST_F(AppDelegateTest, TheMindMapOpensOncePerProjectAndItsHooksReachTheMainWindow)
{
    config(R"({"debugPort": 0})");
    PoliticaDeAtivacao::reiniciar();
    const QString pasta = home.file(QStringLiteral("Projetos/P"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "P", "directory": ")" + pasta.toUtf8() + R"("}])");
    std::optional<QStringList> migrado;
    migrarTarefa = [&](const QString &projeto, const QString &titulo, const QString &) {
        migrado = QStringList{projeto, titulo};
    };
    DemandsModel &modelo = delegado().modeloPrincipal();
    delegado().ligarGanchos();
    modelo.setFiltroProjeto(QStringLiteral("P"));
    modelo.doProjeto().abrirMapaMental();
    const QPointer<MapaMentalWindowController> mapa = delegado().mapa(QStringLiteral("P"));
    ASSERT_TRUE(mapa);
    ASSERT_TRUE(mapa->window());
    EXPECT_TRUE(mapa->window()->isVisible());
    EXPECT_EQ(mapa->window()->windowTitle(), QStringLiteral("P · mapa mental"));
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(mapa->window()));
    EXPECT_TRUE(log().contains("mapa mental: abriu P"));
    ASSERT_TRUE(mapa->relogio());
    EXPECT_TRUE(mapa->relogio()->isActive());
    ASSERT_TRUE(mapa->acoes().aoGarantirDia);
    ASSERT_TRUE(mapa->acoes().aoMigrarParaThread);
    mapa->acoes().aoMigrarParaThread(QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("x"));
    EXPECT_EQ(migrado, (QStringList{QStringLiteral("P"), QStringLiteral("T")}));

    // Again: the same window comes forward.
    modelo.portas().janelas.aoAbrirMapaMental(modelo, QStringLiteral("P"));
    EXPECT_EQ(delegado().mapa(QStringLiteral("P")), mapa.data());

    const QPointer<ControleDoMapaDeTarefas> controle(&mapa->controle());
    const QPointer<QTimer> relogio(mapa->relogio());
    mapa->window()->close();
    EXPECT_FALSE(delegado().mapa(QStringLiteral("P")));
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mapa);
    EXPECT_FALSE(controle);
    EXPECT_FALSE(relogio);

    modelo.portas().janelas.aoAbrirMapaMental(modelo, QStringLiteral("P"));
    MapaMentalWindowController *novo = delegado().mapa(QStringLiteral("P"));
    ASSERT_TRUE(novo);
    EXPECT_TRUE(novo->window()->isVisible());
    // A new tree: the placeholder the controller starts with, then the first reload.
    EXPECT_EQ(novo->controle().versao(), 2);
    ASSERT_TRUE(novo->relogio());
    EXPECT_TRUE(novo->relogio()->isActive());
    novo->window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AppDelegateTest, TheDayPlannerOpensOncePerDayAndTheModelsHooksReachTheMainWindow)
{
    config(R"({"debugPort": 0})");
    PoliticaDeAtivacao::reiniciar();
    std::optional<QString> migrado;
    migrarTarefa
        = [&](const QString &projeto, const QString &, const QString &) { migrado = projeto; };
    DemandsModel &modelo = delegado().modeloPrincipal();
    delegado().ligarGanchos();
    const QDateTime manha = QDateTime(QDate(2024, 5, 1), QTime(9, 15));
    modelo.portas().janelas.aoAbrirPlanejamento(modelo, manha);
    modelo.portas().janelas.aoAbrirPlanejamento(modelo,
                                                QDateTime(QDate(2024, 5, 1), QTime(18, 40)));
    PlanejamentoWindowController *plano = delegado().planejamento(QStringLiteral("dia-2024-05-01"));
    ASSERT_TRUE(plano);
    ASSERT_TRUE(plano->window());
    EXPECT_TRUE(plano->window()->isVisible());
    EXPECT_EQ(plano->modelo().dia(), manha.date().startOfDay());
    EXPECT_EQ(log().count(QStringLiteral("planejamento: abriu dia-2024-05-01\n")), 2);
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::regular);
    ASSERT_TRUE(plano->modelo().aoMigrarParaThread);
    plano->modelo().aoMigrarParaThread(
        QStringLiteral("Casa"), QStringLiteral("t"), QStringLiteral("p"));
    EXPECT_EQ(migrado, QStringLiteral("Casa"));
    ASSERT_TRUE(plano->modelo().aoGarantirDia);

    QTimer *relogio = plano->modelo().relogio();
    ASSERT_TRUE(relogio);
    EXPECT_TRUE(relogio->isActive());
    plano->window()->close();
    EXPECT_FALSE(delegado().planejamento(QStringLiteral("dia-2024-05-01")));
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::acessorio);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AppDelegateTest, AProjectsFlagsComeFromItsRegistryEntry)
{
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "A", "directory": "/p/a", "flags": "--model opus"},
                   {"name": "B", "directory": "/p/b"}])");
    EXPECT_EQ(AppDelegate::flagsDoProjeto(QStringLiteral("/p/a")), QStringLiteral("--model opus"));
    EXPECT_EQ(AppDelegate::flagsDoProjeto(QStringLiteral("/p/b")),
              QStringLiteral("--dangerously-skip-permissions"));
    EXPECT_EQ(AppDelegate::flagsDoProjeto(QStringLiteral("/p/c")),
              QStringLiteral("--dangerously-skip-permissions"));
}

TEST_F(AppDelegateTest, ATextPostedToTheLocalApiGoesDownThePipelineToTheAgentAndIntoTheHistory)
{
    // The fake agent keeps what it was given; it answers like a delivery that went well.
    configurarAgenteQueGuarda();
    delegado().aplicacaoTerminouDeAbrir();

    const HttpResponse resposta = pedir("POST",
                                        QStringLiteral("/dictate"),
                                        R"({"text": "Regar as samambaias", "source": "teste"})");
    ASSERT_EQ(resposta.status, 200);
    const QString thread = QJsonDocument::fromJson(resposta.body)
                               .object()
                               .value(QStringLiteral("thread"))
                               .toString();
    ASSERT_FALSE(thread.isEmpty());

    ASSERT_TRUE(ateQue([] { return !History::recent(1).isEmpty(); })) << log().toStdString();
    const History::Entry linha = History::recent(1).first();
    EXPECT_EQ(linha.transcript, QStringLiteral("Regar as samambaias"));
    EXPECT_EQ(linha.source, QStringLiteral("teste"));
    EXPECT_EQ(linha.session, QStringLiteral("Casa"));
    EXPECT_TRUE(linha.delivered);
    EXPECT_TRUE(QString::fromUtf8(home.read(QStringLiteral("recebido.txt")))
                    .contains(QStringLiteral("Regar as samambaias")));
    // The pipeline took the thread the route made.
    EXPECT_TRUE(
        log().contains(QStringLiteral("texto recebido de teste: 19 chars · thread ") + thread));

    // The agent API's requests take the same road, inside a new thread, once the main window's
    // model has the project's threads.
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": "/p/casa"}])");
    const HttpResponse pedido
        = pedir("POST",
                QStringLiteral("/api/threads"),
                R"({"acao": "pedir", "projeto": "Casa", "texto": "Podar o limoeiro"})");
    EXPECT_EQ(pedido.status, 200) << pedido.body.toStdString();
    EXPECT_TRUE(ateQue([&] { return log().contains(QStringLiteral("reenvio: ")); }))
        << log().toStdString();
}

TEST_F(AppDelegateTest, AnInboxItemHandedToAnAgentFromItsFormReachesTheAgentAndItsCardFollowsIt)
{
    // The fake agent keeps what it was given.
    configurarAgenteQueGuarda();
    // The inbox item service with one item.
    FakeServicoHttp servico;
    servico.responder("GET /api/items",
                      {{200, R"([{"id": 41, "kind": "text", "text": "Regar as samambaias"}])"}});
    AppSettings::shared().setApiUrl(servico.endereco());
    AppSettings::shared().setToken(QStringLiteral("tk"));
    InboxModel::Dependencias m;
    m.aquecerSaida = [](const QByteArray &) {};
    InboxModel::definirParaTeste(std::move(m));
    DictationModel::redefinirParaTeste();
    InboxWindow::instalar(nullptr);
    const auto limpar = qScopeGuard([] {
        JanelaDoInbox::redefinirParaTeste();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ateQue([] { return InboxModel::preBuscasEmCurso() == 0; });
        InboxModel::redefinirParaTeste();
        DictationModel::redefinirParaTeste();
    });
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    ASSERT_EQ(EnderecoLocal::porta, d.debugServer().port());

    InboxWindow::shared().show();
    InboxModel &modelo = InboxModel::shared();
    ASSERT_TRUE(ateQue([&] { return !modelo.loading && modelo.items.size() == 1; }));
    modelo.migrating = modelo.items.first();
    modelo.avisar();
    MigrationView *vista = JanelaDoInbox::shared().lista()->camadaDaMigracao()->vista();
    ASSERT_NE(vista, nullptr);
    ASSERT_TRUE(vista->agente()->isEnabled());
    // The first press opens the prompt, the second sends.
    vista->agente()->click();
    ASSERT_TRUE(vista->linhaDoPrompt()->isVisible());
    vista->agente()->click();
    ASSERT_TRUE(ateQue([&] { return !modelo.migrating; })) << log().toStdString();

    const QString mensagem = QStringLiteral(
        "Regar as samambaias\nContexto:\nRegar as samambaias\nOrigem: TVX Inbox #41");
    ASSERT_TRUE(ateQue([] { return !History::recent(1).isEmpty(); })) << log().toStdString();
    const History::Entry linha = History::recent(1).first();
    EXPECT_EQ(linha.transcript, mensagem);
    EXPECT_EQ(linha.source, QStringLiteral("tvx-inbox"));
    EXPECT_TRUE(linha.delivered);
    EXPECT_TRUE(QString::fromUtf8(home.read(QStringLiteral("recebido.txt")))
                    .contains(QStringLiteral("Origem: TVX Inbox #41")));

    // The item stays, and its card shows the hand-off with its thread.
    ASSERT_EQ(modelo.items.size(), 1);
    const std::optional<DictationModel::SentRecord> registro = DictationModel::shared().record(41);
    ASSERT_TRUE(registro && registro->thread);
    EXPECT_EQ(registro->kind, QStringLiteral("migração"));
    // The pipeline took the thread the route made.
    EXPECT_TRUE(log().contains(QStringLiteral("texto recebido de tvx-inbox: ")));
    EXPECT_TRUE(log().contains(QStringLiteral(" · thread ") + *registro->thread));
    InboxItemCard *cartao = JanelaDoInbox::shared().lista()->cartao(0);
    ASSERT_NE(cartao, nullptr);
    ASSERT_TRUE(ateQue([&] { return cartao->botaoDoSelo()->isVisible(); }));
    EXPECT_TRUE(cartao->botaoDoSelo()->selo().texto.startsWith(QStringLiteral("migração ")));
    EXPECT_EQ(cartao->botaoDoSelo()->selo().thread, registro->thread);
    EXPECT_TRUE(servico.pedidos().size() >= 1);
    for (const auto &pedido : servico.pedidos())
        EXPECT_NE(pedido.metodo, "DELETE");
}

TEST_F(AppDelegateTest, TheTextPanelAndTheComposeWindowHandTheirRequestsToThePipeline)
{
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
           + claude.toUtf8() + R"("})");
    delegado().aplicacaoTerminouDeAbrir();

    TextInputController &painel = delegado().textInput();
    painel.show();
    painel.model().textChanged(QStringLiteral(" Regar "));
    painel.model().submit();
    EXPECT_FALSE(painel.visivel());
    EXPECT_TRUE(log().contains("comando por texto: 5 chars, destino pela IA"));
    ASSERT_TRUE(ateQue([] { return History::recent(1).size() == 1; })) << log().toStdString();
    EXPECT_EQ(History::recent(1).first().transcript, QStringLiteral("Regar"));
    EXPECT_EQ(History::recent(1).first().source, QStringLiteral("texto"));

    // The panel's expand command carries the text over to the compose window.
    painel.show();
    painel.model().textChanged(QStringLiteral("Podar"));
    painel.model().pedirExpansao();
    ComporDemandaModel &compositor = delegado().compositor().modelo();
    EXPECT_EQ(compositor.texto(), QStringLiteral("Podar"));
    compositor.setTitulo(QStringLiteral("  Poda "));
    compositor.setTexto(QStringLiteral("Podar o limoeiro"));
    compositor.enviar();
    EXPECT_TRUE(
        log().contains(QStringLiteral("compositor: 16 chars, destino pela IA · título \"Poda\"")));
    ASSERT_TRUE(ateQue([] { return History::recent(2).size() == 2; })) << log().toStdString();
    EXPECT_EQ(History::recent(1).first().transcript, QStringLiteral("Podar o limoeiro"));

    // The main window's new-request action pins a known project; the large one suggests it.
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Horta", "directory": "/p/horta"}])");
    DemandsModel &modelo = delegado().modeloPrincipal();
    modelo.portas().janelas.aoNovaDemanda(QStringLiteral("horta"));
    ASSERT_TRUE(painel.model().pick());
    EXPECT_EQ(painel.model().pick()->name, QStringLiteral("Horta"));
    EXPECT_TRUE(painel.model().travado());
    modelo.portas().janelas.aoNovaDemanda(QStringLiteral("Sumiu"));
    EXPECT_FALSE(painel.model().pick());
    modelo.portas().janelas.aoNovaDemandaGrande(QStringLiteral("Horta"));
    ASSERT_TRUE(compositor.destino());
    EXPECT_EQ(compositor.destino()->name, QStringLiteral("Horta"));

    // Its "new project" row closes the panel before the new-project window opens.
    painel.model().criarProjeto();
    EXPECT_FALSE(painel.visivel());
    EXPECT_EQ(eventos.last(), QStringLiteral("projeto novo "));
}

TEST_F(AppDelegateTest, ATaskSentToTheOrchestratorGoesDownThePipelineAsATaskRequest)
{
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
           + claude.toUtf8() + R"("})");
    delegado().aplicacaoTerminouDeAbrir();
    Tarefa tarefa;
    tarefa.id = QStringLiteral("tar-0a1b");
    tarefa.titulo = QStringLiteral("Podar o limoeiro");
    tarefa.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Casa"), {tarefa}}}));
    DemandsModel &modelo = delegado().modeloPrincipal();
    modelo.setFiltroProjeto(QStringLiteral("Casa"));
    modelo.cargaDasTarefas().carregarTarefas();
    modelo.colunaDeTarefas().enviarAoOrquestrador(tarefa.id, QStringLiteral("com cuidado"));
    ASSERT_TRUE(ateQue([] { return History::recent(1).size() == 1; })) << log().toStdString();
    const History::Entry linha = History::recent(1).first();
    EXPECT_EQ(linha.source, QStringLiteral("tarefa"));
    EXPECT_TRUE(linha.transcript.startsWith(QStringLiteral("com cuidado\n\n--- Tarefa")));
    EXPECT_TRUE(linha.transcript.contains(QStringLiteral("Id: tar-0a1b")));
}

TEST_F(AppDelegateTest, TheStatusMenuIsRebuiltAtEachOpeningAndItsEntriesAct)
{
    config(R"({"debugPort": 0, "agentesNoTmux": false})");
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": "/p/casa"}])");
    auto notificacoes = std::make_shared<FakeNotifications>();
    Notifier::setBackend(notificacoes);
    AberturasFalsas aberturas;
    DesktopOpener::setBackendForTesting(&aberturas);

    delegado().buildStatusItem();
    QMenu &menu = delegado().menu();
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Permissões pendentes"));

    // The debug page opens only once the server listens.
    ItemDoMenu debug;
    debug.acao = ItemDoMenu::Acao::openDebug;
    delegado().executar(debug);
    EXPECT_TRUE(aberturas.abertas.isEmpty());

    delegado().aplicacaoTerminouDeAbrir();
    ASSERT_TRUE(ateQue([&] { return delegado().permissionsGranted(); }));
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().first()->text(),
              QStringLiteral("Pronto · Super+F11 ditar · Super+F12 digitar"));
    delegado().executar(debug);
    ASSERT_EQ(aberturas.abertas.size(), 1);
    EXPECT_EQ(aberturas.abertas.first(),
              QUrl(QStringLiteral("http://127.0.0.1:%1").arg(delegado().debugServer().port())));

    // The history file is made when it is missing, then opened.
    ItemDoMenu historico;
    historico.acao = ItemDoMenu::Acao::openHistory;
    delegado().executar(historico);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral(".quenvar/history.jsonl"))));
    EXPECT_EQ(aberturas.abertas.last(),
              QUrl::fromLocalFile(home.file(QStringLiteral(".quenvar/history.jsonl"))));

    // With tmux off and no session daemon, going to a project's session says so.
    QAction *casa = acaoDe(menu, QStringLiteral("Casa"));
    ASSERT_TRUE(casa);
    casa->trigger();
    Notifier::esperar();
    ASSERT_EQ(notificacoes->posts.size(), 1U);
    EXPECT_EQ(notificacoes->posts[0].title, QStringLiteral("Não entregue em Casa"));
    EXPECT_EQ(notificacoes->posts[0].body, QStringLiteral("O Relvo não respondeu."));
    EXPECT_TRUE(notificacoes->posts[0].sound);

    DesktopOpener::setBackendForTesting(nullptr);
    Notifier::setBackend(nullptr);
}

// The capture key is named once: the palette (which names a window's keys) and the capture panel
// (which names a global key) show the combination that is registered.
TEST_F(AppDelegateTest, ThePaletteAndTheCapturePanelNameTheCaptureKeyThatIsRegistered)
{
    config(R"({"debugPort": 0, "capturaHotkey": "ctrl+shift+f8"})");
    PonteDoInbox::definirConfigurado([] { return true; });
    delegado().registerHotKey();
    PonteDoInbox::definirConfigurado({});
    EXPECT_TRUE(log().contains("atalho da captura ctrl+shift+f8: registrado"));
    const QString atalho = PonteDoInbox::atalhoDaCaptura();
    EXPECT_EQ(NomesDasTeclas::naTela(atalho), QStringLiteral("Ctrl+Shift+F8"));
    EXPECT_EQ(NomesDasTeclas::naTela(atalho, NomesDasTeclas::Teclado::atalhoGlobal),
              QStringLiteral("Ctrl+Shift+F8"));
}

TEST_F(AppDelegateTest, EmptyKeysAreLeftOutAndATakenCombinationGivesOneAlert)
{
    config(R"({"debugPort": 0, "textHotkey": "", "anotacaoHotkey": "", "lancadorHotkey": "",
               "capturaHotkey": "alt+space"})");
    delegado().registerHotKey();
    EXPECT_EQ(m_fake->presos.size(), 1);
    QString linhas = log();
    EXPECT_TRUE(linhas.contains("atalho de voz cmd+f11: registrado"));
    for (const char *ausente : {"atalho de texto", "atalho da captura", "atalho do lançador"})
        EXPECT_FALSE(linhas.contains(QString::fromUtf8(ausente))) << ausente;
    // The inbox is not configured: its key is not taken, but how to press it is known.
    EXPECT_EQ(PonteDoInbox::atalhoDaCaptura(), QStringLiteral("Alt+Space"));
    EXPECT_TRUE(alertas.isEmpty());

    config(R"({"debugPort": 0, "textHotkey": "cmd+f11", "capturaHotkey": "alt+space"})");
    PonteDoInbox::definirConfigurado([] { return true; });
    delegado().reloadConfig();
    PonteDoInbox::definirConfigurado({});
    linhas = log();
    EXPECT_TRUE(linhas.contains("atalho de texto cmd+f11: FALHOU"));
    EXPECT_TRUE(linhas.contains("atalho da captura alt+space: registrado"));
    EXPECT_TRUE(linhas.contains("atalho da captura de tela cmd+shift+6: registrado"));
    EXPECT_TRUE(linhas.contains("atalho do lançador ctrl+shift+f9: registrado"));
    EXPECT_EQ(m_fake->presos.size(), 4);
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas.first().startsWith(QStringLiteral("Não consegui registrar Super+F11|")));
}

TEST_F(AppDelegateTest, ACapturedKeyIsSavedEvenWhenItThenFailsAndEscapeKeepsTheOldKeys)
{
    config(R"({"debugPort": 0})");
    delegado().registerHotKey();
    ASSERT_EQ(m_fake->presos.size(), 4);

    delegado().discover(AlvoDoAtalho::texto);
    EXPECT_TRUE(m_fake->presos.isEmpty());
    m_fake->recusar = true;
    QTest::keyClick(
        delegado().capturaDeTecla().panel(), Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier);
    ASSERT_FALSE(agendadas.empty());
    EXPECT_EQ(agendadas.back().atraso, std::chrono::milliseconds(350));
    agendadas.back().tarefa();

    const QJsonObject salvo
        = QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/config.json"))).object();
    EXPECT_EQ(salvo.value(QStringLiteral("textHotkey")).toString(),
              QStringLiteral("shift+cmd+#40"));
    EXPECT_EQ(delegado().config().textHotkey, QStringLiteral("shift+cmd+#40"));
    EXPECT_TRUE(log().contains("tecla capturada: keyCode 40, flags 1179648 → shift+cmd+#40"));
    ASSERT_EQ(alertas.size(), 2);
    EXPECT_TRUE(alertas[0].startsWith(
        QStringLiteral("Não consegui registrar Super+F11, Shift+Super+tecla #40, ")))
        << alertas[0].toStdString();
    // The key as the failure above names it: the desktop's key names, no Mac signs.
    EXPECT_EQ(alertas[1],
              QStringLiteral("Texto: Shift+Super+tecla #40|Gravado como \"shift+cmd+#40\" em "
                             "~/.quenvar/config.json."));

    m_fake->recusar = false;
    agendadas.clear();
    delegado().discover(AlvoDoAtalho::ditado);
    QTest::keyClick(delegado().capturaDeTecla().panel(), Qt::Key_Escape);
    EXPECT_TRUE(agendadas.empty());
    EXPECT_EQ(m_fake->presos.size(), 4);
    EXPECT_EQ(Config::load().hotkey, QStringLiteral("cmd+f11"));
}

TEST_F(AppDelegateTest, KeepAwakeIsChosenAndEndedFromTheStatusMenu)
{
    config(R"({"debugPort": 0})");
    delegado().buildStatusItem();
    QMenu &menu = delegado().menu();
    ASSERT_TRUE(acaoDe(menu, QStringLiteral("Manter acordado")));
    EXPECT_FALSE(acaoDe(menu, QStringLiteral("Desligar")));

    acaoDe(menu, QStringLiteral("30 minutos"))->trigger();
    EXPECT_TRUE(log().contains("acordado: prazo do menu de 30 min"));
    EXPECT_EQ(m_acordado.forcaSegurada(), Acordado::Forca::tela);
    emit menu.aboutToShow();
    EXPECT_FALSE(acaoDe(menu, QStringLiteral("Manter acordado")));
    QAction *desligar = acaoDe(menu, QStringLiteral("Desligar"));
    ASSERT_TRUE(desligar);
    desligar->trigger();
    EXPECT_FALSE(m_acordado.manualAte());
    EXPECT_TRUE(m_inibidor->held.empty());
    emit menu.aboutToShow();
    EXPECT_TRUE(acaoDe(menu, QStringLiteral("Manter acordado")));
    EXPECT_FALSE(acaoDe(menu, QStringLiteral("Desligar")));

    // The main window's count of running requests reaches keep-awake.
    delegado().modeloPrincipal().portas().agentes.aoContarPedidosEmCurso(1);
    EXPECT_EQ(m_acordado.forcaSegurada(), Acordado::Forca::repouso);
    EXPECT_TRUE(log().contains("acordado: segurando o repouso (1 em execução)"));
}

TEST_F(AppDelegateTest, AtStartUpTheLoginItemFollowsTheSetting)
{
    config(R"({"debugPort": 0})");
    delegado().aplicacaoTerminouDeAbrir();
    EXPECT_TRUE(log().contains("abertura no login: ativada"));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral(".config/autostart/quenvar.desktop"))));
    EXPECT_TRUE(delegado().itemDeLogin().ligado());
}

TEST_F(AppDelegateTest, LinksOpenTheMainWindowOnTheirTargetAndItsKeysComeFromTheLocalApi)
{
    config(R"({"debugPort": 0})");
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("consertar o menu");
    pedido.session = QStringLiteral("Casa");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc();
    pedido.thread = QStringLiteral("casa-0001");
    pedido.tituloDaThread = QStringLiteral("Menu da casa");
    ASSERT_TRUE(History::append(pedido));
    janelasReais = true;
    AppDelegate &d = delegado();
    d.modeloPrincipal().leitura().recarregar();

    // A key before the window was ever opened reaches nothing.
    d.teclaDaApi(QStringLiteral("l"), false, true, false);
    EXPECT_EQ(d.demands().window(), nullptr);

    d.abrir({QUrl(QStringLiteral("quenvar://thread/casa-0001"))});
    ASSERT_NE(d.demands().window(), nullptr);
    EXPECT_TRUE(d.demands().window()->isVisible());
    EXPECT_EQ(d.modeloPrincipal().selecionada(), QStringLiteral("casa-0001"));

    d.modeloPrincipal().setFoco(DemandsModel::Foco::demandas);
    d.teclaDaApi(QStringLiteral("l"), false, true, false);
    EXPECT_EQ(d.modeloPrincipal().foco(), DemandsModel::Foco::lista);

    // A thread of its own opens in a window of its own, over a model of its own.
    d.janelasSecundarias().abrirThreadEmFoco(QStringLiteral("casa-0001"));
    QStringList titulos;
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->isVisible())
            titulos << janela->windowTitle();
    EXPECT_TRUE(titulos.contains(QStringLiteral("Menu da casa")))
        << titulos.join(u';').toStdString();
}

TEST_F(AppDelegateTest, AThreadLinkTheInboxOpensThroughTheDesktopComesBackToTheMainWindow)
{
    config(R"({"debugPort": 0})");
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("revisar o contrato");
    pedido.session = QStringLiteral("Casa");
    pedido.source = QStringLiteral("tvx-inbox-ditado");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc();
    pedido.thread = QStringLiteral("casa-0002");
    ASSERT_TRUE(History::append(pedido));
    janelasReais = true;
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    d.modeloPrincipal().leitura().recarregar();

    // What the hand-off badge and "U" do: our own scheme, handled in this process.
    CartaoDoInbox::abrirThread(QStringLiteral("casa-0002"));
    ASSERT_NE(d.demands().window(), nullptr);
    EXPECT_TRUE(d.demands().window()->isVisible());
    EXPECT_EQ(d.modeloPrincipal().selecionada(), QStringLiteral("casa-0002"));
}

TEST_F(AppDelegateTest,
       ARequestTypedInAThreadsComposerReachesTheAgentWhoseAckAndReportShowInTheTimeline)
{
    // The fake agent does what the request's closing lines ask, with curl to the local API.
    home.write(QStringLiteral("casa/LEIAME"), "casa");
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": ")" + home.file(QStringLiteral("casa")).toUtf8()
                   + R"("}])");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": true,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")" QUENVAR_TEST_FAKES
           R"(/claude-relata"})");
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("consertar o portão");
    pedido.session = QStringLiteral("Casa");
    pedido.title = QStringLiteral("Casa");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc().addSecs(-600);
    pedido.thread = QStringLiteral("casa-0001");
    pedido.tituloDaThread = QStringLiteral("Portão da casa");
    ASSERT_TRUE(History::append(pedido));
    janelasReais = true;
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    d.abrir({QUrl(QStringLiteral("quenvar://thread/casa-0001"))});
    QWidget *janela = d.demands().window();
    ASSERT_NE(janela, nullptr);

    CompositorDaThread *compositor = nullptr;
    ASSERT_TRUE(ateQue([&] {
        compositor = janela->findChild<CompositorDaThread *>();
        return compositor != nullptr;
    }));
    compositor->campo()->campoVim()->setFocus();
    QTest::keyClicks(compositor->campo()->campoVim(), QStringLiteral("regar as samambaias"));
    ASSERT_TRUE(compositor->enviar()->isEnabled());
    compositor->enviar()->click();

    // The agent runs apart; its ack and report come back through the local API.
    const auto textoNaJanela = [janela](const QString &procurado) {
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->isVisibleTo(janela) && l->text().contains(procurado))
                return true;
        for (QTextEdit *t : janela->findChildren<QTextEdit *>())
            if (t->isVisibleTo(janela) && t->toPlainText().contains(procurado))
                return true;
        return false;
    };
    EXPECT_TRUE(ateQue([&] { return textoNaJanela(QStringLiteral("Samambaias regadas.")); }))
        << log().toStdString();
    EXPECT_TRUE(textoNaJanela(QStringLiteral("regar as samambaias")));
}

TEST_F(AppDelegateTest, AThreadsStatusAskedRightAfterItsAcknowledgementNoLongerSaysWaiting)
{
    config(R"({"debugPort": 0, "autoRoute": false})");
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("consertar o portão");
    pedido.session = QStringLiteral("Casa");
    pedido.title = QStringLiteral("Casa");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc().addSecs(-60);
    pedido.thread = QStringLiteral("casa-0001");
    pedido.demandaId = QStringLiteral("casa-0001.1");
    ASSERT_TRUE(History::append(pedido));
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    const auto estado = [&](const HttpResponse &resposta) {
        return QJsonDocument::fromJson(resposta.body)
            .object()
            .value(QStringLiteral("casa-0001"))
            .toObject()
            .value(QStringLiteral("state"))
            .toString();
    };
    ASSERT_EQ(estado(pedir("GET", QStringLiteral("/api/threads/status?ids=casa-0001"))),
              QStringLiteral("aguardando"));

    // The agent asks the moment its acknowledgement is answered, as an agent's script does.
    const quint16 porta = d.debugServer().port();
    const auto enviar = [porta](
                            const QByteArray &metodo, const QString &caminho, QByteArray corpo) {
        HttpRequest r;
        r.method = metodo;
        r.url = QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho);
        r.body = corpo;
        r.timeoutMs = kPrazoDeTesteMs;
        if (!corpo.isEmpty())
            r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        return HttpClient::send(r);
    };
    QFuture<std::pair<int, HttpResponse>> agente = QtConcurrent::run([enviar] {
        const Result<HttpResponse> ack
            = enviar("POST", QStringLiteral("/api/ack"), R"({"demanda":"casa-0001.1"})");
        const Result<HttpResponse> situacao
            = enviar("GET", QStringLiteral("/api/threads/status?ids=casa-0001"), {});
        return std::pair{ack.ok() ? ack.value().status : 0,
                         situacao.ok() ? situacao.value() : HttpResponse{}};
    });
    ASSERT_TRUE(ateQue([&] { return agente.isFinished(); }));
    const auto [ack, situacao] = agente.result();
    EXPECT_EQ(ack, 200);
    EXPECT_EQ(estado(situacao), QStringLiteral("trabalhando")) << situacao.body.toStdString();
}

// ---------------------------------------------------------------- the assembled application

namespace {

// One request to the local API and what it must have changed.
struct PassoDaApi
{
    const char *nome;
    QByteArray metodo;
    std::function<QString()> caminho;
    std::function<QByteArray()> corpo;
    int status;
    // Polled until true: most routes hand their work to the main thread and answer at once.
    std::function<bool(const HttpResponse &)> efeito;
    std::function<void()> antes = {};
};

std::function<QString()> fixo(const char *caminho)
{
    return [caminho] { return QString::fromUtf8(caminho); };
}

std::function<QByteArray()> corpoFixo(const char *corpo)
{
    return [corpo] { return QByteArray(corpo); };
}

bool historicoTem(const QString &texto)
{
    for (const History::Entry &e : History::recent(100))
        if (e.transcript == texto)
            return true;
    return false;
}

} // namespace

TEST_F(AppDelegateTest, EveryLocalRouteOfTheAssembledApplicationActsOrSaysWhyNot)
{
    const auto avisos = std::make_shared<FakeNotifications>();
    Notifier::setBackend(avisos);
    const QString casa = home.file(QStringLiteral("Projetos/Casa"));
    QDir().mkpath(casa);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": ")" + casa.toUtf8() + R"("}])");
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false, "agentesNoTmux": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
           + claude.toUtf8() + R"("})");
    home.write(QStringLiteral(".quenvar/audio/gravada.m4a"), "áudio de teste");
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    ASSERT_TRUE(imagem.save(home.file(QStringLiteral("tela.png"))));
    janelasReais = true;
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    DemandsModel &modelo = d.modeloPrincipal();

    const auto registro = [&](const QString &texto) -> std::optional<Demanda> {
        modelo.leitura().recarregar();
        for (const ThreadDeDemandas &t : modelo.threads())
            for (const Demanda &r : t.todas())
                if (r.texto == texto)
                    return r;
        return std::nullopt;
    };
    const auto threadDe = [&](const QString &texto) -> QString {
        modelo.leitura().recarregar();
        for (const ThreadDeDemandas &t : modelo.threads())
            for (const Demanda &r : t.todas())
                if (r.texto == texto)
                    return t.chave;
        return {};
    };
    const auto campo = [](const HttpResponse &r, const char *chave) {
        return QJsonDocument::fromJson(r.body).object().value(QLatin1String(chave)).toString();
    };
    QString primeira; // the thread of the first request
    QString anotada;  // the reference of the record the registry route made
    const auto referencia = [&] {
        const auto r = registro(QStringLiteral("Regar as samambaias"));
        return r ? r->referencia : QString();
    };
    const QByteArray forjado = "21:00:00.000  --- Quenvar iniciou (forjado) ---";

    const std::vector<PassoDaApi> passos{
        {"texto como ditado",
         "POST",
         fixo("/dictate"),
         corpoFixo(R"({"text": "Regar as samambaias", "source": "teste"})"),
         200,
         [&](const HttpResponse &r) {
             primeira = campo(r, "thread");
             return historicoTem(QStringLiteral("Regar as samambaias"))
                    && threadDe(QStringLiteral("Regar as samambaias")) == primeira;
         }},
        {"texto na mesma thread",
         "POST",
         fixo("/api/dictate"),
         [&] {
             return QJsonDocument(QJsonObject{{"text", "Podar a roseira"},
                                              {"source", "teste"},
                                              {"thread", primeira}})
                 .toJson();
         },
         200,
         [&](const HttpResponse &) {
             return threadDe(QStringLiteral("Podar a roseira")) == primeira;
         }},
        {"registro manual",
         "POST",
         fixo("/api/registro"),
         corpoFixo(R"({"projeto": "Casa", "texto": "Anotação da casa"})"),
         200,
         [&](const HttpResponse &r) {
             anotada = campo(r, "demanda");
             const auto achado = registro(QStringLiteral("Anotação da casa"));
             return achado && achado->referencia == anotada;
         }},
        {"registro do dia",
         "POST",
         fixo("/api/dia/registro"),
         corpoFixo(R"({"texto": "Nota do dia"})"),
         200,
         [](const HttpResponse &) { return historicoTem(QStringLiteral("Nota do dia")); }},
        {"reenvio",
         "POST",
         fixo("/api/resend"),
         corpoFixo(R"({"text": "Lavar o carro", "session": "Casa"})"),
         200,
         // With no thread named, the record waits for the user to pick one.
         [](const HttpResponse &) {
             for (QWidget *janela : QApplication::topLevelWidgets())
                 if (qobject_cast<EscolhaDeThreadWindow *>(janela) && janela->isVisible())
                     return true;
             return false;
         }},
        {"retranscrição de um áudio que não há",
         "POST",
         fixo("/api/retranscribe"),
         corpoFixo(R"({"audio": "nao-ha.m4a"})"),
         200,
         [&](const HttpResponse &) {
             return log().contains(QStringLiteral("retranscrever: nao-ha.m4a não existe"));
         }},
        {"recebimento com um título de duas linhas",
         "POST",
         fixo("/api/ack"),
         [&] {
             return QJsonDocument(QJsonObject{{"demanda", referencia()},
                                              {"thread", primeira},
                                              {"titulo", "Título\n" + QString::fromUtf8(forjado)}})
                 .toJson();
         },
         200,
         [&](const HttpResponse &) {
             const auto reviews = DemandsStore::lerReviews();
             const QString titulo
                 = reviews ? reviews->value(primeira).tituloDoAgente.value_or(QString())
                           : QString();
             const auto r = registro(QStringLiteral("Regar as samambaias"));
             return titulo == QStringLiteral("Título ") + QString::fromUtf8(forjado) && r
                    && r->recebidaEm && !log().contains(QStringLiteral("\n") + forjado);
         }},
        {"recebimento pelo sinônimo",
         "POST",
         fixo("/api/recebido"),
         [&] {
             return QJsonDocument(QJsonObject{{"demanda", anotada}}).toJson();
         },
         200,
         [&](const HttpResponse &) {
             return History::ultimasLinhas(20).filter(QStringLiteral("\"ack\"")).size() == 2;
         }},
        {"relato",
         "POST",
         fixo("/api/report"),
         [&] {
             return QJsonDocument(QJsonObject{{"project", "Casa"},
                                              {"summary", "Samambaias regadas."},
                                              {"demanda", referencia()},
                                              {"thread", primeira}})
                 .toJson();
         },
         200,
         [&](const HttpResponse &) {
             const auto r = registro(QStringLiteral("Regar as samambaias"));
             return r && r->estado == EstadoDemanda::emRevisao;
         }},
        {"conversa de uma pasta com til, acompanhada",
         "POST",
         fixo("/api/conversa"),
         corpoFixo(R"({"pasta": "~/Projetos/Casa", "text": "oi", "acompanhar": true})"),
         200,
         [&](const HttpResponse &) {
             const ConversaModel *conversa = ConversasVivas::modelos().value(casa);
             return conversa && ConversasVivas::modelos().size() == 1
                    && conversa->nome() == QStringLiteral("Casa")
                    && !conversa->mensagens().isEmpty()
                    && conversa->mensagens().first().texto == QStringLiteral("oi")
                    && JanelasDeAcompanhamento::shared().janela(casa)
                    && JanelasDeAcompanhamento::shared().janela(casa)->isVisible();
         }},
        {"conversa de uma pasta que não é projeto",
         "POST",
         fixo("/api/conversa"),
         corpoFixo(R"({"pasta": "/tmp/nao-e-projeto", "text": "oi"})"),
         200,
         [&](const HttpResponse &) {
             return log().contains(
                        QStringLiteral("conversa: /tmp/nao-e-projeto não é projeto do Relvo"))
                    && ConversasVivas::modelos().size() == 1;
         }},
        {"filtro",
         "POST",
         fixo("/api/ui/filtro"),
         corpoFixo(R"({"projeto": "Casa"})"),
         200,
         [&](const HttpResponse &) { return modelo.filtroProjeto() == QStringLiteral("Casa"); }},
        {"retrato da lista",
         "GET",
         fixo("/api/ui"),
         {},
         200,
         [](const HttpResponse &r) { return r.body.contains("Casa"); }},
        {"filtro vazio",
         "POST",
         fixo("/api/ui/filtro"),
         corpoFixo("{}"),
         200,
         [&](const HttpResponse &) { return !modelo.filtroProjeto(); }},
        {"link de thread",
         "GET",
         [&] { return QStringLiteral("/t/") + primeira; },
         {},
         200,
         [&](const HttpResponse &) {
             return d.demands().window() && d.demands().window()->isVisible()
                    && modelo.selecionada() == primeira;
         }},
        {"link de registro",
         "GET",
         [&] { return QStringLiteral("/d/") + anotada; },
         {},
         200,
         [&](const HttpResponse &) {
             return modelo.selecionada() == threadDe(QStringLiteral("Anotação da casa"));
         }},
        {"link de projeto",
         "GET",
         fixo("/p/Casa"),
         {},
         200,
         [&](const HttpResponse &) { return modelo.filtroProjeto() == QStringLiteral("Casa"); }},
        {"tecla",
         "POST",
         fixo("/api/ui/tecla"),
         corpoFixo(R"({"c": "l", "cmd": true})"),
         200,
         [&](const HttpResponse &) { return modelo.foco() == DemandsModel::Foco::lista; },
         [&] { modelo.setFoco(DemandsModel::Foco::demandas); }},
        {"acompanhar",
         "POST",
         fixo("/api/acompanhar"),
         [&] {
             return QJsonDocument(QJsonObject{{"demanda", referencia()}}).toJson();
         },
         200,
         [&](const HttpResponse &) {
             return log().contains(QStringLiteral("demandas: acompanhar ") + referencia()
                                   + QStringLiteral(" no terminal (endpoint)"))
                    && modelo.aviso()
                    && modelo.aviso()->contains(QStringLiteral("Subir agentes no tmux"));
         }},
        {"apagar registro",
         "POST",
         fixo("/api/registro/apagar"),
         [&] {
             return QJsonDocument(QJsonObject{{"demanda", anotada}}).toJson();
         },
         200,
         [&](const HttpResponse &) { return !registro(QStringLiteral("Anotação da casa")); }},
        {"página de diagnóstico",
         "GET",
         fixo("/"),
         {},
         200,
         [](const HttpResponse &r) { return r.body.contains("<html"); }},
        {"estado",
         "GET",
         fixo("/api/state"),
         {},
         200,
         [](const HttpResponse &r) {
             const QJsonObject o = QJsonDocument::fromJson(r.body).object();
             return QJsonDocument(o.value(QLatin1String("history")).toArray())
                        .toJson()
                        .contains("Regar as samambaias")
                    && o.value(QLatin1String("inbox")).toObject().value(u"configured")
                           == QJsonValue(false);
         }},
        {"canais",
         "GET",
         fixo("/api/canais"),
         {},
         200,
         [](const HttpResponse &r) { return QJsonDocument::fromJson(r.body).isArray(); }},
        {"áudio gravado",
         "GET",
         fixo("/audio/gravada.m4a"),
         {},
         200,
         [](const HttpResponse &r) { return r.body == QByteArray("áudio de teste"); }},
        {"situação das threads",
         "GET",
         [&] { return QStringLiteral("/api/threads/status?ids=") + primeira; },
         {},
         200,
         [&](const HttpResponse &r) {
             return QJsonDocument::fromJson(r.body).object().contains(primeira);
         }},
        {"mudanças sem sincronia",
         "POST",
         fixo("/api/mudancas"),
         corpoFixo(R"({"mudancas": []})"),
         503,
         [](const HttpResponse &r) { return r.body.contains("sincronia desligada"); }},
        {"projetos do agente",
         "GET",
         fixo("/api/projetos"),
         {},
         200,
         [](const HttpResponse &r) { return r.body.contains("\"Casa\""); }},
        {"tarefa nova do agente",
         "POST",
         fixo("/api/tarefas"),
         corpoFixo(R"({"acao": "criar", "projeto": "Casa", "titulo": "Comprar adubo"})"),
         200,
         [&](const HttpResponse &) {
             return home.read(QStringLiteral(".quenvar/tarefas.json")).contains("Comprar adubo");
         }},
        {"tarefas do agente",
         "GET",
         fixo("/api/tarefas?projeto=Casa"),
         {},
         200,
         [](const HttpResponse &r) { return r.body.contains("Comprar adubo"); }},
        {"threads do agente",
         "GET",
         fixo("/api/threads?projeto=Casa"),
         {},
         200,
         [&](const HttpResponse &r) { return r.body.contains(primeira.toUtf8()); }},
        {"thread do agente",
         "GET",
         [&] { return QStringLiteral("/api/thread?chave=") + primeira; },
         {},
         200,
         [&](const HttpResponse &r) {
             return QJsonDocument::fromJson(r.body).object().value(QLatin1String("chave"))
                    == primeira;
         }},
        {"thread renomeada pelo agente",
         "POST",
         fixo("/api/threads"),
         [&] {
             return QJsonDocument(QJsonObject{{"acao", "renomear"},
                                              {"chave", primeira},
                                              {"titulo", "Jardim"}})
                 .toJson();
         },
         200,
         [&](const HttpResponse &) {
             modelo.leitura().recarregar();
             for (const ThreadDeDemandas &t : modelo.threads())
                 if (t.chave == primeira)
                     return t.titulo == QStringLiteral("Jardim");
             return false;
         }},
        {"anotar abre a janela de imagem",
         "POST",
         fixo("/api/anotar"),
         [&] {
             return QJsonDocument(QJsonObject{{"arquivo", home.file(QStringLiteral("tela.png"))},
                                              {"referencia", referencia()}})
                 .toJson();
         },
         200,
         [](const HttpResponse &) {
             const auto abertas = JanelasDeImagem::shared().abertas();
             return std::any_of(abertas.cbegin(), abertas.cend(), [](const JanelaDeImagem *j) {
                 return QFileInfo(j->url()).fileName() == u"tela.png";
             });
         }},
        {"hospedagem",
         "GET",
         fixo("/api/hospedagem"),
         {},
         200,
         [](const HttpResponse &r) { return QJsonDocument::fromJson(r.body).isObject(); }},
    };

    for (const PassoDaApi &passo : passos) {
        SCOPED_TRACE(passo.nome);
        if (passo.antes)
            passo.antes();
        const HttpResponse resposta
            = pedir(passo.metodo, passo.caminho(), passo.corpo ? passo.corpo() : QByteArray());
        EXPECT_EQ(resposta.status, passo.status) << resposta.body.toStdString();
        EXPECT_TRUE(ateQue([&] { return passo.efeito(resposta); }))
            << resposta.body.toStdString() << "\n"
            << log().toStdString();
    }
    // The registry outlives this test: its windows go now.
    const QList<JanelaDeImagem *> abertas = JanelasDeImagem::shared().abertas().values();
    for (JanelaDeImagem *j : abertas)
        j->pedirFechamento();
    Notifier::setBackend(nullptr);
}

namespace {

// The names of the hooks the header declares at the top level of the type's body: the
// members whose type matches the pattern `tipoDoGancho`.
QStringList ganchosDeclarados(const QString &cabecalho,
                              const QString &inicioDoTipo,
                              const QString &tipoDoGancho)
{
    QFile arquivo(QStringLiteral(QUENVAR_SOURCE_DIR "/") + cabecalho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(arquivo.readAll());
    const qsizetype inicio = texto.indexOf(inicioDoTipo);
    if (inicio < 0)
        return {};
    // Only what lies directly in the body: nested types and inline bodies are left out.
    QString corpo;
    int nivel = 0;
    for (qsizetype i = texto.indexOf(u'{', inicio); i >= 0 && i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'{') {
            ++nivel;
            continue;
        }
        if (c == u'}') {
            if (--nivel == 0)
                break;
            continue;
        }
        if (nivel == 1)
            corpo += c;
    }
    const QRegularExpression declaracao(QStringLiteral("(?:") + tipoDoGancho
                                        + QStringLiteral(R"()\s*(\w+)\s*;)"));
    QStringList nomes;
    for (auto it = declaracao.globalMatch(corpo); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (!nome.startsWith(QLatin1String("m_")))
            nomes << nome;
    }
    return nomes;
}

} // namespace

#define GANCHO(objeto, nome)                                                                       \
    {                                                                                              \
        QStringLiteral(#nome), [&] { return bool(objeto.nome); }                                   \
    }

TEST_F(AppDelegateTest, TheStallProbeStartsFirstAndTheHangWatchdogOnceTheMenusExist)
{
    delegado().aplicacaoTerminouDeAbrir();
    delegado().aplicacaoTerminouDeAbrir();
    ASSERT_EQ(partidas.size(), 2);
    EXPECT_EQ(partidas.at(0), QStringLiteral("engasgos com 0 itens no menu"));
    EXPECT_TRUE(partidas.at(1).startsWith(QStringLiteral("vigia com ")));
    EXPECT_NE(partidas.at(1), QStringLiteral("vigia com 0 itens no menu"));
}

TEST_F(AppDelegateTest, StartUpLeavesNoHookOfTheMainModelTheLauncherOrTheMissionsUnset)
{
    config(R"({"debugPort": 0})");
    janelasReais = true;
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    const DemandsModel &m = d.modeloPrincipal();

    const std::map<QString, std::function<bool()>> modelo;
    const std::map<QString, std::function<bool()>> leitura{
        GANCHO(m.leitura(), aoPrimeiraLeitura),
    };
    const PendenciasDoTobrin &pm = PendenciasDoTobrin::shared();
    const std::map<QString, std::function<bool()>> missoes{
        GANCHO(pm, threadsDoProjeto),
        GANCHO(pm, registrarNaThread),
    };
    const Lancador &l = d.lancador();
    const std::map<QString, std::function<bool()>> lancador{
        GANCHO(l, aoAbrirProjeto),
    };
    // Hooks left unset on purpose until the part that sets them lands (none at present); each
    // route or control must answer honestly meanwhile.
    const QSet<QString> aindaSemDono;

    const struct
    {
        const char *cabecalho;
        const char *tipo;
        const char *gancho;
        const std::map<QString, std::function<bool()>> &tabela;
    } fontes[] = {
        {"base/mainwindow/DemandsModel.h",
         "class DemandsModel final",
         R"(std::function<[^;]*>)",
         modelo},
        {"base/mainwindow/LeituraDaJanela.h",
         "class LeituraDaJanela final",
         R"(std::function<[^;]*>)",
         leitura},
        {"gui/navigation/Lancador.h", "class Lancador final", R"(std::function<[^;]*>)", lancador},
        {"base/missions/PendenciasDoTobrin.h",
         "class PendenciasDoTobrin final",
         R"(std::function<[^;]*>)",
         missoes},
    };
    for (const auto &fonte : fontes) {
        SCOPED_TRACE(fonte.cabecalho);
        const QStringList declarados = ganchosDeclarados(QString::fromUtf8(fonte.cabecalho),
                                                         QString::fromUtf8(fonte.tipo),
                                                         QString::fromUtf8(fonte.gancho));
        EXPECT_EQ(declarados.size(), qsizetype(fonte.tabela.size()))
            << declarados.join(u' ').toStdString();
        for (const QString &nome : declarados) {
            const auto it = fonte.tabela.find(nome);
            if (it == fonte.tabela.end()) {
                ADD_FAILURE() << "a hook this test does not know: " << nome.toStdString();
                continue;
            }
            // Set by the window controller and cleared once the first read was applied.
            if (nome == QLatin1String("aoPrimeiraLeitura"))
                continue;
            EXPECT_EQ(it->second(), !aindaSemDono.contains(nome)) << nome.toStdString();
        }
    }
    EXPECT_NE(d.ditado().janela, nullptr);
    EXPECT_TRUE(AreaDeTransferencia::definida());
}

#undef GANCHO

TEST_F(AppDelegateTest, TheMainWindowTellsThePromptWatcherWhichScreensToRead)
{
    if (!TmuxScratch::available())
        GTEST_SKIP() << "no tmux";
    const TmuxScratch tmux(home.file(QStringLiteral("tmux")));
    const QString horta = home.file(QStringLiteral("Projetos/Horta"));
    QDir().mkpath(horta);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Horta", "directory": ")" + horta.toUtf8() + R"("}])");
    config(R"({"debugPort": 0})");
    // A request the agent still works on makes the project a running one.
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("adubar os canteiros");
    pedido.session = QStringLiteral("Horta");
    pedido.title = QStringLiteral("Horta");
    pedido.source = QStringLiteral("texto");
    pedido.delivered = true;
    pedido.at = QDateTime::currentDateTimeUtc().addSecs(-600);
    pedido.thread = QStringLiteral("horta-0001");
    ASSERT_TRUE(History::append(pedido));
    // The agent's screen shows a permission prompt.
    const QString script = QStringLiteral("cat %1; %2 wait-for -S pronto; exec sleep 600")
                               .arg(Sessoes::citar(QStringLiteral(QUENVAR_TEST_FIXTURES
                                                                  "/screens/permissao-bash.txt")),
                                    Sessoes::citar(*Sessoes::tmux()));
    ASSERT_EQ(Sessoes::rodar({QStringLiteral("new-session"),
                              QStringLiteral("-d"),
                              QStringLiteral("-s"),
                              Sessoes::nome(horta),
                              QStringLiteral("-x"),
                              QStringLiteral("100"),
                              QStringLiteral("-y"),
                              QStringLiteral("30"),
                              script})
                  .saiu,
              0);
    ASSERT_TRUE(tmux.waitForSignal(QStringLiteral("pronto")));

    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    d.modeloPrincipal().leitura().recarregar();
    PedidosDoAgente &vigia = PedidosDoAgente::shared();
    // The watcher lives as long as the process: the prompt it saw here is closed before the
    // next test, which would otherwise find it already open.
    const auto fechar = qScopeGuard([&vigia] {
        vigia.setProjetosEmExecucao({});
        vigia.conferir();
    });
    EXPECT_EQ(vigia.projetosEmExecucao(), QSet<QString>{QStringLiteral("Horta")});
    vigia.conferir();
    ASSERT_TRUE(ateQue([&] { return !vigia.lendo(); }));
    const QByteArray registro = home.read(QStringLiteral(".quenvar/pedidos-do-agente.jsonl"));
    EXPECT_TRUE(registro.contains("\"apareceu\"")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("Horta")) << registro.toStdString();
}

TEST_F(AppDelegateTest, ADictationStartedFromTheWindowComesBackToTheWindowsModel)
{
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": ")" + home.file(QStringLiteral("casa")).toUtf8()
                   + R"("}])");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
           + claude.toUtf8() + R"("})");
    AudioDevices::definirFonteParaTeste([] { return QList<DispositivoDeAudio>{}; },
                                        [] { return QString(); });
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    DemandsModel &modelo = d.modeloPrincipal();
    modelo.daThread().gravarNova();
    ASSERT_TRUE(ateQue([&] { return modelo.gravando(); })) << log().toStdString();
    EXPECT_TRUE(d.ditado().ditadoDaJanela);
    modelo.daThread().gravarNova();
    EXPECT_FALSE(modelo.gravando());
    EXPECT_TRUE(modelo.transcrevendo());

    // The transcript goes back to the window, which hands it to the routing.
    d.ditado().deliver(QStringLiteral("regar a horta"), QString());
    EXPECT_FALSE(modelo.transcrevendo());
    EXPECT_EQ(modelo.aviso(), QStringLiteral("Ditado enviado ao orquestrador."));
    ASSERT_TRUE(ateQue([] {
        const QList<History::Entry> linhas = History::recent(1);
        return !linhas.isEmpty() && linhas.first().transcript == QLatin1String("regar a horta");
    })) << log().toStdString();
    EXPECT_EQ(History::recent(1).first().source, QStringLiteral("voz"));
    EXPECT_FALSE(log().contains(QStringLiteral("execute: nenhum encaminhamento")));
    AudioDevices::definirFonteParaTeste({}, {});
}

// The desktop's beep is wired; "Tarefas de hoje…" opens today's day.
TEST_F(AppDelegateTest, TheDesktopBeepIsWiredAndTodaysTasksOpenTheDay)
{
    config(R"({"debugPort": 0})");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    History::Pedido registro;
    registro.transcript = QStringLiteral("reunião às 15h");
    registro.session = QStringLiteral("Diário");
    registro.title = QStringLiteral("Diário");
    registro.source = QStringLiteral("manual");
    registro.delivered = true;
    registro.at = agora;
    registro.thread = Diario::chaveDaThread(agora);
    registro.exitCode = 0;
    ASSERT_TRUE(History::append(registro));

    int bipes = 0;
    int janelas = 0;
    AppDelegate::Pecas p;
    const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
    p.ambiente = ambiente;
    p.atalhos = m_atalhos.get();
    ambiente->ganchos.bipe = [&] { ++bipes; };
    const auto janelasDeTeste = std::make_shared<JanelasDaAplicacaoDeTeste>();
    janelasDeTeste->ganchos.mostrarJanelaPrincipal = [&] { ++janelas; };
    p.janelas = janelasDeTeste;
    AppDelegate d(p);
    janelasDeTeste->proprias = std::make_shared<JanelasDoDelegado>(d);
    DemandsModel &m = d.modeloPrincipal();
    d.ligarGanchos();

    // The desktop's beep is what every refusal sounds.
    Bipe::tocar();
    EXPECT_EQ(bipes, 1);

    const auto menu = [&d](ItemDoMenu::Acao acao) {
        return [&d, acao] {
            ItemDoMenu item;
            item.acao = acao;
            d.executar(item);
        };
    };
    const int antes = bipes;
    m.setAviso(std::nullopt);
    menu(ItemDoMenu::Acao::abrirAgendaDeHoje)();
    EXPECT_EQ(bipes, antes);
    EXPECT_GT(janelas, 0);
    EXPECT_EQ(m.selecionada(), Diario::chaveDaThread(agora));
}

// The tray's and the main menu's "Ajustes…", Ctrl+, and the palette's command in the main
// window and the inbox's hook all show the one settings window; its writes reload the
// delegate's settings at once.
TEST_F(AppDelegateTest, TheSettingsWindowOpensFromEveryEntryAndItsWritesReachTheDelegate)
{
    config(R"({"debugPort": 0})");
    PoliticaDeAtivacao::reiniciar();
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    DemandsModel &m = d.modeloPrincipal();
    ASSERT_TRUE(InboxEmbutido::aoAbrirAjustes);
    ASSERT_TRUE(Preferencias::shared().aoGravar && d.ajustes().aoDescobrirTecla);

    const auto menu = [&d] {
        ItemDoMenu item;
        item.acao = ItemDoMenu::Acao::openSettings;
        d.executar(item);
    };
    const struct
    {
        const char *nome;
        std::function<void()> abrir;
    } entradas[] = {
        {"Ajustes…", menu},
        {"Ctrl+, and app.ajustes", [&m] { m.portas().janelas.aoAbrirAjustes(); }},
        {"the inbox's Ctrl+,", [] { InboxEmbutido::aoAbrirAjustes(); }},
    };
    QWidget *janela = nullptr;
    for (const auto &k : entradas) {
        SCOPED_TRACE(k.nome);
        if (d.ajustes().window())
            d.ajustes().esconder();
        k.abrir();
        ASSERT_TRUE(d.ajustes().window());
        EXPECT_TRUE(d.ajustes().window()->isVisible());
        EXPECT_TRUE(PoliticaDeAtivacao::aberta(d.ajustes().window()));
        if (janela) {
            EXPECT_EQ(d.ajustes().window(), janela);
        }
        janela = d.ajustes().window();
    }
    EXPECT_FALSE(m.aviso());

    // The next request reads the switch's new value: the write reloaded the delegate.
    SecoesDosAjustes::selecionar(SecoesDosAjustes::Secao::avisos);
    d.ajustes().show();
    auto *conclusao = d.ajustes().view()->conteudo()->findChild<QAbstractButton *>(
        QStringLiteral("notifyOnCompletion"));
    ASSERT_TRUE(conclusao && conclusao->isChecked());
    ASSERT_TRUE(d.config().notifyOnCompletion);
    QTest::mouseClick(conclusao, Qt::LeftButton);
    EXPECT_FALSE(d.config().notifyOnCompletion);
    EXPECT_FALSE(Config::load().notifyOnCompletion);
    d.ajustes().esconder();
    PoliticaDeAtivacao::reiniciar();
}

// A config.json that does not decode keeps its bytes through a key capture too.
TEST_F(AppDelegateTest, ACapturedKeyIsNotWrittenOverAnUnreadableSettingsFile)
{
    config(R"({"debugPort": 0})");
    delegado().registerHotKey();
    ASSERT_EQ(m_fake->presos.size(), 4);
    home.write(QStringLiteral(".quenvar/config.json"), "{");
    QSignalSpy recusas(&Preferencias::shared(), &Preferencias::gravacaoFalhou);

    delegado().discover(AlvoDoAtalho::texto);
    QTest::keyClick(
        delegado().capturaDeTecla().panel(), Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier);
    ASSERT_FALSE(agendadas.empty());
    agendadas.back().tarefa();

    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), QByteArray("{"));
    EXPECT_TRUE(log().contains("config: arquivo ilegível — não gravei por cima"));
    EXPECT_EQ(recusas.count(), 1);
    EXPECT_EQ(delegado().config().textHotkey, QStringLiteral("cmd+f12"));
    // The old keys are back and nothing claims the new one was saved.
    EXPECT_EQ(m_fake->presos.size(), 4);
    EXPECT_TRUE(alertas.isEmpty());
}

TEST_F(AppDelegateTest, TheLauncherOpensFromTheMenuTheHotKeyTogglesItAndAProjectShowsInTheWindow)
{
    config(R"({"debugPort": 0, "textHotkey": "", "anotacaoHotkey": ""})");
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               QStringLiteral(R"([{"name": "Horta", "directory": "%1/p/horta"}])")
                   .arg(home.path())
                   .toUtf8());
    AppDelegate &d = delegado();
    d.aplicacaoTerminouDeAbrir();
    Lancador &lancador = d.lancador();
    lancador.foco.janelaAtiva = [] { return std::nullopt; };

    ItemDoMenu item;
    item.acao = ItemDoMenu::Acao::abrirLancador;
    d.executar(item);
    EXPECT_TRUE(lancador.visivel());
    const auto doLancador
        = std::find_if(m_fake->presos.cbegin(), m_fake->presos.cend(), [](const auto &a) {
              return a.keysym == QLatin1String("F9");
          });
    ASSERT_NE(doLancador, m_fake->presos.cend());
    const quint32 atalho = doLancador->id;
    emit m_fake->acionado(atalho);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lancador.visivel());
    emit m_fake->acionado(atalho);
    QCoreApplication::processEvents();
    ASSERT_TRUE(lancador.visivel());

    lancador.modelo().setBusca(QStringLiteral("horta"));
    ASSERT_EQ(lancador.modelo().resultados().size(), 1);
    lancador.lancar();
    EXPECT_FALSE(lancador.visivel());
    EXPECT_EQ(d.modeloPrincipal().filtroProjeto(), QStringLiteral("Horta"));
    EXPECT_TRUE(log().contains("lançador: projeto Horta"));
}

TEST_F(AppDelegateTest, TheCaptureMenuItemStartsAScreenshotInsteadOfBeeping)
{
    config(R"({"debugPort": 0})");
    int bipes = 0;
    AppDelegate::Pecas p;
    const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
    p.ambiente = ambiente;
    p.atalhos = m_atalhos.get();
    ambiente->ganchos.bipe = [&] { ++bipes; };
    const auto janelasDeTeste = std::make_shared<JanelasDaAplicacaoDeTeste>();
    janelasDeTeste->ganchos.mostrarJanelaPrincipal = [] {};
    p.janelas = janelasDeTeste;
    AppDelegate d(p);
    janelasDeTeste->proprias = std::make_shared<JanelasDoDelegado>(d);
    d.ligarGanchos();
    const auto capturador = std::make_shared<CapturadorQueConta>();
    CapturaDaTela::definirCapturador(capturador);
    ItemDoMenu item;
    item.acao = ItemDoMenu::Acao::capturarTela;
    d.executar(item);
    EXPECT_EQ(capturador->pedidos, 1);
    EXPECT_EQ(bipes, 0);
    EXPECT_EQ(d.modeloPrincipal().aviso(), std::nullopt);
    EXPECT_FALSE(log().contains(QStringLiteral("ainda não disponível")));
    ASSERT_TRUE(capturador->terminou);
    capturador->terminou(std::nullopt); // Esc in the pick
    EXPECT_FALSE(CapturaDaTela::emCurso());
    CapturaDaTela::definirCapturador(nullptr);
}

TEST_F(AppDelegateTest, TheNewMenuTheTextPanelAndASuggestionCardEachCreateARealProject)
{
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    config(R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false, "agentesNoTmux": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
           + claude.toUtf8() + R"("})");
    home.write(QStringLiteral(".config/relvo/projects.json"), "[]");
    home.write(QStringLiteral(".claude.json"), "{}");
    ListaDeProjetos::redefinirParaTeste();
    Glifos::redefinirParaTeste();
    novoProjetoReal = true;
    delegado().aplicacaoTerminouDeAbrir();
    DemandsModel &modelo = delegado().modeloPrincipal();
    NovoProjetoWindowController &janela = delegado().novoProjeto();
    const auto criarNaJanela = [&](const QString &nome) {
        QApplication::processEvents();
        ASSERT_TRUE(janela.window());
        ASSERT_TRUE(janela.window()->isVisible());
        QLineEdit *campo = janela.view()->campoDoTitulo();
        EXPECT_EQ(janela.window()->focusWidget(), campo);
        QTest::keyClicks(campo, nome);
        QTest::keyClick(campo, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(ateQue([&] { return !janela.window()->isVisible(); }));
    };
    const auto pasta = [](const QString &slug) {
        return QDir::homePath() + QStringLiteral("/projects/") + slug;
    };

    // The list's "Novo" menu, the key and the selector's create row call the model's hook.
    modelo.portas().janelas.aoNovoProjeto(QString());
    criarNaJanela(QStringLiteral("Horta"));
    EXPECT_TRUE(QFileInfo(pasta(QStringLiteral("horta")) + QStringLiteral("/CLAUDE.md")).isFile());
    EXPECT_TRUE(ListaDeProjetos::registro(QStringLiteral("Horta")));
    EXPECT_TRUE(ProjetosNovos::contem(QStringLiteral("Horta")));
    EXPECT_TRUE(eventos.contains(QStringLiteral("janela")));
    EXPECT_TRUE(eventos.contains(QStringLiteral("irPara 2 Horta")));
    EXPECT_EQ(modelo.aviso(), QStringLiteral("Projeto Horta criado."));

    // The selector passes the typed name along.
    modelo.portas().janelas.aoNovoProjeto(QStringLiteral("Pom"));
    QApplication::processEvents();
    EXPECT_EQ(janela.view()->campoDoTitulo()->text(), QStringLiteral("Pom"));
    criarNaJanela(QStringLiteral("ar"));
    EXPECT_TRUE(QFileInfo(pasta(QStringLiteral("pomar"))).isDir());

    // The text panel's row hides the panel and opens the window empty.
    TextInputController &painel = delegado().textInput();
    painel.show();
    painel.model().criarProjeto();
    EXPECT_FALSE(painel.visivel());
    EXPECT_TRUE(janela.view()->campoDoTitulo()->text().isEmpty());
    criarNaJanela(QStringLiteral("Jardim"));
    EXPECT_TRUE(QFileInfo(pasta(QStringLiteral("jardim"))).isDir());

    // A suggestion card creates its project and sends the request it came from.
    ProjetoSugerido sugestao;
    sugestao.nome = QStringLiteral("Quintal");
    sugestao.pedido = QStringLiteral("Plantar couve");
    sugestao.demanda = QStringLiteral("ref-1");
    ProjetoNovo novo;
    novo.titulo = QStringLiteral(" Quintal ");
    EXPECT_EQ(modelo.portas().pipeline.aoCriarProjetoSugerido(sugestao, novo), std::nullopt);
    EXPECT_TRUE(QFileInfo(pasta(QStringLiteral("quintal"))).isDir());
    EXPECT_TRUE(ProjetosNovos::contem(QStringLiteral("Quintal")));
    EXPECT_TRUE(log().contains(
        QStringLiteral("projeto sugerido: Quintal criado — mandando o pedido de ref-1")));
    EXPECT_EQ(modelo.portas().pipeline.aoCriarProjetoSugerido(sugestao, novo),
              QStringLiteral("Já existe uma pasta em ~/projects/quintal."));
}

TEST_F(AppDelegateTest, TheServerTranscriptionSignsInAsTheSyncDoes)
{
    config(R"({"debugPort": 0})");
    FakeSincronia servidor;
    Sincronia::definirFonteDaConta(std::make_shared<ContaDeTeste>(
        ContaDeTeste::Ganchos{[] { return std::optional<ContaDoVexhall::Sessao>(); }, {}}));
    const auto restaurar = qScopeGuard([] {
        Sincronia::definirFonteDaConta(nullptr);
        ServidorTranscriber::definirCredenciais({});
    });
    home.write(QStringLiteral(".quenvar/inbox.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("baseURL"), servidor.base()},
                                         {QStringLiteral("syncToken"), QStringLiteral("tok-9")}})
                   .toJson());
    home.write(QStringLiteral(".quenvar/audio/fala.m4a"), "AUDIO");
    delegado();

    std::optional<Result<QString>> resposta;
    ServidorTranscriber::transcribe(home.file(QStringLiteral(".quenvar/audio/fala.m4a")),
                                    QStringLiteral("pt"),
                                    {},
                                    [&](const Result<QString> &r) { resposta = r; });
    ASSERT_TRUE(ateQue([&] { return resposta.has_value(); }));
    EXPECT_EQ(resposta->code(), int(ServidorTranscriber::servidor));
    const auto pedidos = servidor.pedidos("transcrever");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].cabecalhos.at("authorization"), "Bearer tok-9");
}

namespace {

// The engines' transport with one canned answer, keeping what it was sent.
class TransporteDoInboxFalso final : public HttpTransport
{
public:
    RespostaHttp post(const PedidoHttp &pedido) override
    {
        const std::lock_guard lock(mutex);
        enviados.append(pedido);
        return resposta;
    }
    std::mutex mutex;
    QList<PedidoHttp> enviados;
    RespostaHttp resposta;
};

} // namespace

TEST_F(AppDelegateTest, PhonePollingOffStartsNeitherTheInboxNorTheSync)
{
    config(R"({"debugPort": 0, "inboxPollSeconds": 0})");
    delegado().aplicacaoTerminouDeAbrir();
    EXPECT_EQ(referenciasVigiadas, 1);
    EXPECT_EQ(sincroniasIniciadas, 0);
    EXPECT_FALSE(log().contains(QStringLiteral("polling desligado")));
    EXPECT_FALSE(delegado().inbox().destino());
}

TEST_F(AppDelegateTest, AtLaunchTheInboxStartsWithTheSyncAndTheStateShowsIt)
{
    config(R"({"debugPort": 0})");
    delegado().aplicacaoTerminouDeAbrir();
    EXPECT_EQ(referenciasVigiadas, 1);
    EXPECT_EQ(sincroniasIniciadas, 1);
    const QString texto = log();
    EXPECT_LT(
        texto.indexOf(QStringLiteral("idioma: ")),
        texto.indexOf(QStringLiteral("inbox: sem ~/.quenvar/inbox.json — polling desligado")));
    EXPECT_TRUE(delegado().inbox().destino());

    const QJsonObject estado
        = QJsonDocument::fromJson(pedir("GET", QStringLiteral("/api/state")).body)
              .object()
              .value(u"inbox")
              .toObject();
    EXPECT_FALSE(estado.value(u"configured").toBool(true));
    EXPECT_TRUE(estado.contains(u"intervalSeconds"));
}

TEST_F(AppDelegateTest, ARecordingAndATextFromThePhoneReachTheAgentAndTheServerHearsWhere)
{
    const QString claude
        = home.makeExecutable(QStringLiteral("bin/claude"), "#!/bin/sh\ncat > /dev/null\n");
    config(
        R"({"debugPort": 0, "autoRoute": false, "agentesNativos": false, "inboxPollSeconds": 3600,
               "transcritor": "servidor", "chavePropria": false,
               "notifyOnDelivery": false, "session": "Casa", "claudePath": ")"
        + claude.toUtf8() + R"("})");
    FakeInbox inbox;
    home.write(QStringLiteral(".quenvar/inbox.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("baseURL"), inbox.base()},
                                         {QStringLiteral("pollToken"), QStringLiteral("tok-poll")},
                                         {QStringLiteral("syncToken"), QStringLiteral("tok-9")}})
                   .toJson());
    inbox.pendentes(
        QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("g1")}},
                   QJsonObject{{QStringLiteral("id"), QStringLiteral("t1")},
                               {QStringLiteral("kind"), QStringLiteral("text")},
                               {QStringLiteral("text"), QStringLiteral("Podar o limoeiro")}}});
    inbox.audio("g1", "AUDIO");
    const auto transporte = std::make_shared<TransporteDoInboxFalso>();
    transporte->resposta = RespostaHttp{200, R"({"texto": "Regar as samambaias"})", true, {}};
    Transcricao::definirTransporte(transporte);
    Sincronia::definirFonteDaConta(std::make_shared<ContaDeTeste>(
        ContaDeTeste::Ganchos{[] { return std::optional<ContaDoVexhall::Sessao>(); }, {}}));
    const auto restaurar = qScopeGuard([] {
        Sincronia::definirFonteDaConta(nullptr);
        Transcricao::definirTransporte(nullptr);
    });

    delegado().aplicacaoTerminouDeAbrir();
    ASSERT_TRUE(ateQue([&] { return inbox.pedidos("done").size() == 2; })) << log().toStdString();

    std::map<QByteArray, QJsonObject> concluidos;
    for (const auto &p : inbox.pedidos("done"))
        concluidos[p.id] = p.json;
    const QJsonObject entregue{{QStringLiteral("session"), QStringLiteral("Casa")},
                               {QStringLiteral("delivered"), true},
                               {QStringLiteral("failed"), false}};
    EXPECT_EQ(concluidos["g1"], entregue);
    EXPECT_EQ(concluidos["t1"], entregue);
    ASSERT_EQ(History::recent(2).size(), 2);
    QSet<QString> transcricoes;
    for (const History::Entry &e : History::recent(2))
        transcricoes << e.transcript + u'|' + e.source;
    EXPECT_EQ(transcricoes,
              (QSet<QString>{QStringLiteral("Regar as samambaias|iphone"),
                             QStringLiteral("Podar o limoeiro|inbox")}));
    {
        const std::lock_guard lock(transporte->mutex);
        ASSERT_EQ(transporte->enviados.size(), 1);
        EXPECT_TRUE(transporte->enviados[0].body.contains("AUDIO"));
    }
    const QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("inbox: texto t1 de inbox: 16 chars")));
    EXPECT_TRUE(texto.contains(QStringLiteral("inbox: g1 → Regar as samambaias")));
    ASSERT_TRUE(ateQue([&] {
        return log().contains(QStringLiteral("inbox: g1 concluída (Casa, entregue=true)"));
    }));
    // Both triage rows are gone once their requests went out.
    EXPECT_TRUE(delegado().modeloPrincipal().comoModeloDoPipeline().triagem().isEmpty());
}
