#include "gui/missions/PainelDaMissao.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "CenaDoTobrin.h"
#include "base/missions/MissaoNoRegistro.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/missions/InformarAgente.h"
#include "gui/missions/LevarMissaoParaThread.h"

namespace testes_do_painel_da_missao {
namespace {

using Missao = RegistrosDoTobrin::Missao;

Missao lida(const QByteArray &json)
{
    return *Missao::fromJson(QJsonDocument::fromJson(json).object());
}

const QByteArray kPausada = R"({"missao":"Tinta","id":"g1","status":"pausado","itens":[
    {"id":"1","com":"Loja A","status":"ativo","slug":"s1","numero":"11","abrir":"https://o.local/1"},
    {"id":"2","com":"Loja B","status":"pausado","slug":"s2"}]})";

class PainelDaMissaoTest : public CenaDoTobrin
{
protected:
    PainelDaMissao *mostrar(const Missao &m, bool somenteLeitura = false)
    {
        auto *p = new PainelDaMissao(m, somenteLeitura, *modelo, {}, &janela);
        auto *v = new QVBoxLayout(&janela);
        v->addWidget(p);
        v->addStretch(1);
        janela.show();
        return p;
    }
    static QStringList itensDoMenu(QWidget *linha)
    {
        QStringList r;
        auto *b = linha->findChild<QToolButton *>(QStringLiteral("menuDaConversa"));
        for (QAction *a : b->menu()->actions())
            r << a->text();
        return r;
    }
    static QWidget *linha(PainelDaMissao *p, const QString &id)
    {
        return p->findChild<QWidget *>(QStringLiteral("conversa:") + id);
    }
    static QAbstractButton *botao(PainelDaMissao *p, const QString &nome)
    {
        for (auto *b : p->findChildren<QAbstractButton *>(nome)) {
            if (b->isVisibleTo(p))
                return b;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(PainelDaMissaoTest, APausedMissionOffersResumeAndCloseAndItsConversationMenusOnlyClose)
{
    PainelDaMissao *p = mostrar(lida(kPausada));
    EXPECT_NE(botao(p, QStringLiteral("retomarMissao")), nullptr);
    EXPECT_EQ(botao(p, QStringLiteral("pausarMissao")), nullptr);
    EXPECT_NE(botao(p, QStringLiteral("encerrarMissao")), nullptr);
    EXPECT_EQ(itensDoMenu(linha(p, "1")), QStringList{QStringLiteral("Encerrar conversa")});
    // The paused note shows under the inform row.
    EXPECT_NE(CenaDoTobrin::filho(p, QStringLiteral("notaDePausa")), nullptr);
    // Only the conversation with a number can be informed on its own.
    auto *para = CenaDoTobrin::filho<QComboBox>(p, QStringLiteral("para"));
    ASSERT_EQ(para->count(), 2);
    EXPECT_EQ(para->itemText(1), QStringLiteral("Loja A"));
}

TEST_F(PainelDaMissaoTest, AConversationWithoutANumberCannotChangeAndNothingIsSent)
{
    PainelDaMissao *p = mostrar(lida(kPausada));
    auto *menu = linha(p, "2")->findChild<QToolButton *>(QStringLiteral("menuDaConversa"))->menu();
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().first()->trigger();
    assentar();
    ASSERT_TRUE(p->aviso());
    EXPECT_EQ(p->aviso()->texto, QStringLiteral("Conversa sem endereço no Orvessa."));
    EXPECT_TRUE(p->aviso()->erro);
    EXPECT_FALSE(p->ocupado());
    EXPECT_TRUE(orvessa.pedidos().empty());
    EXPECT_NE(CenaDoTobrin::filho(p, QStringLiteral("avisoDeErro")), nullptr);
    EXPECT_EQ(botao(p, QStringLiteral("arquivar")), nullptr);
}

TEST_F(PainelDaMissaoTest, ASuccessfulCloseWithFarewellShowsItsNoticeAndOpensTheHandOver)
{
    orvessa.responder("POST /api/missao/encerrar", 200);
    PainelDaMissao *p = mostrar(lida(kPausada));
    botao(p, QStringLiteral("encerrarMissao"))->click();
    EXPECT_TRUE(p->confirmando());
    auto *pergunta = CenaDoTobrin::filho<QLabel>(p, QStringLiteral("confirmacao"));
    ASSERT_NE(pergunta, nullptr);
    EXPECT_EQ(pergunta->text(), QStringLiteral("Encerrar as 2 conversas em andamento?"));
    botao(p, QStringLiteral("comDespedida"))->click();
    EXPECT_TRUE(p->ocupado());
    EXPECT_FALSE(p->confirmando());
    ASSERT_TRUE(ateQue([&] { return !p->ocupado(); }));
    assentar();
    ASSERT_TRUE(p->aviso());
    EXPECT_EQ(p->aviso()->texto,
              QStringLiteral("Tinta: encerrada. O Tobrin está mandando a despedida."));
    EXPECT_FALSE(p->aviso()->erro);
    EXPECT_TRUE(p->levando());
    EXPECT_NE(CenaDoTobrin::filho<LevarMissaoParaThread>(p, QStringLiteral("levarParaThread")),
              nullptr);
    const auto enviados = orvessa.pedidos("POST /api/missao/encerrar");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados.front().json().value(QStringLiteral("despedida")), QJsonValue(true));
    EXPECT_EQ(enviados.front().json().value(QStringLiteral("missao")).toString(),
              QStringLiteral("g1"));
}

TEST_F(PainelDaMissaoTest, AFailedActionShowsTheServicesErrorAndLeavesTheHandOverClosed)
{
    orvessa.responder("POST /api/missao/status", 500, R"({"erro":"sem conexão"})");
    PainelDaMissao *p = mostrar(lida(kPausada));
    botao(p, QStringLiteral("retomarMissao"))->click();
    ASSERT_TRUE(ateQue([&] { return !p->ocupado(); }));
    ASSERT_TRUE(p->aviso());
    EXPECT_EQ(p->aviso()->texto, QStringLiteral("sem conexão"));
    EXPECT_TRUE(p->aviso()->erro);
    EXPECT_FALSE(p->levando());
    EXPECT_EQ(orvessa.pedidos("POST /api/missao/status")
                  .front()
                  .json()
                  .value(QStringLiteral("status"))
                  .toString(),
              QStringLiteral("ativo"));
}

TEST_F(PainelDaMissaoTest, AReadOnlyBoardFromARecordOffersOnlyTheWebLinks)
{
    Missao m = lida(kPausada);
    m.status = QStringLiteral("ativo");
    m.itens[1].abrir = QStringLiteral("file:///etc/passwd");
    // The timeline's piece reads the block from the record's text.
    const std::shared_ptr<const PecasDaThread> pecas = PecasDaThread::padrao();
    EXPECT_EQ(pecas->painelDaMissao(QStringLiteral("só texto"), &janela), nullptr);
    QWidget *w
        = pecas->painelDaMissao(QStringLiteral("antes\n") + MissaoNoRegistro::texto(m), &janela);
    auto *p = dynamic_cast<PainelDaMissao *>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->somenteLeitura());
    EXPECT_EQ(p->missao(), m);
    auto *v = new QVBoxLayout(&janela);
    v->addWidget(p);
    janela.show();
    EXPECT_EQ(CenaDoTobrin::filho(p, QStringLiteral("rodape")), nullptr);
    EXPECT_EQ(CenaDoTobrin::filho(p, QStringLiteral("menuDaConversa")), nullptr);
    EXPECT_EQ(CenaDoTobrin::filho(p, QStringLiteral("informarAgente")), nullptr);
    EXPECT_EQ(CenaDoTobrin::filho(linha(p, "2"), QStringLiteral("abrir")), nullptr);
    auto *abrir = CenaDoTobrin::filho<QAbstractButton>(linha(p, "1"), QStringLiteral("abrir"));
    ASSERT_NE(abrir, nullptr);
    abrir->click();
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://o.local/1"))});
}

TEST_F(PainelDaMissaoTest, InformingAllActiveConversationsSendsNoNumberAndKeepsTheChoice)
{
    orvessa.responder("POST /api/missao/informar", 200);
    Missao m = lida(kPausada);
    m.status.reset();
    PainelDaMissao *p = mostrar(m);
    auto *informar = CenaDoTobrin::filho<InformarAgente>(p, QStringLiteral("informarAgente"));
    auto *campo = CenaDoTobrin::filho<QPlainTextEdit>(informar, QStringLiteral("campoDeInformar"));
    campo->setPlainText(QStringLiteral("  o orçamento é 300  "));
    QTest::keyClick(campo, Qt::Key_Return);
    ASSERT_TRUE(ateQue([&] { return !informar->enviando(); }));
    auto enviados = orvessa.pedidos("POST /api/missao/informar");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados.front().json(),
              (QJsonObject{{"missao", "g1"}, {"texto", "o orçamento é 300"}}));
    EXPECT_TRUE(campo->toPlainText().isEmpty());
    ASSERT_TRUE(informar->aviso());
    EXPECT_FALSE(informar->aviso()->erro);

    auto *para = CenaDoTobrin::filho<QComboBox>(informar, QStringLiteral("para"));
    para->setCurrentIndex(1);
    campo->setPlainText(QStringLiteral("só para a Loja A"));
    CenaDoTobrin::filho<QAbstractButton>(informar, QStringLiteral("enviarAoAgente"))->click();
    ASSERT_TRUE(ateQue([&] { return orvessa.pedidos("POST /api/missao/informar").size() == 2; }));
    ASSERT_TRUE(ateQue([&] { return !informar->enviando(); }));
    EXPECT_EQ(orvessa.pedidos("POST /api/missao/informar").back().json().value("numero").toString(),
              QStringLiteral("11"));
    EXPECT_EQ(informar->para(), QStringLiteral("11"));
}

} // namespace testes_do_painel_da_missao
