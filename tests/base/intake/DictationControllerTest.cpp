#include "base/intake/DictationController.h"

#include <mutex>

#include <QCoreApplication>
#include <QFileInfo>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/intake/HUDModel.h"
#include "base/intake/Recorder.h"
#include "platform/AudioDevices.h"
#include "platform/NotificationBackend.h"
#include "support/FakeAudioCapture.h"
#include "support/TestHome.h"

namespace {

// The machine and the application behind a controller under test: each call runs what the test
// put under its name in `ganchos`; with nothing there a service is the application's own and an
// outlet does nothing.
class DitadoDeTeste final : public ServicosPadraoDoDitado, public SaidaDoDitado
{
public:
    using Motor = std::function<void(
        const QString &, const QString &, const QStringList &, TranscriptionCompletion)>;
    struct Ganchos
    {
        std::function<Config()> carregarConfig;
        std::function<void(PedidoDeEntrega)> execute;
        std::function<QStringList(const QStringList &, int, int)> vocabulario;
        Motor apple;
        Motor openAI;
        Motor servidor;
        std::function<std::optional<double>(const QString &)> duracao;
        std::function<void()> beep;
        std::function<void(bool recording)> iconeDoStatus;
        std::function<void()> rebuildMenu;
        std::function<void(std::function<void(Result<void>)>)> pedirPermissao;
    } ganchos;

    explicit DitadoDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    Config carregarConfig() override
    {
        return ganchos.carregarConfig ? ganchos.carregarConfig()
                                      : ServicosPadraoDoDitado::carregarConfig();
    }
    QStringList vocabulario(const QStringList &extra, int dias, int limite) override
    {
        return ganchos.vocabulario ? ganchos.vocabulario(extra, dias, limite)
                                   : ServicosPadraoDoDitado::vocabulario(extra, dias, limite);
    }
    std::optional<double> duracao(const QString &audio) override
    {
        return ganchos.duracao ? ganchos.duracao(audio) : ServicosPadraoDoDitado::duracao(audio);
    }
    void pedirPermissao(std::function<void(Result<void>)> resposta) override
    {
        if (ganchos.pedirPermissao)
            ganchos.pedirPermissao(std::move(resposta));
        else
            ServicosPadraoDoDitado::pedirPermissao(std::move(resposta));
    }
    void transcreverNaMaquina(const QString &audio,
                              const QString &language,
                              const QStringList &vocabulary,
                              TranscriptionCompletion completion) override
    {
        if (ganchos.apple)
            ganchos.apple(audio, language, vocabulary, std::move(completion));
        else
            ServicosPadraoDoDitado::transcreverNaMaquina(
                audio, language, vocabulary, std::move(completion));
    }
    void transcreverNaOpenAI(const QString &audio,
                             const QString &language,
                             const QStringList &vocabulary,
                             TranscriptionCompletion completion) override
    {
        if (ganchos.openAI)
            ganchos.openAI(audio, language, vocabulary, std::move(completion));
        else
            ServicosPadraoDoDitado::transcreverNaOpenAI(
                audio, language, vocabulary, std::move(completion));
    }
    void transcreverNoServidor(const QString &audio,
                               const QString &language,
                               const QStringList &vocabulary,
                               TranscriptionCompletion completion) override
    {
        if (ganchos.servidor)
            ganchos.servidor(audio, language, vocabulary, std::move(completion));
        else
            ServicosPadraoDoDitado::transcreverNoServidor(
                audio, language, vocabulary, std::move(completion));
    }

    void execute(PedidoDeEntrega pedido) override
    {
        if (ganchos.execute)
            ganchos.execute(std::move(pedido));
    }
    void beep() override
    {
        if (ganchos.beep)
            ganchos.beep();
    }
    void iconeDoStatus(bool recording) override
    {
        if (ganchos.iconeDoStatus)
            ganchos.iconeDoStatus(recording);
    }
    void rebuildMenu() override
    {
        if (ganchos.rebuildMenu)
            ganchos.rebuildMenu();
    }
};

class FakeHud final : public HeadsUpDisplay
{
public:
    HUDModel &model() override { return m_model; }
    void show(bool activating) override { shows.push_back(activating); }
    void hide() override { ++hides; }
    void hide(double afterSeconds) override { delayedHides.push_back(afterSeconds); }

    HUDModel m_model;
    std::vector<bool> shows;
    int hides = 0;
    std::vector<double> delayedHides;
};

class FakeWindow final : public JanelaDoDitado
{
public:
    void gravacaoComecou() override { calls << QStringLiteral("começou"); }
    void transcricaoComecou() override { calls << QStringLiteral("transcrição"); }
    void receberTranscricao(const QString &texto, const QString &) override
    {
        calls << QStringLiteral("recebeu ") + texto;
    }
    void gravacaoTerminou() override { calls << QStringLiteral("terminou"); }
    QStringList calls;
};

class FakeNotifications final : public NotificationBackend
{
public:
    Authorization requestAuthorization() override { return {2, true, {}}; }
    std::optional<QString> post(const QString &title, const QString &body, bool sound) override
    {
        const std::lock_guard lock(mutex);
        posts << title + QStringLiteral(" | ") + body;
        EXPECT_TRUE(sound);
        return std::nullopt;
    }
    QStringList taken()
    {
        Notifier::esperar();
        const std::lock_guard lock(mutex);
        return std::exchange(posts, {});
    }
    std::mutex mutex;
    QStringList posts;
};

} // namespace

class DictationControllerTest : public HomeTest
{
protected:
    void SetUp() override
    {
        AudioDevices::definirFonteParaTeste([] { return QList<DispositivoDeAudio>{}; },
                                            [] { return QString(); });
        Notifier::setBackend(notifications);
        config.minimumSeconds = 3.0;
        config.contextualStrings = {QStringLiteral("Karabiner"),
                                    QStringLiteral("tmux"),
                                    QStringLiteral("deploy"),
                                    QStringLiteral("launcher")};
        recorder = std::make_unique<Recorder>(
            [this] {
                auto capture = std::make_unique<FakeAudioCapture>();
                mic = capture.get();
                return capture;
            },
            [this](std::chrono::milliseconds, std::function<void()> job) {
                tail.push_back(std::move(job));
            });

        DitadoDeTeste::Ganchos g;
        g.carregarConfig = [this] { return config; };
        g.execute = [this](const PedidoDeEntrega &p) { executed.push_back(p); };
        const auto engine = [this](const char *name) {
            return [this, name](const QString &,
                                const QString &language,
                                const QStringList &words,
                                TranscriptionCompletion done) {
                engines << QString::fromLatin1(name) + u' ' + language;
                vocabularies.push_back(words);
                if (holdAnswers)
                    held.push_back(std::move(done));
                else
                    done(answer);
            };
        };
        g.apple = engine("apple");
        g.openAI = engine("openai");
        g.servidor = engine("servidor");
        g.duracao = [this](const QString &) { return duration; };
        g.beep = [this] { ++beeps; };
        g.iconeDoStatus = [this](bool recording) { icons.push_back(recording); };
        g.pedirPermissao = [this](std::function<void(Result<void>)> done) {
            ++permissionAsks;
            done(permission);
        };
        const auto dubles = std::make_shared<DitadoDeTeste>(g);
        controller = std::make_unique<DictationController>(recorder.get(), &hud, dubles, *dubles);
        controller->setPermissionsGranted(true);
        controller->janela = &window;
    }
    void TearDown() override
    {
        controller.reset();
        recorder.reset();
        Notifier::setBackend(nullptr);
        AudioDevices::definirFonteParaTeste({}, {});
    }

    void finishTail()
    {
        auto jobs = std::move(tail);
        tail.clear();
        for (auto &job : jobs)
            job();
    }

    // Records a loud dictation and lets the tail pass.
    void dictate()
    {
        controller->toggle();
        ASSERT_EQ(controller->phase(), DictationController::Phase::listening);
        mic->feed(0.2f);
        controller->toggle();
        finishTail();
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    Config config;
    std::unique_ptr<Recorder> recorder;
    FakeAudioCapture *mic = nullptr;
    std::vector<std::function<void()>> tail;
    FakeHud hud;
    FakeWindow window;
    std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
    std::unique_ptr<DictationController> controller;
    std::vector<PedidoDeEntrega> executed;
    QStringList engines;
    std::vector<QStringList> vocabularies;
    Result<QString> answer = QStringLiteral("abrir o projeto");
    std::optional<double> duration = 5.0;
    Result<void> permission;
    bool holdAnswers = false;
    std::vector<TranscriptionCompletion> held;
    int beeps = 0;
    int permissionAsks = 0;
    std::vector<bool> icons;
};

TEST_F(DictationControllerTest, ToggleRecordsTranscribesAndHandsTheTextToThePipeline)
{
    controller->toggle();
    EXPECT_EQ(controller->phase(), DictationController::Phase::listening);
    EXPECT_EQ(hud.shows, std::vector<bool>{true});
    EXPECT_EQ(hud.model().state(), DictationState::listening());
    EXPECT_TRUE(controller->iconeGravando());
    mic->feed(0.2f);

    controller->toggle();
    EXPECT_EQ(controller->phase(), DictationController::Phase::idle);
    EXPECT_TRUE(controller->isFinalizing());
    EXPECT_EQ(hud.hides, 1);
    EXPECT_FALSE(controller->iconeGravando());
    finishTail();
    EXPECT_FALSE(controller->isFinalizing());

    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].transcript, QStringLiteral("abrir o projeto"));
    EXPECT_EQ(executed[0].source, QStringLiteral("voz"));
    EXPECT_TRUE(executed[0].allowStart);
    ASSERT_TRUE(executed[0].audio.has_value());
    EXPECT_TRUE(QFileInfo::exists(*executed[0].audio));
    EXPECT_FALSE(executed[0].forcedSession || executed[0].parent || executed[0].thread);
    // Not chavePropria, not "apple": the maker's server.
    EXPECT_EQ(engines, QStringList{QStringLiteral("servidor pt-BR")});
    EXPECT_EQ(vocabularies[0], config.contextualStrings);
    EXPECT_EQ(icons, (std::vector<bool>{true, false}));

    const QByteArray lines = log();
    EXPECT_TRUE(lines.contains("atalho acionado (fase=idle)"));
    EXPECT_TRUE(lines.contains("atalho acionado (fase=listening)"));
    EXPECT_TRUE(lines.contains("vocabulário (4): Karabiner, tmux, deploy, launcher"));
    EXPECT_TRUE(lines.contains("transcrevendo com gpt-4o-transcribe (servidor)…"));
    EXPECT_TRUE(lines.contains("transcrição: abrir o projeto"));
}

TEST_F(DictationControllerTest, APressDuringTheTailBeepsOnceAndAfterItANewDictationStarts)
{
    controller->toggle();
    mic->feed(0.2f);
    controller->toggle();
    controller->toggle();
    controller->toggle();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(controller->phase(), DictationController::Phase::idle);
    EXPECT_EQ(log().count("ditado anterior ainda fechando; ignorando o atalho"), 2);

    // Finishing while idle (Return on a failure panel) does nothing.
    controller->finishAndSend();
    EXPECT_EQ(hud.hides, 1);

    // The engine has not answered yet; a new dictation may start anyway.
    holdAnswers = true;
    finishTail();
    ASSERT_EQ(held.size(), 1u);
    controller->toggle();
    EXPECT_EQ(controller->phase(), DictationController::Phase::listening);
    held[0](QStringLiteral("primeiro"));
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].transcript, QStringLiteral("primeiro"));
    EXPECT_EQ(controller->phase(), DictationController::Phase::listening);
    controller->cancel();
}

TEST_F(DictationControllerTest, TooShortRecordingsAreDroppedAtTheMinimumBoundary)
{
    duration = 3.0;
    dictate();
    EXPECT_EQ(executed.size(), 1u);

    duration = 2.95;
    dictate();
    EXPECT_EQ(executed.size(), 1u);
    EXPECT_TRUE(log().contains(QStringLiteral("ditado ignorado: %1s, mínimo 3.0s")
                                   .arg(QString::number(2.95, 'f', 1))
                                   .toUtf8()));
    EXPECT_EQ(
        notifications->taken(),
        QStringList{
            QStringLiteral(
                "Não entregue em Ditado ignorado | Áudio de %1s — curto demais para ser fala.")
                .arg(QString::number(2.95, 'f', 1))});

    // A duration that cannot be read does not stop the dictation.
    duration.reset();
    dictate();
    EXPECT_EQ(executed.size(), 2u);
}

TEST_F(DictationControllerTest, EchoScreeningAppliesToNetworkEnginesOnly)
{
    answer = QStringLiteral("Karabiner, tmux, deploy");
    config.chavePropria = true;
    dictate();
    EXPECT_TRUE(executed.empty());
    EXPECT_EQ(engines.last(), QStringLiteral("openai pt-BR"));
    EXPECT_EQ(notifications->taken(),
              QStringList{QStringLiteral(
                  "Não entregue em Ditado ignorado | Não houve fala reconhecível no áudio.")});
    EXPECT_TRUE(
        log().contains("ditado ignorado: a transcrição é o próprio vocabulário — áudio sem fala"));

    config.transcritor = QStringLiteral("apple");
    dictate();
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(engines.last(), QStringLiteral("apple pt-BR"));

    // Blanks are not empty; an empty text is a failure of its own.
    answer = QStringLiteral("  ");
    dictate();
    EXPECT_EQ(executed.size(), 2u);
    answer = QString();
    dictate();
    EXPECT_EQ(executed.size(), 2u);
    const QStringList posts = notifications->taken();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(
        posts[0].startsWith(QStringLiteral("Não entregue em Transcrição falhou | O transcritor "
                                           "devolveu vazio. O áudio está salvo em ")));
    EXPECT_EQ(hud.model().state(),
              DictationState::failed(QStringLiteral("O transcritor devolveu vazio.")));
    EXPECT_EQ(hud.shows.back(), false);
    EXPECT_EQ(hud.delayedHides.back(), 8.0);
}

TEST_F(DictationControllerTest, WindowDictationNeverShowsTheDisplayAndGetsExactlyOneEnding)
{
    struct Case
    {
        const char *name;
        Result<QString> answer;
        std::optional<double> duration;
        const char *ending;
    } cases[] = {
        {"delivered", QStringLiteral("olá"), 5.0, "recebeu olá"},
        {"engine failure", Error{1, QStringLiteral("caiu")}, 5.0, "terminou"},
        {"too short", QStringLiteral("olá"), 1.0, "terminou"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.calls.clear();
        hud.shows.clear();
        answer = c.answer;
        duration = c.duration;
        controller->ditadoDaJanela = true;
        dictate();
        EXPECT_EQ(window.calls,
                  (QStringList{QStringLiteral("começou"),
                               QStringLiteral("transcrição"),
                               QString::fromUtf8(c.ending)}));
        EXPECT_FALSE(controller->ditadoDaJanela);
        EXPECT_EQ(std::count(hud.shows.begin(), hud.shows.end(), true), 0);
    }
    EXPECT_TRUE(executed.empty());
}

TEST_F(DictationControllerTest, FailedStartsShowTheErrorAndLeaveNoWindowDictationBehind)
{
    // The microphone refuses to start.
    Recorder refusing(
        [] {
            auto capture = std::make_unique<FakeAudioCapture>();
            capture->startError = QStringLiteral("ocupado");
            return capture;
        },
        [](std::chrono::milliseconds, std::function<void()>) {});
    DitadoDeTeste::Ganchos g;
    g.carregarConfig = [this] { return config; };
    g.execute = [this](const PedidoDeEntrega &p) { executed.push_back(p); };
    const auto dubles = std::make_shared<DitadoDeTeste>(g);
    DictationController failing(&refusing, &hud, dubles, *dubles);
    failing.setPermissionsGranted(true);
    failing.janela = &window;
    failing.ditadoDaJanela = true;
    failing.startListening();
    EXPECT_EQ(failing.phase(), DictationController::Phase::idle);
    EXPECT_FALSE(failing.ditadoDaJanela);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("terminou")});
    EXPECT_EQ(
        hud.model().state(),
        DictationState::failed(QStringLiteral("Falha ao iniciar a captura de áudio: ocupado")));
    EXPECT_EQ(hud.shows.back(), false);
    EXPECT_EQ(hud.delayedHides.back(), 5.0);

    // Permission: asked once when not known, and the start goes on after consent.
    controller->setPermissionsGranted(false);
    controller->toggle();
    EXPECT_EQ(permissionAsks, 1);
    EXPECT_TRUE(controller->permissionsGranted());
    EXPECT_EQ(controller->phase(), DictationController::Phase::listening);
    controller->cancel();
    EXPECT_EQ(controller->phase(), DictationController::Phase::idle);
}

TEST_F(DictationControllerTest, SilentRecordingsAreReportedByNotificationOrOnTheDisplay)
{
    for (const bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        config.notifyOnDelivery = notify;
        controller->toggle();
        mic->feed(0.001f);
        hud.shows.clear();
        controller->toggle();
        finishTail();
        const QString silent
            = QStringLiteral("O microfone não captou som. Escolha outro em Microfone, no menu.");
        if (notify) {
            EXPECT_EQ(notifications->taken(),
                      QStringList{QStringLiteral("Não entregue em Tarvix | ") + silent});
            EXPECT_TRUE(hud.shows.empty());
        } else {
            EXPECT_TRUE(notifications->taken().isEmpty());
            EXPECT_EQ(hud.model().state(), DictationState::failed(silent));
            EXPECT_EQ(hud.shows, std::vector<bool>{false});
            EXPECT_EQ(hud.delayedHides.back(), 5.0);
        }
    }
    EXPECT_TRUE(executed.empty());
    EXPECT_EQ(log().count(QByteArray("falha: O microfone não captou som.")), 2);
}

TEST_F(DictationControllerTest, AFailureDuringTheTailIsTheOneReported)
{
    config.notifyOnDelivery = true;
    controller->toggle();
    mic->feed(0.2f);
    controller->toggle();
    // The pipeline reports an earlier request's failure while this one is in its tail.
    controller->reportFailure(QStringLiteral("o agente não respondeu"));
    finishTail();
    EXPECT_EQ(notifications->taken(),
              QStringList{QStringLiteral("Não entregue em Tarvix | o agente não respondeu")});
    const QByteArray linhas = log();
    EXPECT_EQ(linhas.count("falha: "), 1);
    EXPECT_FALSE(linhas.contains("nada estava sendo gravado"));
    EXPECT_FALSE(controller->isFinalizing());
    EXPECT_TRUE(executed.empty());
}
