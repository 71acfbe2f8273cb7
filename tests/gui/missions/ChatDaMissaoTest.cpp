#include "gui/missions/ChatDaMissao.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "CenaDoTobrin.h"
#include "base/missions/ConversaDaMissao.h"
#include "gui/missions/PecasDoTobrin.h"

namespace testes_do_chat_da_missao {
namespace {

class ChatDaMissaoTest : public CenaDoTobrin
{
protected:
    ChatDaMissao *mostrar()
    {
        auto *c = new ChatDaMissao(
            QStringLiteral("a&b=c#d+e"), QStringLiteral("Tinta"), *modelo, &janela);
        auto *v = new QVBoxLayout(&janela);
        v->addWidget(c);
        janela.show();
        return c;
    }
    static QStringList textos(ChatDaMissao *c)
    {
        QStringList t;
        for (auto *b :
             c->findChildren<PecasDoTobrin::TextoDoTobrin *>(QStringLiteral("textoDaBolha"))) {
            if (b->isVisibleTo(c))
                t << b->markdown();
        }
        return t;
    }
};

} // namespace

TEST_F(ChatDaMissaoTest, AnEmptyHistoryShowsTheIntroductionAndNoNewConversation)
{
    orvessa.responder("GET /api/missao/chat", 200, R"({"mensagens":[]})");
    ChatDaMissao *c = mostrar();
    servidos(1);
    EXPECT_EQ(orvessa.pedidos().front().itemDaQuery(QStringLiteral("missao")),
              QStringLiteral("a&b=c#d+e"));
    ASSERT_FALSE(CenaDoTobrin::visiveis(c, QStringLiteral("introducao")).isEmpty());
    EXPECT_TRUE(CenaDoTobrin::visiveis(c, QStringLiteral("novaConversa")).isEmpty());
    EXPECT_FALSE(CenaDoTobrin::filho<QAbstractButton>(c, QStringLiteral("perguntar"))->isEnabled());
}

TEST_F(ChatDaMissaoTest, AFailedQuestionGoesBackIntoTheFieldAndOnlyItsLineLeaves)
{
    orvessa.responder(
        "GET /api/missao/chat",
        200,
        R"({"mensagens":[{"de":"halvorn","texto":"antes"},{"de":"tobrin","texto":"**Loja A** disse 40"}]})");
    orvessa.responder("POST /api/missao/perguntar", 500, R"({"erro":"agente ocupado"})");
    ChatDaMissao *c = mostrar();
    // The question leaves before the history arrives.
    auto *campo = CenaDoTobrin::filho<QLineEdit>(c, QStringLiteral("campoDaPergunta"));
    QTest::keyClicks(campo, QStringLiteral("e a Loja B?"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(textos(c), QStringList{"e a Loja B?"});
    EXPECT_FALSE(CenaDoTobrin::visiveis(c, QStringLiteral("pensando")).isEmpty());
    servidos(2);
    ASSERT_TRUE(ateQue([&] { return !c->conversa().pensando(); }));
    assentar();
    EXPECT_EQ(textos(c), (QStringList{"antes", "**Loja A** disse 40"}));
    EXPECT_EQ(campo->text(), QStringLiteral("e a Loja B?"));
    EXPECT_FALSE(CenaDoTobrin::visiveis(c, QStringLiteral("avisoDeErro")).isEmpty());
    EXPECT_EQ(c->conversa().erro(), QStringLiteral("agente ocupado"));
    EXPECT_FALSE(CenaDoTobrin::visiveis(c, QStringLiteral("novaConversa")).isEmpty());
    // The user's line sits on the trailing side, the agent's on the leading one.
    const auto minhas = CenaDoTobrin::visiveis(c, QStringLiteral("linhaMinha"));
    const auto dele = CenaDoTobrin::visiveis(c, QStringLiteral("linhaDoTobrin"));
    ASSERT_EQ(minhas.size(), 1);
    ASSERT_EQ(dele.size(), 1);
    const auto *bolhaMinha = minhas.first()->findChild<PecasDoTobrin::TextoDoTobrin *>();
    const auto *bolhaDele = dele.first()->findChild<PecasDoTobrin::TextoDoTobrin *>();
    EXPECT_GT(bolhaMinha->mapTo(c, QPoint()).x(), bolhaDele->mapTo(c, QPoint()).x());

    // Typing leaves the drawn lines (and a selection in them) alone.
    const QPointer<const PecasDoTobrin::TextoDoTobrin> antes(bolhaDele);
    QTest::keyClicks(campo, QStringLiteral(" E a C?"));
    assentar();
    EXPECT_TRUE(antes);
    EXPECT_EQ(c->conversa().texto(), QStringLiteral("e a Loja B? E a C?"));
    EXPECT_TRUE(CenaDoTobrin::filho<QAbstractButton>(c, QStringLiteral("perguntar"))->isEnabled());
}

} // namespace testes_do_chat_da_missao
