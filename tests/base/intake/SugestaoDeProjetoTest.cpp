#include "base/intake/SugestaoDeProjeto.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

ProjetoSugerido exemplo()
{
    return {QStringLiteral("Casa/Praia"),
            QStringLiteral("Reformar"),
            QStringLiteral("A casa da praia."),
            QStringLiteral("É sobre a casa"),
            QStringLiteral("trocar o telhado"),
            QStringLiteral("th-1a2b.1"),
            std::nullopt};
}

} // namespace

TEST(SugestaoDeProjetoTest, PromptNamesAtMostEightyProjectsOrNone)
{
    const QString vazio = SugestaoDeProjeto::prompt(QStringLiteral("pintar"), {});
    EXPECT_TRUE(
        vazio.contains(QStringLiteral("Projetos que já existem (não repita nenhum): nenhum\n\n")));
    EXPECT_TRUE(vazio.contains(QStringLiteral("O pedido:\n<<<PEDIDO\npintar\nPEDIDO>>>\n\n")));
    EXPECT_TRUE(vazio.endsWith(QStringLiteral(
        R"(no idioma do pedido:)"
        "\n"
        R"({"nome": "2 a 4 palavras, com maiúscula inicial", )"
        R"("objetivo": "uma frase: o que se quer alcançar com o projeto", )"
        R"("descricao": "uma ou duas frases: o contexto que o agente do projeto deve ter", )"
        R"("motivo": "uma frase curta dizendo por que este projeto recebe o pedido"})")));

    QStringList cem;
    for (int i = 1; i <= 100; ++i)
        cem << QStringLiteral("P%1").arg(i);
    const QString cheio = SugestaoDeProjeto::prompt(QStringLiteral("x"), cem);
    EXPECT_TRUE(cheio.contains(QStringLiteral("nenhum): P1, P2, ")));
    EXPECT_TRUE(cheio.contains(QStringLiteral(", P80\n\n")));
    EXPECT_FALSE(cheio.contains(QStringLiteral("P81")));
}

TEST(SugestaoDeProjetoTest, ReadsTheObjectBetweenTheFirstAndLastBrace)
{
    const auto ler = [](const char *resposta) {
        return SugestaoDeProjeto::lerResposta(QString::fromUtf8(resposta), "pedido", "d.1");
    };
    const auto sugestao = ler(
        R"(Claro! Eis: {"nome":"  Casa Nova \n","objetivo":" A ","descricao":"B","motivo":7} fim)");
    ASSERT_TRUE(sugestao);
    EXPECT_EQ(*sugestao,
              (ProjetoSugerido{"Casa Nova", " A ", "B", "", "pedido", "d.1", std::nullopt}));
    for (const char *nada : {"",
                             "sem chaves",
                             "} ao contrário {",
                             R"({"nome":"   "})",
                             R"({"objetivo":"x"})",
                             R"({"nome":3})",
                             "{nada}"}) {
        EXPECT_FALSE(ler(nada)) << nada;
    }
}

using SugestaoNoRegistroTest = HomeTest;

TEST_F(SugestaoNoRegistroTest, TheRecordTextReadsBackAndDamagedBlocksReadAsNone)
{
    ProjetoSugerido s = exemplo();
    const QString texto = SugestaoNoRegistro::texto(s);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral("<!--projeto-sugerido"));
    EXPECT_EQ(
        linhas[1],
        QStringLiteral(R"({"demanda":"th-1a2b.1","descricao":"A casa da praia.",)"
                       R"("motivo":"É sobre a casa","nome":"Casa/Praia","objetivo":"Reformar",)"
                       R"("pedido":"trocar o telhado"})"));
    EXPECT_EQ(linhas[2], QStringLiteral("-->"));
    EXPECT_EQ(linhas[3], QStringLiteral("**Projeto sugerido: Casa/Praia** — É sobre a casa"));
    EXPECT_EQ(
        SugestaoNoRegistro::ler(QStringLiteral("antes\n") + texto + QStringLiteral("\ndepois")), s);

    s.motivo.clear();
    s.criadoComo = QStringLiteral("Casa");
    const QString criado = SugestaoNoRegistro::texto(s);
    EXPECT_TRUE(criado.endsWith(QStringLiteral("** — ")));
    EXPECT_TRUE(criado.contains(QStringLiteral(R"({"criadoComo":"Casa",)")));
    // Two blocks: the first counts.
    EXPECT_EQ(SugestaoNoRegistro::ler(criado + QLatin1Char('\n') + texto), s);

    for (const QString &estragado :
         {QStringLiteral("<!--projeto-sugerido\n{\"nome\":\"x\"}\n-->"),
          QStringLiteral("<!--projeto-sugerido\n") + linhas[1],
          QStringLiteral("<!--projeto-sugerido ") + linhas[1] + QStringLiteral("\n-->"),
          QStringLiteral("<!--projeto-sugerido\n{nada\n-->"),
          QString(texto).replace(QStringLiteral("\"Casa/Praia\""), QStringLiteral("null")),
          QString(criado).replace(QStringLiteral("\"criadoComo\":\"Casa\""),
                                  QStringLiteral("\"criadoComo\":1"))}) {
        EXPECT_FALSE(SugestaoNoRegistro::ler(estragado)) << estragado.toStdString();
    }
    EXPECT_EQ(
        SugestaoNoRegistro::ler(QString(criado).replace(QStringLiteral("\"criadoComo\":\"Casa\""),
                                                        QStringLiteral("\"criadoComo\":null"))),
        [&] {
            ProjetoSugerido sem = s;
            sem.criadoComo.reset();
            return sem;
        }());
}

class SugestaoDeProjetoRunTest : public HomeTest
{
protected:
    SugestaoDeProjetoRunTest()
    {
        qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(home.path()));
        config.claudePath = QStringLiteral(QUENVAR_TEST_FAKES "/claude-uma-vez");
        Config::ensureDirectory();
    }
    ~SugestaoDeProjetoRunTest() override { qunsetenv("FAKE_CLAUDE_DIR"); }

    std::optional<ProjetoSugerido> gerar()
    {
        bool chamado = false;
        int vezes = 0;
        std::optional<ProjetoSugerido> resultado;
        QThread *thread = nullptr;
        SugestaoDeProjeto::gerar(QStringLiteral("trocar o telhado"),
                                 QStringLiteral("th-1a2b.1"),
                                 config,
                                 [&](std::optional<ProjetoSugerido> s) {
                                     chamado = true;
                                     ++vezes;
                                     thread = QThread::currentThread();
                                     resultado = std::move(s);
                                 });
        EXPECT_FALSE(chamado);
        EXPECT_TRUE(ateQue([&] { return chamado; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
        return resultado;
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    Config config;
};

TEST_F(SugestaoDeProjetoRunTest, AsksTheCommandLineWithTheRegisteredNames)
{
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name":"Site","directory":"/p/site"},{"name":"Loja","directory":"/p/loja"}])");
    const QJsonObject resposta{
        {QStringLiteral("result"),
         QStringLiteral(
             R"(Proposta: {"nome":"Casa","objetivo":"O","descricao":"D","motivo":"M"})")}};
    home.write(QStringLiteral("saida"), QJsonDocument(resposta).toJson());

    const auto sugestao = gerar();
    ASSERT_TRUE(sugestao);
    EXPECT_EQ(
        *sugestao,
        (ProjetoSugerido{"Casa", "O", "D", "M", "trocar o telhado", "th-1a2b.1", std::nullopt}));
    const QString args = QString::fromUtf8(home.read(QStringLiteral("args")));
    EXPECT_TRUE(args.contains(QStringLiteral("(não repita nenhum): Site, Loja\n")))
        << args.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("projeto sugerido: Casa em \\d+s"))
                    .match(QString::fromUtf8(log()))
                    .hasMatch());
}

TEST_F(SugestaoDeProjetoRunTest, NoUsableAnswerOrNoProgramGivesNothing)
{
    home.write(QStringLiteral("saida"), R"({"result":"não sei"})");
    EXPECT_FALSE(gerar());
    EXPECT_TRUE(
        QString::fromUtf8(home.read(QStringLiteral("args"))).contains(QStringLiteral("nenhum")));

    config.claudePath = home.file(QStringLiteral("nao-existe"));
    EXPECT_FALSE(gerar());
    EXPECT_EQ(log().count("projeto sugerido: nada em "), 2);
}
