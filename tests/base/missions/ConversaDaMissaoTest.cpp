#include "base/missions/ConversaDaMissao.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include "base/missions/PendenciasDoTobrin.h"
#include "fakes/FakeOrvessa.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace testes_da_conversa_da_missao {

using RegistrosDoTobrin::MensagemDoChat;

namespace {

const QByteArray kHistorico
    = R"({"mensagens":[{"de":"halvorn","texto":"Quem tem?","em":"t1"},{"de":"tobrin","texto":"A Loja A.","em":"t2"}]})";
const QByteArray kPerguntar = "POST /api/missao/perguntar";

class ConversaDaMissaoTest : public HomeTest
{
protected:
    QList<MensagemDoChat> linhas(std::initializer_list<std::pair<const char *, const char *>> l)
    {
        QList<MensagemDoChat> r;
        for (const auto &[de, texto] : l)
            r.append({QString::fromUtf8(de), QString::fromUtf8(texto), std::nullopt});
        return r;
    }
    static QList<MensagemDoChat> historico()
    {
        return *RegistrosDoTobrin::lerMensagens(kHistorico);
    }

    FakeOrvessa orvessa;
    PendenciasDoTobrin modelo{orvessa.base(), {}, {}};
    ConversaDaMissao chat{modelo, QStringLiteral("g1"), QStringLiteral("Tinta")};
};

} // namespace

TEST_F(ConversaDaMissaoTest, AFailedQuestionGoesBackToTheFieldAndWithdrawsOnlyItsOwnLine)
{
    orvessa.responder("GET /api/missao/chat", 200, kHistorico);
    orvessa.responder(kPerguntar, 500, R"({"erro":"sem conexão com o agente"})");
    orvessa.segurar(kPerguntar);

    chat.setTexto(QStringLiteral("  Quanto custa?\n"));
    chat.enviar();
    EXPECT_TRUE(chat.texto().isEmpty());
    EXPECT_TRUE(chat.pensando());
    EXPECT_FALSE(chat.podePerguntar());
    EXPECT_EQ(chat.mensagens(), linhas({{"halvorn", "Quanto custa?"}}));

    // The history arrives while the question waits: it goes before the question.
    chat.abrir();
    ASSERT_TRUE(ateQue([&] { return chat.mensagens().size() == 3; }));
    QList<MensagemDoChat> esperado = historico();
    EXPECT_EQ(chat.mensagens(), esperado + linhas({{"halvorn", "Quanto custa?"}}));

    orvessa.soltar(kPerguntar);
    ASSERT_TRUE(ateQue([&] { return !chat.pensando(); }));
    EXPECT_EQ(chat.mensagens(), esperado);
    EXPECT_EQ(chat.texto(), QStringLiteral("Quanto custa?"));
    EXPECT_EQ(chat.erro(), QStringLiteral("sem conexão com o agente"));
}

TEST_F(ConversaDaMissaoTest, AnAnsweredQuestionStaysWithItsAnswerAndALateHistoryGoesBefore)
{
    orvessa.responder("GET /api/missao/chat", 200, kHistorico);
    orvessa.responder(kPerguntar, 200, R"({"resposta":"R$ 120 o galão"})");
    chat.setTexto(QStringLiteral("Quanto custa?"));
    chat.enviar();
    ASSERT_TRUE(ateQue([&] { return !chat.pensando(); }));
    EXPECT_EQ(chat.mensagens(),
              linhas({{"halvorn", "Quanto custa?"}, {"tobrin", "R$ 120 o galão"}}));
    EXPECT_EQ(chat.erro(), std::nullopt);

    chat.abrir();
    ASSERT_TRUE(ateQue([&] { return chat.mensagens().size() == 4; }));
    EXPECT_EQ(chat.mensagens(),
              historico() + linhas({{"halvorn", "Quanto custa?"}, {"tobrin", "R$ 120 o galão"}}));
}

TEST_F(ConversaDaMissaoTest, ABlankQuestionOrOneWhileThinkingSendsNothing)
{
    orvessa.segurar(kPerguntar);
    chat.setTexto(QStringLiteral(" \n\t "));
    EXPECT_FALSE(chat.podePerguntar());
    chat.enviar();
    EXPECT_TRUE(chat.mensagens().isEmpty());
    EXPECT_FALSE(chat.pensando());

    chat.setTexto(QStringLiteral("primeira"));
    chat.enviar();
    chat.setTexto(QStringLiteral("segunda"));
    chat.enviar();
    ASSERT_TRUE(ateQue([&] { return orvessa.pedidos().size() == 1; }));
    EXPECT_EQ(chat.mensagens(), linhas({{"halvorn", "primeira"}}));
    EXPECT_EQ(chat.texto(), QStringLiteral("segunda"));
}

TEST_F(ConversaDaMissaoTest, ANewConversationClearsOnlyOnTheServicesYes)
{
    orvessa.responder(kPerguntar, 502, "");
    orvessa.responder("POST /api/missao/chat/limpar", {{500, ""}, {200, "{}"}});
    chat.setTexto(QStringLiteral("Quanto custa?"));
    chat.enviar();
    ASSERT_TRUE(ateQue([&] { return !chat.pensando(); }));
    EXPECT_EQ(chat.erro(), QStringLiteral("HTTP 502"));
    orvessa.responder("GET /api/missao/chat", 200, kHistorico);
    chat.abrir();
    ASSERT_TRUE(ateQue([&] { return chat.mensagens().size() == 2; }));

    int mudou = 0;
    QObject::connect(&chat, &ConversaDaMissao::mudou, [&] { ++mudou; });
    chat.novaConversa();
    ASSERT_TRUE(ateQue([&] { return orvessa.pedidos().size() == 3; }));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(mudou, 0);
    EXPECT_EQ(chat.mensagens().size(), 2);

    chat.novaConversa();
    ASSERT_TRUE(ateQue([&] { return chat.mensagens().isEmpty(); }));
    EXPECT_EQ(chat.erro(), std::nullopt);
}

} // namespace testes_da_conversa_da_missao
