#include "base/agents/PedidosDoAgente.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "fakes/FakeNotifications.h"
#include "support/AteQue.h"
#include "support/TestHome.h"
#include "support/TmuxScratch.h"

namespace {

const QDateTime kStart = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

class PedidosDoAgenteTest : public HomeTest
{
protected:
    void SetUp() override
    {
        if (!TmuxScratch::available())
            GTEST_SKIP() << "no tmux";
        tmux.emplace(home.file(QStringLiteral("tmux")));
        folder = home.file(QStringLiteral("Projetos/Horta"));
        QDir().mkpath(folder);
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Horta")},
                                                 {QStringLiteral("directory"), folder}}})
                .toJson());
        Notifier::setBackend(notices);
        QObject::connect(&watcher, &PedidosDoAgente::pedidosMudaram, [this] { ++published; });
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(10000);
        Notifier::esperar();
        Notifier::setBackend(nullptr);
        tmux.reset();
    }

    // The agent's pane shows the screen, then takes one key without waiting for a line feed.
    void showPrompt(const QString &fixture = QStringLiteral("permissao-bash.txt"))
    {
        const QString t = Sessoes::citar(*Sessoes::tmux());
        const QString answer = Sessoes::citar(home.file(QStringLiteral("resposta")));
        const QString script
            = QStringLiteral("cat %1; stty -icanon -echo min 1; %2 wait-for -S pronto; "
                             "k=$(dd bs=1 count=1 2>/dev/null); printf %s \"$k\" > %3; "
                             "%2 wait-for -S respondido; exec sleep 600")
                  .arg(Sessoes::citar(QStringLiteral(QUENVAR_TEST_FIXTURES "/screens/") + fixture),
                       t,
                       answer);
        ASSERT_EQ(Sessoes::rodar({QStringLiteral("new-session"),
                                  QStringLiteral("-d"),
                                  QStringLiteral("-s"),
                                  QStringLiteral("horta"),
                                  QStringLiteral("-x"),
                                  QStringLiteral("100"),
                                  QStringLiteral("-y"),
                                  QStringLiteral("30"),
                                  script})
                      .saiu,
                  0);
        ASSERT_TRUE(tmux->waitForSignal(QStringLiteral("pronto")));
    }
    void closePane()
    {
        Sessoes::rodar(
            {QStringLiteral("kill-session"), QStringLiteral("-t"), QStringLiteral("=horta")});
    }
    // One pass at `seconds` after the start, waited for to its end.
    void passAt(double seconds)
    {
        now = kStart.addMSecs(qint64(seconds * 1000));
        watcher.conferir();
        ASSERT_TRUE(ateQue([this] { return !watcher.lendo(); }));
    }
    QList<QJsonObject> logged()
    {
        QList<QJsonObject> lines;
        for (const QByteArray &line :
             home.read(QStringLiteral(".quenvar/pedidos-do-agente.jsonl")).split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }
    QByteArray appLog()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    std::optional<TmuxScratch> tmux;
    QString folder;
    QDateTime now = kStart;
    PedidosDoAgente watcher{[this] { return now; }};
    std::shared_ptr<FakeNotifications> notices = std::make_shared<FakeNotifications>();
    int published = 0;
};

} // namespace

TEST_F(PedidosDoAgenteTest, APromptSeenInOnePassIsLoggedButNeverShown)
{
    showPrompt();
    watcher.setProjetosEmExecucao({QStringLiteral("Horta"), QStringLiteral("Sem registro")});
    passAt(0);
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    closePane();
    passAt(3.4);
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    EXPECT_EQ(published, 0);

    const QList<QJsonObject> lines = logged();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(
        lines.at(0),
        (QJsonObject{{"em", "2026-03-02T10:00:00Z"},
                     {"evento", "apareceu"},
                     {"projeto", "Horta"},
                     {"tipo", "permissao"},
                     {"assunto", "Comando no terminal"},
                     {"pergunta", "Do you want to proceed?"},
                     {"detalhe", QJsonArray{"Bash command", "npm test", "Run the test suite"}},
                     {"opcoes", QJsonArray{"Permitir", "Permitir sempre", "Negar"}}}));
    EXPECT_EQ(lines.at(1)["evento"], QStringLiteral("saiu da tela"));
    EXPECT_EQ(lines.at(1)["em"], QStringLiteral("2026-03-02T10:00:03Z"));
    EXPECT_EQ(lines.at(1)["segundos"], 3);
    EXPECT_FALSE(lines.at(1).contains(QLatin1String("resposta")));
    // Compact lines with sorted keys, in a file only its owner may read.
    EXPECT_TRUE(
        home.read(QStringLiteral(".quenvar/pedidos-do-agente.jsonl")).startsWith("{\"assunto\":"));
    EXPECT_EQ(QFileInfo(home.file(QStringLiteral(".quenvar/pedidos-do-agente.jsonl"))).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(PedidosDoAgenteTest, APromptThatStaysIsShownOnceAndNotifiedOnce)
{
    showPrompt();
    watcher.setProjetosEmExecucao({QStringLiteral("Horta")});
    for (int pass = 0; pass <= 8; ++pass) {
        passAt(pass * 3.0);
        SCOPED_TRACE(pass);
        EXPECT_EQ(watcher.pedidos().size(), pass == 0 ? 0 : 1);
        Notifier::esperar();
        EXPECT_EQ(notices->posts.size(), pass < 5 ? 0u : 1u);
    }
    EXPECT_EQ(published, 1);
    ASSERT_EQ(notices->posts.size(), 1u);
    EXPECT_EQ(notices->posts.at(0).title, QStringLiteral("Horta"));
    EXPECT_EQ(notices->posts.at(0).body, QStringLiteral("O agente parou pedindo permissão."));
    EXPECT_TRUE(notices->posts.at(0).sound);
    EXPECT_EQ(
        appLog().count(
            "pedido do agente de Horta: Comando no terminal \xE2\x80\x94 Do you want to proceed?"),
        1);
    EXPECT_EQ(logged().size(), 1);

    // With no project to watch the card goes and the prompt is logged as gone.
    watcher.setProjetosEmExecucao({});
    passAt(30);
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    ASSERT_EQ(logged().size(), 2);
    EXPECT_EQ(logged().at(1)["segundos"], 30);
}

TEST_F(PedidosDoAgenteTest, AnsweringTypesTheKeyOnlyWhileTheSamePromptIsOnScreen)
{
    showPrompt();
    watcher.setProjetosEmExecucao({QStringLiteral("Horta")});
    passAt(0);
    passAt(3);
    const auto pedido = watcher.pedido(QStringLiteral("Horta"));
    ASSERT_TRUE(pedido);

    // Another prompt than the one on screen: nothing is pressed.
    PedidoDoAgente stale = *pedido;
    stale.pergunta = QStringLiteral("Do you want to delete?");
    watcher.responder(stale, stale.opcoes.at(2), QStringLiteral("Horta"));
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    QThreadPool::globalInstance()->waitForDone(10000);
    EXPECT_TRUE(appLog().contains("pedido do agente de Horta: a tela mudou, nada foi apertado"));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("resposta"))));

    // It shows again after its 2.5 s, then the answer types its key.
    passAt(6);
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    passAt(9);
    ASSERT_TRUE(watcher.pedido(QStringLiteral("Horta")));
    watcher.responder(*pedido, pedido->opcoes.at(0), QStringLiteral("Horta"));
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    ASSERT_TRUE(tmux->waitForSignal(QStringLiteral("respondido")));
    EXPECT_EQ(home.read(QStringLiteral("resposta")), "1");
    QThreadPool::globalInstance()->waitForDone(10000);
    EXPECT_TRUE(
        appLog().contains("pedido do agente de Horta: respondido com 1 (Permitir), saiu 0"));

    closePane();
    passAt(12);
    const QList<QJsonObject> lines = logged();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1)["evento"], QStringLiteral("saiu da tela"));
    EXPECT_EQ(lines.at(1)["resposta"], QStringLiteral("Permitir"));
}
