#include "base/agents/SessaoInvisivel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using RespostaDaSessao = SessaoInvisivel::Resposta;

class SessaoInvisivelTest : public HomeTest
{
protected:
    SessaoInvisivelTest()
    {
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
        pasta = home.file(QStringLiteral("projeto"));
        QDir().mkpath(pasta);
        usar(QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez"));
    }
    ~SessaoInvisivelTest() override { qunsetenv("FAKE_CLAUDE_DIR"); }

    void usar(const QString &claude)
    {
        Config c = Config::load();
        c.claudePath = claude;
        c.model = QStringLiteral("sonnet");
        c.save();
    }

    // Runs one turn and waits for its answer; the records that came before it.
    RespostaDaSessao rodar(const std::optional<QString> &sessao = std::nullopt)
    {
        std::optional<RespostaDaSessao> resposta;
        SessaoInvisivel::enviar(
            QStringLiteral("-oi"),
            pasta,
            sessao,
            [this, &resposta](const QJsonObject &r) {
                EXPECT_FALSE(resposta) << "a record after the answer";
                registros.append(r);
            },
            [&resposta](const RespostaDaSessao &r) { resposta = r; });
        EXPECT_TRUE(ateQue([&resposta] { return resposta.has_value(); }));
        return resposta.value_or(RespostaDaSessao{});
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    QStringList gravado(const char *arquivo) const
    {
        return QString::fromUtf8(home.read(QString::fromLatin1(arquivo))).split(u'\n');
    }

    QString pasta;
    QList<QJsonObject> registros;
};

} // namespace

TEST_F(SessaoInvisivelTest, TheArgumentsResumeOnlyAGivenSessionAndKeepTheMessageOffTheOptions)
{
    const QStringList sem
        = SessaoInvisivel::argumentos(QStringLiteral("oi"), QStringLiteral("haiku"), {});
    EXPECT_EQ(sem.mid(0, 8),
              (QStringList{QStringLiteral("-p"),
                           QStringLiteral("oi"),
                           QStringLiteral("--model"),
                           QStringLiteral("haiku"),
                           QStringLiteral("--output-format"),
                           QStringLiteral("stream-json"),
                           QStringLiteral("--verbose"),
                           QStringLiteral("--append-system-prompt")}));
    EXPECT_EQ(sem.at(8).toUtf8().size(), 570);
    EXPECT_EQ(
        sem.mid(9),
        (QStringList{QStringLiteral("--permission-mode"), QStringLiteral("bypassPermissions")}));

    const QStringList com = SessaoInvisivel::argumentos(
        QStringLiteral("--help me"), QStringLiteral("haiku"), QStringLiteral("s-1"));
    EXPECT_EQ(com.at(1), QStringLiteral(" --help me"));
    EXPECT_EQ(com.mid(9),
              (QStringList{QStringLiteral("--permission-mode"),
                           QStringLiteral("bypassPermissions"),
                           QStringLiteral("--resume"),
                           QStringLiteral("s-1")}));
}

TEST_F(SessaoInvisivelTest, TheStreamIsCutIntoRecordsOnlyAtLineFeeds)
{
    SessaoInvisivel::Fluxo fluxo;
    EXPECT_TRUE(fluxo.consumir("{\"type\":\"assistant\",\"n\"").isEmpty());
    const QList<QJsonObject> um
        = fluxo.consumir(":1}\n\naviso: texto solto\n[1,2]\n{\"type\":\"res");
    ASSERT_EQ(um.size(), 1);
    EXPECT_EQ(um.first().value(QLatin1String("n")).toInt(), 1);
    EXPECT_FALSE(fluxo.resultado());
    const QList<QJsonObject> dois
        = fluxo.consumir("ult\",\"result\":\"a\"}\n{\"type\":\"result\",\"result\":\"b\"}\n");
    EXPECT_EQ(dois.size(), 2);
    ASSERT_TRUE(fluxo.resultado());
    EXPECT_EQ(fluxo.resultado()->value(QLatin1String("result")).toString(), QStringLiteral("b"));
}

TEST_F(SessaoInvisivelTest, SeparatingKeepsCodeBlocksApartFromTheProse)
{
    const struct
    {
        const char *texto;
        const char *prosa;
        QStringList detalhes;
    } casos[] = {
        {"  só prosa \n", "só prosa", {}},
        {"p\n  ```python\nx\ny\n```\nq", "p\nq", {QStringLiteral("x\ny")}},
        {"a\n```\nx\n```\nb", "a\nb", {QStringLiteral("x")}},
        {"a\n```\n```\nb", "a\nb", {QString()}},
        {"a\n```sh\n  x\ny", "a", {QStringLiteral("  x\ny")}},
        {"a\n```", "a", {}},
        {"```\nsó código\n```", "", {QStringLiteral("só código")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const SessaoInvisivel::Separado s = SessaoInvisivel::separar(QString::fromUtf8(caso.texto));
        EXPECT_EQ(s.prosa, QString::fromUtf8(caso.prosa));
        EXPECT_EQ(s.detalhes, caso.detalhes);
    }
}

TEST_F(SessaoInvisivelTest, ARunHandsOverEveryRecordInOrderAndThenTheResult)
{
    // A record split over the two writes, a warning, and a last line without a line feed.
    home.write(QStringLiteral("saida"),
               "aviso: algo em texto puro\n{\"type\":\"system\",\"n\":1}\n{\"type\":\"assis");
    home.write(QStringLiteral("saida-2"),
               "tant\",\"n\":2}\n\n{\"type\":\"result\",\"result\":\"deu errado\",\"is_error\":"
               "true,\"session_id\":\"s-9\"}");
    const RespostaDaSessao r = rodar(QStringLiteral("s-8"));
    EXPECT_EQ(r.texto, QStringLiteral("deu errado"));
    EXPECT_EQ(r.sessionId, QStringLiteral("s-9"));
    EXPECT_TRUE(r.falhou);
    EXPECT_GT(r.segundos, 0);
    ASSERT_EQ(registros.size(), 3);
    EXPECT_EQ(registros.at(0).value(QLatin1String("n")).toInt(), 1);
    EXPECT_EQ(registros.at(1).value(QLatin1String("n")).toInt(), 2);
    EXPECT_EQ(registros.at(2).value(QLatin1String("type")).toString(), QStringLiteral("result"));

    const QStringList args = gravado("args");
    EXPECT_EQ(args.at(1), QStringLiteral(" -oi"));
    EXPECT_EQ(args.at(3), QStringLiteral("sonnet"));
    EXPECT_EQ(args.mid(11, 2), (QStringList{QStringLiteral("--resume"), QStringLiteral("s-8")}));
    EXPECT_EQ(gravado("ambiente").mid(0, 2), (QStringList{QStringLiteral("1"), pasta}));
}

TEST_F(SessaoInvisivelTest, WithoutAUsableResultTheRunFailsWithStandardErrorOrASentence)
{
    const struct
    {
        const char *saida;
        const char *erro;
        const char *texto;
    } casos[] = {
        {"{\"type\":\"system\"}\n", "", "O agente não respondeu."},
        {"{\"type\":\"result\",\"result\":42}\n", "  sem login\n", "sem login"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        home.write(QStringLiteral("saida"), caso.saida);
        home.write(QStringLiteral("erro"), caso.erro);
        home.write(QStringLiteral("status"), "3");
        const RespostaDaSessao r = rodar();
        EXPECT_EQ(r.texto, QString::fromUtf8(caso.texto));
        EXPECT_TRUE(r.falhou);
        EXPECT_EQ(r.sessionId, std::nullopt);
        EXPECT_TRUE(log().contains(QStringLiteral("conversa: stream sem resultado (exit=3) ")
                                   + QString::fromUtf8(caso.erro).trimmed() + QLatin1Char('\n')));
    }
    EXPECT_EQ(gravado("args").last(), QString()) << "no --resume without a session";
    EXPECT_EQ(gravado("args").at(gravado("args").size() - 2), QStringLiteral("bypassPermissions"));
}

TEST_F(SessaoInvisivelTest, ACommandLineThatCannotStartAnswersAtOnce)
{
    usar(home.makeExecutable(QStringLiteral("bin/roto"),
                             "\x7f"
                             "ELF quebrado"));
    const RespostaDaSessao r = rodar();
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("Não consegui falar com o agente: ")));
    EXPECT_TRUE(r.falhou);
    EXPECT_EQ(r.segundos, 0);
    EXPECT_TRUE(registros.isEmpty());
}
