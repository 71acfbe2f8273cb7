#include "gui/missions/CartoesDoTobrin.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "CenaDoTobrin.h"
#include "gui/missions/CartaoDePendencia.h"
#include "gui/missions/LinhaRespondida.h"
#include "gui/missions/PainelDaMissao.h"
#include "gui/missions/PecasDoTobrin.h"

namespace testes_dos_cartoes_do_tobrin {
namespace {

const QByteArray kCincoSugestoes = R"({"pendencias":[{"id":"p1","com":"Loja A","objetivo":"preço",
    "pergunta":"Posso fechar **hoje**?","resumo":"Ela pediu **R$ 40** à vista",
    "sugestoes":["Sim","Não","Talvez","Depois","Nunca"],"desde":"2025-03-04T09:30:00.250Z",
    "abrir":"https://orvessa.local/c/1"}]})";

class CartoesDoTobrinTest : public CenaDoTobrin
{
protected:
    CartoesDoTobrin *mostrar()
    {
        auto *c = new CartoesDoTobrin(*modelo, &janela);
        auto *v = new QVBoxLayout(&janela);
        v->addWidget(c);
        v->addStretch(1);
        janela.show();
        return c;
    }
};

} // namespace

TEST_F(CartoesDoTobrinTest, WithNothingToShowItDrawsNothingAndAnAnswerBringsItsLine)
{
    orvessa.responder("POST /api/resposta", 200);
    CartoesDoTobrin *c = mostrar();
    servidos(2);
    EXPECT_EQ(c->layout()->contentsMargins().top(), 0);
    EXPECT_EQ(c->sizeHint().height(), 0);
    EXPECT_EQ(modelo->vistas(), 1);

    orvessa.responder(
        "GET /api/pendencias",
        200,
        R"({"pendencias":[{"id":"p1","com":"Loja A","objetivo":"preço","pergunta":"Posso?"}]})");
    modelo->buscarPendencias();
    servidos(3);
    ASSERT_EQ(c->cartoes().size(), 1);
    EXPECT_EQ(c->layout()->contentsMargins().top(), 6);
    CartaoDePendencia *cartao = c->cartoes().first();
    auto *campo = CenaDoTobrin::filho<QPlainTextEdit>(cartao, QStringLiteral("campoDaResposta"));
    auto *responder = CenaDoTobrin::filho<QAbstractButton>(cartao, QStringLiteral("responder"));
    // Only blanks: nothing to send.
    campo->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(responder->isEnabled());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(cartao->enviando());

    campo->setPlainText(QStringLiteral(" pode sim "));
    ASSERT_TRUE(responder->isEnabled());
    responder->click();
    EXPECT_TRUE(cartao->enviando());
    EXPECT_FALSE(responder->isEnabled());
    ASSERT_TRUE(ateQue([&] { return c->cartoes().isEmpty(); }));
    assentar();
    ASSERT_EQ(c->linhas().size(), 1);
    EXPECT_EQ(c->linhas().first()->resposta().resposta, QStringLiteral("pode sim"));
    const auto enviados = orvessa.pedidos("POST /api/resposta");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados.front().json().value(QStringLiteral("resposta")).toString(),
              QStringLiteral("pode sim"));
}

TEST_F(CartoesDoTobrinTest, ThreeChipsAndAChosenOneLosesItsHighlightForGoodOnceTheTextChanges)
{
    orvessa.responder("GET /api/pendencias", 200, kCincoSugestoes);
    CartoesDoTobrin *c = mostrar();
    janela.activateWindow();
    servidos(2);
    ASSERT_EQ(c->cartoes().size(), 1);
    CartaoDePendencia *cartao = c->cartoes().first();
    const auto chips
        = CenaDoTobrin::visiveis<PecasDoTobrin::Capsula>(cartao, QStringLiteral("chip"));
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips.at(0)->text(), QStringLiteral("Sim"));
    EXPECT_EQ(chips.at(2)->text(), QStringLiteral("Talvez"));
    // The three sit on one row, one after the other.
    EXPECT_EQ(chips.at(0)->y(), chips.at(2)->y());
    EXPECT_LT(chips.at(0)->x(), chips.at(1)->x());

    auto *campo = CenaDoTobrin::filho<QPlainTextEdit>(cartao, QStringLiteral("campoDaResposta"));
    const QImage antes = chips.at(0)->grab().toImage();
    QTest::mouseClick(chips.at(0), Qt::LeftButton);
    EXPECT_EQ(campo->toPlainText(), QStringLiteral("Sim"));
    EXPECT_EQ(cartao->escolhida(), QStringLiteral("Sim"));
    EXPECT_EQ(chips.at(0)->objectName(), QStringLiteral("chipEscolhido"));
    EXPECT_NE(chips.at(0)->grab().toImage(), antes);
    EXPECT_TRUE(campo->hasFocus());

    QTest::keyClicks(campo, QStringLiteral(", depois"));
    EXPECT_EQ(campo->toPlainText(), QStringLiteral("Sim, depois"));
    EXPECT_FALSE(cartao->escolhida());
    EXPECT_EQ(chips.at(0)->objectName(), QStringLiteral("chip"));
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->toPlainText(), QStringLiteral("Sim"));
    EXPECT_FALSE(cartao->escolhida());
    EXPECT_EQ(chips.at(0)->grab().toImage(), antes);

    // A fractional `desde` still gives the pill; the link opens in the browser.
    EXPECT_NE(CenaDoTobrin::filho(cartao, QStringLiteral("esperandoDesde")), nullptr);
    auto *abrir = CenaDoTobrin::filho<QAbstractButton>(cartao, QStringLiteral("abrirConversa"));
    ASSERT_TRUE(abrir->isVisibleTo(cartao));
    abrir->click();
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://orvessa.local/c/1"))});
}

TEST_F(CartoesDoTobrinTest, AWordForDesdeGivesNoPillAndAnAddressThatIsNotWebGivesNoButton)
{
    orvessa.responder(
        "GET /api/pendencias",
        200,
        R"({"pendencias":[{"id":"p1","com":"A","objetivo":"b","pergunta":"c","desde":"ontem",
                          "abrir":"file:///etc/passwd"},
                         {"id":"p2","com":"A","objetivo":"b","pergunta":"c","abrir":"orvessa://c/2"}]})");
    CartoesDoTobrin *c = mostrar();
    servidos(2);
    ASSERT_EQ(c->cartoes().size(), 2);
    for (CartaoDePendencia *cartao : c->cartoes()) {
        EXPECT_EQ(CenaDoTobrin::filho(cartao, QStringLiteral("esperandoDesde")), nullptr);
        EXPECT_FALSE(
            CenaDoTobrin::filho(cartao, QStringLiteral("abrirConversa"))->isVisibleTo(cartao));
        EXPECT_TRUE(CenaDoTobrin::visiveis(cartao, QStringLiteral("chips")).isEmpty());
    }
}

TEST_F(CartoesDoTobrinTest, AnOtherFailureShowsItsNoticeAndKeepsTheTypedText)
{
    orvessa.responder("GET /api/pendencias",
                      200,
                      R"({"pendencias":[{"id":"p1","com":"A","objetivo":"b","pergunta":"c"}]})");
    orvessa.responder("POST /api/resposta", 500);
    CartoesDoTobrin *c = mostrar();
    servidos(2);
    CartaoDePendencia *cartao = c->cartoes().value(0);
    ASSERT_NE(cartao, nullptr);
    auto *campo = CenaDoTobrin::filho<QPlainTextEdit>(cartao, QStringLiteral("campoDaResposta"));
    campo->setPlainText(QStringLiteral("amanhã cedo"));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(ateQue([&] { return !cartao->enviando(); }));
    auto *erro = CenaDoTobrin::filho<QLabel>(cartao, QStringLiteral("erroDaResposta"));
    EXPECT_TRUE(erro->isVisibleTo(cartao));
    EXPECT_EQ(erro->text(), QStringLiteral("Não consegui falar com o Orvessa: HTTP 500"));
    EXPECT_EQ(campo->toPlainText(), QStringLiteral("amanhã cedo"));
    EXPECT_TRUE(
        CenaDoTobrin::filho<QAbstractButton>(cartao, QStringLiteral("responder"))->isEnabled());
    EXPECT_EQ(c->cartoes().size(), 1);
}

TEST_F(CartoesDoTobrinTest, BoardsFollowTheModelAndKeepTheirStateAcrossRefreshes)
{
    orvessa.responder("GET /api/pendencias",
                      200,
                      R"({"pendencias":[{"id":"s-1","com":"A","objetivo":"b","pergunta":"c"}]})");
    orvessa.responder("GET /api/missoes",
                      200,
                      R"({"missoes":[{"missao":"Tinta","id":"g1","itens":[
                          {"id":"1","com":"Loja A","status":"aguardando-halvorn","slug":"s-1","numero":"9"}]}]})");
    CartoesDoTobrin *c = mostrar();
    servidos(2);
    ASSERT_EQ(c->paineis().size(), 1);
    PainelDaMissao *painel = c->paineis().first();
    EXPECT_FALSE(painel->somenteLeitura());
    EXPECT_NE(CenaDoTobrin::filho(painel, QStringLiteral("respostaNoCartao")), nullptr);
    CenaDoTobrin::filho<QAbstractButton>(painel, QStringLiteral("perguntas"))->click();
    EXPECT_TRUE(painel->chatAberto());

    orvessa.responder(
        "GET /api/missoes", 200, R"({"missoes":[{"missao":"Tinta nova","id":"g1","itens":[]}]})");
    modelo->buscarMissoes();
    servidos(4);
    ASSERT_EQ(c->paineis().size(), 1);
    EXPECT_EQ(c->paineis().first(), painel);
    EXPECT_EQ(painel->missao().missao, QStringLiteral("Tinta nova"));
    EXPECT_TRUE(painel->chatAberto());
}

TEST_F(CartoesDoTobrinTest, TwoListsOnScreenKeepTheRefreshUntilBothLeave)
{
    CartoesDoTobrin *um = mostrar();
    auto *outro = new CartoesDoTobrin(*modelo, &janela);
    janela.layout()->addWidget(outro);
    outro->show();
    EXPECT_EQ(modelo->vistas(), 2);
    delete um;
    EXPECT_EQ(modelo->vistas(), 1);
    EXPECT_NE(modelo->relogio(), nullptr);
    outro->hide();
    EXPECT_EQ(modelo->vistas(), 0);
    EXPECT_EQ(modelo->relogio(), nullptr);
}

} // namespace testes_dos_cartoes_do_tobrin
