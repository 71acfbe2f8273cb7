#include "base/agents/ConversaModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

using Quem = MensagemDaConversa::Quem;
using Tipo = EventoDoStream::Tipo;

QJsonObject doAgente(const QJsonArray &blocos)
{
    return {{QStringLiteral("type"), QStringLiteral("assistant")},
            {QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), blocos}}}};
}

QJsonObject ferramenta(const QString &nome, const QJsonObject &entrada)
{
    static int n = 0;
    return {{QStringLiteral("type"), QStringLiteral("tool_use")},
            {QStringLiteral("id"), QStringLiteral("t%1").arg(++n)},
            {QStringLiteral("name"), nome},
            {QStringLiteral("input"), entrada}};
}

class ConversaModelTest : public HomeTest
{
protected:
    struct Turno
    {
        QString texto;
        std::optional<QString> sessao;
        SessaoInvisivel::AoEvento aoEvento;
        SessaoInvisivel::Completion completion;
    };

    ConversaModelTest()
    {
        pasta = home.file(QStringLiteral("casa"));
        QDir().mkpath(pasta);
    }

    std::unique_ptr<ConversaModel> modelo()
    {
        return std::make_unique<ConversaModel>(
            QStringLiteral("Casa"),
            pasta,
            [this](const QString &texto,
                   const QString &emPasta,
                   const std::optional<QString> &sessao,
                   SessaoInvisivel::AoEvento aoEvento,
                   SessaoInvisivel::Completion completion) {
                EXPECT_EQ(emPasta, pasta);
                turnos.append({texto, sessao, std::move(aoEvento), std::move(completion)});
            });
    }

    QByteArray arquivo() const { return home.read(QStringLiteral("casa/.quenvar-conversa.json")); }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    static void dizer(ConversaModel &m, const QString &texto)
    {
        m.setRascunho(texto);
        m.enviar();
    }

    QString pasta;
    QList<Turno> turnos;
};

} // namespace

TEST_F(ConversaModelTest, ABlankDraftSendsNothing)
{
    auto m = modelo();
    dizer(*m, QStringLiteral("  \n\t "));
    EXPECT_TRUE(turnos.isEmpty());
    EXPECT_TRUE(m->mensagens().isEmpty());
    EXPECT_FALSE(m->trabalhando());
    EXPECT_TRUE(arquivo().isEmpty());
}

TEST_F(ConversaModelTest, TurnsResumeTheSessionTheFirstAnswerGaveAlsoAfterARebuild)
{
    auto m = modelo();
    dizer(*m, QStringLiteral("  regue as plantas \n"));
    ASSERT_EQ(turnos.size(), 1);
    EXPECT_EQ(turnos.at(0).texto, QStringLiteral("regue as plantas"));
    EXPECT_EQ(turnos.at(0).sessao, std::nullopt);
    EXPECT_TRUE(m->trabalhando());
    EXPECT_EQ(m->rascunho(), QString());
    // The person's words are on disk before the agent answers.
    const auto salvo = ConversaEmDisco::fromJson(arquivo());
    ASSERT_TRUE(salvo);
    ASSERT_EQ(salvo->mensagens.size(), 1);
    EXPECT_EQ(salvo->mensagens.at(0).quem, Quem::pessoa);
    EXPECT_EQ(salvo->mensagens.at(0).segundos, std::nullopt);
    ASSERT_EQ(m->eventos().size(), 1);
    EXPECT_EQ(m->eventos().at(0).tipo, Tipo::inicio);
    EXPECT_EQ(m->eventos().at(0).titulo, QStringLiteral("início"));
    EXPECT_EQ(m->eventos().at(0).detalhe, QStringLiteral("regue as plantas"));

    // A message sent while the turn runs stays in the draft.
    dizer(*m, QStringLiteral("e as flores"));
    EXPECT_EQ(turnos.size(), 1);
    EXPECT_EQ(m->rascunho(), QStringLiteral("e as flores"));

    const QString soCodigo = QStringLiteral("```sh\nregar --tudo\n```");
    turnos.at(0).completion({soCodigo, QStringLiteral("s-1"), 12.7, false});
    EXPECT_FALSE(m->trabalhando());
    ASSERT_EQ(m->mensagens().size(), 2);
    const MensagemDaConversa resposta = m->mensagens().at(1);
    EXPECT_EQ(resposta.quem, Quem::agente);
    EXPECT_EQ(resposta.texto, soCodigo);
    EXPECT_EQ(resposta.detalhes, QStringList{QStringLiteral("regar --tudo")});
    EXPECT_EQ(resposta.segundos, 12.7);
    EXPECT_EQ(m->eventos().last().tipo, Tipo::fim);
    EXPECT_TRUE(log().contains(QStringLiteral("conversa Casa: resposta em 12s\n")));

    m->enviar();
    ASSERT_EQ(turnos.size(), 2);
    EXPECT_EQ(turnos.at(1).sessao, QStringLiteral("s-1"));
    turnos.at(1).completion({QStringLiteral("Feito."), std::nullopt, 1, false});

    auto deNovo = modelo();
    EXPECT_EQ(deNovo->mensagens(), m->mensagens());
    EXPECT_EQ(deNovo->sessionId(), QStringLiteral("s-1"));
    dizer(*deNovo, QStringLiteral("obrigado"));
    ASSERT_EQ(turnos.size(), 3);
    EXPECT_EQ(turnos.at(2).sessao, QStringLiteral("s-1"));
}

TEST_F(ConversaModelTest, AFailedTurnEndsWithTheSummaryAndAWarning)
{
    auto m = modelo();
    dizer(*m, QStringLiteral("conserte"));
    const Turno turno = turnos.at(0);
    const QJsonArray duas{QJsonObject{{QStringLiteral("content"), QStringLiteral("um")},
                                      {QStringLiteral("status"), QStringLiteral("pending")}},
                          QJsonObject{{QStringLiteral("content"), QStringLiteral("dois")},
                                      {QStringLiteral("status"), QStringLiteral("in_progress")}}};
    turno.aoEvento(
        doAgente({ferramenta(QStringLiteral("TodoWrite"), {{QStringLiteral("todos"), duas}})}));
    turno.aoEvento(doAgente(
        {ferramenta(QStringLiteral("Bash"), {{QStringLiteral("command"), QStringLiteral("ls")}})}));
    EXPECT_EQ(m->tarefas().size(), 2);
    EXPECT_TRUE(m->agora());

    turno.completion({QStringLiteral("Sem login."), std::nullopt, 59.9, true});
    EXPECT_FALSE(m->agora());
    const EventoDoStream fim = m->eventos().last();
    EXPECT_EQ(fim.tipo, Tipo::erro);
    EXPECT_EQ(fim.titulo, QStringLiteral("falhou"));
    EXPECT_EQ(fim.detalhe, QStringLiteral("em 59s · 1 chamadas · 0/2 tarefas"));
    EXPECT_TRUE(fim.falhou);
    EXPECT_EQ(m->mensagens().last().quem, Quem::aviso);
    EXPECT_EQ(m->mensagens().last().texto, QStringLiteral("Sem login."));
    EXPECT_EQ(m->sessionId(), std::nullopt);
    const QString linhas = log();
    EXPECT_TRUE(linhas.contains(
        QStringLiteral("conversa Casa: falhou em 59s · 1 chamadas · 0/2 tarefas\n")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("conversa Casa: resposta em 59s (erro)\n")));
    EXPECT_EQ(ConversaEmDisco::fromJson(arquivo())->mensagens.size(), 2);
}

TEST_F(ConversaModelTest, TheFeedKeepsTheLatestThousandEvents)
{
    auto m = modelo();
    dizer(*m, QStringLiteral("muito trabalho"));
    for (int i = 0; i < 1000; ++i)
        turnos.at(0).aoEvento(doAgente({ferramenta(
            QStringLiteral("Read"), {{QStringLiteral("file_path"), QStringLiteral("/a")}})}));
    ASSERT_EQ(m->eventos().size(), 1000);
    EXPECT_EQ(m->eventos().first().tipo, Tipo::ferramenta);
}

TEST_F(ConversaModelTest, AFileThatDoesNotLoadIsNeverWrittenOver)
{
    const QByteArray semDetalhes
        = R"({"sessionId": "s-7", "mensagens": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "quem": "pessoa", "texto": "oi", "em": "2026-03-01T14:05:09Z"}]})";
    home.write(QStringLiteral("casa/.quenvar-conversa.json"), semDetalhes);
    auto m = modelo();
    EXPECT_TRUE(m->mensagens().isEmpty());
    EXPECT_EQ(m->sessionId(), std::nullopt);
    dizer(*m, QStringLiteral("oi de novo"));
    turnos.at(0).completion({QStringLiteral("Olá."), QStringLiteral("s-8"), 2, false});
    EXPECT_EQ(m->mensagens().size(), 2);
    EXPECT_EQ(arquivo(), semDetalhes);
    EXPECT_EQ(log().count(QStringLiteral("conversa: arquivo ilegível — não gravei por cima")), 1);
}

TEST_F(ConversaModelTest, TheFileIsReadStrictly)
{
    const QByteArray boa = R"({"mensagens": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "quem": "agente", "texto": "oi", "em": "2026-03-01T14:05:09Z", "detalhes": ["x"], "segundos": 1.5}]})";
    const auto lida = ConversaEmDisco::fromJson(boa);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->sessionId, std::nullopt);
    EXPECT_EQ(lida->mensagens.at(0).detalhes, QStringList{QStringLiteral("x")});
    EXPECT_EQ(ConversaEmDisco::fromJson(lida->toJson())->mensagens, lida->mensagens);

    for (const char *ruim :
         {R"({"mensagens": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "quem": "robô",
                                  "texto": "oi", "em": "2026-03-01T14:05:09Z", "detalhes": []}]})",
          R"({"mensagens": [{"id": "x", "quem": "pessoa", "texto": "oi",
                                  "em": "2026-03-01T14:05:09Z", "detalhes": []}]})",
          R"({"sessionId": "s"})"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(ConversaEmDisco::fromJson(ruim));
    }
}

TEST_F(ConversaModelTest, TheLiveConversationsAreOnePerRegisteredFolder)
{
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               R"([{"name": "Casa", "directory": ")" + pasta.toUtf8() + R"("}])");
    ConversaModel *m = ConversasVivas::daPasta(QStringLiteral("~/casa"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->nome(), QStringLiteral("Casa"));
    EXPECT_EQ(m->pasta(), pasta);
    EXPECT_EQ(ConversasVivas::daPasta(pasta), m);
    EXPECT_EQ(ConversasVivas::daPasta(QStringLiteral("~/outra")), nullptr);
    EXPECT_TRUE(log().contains(QStringLiteral("conversa: ") + home.file(QStringLiteral("outra"))
                               + QStringLiteral(" não é projeto do Relvo\n")));
}
