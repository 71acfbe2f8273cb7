#include "base/agents/AgenteNativo.h"

#include <chrono>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/core/SerialQueue.h"
#include "base/history/History.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeNotifications.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

struct Chamada
{
    QString cwd;
    QString path;
    QStringList args;
};

class AgenteNativoTest : public HomeTest
{
protected:
    AgenteNativoTest()
    {
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(fake()));
        QDir().mkpath(fake());
        QDir().mkpath(pasta);
        QDir().mkpath(outra);
        config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-nativo");
        Notifier::setBackend(notices);
    }
    ~AgenteNativoTest() override
    {
        AgenteNativo::redefinirParaTeste();
        qunsetenv("FAKE_CLAUDE_DIR");
    }

    QString fake() const { return home.file(QStringLiteral("fake")); }
    void deixar(const QString &name, const QByteArray &content = {}) const
    {
        home.write(QStringLiteral("fake/") + name, content);
    }

    void entregar(const QString &texto,
                  const QString &demanda = QStringLiteral("site-1a2b.1"),
                  const QString &onde = {},
                  const QString &flags = {})
    {
        AgenteNativo::entregar({texto,
                                QStringLiteral("Site"),
                                onde.isEmpty() ? pasta : onde,
                                flags,
                                config,
                                demanda,
                                QStringLiteral("site-1a2b")});
    }
    void rodarTudo() { AgenteNativo::esperarParaTeste(); }

    QList<Chamada> chamadas() const
    {
        QList<Chamada> out;
        Chamada atual;
        const QString text = QString::fromUtf8(home.read(QStringLiteral("fake/calls")));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == QLatin1String("--")) {
                out.append(atual);
                atual = {};
            } else if (line.startsWith(QLatin1String("cwd "))) {
                atual.cwd = line.mid(4);
            } else if (line.startsWith(QLatin1String("path "))) {
                atual.path = line.mid(5);
            } else if (line.startsWith(QLatin1String("arg "))) {
                atual.args.append(line.mid(4));
            }
        }
        return out;
    }
    QList<QJsonObject> relatos() const
    {
        QList<QJsonObject> out;
        for (const QString &line : History::ultimasLinhas(100)) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            if (o.value(QLatin1String("kind")) == QLatin1String("report"))
                out.append(o);
        }
        return out;
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }
    QByteArray queixas() const { return home.read(QStringLiteral("fake/queixas")); }
    std::vector<FakeNotifications::Post> avisos()
    {
        Notifier::esperar();
        const std::lock_guard lock(notices->mutex);
        return notices->posts;
    }

    const QString pasta = home.file(QStringLiteral("projetos/site"));
    const QString outra = home.file(QStringLiteral("projetos/blog"));
    Config config;
    std::shared_ptr<FakeNotifications> notices = std::make_shared<FakeNotifications>();
    // A run's length comes from this clock, never from how fast the machine runs the fake.
    FakeClock clock;
};

} // namespace

TEST_F(AgenteNativoTest, FirstRunStoresTheConversationAndReportsTheAnswerTheNextResumesIt)
{
    // The run reads the clock as it starts and as it ends: 61.5 s apart, logged in whole seconds.
    clock.perRead = 61'500;
    entregar(QStringLiteral("arrume o rodapé"));
    rodarTudo();

    EXPECT_EQ(home.read(QStringLiteral(".quenvar/conversas-dos-agentes.json")),
              QByteArray("{\"") + pasta.toUtf8() + "\":\"abcdef123456\"}");
    QList<QJsonObject> r = relatos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QLatin1String("transcript")), QStringLiteral("feito"));
    EXPECT_EQ(r[0].value(QLatin1String("delivered")), true);
    EXPECT_EQ(r[0].value(QLatin1String("demanda")), QStringLiteral("site-1a2b.1"));
    EXPECT_EQ(r[0].value(QLatin1String("threadDoRelato")), QStringLiteral("site-1a2b"));
    EXPECT_EQ(r[0].value(QLatin1String("session")), QStringLiteral("Site"));
    const QString log1 = log();
    EXPECT_TRUE(log1.contains(QStringLiteral("agente nativo: Site — conversa nova em ") + pasta));
    EXPECT_TRUE(log1.contains(QStringLiteral("agente nativo: Site terminou em 61s\n")));
    EXPECT_TRUE(log1.contains(QStringLiteral(
        "agente nativo: Site não relatou site-1a2b.1 — a resposta final vira o relato")));

    entregar(QStringLiteral("-v agora o topo"), QStringLiteral("site-1a2b.2"));
    rodarTudo();
    const QList<Chamada> c = chamadas();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].args,
              (QStringList{QStringLiteral("-p"),
                           QStringLiteral("arrume o rodapé"),
                           QStringLiteral("--output-format"),
                           QStringLiteral("json")}));
    EXPECT_EQ(c[1].args,
              (QStringList{QStringLiteral("-p"),
                           QStringLiteral(" -v agora o topo"),
                           QStringLiteral("--output-format"),
                           QStringLiteral("json"),
                           QStringLiteral("--resume"),
                           QStringLiteral("abcdef123456")}));
    EXPECT_EQ(c[0].cwd, pasta);
    EXPECT_EQ(
        c[0].path,
        home.path()
            + QStringLiteral(
                "/.local/bin:/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"));
    EXPECT_TRUE(log().contains(QStringLiteral("agente nativo: Site — retomando abcdef12 em ")));
    EXPECT_EQ(relatos().size(), 2);
    EXPECT_TRUE(queixas().isEmpty()) << queixas().constData();
}

TEST_F(AgenteNativoTest, FlagsSplitAtSpacesWithoutEmptyArguments)
{
    entregar(QStringLiteral("a"), QStringLiteral("d.1"), {}, QStringLiteral("  --x   --y z "));
    rodarTudo();
    ASSERT_EQ(chamadas().size(), 1);
    EXPECT_EQ(chamadas()[0].args.mid(4),
              (QStringList{QStringLiteral("--x"), QStringLiteral("--y"), QStringLiteral("z")}));
}

TEST_F(AgenteNativoTest, OneFolderRunsItsRequestsInTurnWhileAnotherFolderRunsAlongside)
{
    // The first run in the site folder holds on until released; the blog's run, queued
    // after the site's second request, finishes meanwhile, and the second waits its turn.
    deixar(QStringLiteral("segurar.site"));
    entregar(QStringLiteral("primeiro"), QStringLiteral("s.1"));
    entregar(QStringLiteral("segundo"), QStringLiteral("s.2"));
    entregar(QStringLiteral("do blog"), QStringLiteral("b.1"), outra);
    const auto daPasta = [this](const QString &onde) {
        QStringList textos;
        for (const Chamada &c : chamadas()) {
            if (c.cwd == onde)
                textos << c.args.value(1);
        }
        return textos;
    };
    ASSERT_TRUE(ateQue([&] { return !daPasta(pasta).isEmpty(); }));
    AgenteNativo::fila(outra).drain();
    EXPECT_EQ(daPasta(outra), QStringList{QStringLiteral("do blog")});
    EXPECT_EQ(daPasta(pasta), QStringList{QStringLiteral("primeiro")});

    deixar(QStringLiteral("soltar"));
    rodarTudo();
    EXPECT_TRUE(queixas().isEmpty()) << queixas().constData();
    EXPECT_EQ(daPasta(pasta), (QStringList{QStringLiteral("primeiro"), QStringLiteral("segundo")}));
    EXPECT_EQ(&AgenteNativo::fila(pasta), &AgenteNativo::fila(pasta));
    EXPECT_EQ(AgenteNativo::fila(pasta + QLatin1Char('/')).name(),
              QStringLiteral("agente-nativo.site"));
}

TEST_F(AgenteNativoTest, FailedRunsReportTheirDetailOnce)
{
    const QString mil(1000, QLatin1Char('x'));
    struct Caso
    {
        const char *nome;
        QByteArray saida, erro, status;
        QString detalhe; // empty: no report at all
    } casos[] = {
        {"not json", "oi\n", "", "0", {}},
        {"is_error", R"({"is_error":true,"result":"quebrou"})", "", "0", QStringLiteral("quebrou")},
        {"silent exit", "", "", "3", QStringLiteral("código 3")},
        {"error text", "", "  deu ruim \n", "1", QStringLiteral("deu ruim")},
        {"long result", "{\"is_error\":true,\"result\":\"" + mil.toUtf8() + "\"}", "", "0", mil},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(History::caminho());
        {
            const std::lock_guard lock(notices->mutex);
            notices->posts.clear();
        }
        deixar(QStringLiteral("saida"), caso.saida.isEmpty() ? QByteArray("\n") : caso.saida);
        deixar(QStringLiteral("erro"), caso.erro);
        deixar(QStringLiteral("status"), caso.status);
        entregar(QStringLiteral("faça"));
        rodarTudo();

        const QList<QJsonObject> r = relatos();
        const auto n = avisos();
        if (caso.detalhe.isEmpty()) {
            EXPECT_TRUE(r.isEmpty());
            EXPECT_TRUE(n.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].value(QLatin1String("delivered")), false);
        EXPECT_EQ(r[0].value(QLatin1String("transcript")),
                  QStringLiteral("O agente não conseguiu concluir: ") + caso.detalhe.left(500));
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].title, QStringLiteral("Não entregue em Site"));
        EXPECT_EQ(n[0].body, caso.detalhe.left(200));
        EXPECT_TRUE(n[0].sound);
        EXPECT_TRUE(
            log().contains(QStringLiteral("s — ") + caso.detalhe.left(300) + QLatin1Char('\n')));
    }
    EXPECT_FALSE(log().contains(QStringLiteral("s — ") + mil.left(301)));
}

TEST_F(AgenteNativoTest, AnAgentThatReportedItselfGetsNoSecondReport)
{
    ASSERT_TRUE(History::appendReport({.projeto = QStringLiteral("Site"),
                                       .resumo = QStringLiteral("pelo agente"),
                                       .ok = true,
                                       .demanda = QStringLiteral("site-1a2b.1"),
                                       .thread = QStringLiteral("site-1a2b")}));
    entregar(QStringLiteral("faça"));
    rodarTudo();
    ASSERT_EQ(relatos().size(), 1);
    EXPECT_EQ(relatos()[0].value(QLatin1String("transcript")), QStringLiteral("pelo agente"));
    EXPECT_FALSE(log().contains(QStringLiteral("não relatou")));
}

TEST_F(AgenteNativoTest, ALostConversationIsStartedAfreshOnce)
{
    for (const bool segundaFalha : {false, true}) {
        SCOPED_TRACE(segundaFalha ? "second run fails too" : "second run works");
        QFile::remove(History::caminho());
        QFile::remove(fake() + QStringLiteral("/calls"));
        QFile::remove(fake() + QStringLiteral("/n"));
        home.write(QStringLiteral(".quenvar/conversas-dos-agentes.json"),
                   QByteArray("{\"") + pasta.toUtf8() + "\":\"velha\"}");
        deixar(QStringLiteral("saida.1"), "\n");
        deixar(QStringLiteral("erro.1"), "No Conversation found with session ID: velha\n");
        deixar(QStringLiteral("status.1"), "1");
        deixar(QStringLiteral("saida.2"),
               segundaFalha ? R"({"session_id":"nova","is_error":true,"result":"sem cota"})"
                            : R"({"session_id":"nova","result":"pronto"})");
        entregar(QStringLiteral("faça"));
        rodarTudo();

        const QList<Chamada> c = chamadas();
        ASSERT_EQ(c.size(), 2);
        EXPECT_EQ(c[0].args.mid(4),
                  (QStringList{QStringLiteral("--resume"), QStringLiteral("velha")}));
        EXPECT_EQ(c[1].args.size(), 4);
        EXPECT_TRUE(log().contains(QStringLiteral(
            "agente nativo: Site — a conversa anterior não existe mais; começando outra")));
        EXPECT_EQ(QJsonDocument::fromJson(
                      home.read(QStringLiteral(".quenvar/conversas-dos-agentes.json")))
                      .object()
                      .value(pasta),
                  QStringLiteral("nova"));
        const QList<QJsonObject> r = relatos();
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].value(QLatin1String("delivered")), !segundaFalha);
        EXPECT_EQ(r[0].value(QLatin1String("transcript")),
                  segundaFalha ? QStringLiteral("O agente não conseguiu concluir: sem cota")
                               : QStringLiteral("pronto"));
    }
}

TEST_F(AgenteNativoTest, AConversationsFileThatDoesNotReadIsKeptAndTheRunsStillWork)
{
    const QString arquivo = QStringLiteral(".quenvar/conversas-dos-agentes.json");
    for (const QByteArray &ruim : {QByteArray("{\"/outra\": \"abc\","), QByteArray("[\"abc\"]")}) {
        SCOPED_TRACE(ruim.constData());
        QFile::remove(History::caminho());
        QFile::remove(fake() + QStringLiteral("/calls"));
        QFile::remove(fake() + QStringLiteral("/n"));
        const QString recusa
            = QStringLiteral("agente nativo: arquivo ilegível — não gravei por cima (")
              + home.file(arquivo);
        const qsizetype antes = log().count(recusa);
        home.write(arquivo, ruim);
        entregar(QStringLiteral("um"), QStringLiteral("site-1a2b.1"));
        rodarTudo();
        entregar(QStringLiteral("dois"), QStringLiteral("site-1a2b.2"));
        rodarTudo();

        EXPECT_EQ(home.read(arquivo), ruim);
        // Both runs started a new conversation and were reported; the refusal is logged once.
        const QList<Chamada> c = chamadas();
        ASSERT_EQ(c.size(), 2);
        EXPECT_FALSE(c[1].args.contains(QStringLiteral("--resume")));
        EXPECT_EQ(relatos().size(), 2);
        EXPECT_EQ(log().count(recusa), antes + 1) << log().toStdString();
    }
}

TEST_F(AgenteNativoTest, AMissingCommandLineIsNotifiedAndLeavesTheHistoryAlone)
{
    for (const bool vazio : {false, true}) {
        SCOPED_TRACE(vazio ? "no path set" : "path that does not exist");
        if (vazio && Config::acharClaude())
            continue; // this machine has a real command line: never run it here
        config.claudePath = vazio ? QString() : home.file(QStringLiteral("nada/claude"));
        {
            const std::lock_guard lock(notices->mutex);
            notices->posts.clear();
        }
        entregar(QStringLiteral("faça"));
        rodarTudo();
        const auto n = avisos();
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].title, QStringLiteral("Não entregue em Site"));
        EXPECT_TRUE(n[0].body.startsWith(QStringLiteral("O Claude Code não rodou: ")))
            << n[0].body.toStdString();
        EXPECT_FALSE(QFileInfo::exists(History::caminho()));
        EXPECT_TRUE(log().contains(QStringLiteral("agente nativo: Site não rodou — ")));
    }
}

TEST_F(AgenteNativoTest, WithNoPathSetTheCommandLineIsLookedForInThePathAndNeverInTheFolder)
{
    if (Config::acharClaude())
        GTEST_SKIP() << "this machine has a real command line: never run it here";
    const QByteArray antes = qgetenv("PATH");
    config.claudePath = QString();
    // A relative entry would be the working folder, where a "claude" waits.
    home.makeExecutable(QStringLiteral("projetos/site/claude"), "#!/bin/sh\nexit 0\n");
    qputenv("PATH", QFile::encodeName(home.file(QStringLiteral("vazio"))) + ":.:");
    const QString ondeEstava = QDir::currentPath();
    QDir::setCurrent(pasta);
    entregar(QStringLiteral("faça"));
    rodarTudo();
    auto n = avisos();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].body,
              QStringLiteral("O Claude Code não rodou: Binário do claude não encontrado. Defina "
                             "claudePath em ~/.quenvar/config.json."));

    // In a folder of the PATH it is found, as a shell would find it.
    home.makeExecutable(QStringLiteral("bin/claude"),
                        "#!/bin/sh\nexec '" QUENVAR_TEST_FAKES "/claude-nativo' \"$@\"\n");
    qputenv("PATH", ".:" + QFile::encodeName(home.file(QStringLiteral("bin"))));
    entregar(QStringLiteral("faça de novo"));
    rodarTudo();
    qputenv("PATH", antes);
    QDir::setCurrent(ondeEstava);
    EXPECT_EQ(chamadas().size(), 1);
    EXPECT_EQ(avisos().size(), 1u);
}

TEST_F(AgenteNativoTest, ALongRunIsLoggedAndKeepsRunning)
{
    AgenteNativo::definirAvisoDeDemoraParaTeste(1);
    deixar(QStringLiteral("soltar-espera"));
    entregar(QStringLiteral("demorado"));
    ASSERT_TRUE(ateQue([this] {
        return log().contains(
            QStringLiteral("agente nativo: Site passou de 30 min e segue rodando em ") + pasta);
    }));
    deixar(QStringLiteral("soltar"));
    rodarTudo();
    EXPECT_TRUE(queixas().isEmpty()) << queixas().constData();
    ASSERT_EQ(relatos().size(), 1);
    EXPECT_EQ(relatos()[0].value(QLatin1String("transcript")), QStringLiteral("feito"));
}

TEST_F(AgenteNativoTest, QuittingEndsTheChildWithWhatItStartedAndRunsNothingQueued)
{
    deixar(QStringLiteral("neto"));
    entregar(QStringLiteral("longo"), QStringLiteral("s.1"));
    entregar(QStringLiteral("depois"), QStringLiteral("s.2"));
    // The fake's shell makes the file before it writes the number: wait for the number.
    qint32 neto = 0;
    ASSERT_TRUE(ateQue([&] {
        QFile arquivo(fake() + QStringLiteral("/neto.pid"));
        neto = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed().toInt() : 0;
        return neto > 0;
    }));

    // However slow the machine, the polite signal is what ends the run and what it started.
    AgenteNativo::definirCarenciaAoSairParaTeste(std::chrono::hours(1));
    EXPECT_EQ(AgenteNativo::encerrar(), AgenteNativo::Encerramento::pararam);
    rodarTudo();

    EXPECT_EQ(chamadas().size(), 1);
    // Gone, or a zombie waiting for whoever adopted it to reap it.
    EXPECT_TRUE(ateQue([neto] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(neto));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray s = stat.readAll();
        const qsizetype close = s.lastIndexOf(')');
        return close >= 0 && s.mid(close + 2, 1) == "Z";
    }));
    const QList<QJsonObject> r = relatos();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QLatin1String("demanda")), QStringLiteral("s.1"));
    EXPECT_EQ(r[0].value(QLatin1String("transcript")),
              QStringLiteral(
                  "O agente não conseguiu concluir: o app foi fechado antes de o agente terminar"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("agente nativo: Site não rodou — o app está saindo")));
}
