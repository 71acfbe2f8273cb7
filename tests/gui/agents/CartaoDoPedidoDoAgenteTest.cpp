#include "gui/agents/CartaoDoPedidoDoAgente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include "base/agents/PedidosDoAgente.h"
#include "gui/agents/CorpoDoPedidoDoAgente.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using Opcao = PedidoDoAgente::Opcao;

PedidoDoAgente permission(const QList<Opcao> &options,
                          const QString &subject = QString(),
                          const QStringList &detail = {})
{
    PedidoDoAgente p;
    p.tipo = PedidoDoAgente::Tipo::permissao;
    p.assunto = subject;
    p.pergunta = QStringLiteral("Do you want to proceed?");
    p.detalhe = detail;
    p.opcoes = options;
    return p;
}

QStringList shownParts(const CorpoDoPedidoDoAgente &body)
{
    QStringList out;
    for (const char *name : {"titulo", "pergunta", "assunto", "detalhe", "botoes"}) {
        if (body.findChild<QWidget *>(QString::fromLatin1(name)))
            out.append(QString::fromLatin1(name));
    }
    return out;
}

const Opcao kRefuse{QStringLiteral("1"), QStringLiteral("Negar"), std::nullopt, true};
const Opcao kAlways{
    QStringLiteral("2"), QStringLiteral("Permitir sempre"), QStringLiteral("npm test"), false};
const Opcao kRefuseToo{
    QStringLiteral("3"), QStringLiteral("No, and tell Claude"), std::nullopt, true};

} // namespace

TEST(CorpoDoPedidoDoAgente, TheFirstOptionIsProminentEvenWhenItRefusesAndOtherRefusalsAreRed)
{
    TestHome home;
    QList<Opcao> answered;
    int terminal = 0;
    CorpoDoPedidoDoAgente body(
        permission({kRefuse, kAlways, kRefuseToo}),
        [&terminal] { ++terminal; },
        [&answered](const Opcao &o) { answered.append(o); });
    EXPECT_EQ(shownParts(body), (QStringList{QStringLiteral("titulo"), QStringLiteral("botoes")}));
    EXPECT_EQ(body.findChild<QLabel *>(QStringLiteral("frase"))->text(),
              QStringLiteral("O agente está pedindo permissão"));

    const QList<QPushButton *> buttons = body.botoes();
    ASSERT_EQ(buttons.size(), 4);
    const struct
    {
        QString title;
        const char *look;
    } expected[] = {{QStringLiteral("Negar"), "proeminente"},
                    {QStringLiteral("Permitir sempre: npm test"), "normal"},
                    {QStringLiteral("No, and tell Claude"), "vermelho"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons.at(i)->text(), expected[i].title);
        EXPECT_EQ(buttons.at(i)->property("destaque").toString(),
                  QString::fromLatin1(expected[i].look));
    }
    EXPECT_TRUE(buttons.at(0)->isDefault());
    EXPECT_EQ(buttons.at(3), body.terminal());
    EXPECT_EQ(body.terminal()->text(), QStringLiteral("Abrir no terminal"));

    buttons.at(1)->click();
    body.terminal()->click();
    EXPECT_EQ(answered, QList<Opcao>{kAlways});
    EXPECT_EQ(terminal, 1);

    PedidoDoAgente question = permission({kAlways, kRefuse},
                                         QStringLiteral("Banco"),
                                         {QStringLiteral("linha 1"), QStringLiteral("linha 2")});
    question.tipo = PedidoDoAgente::Tipo::pergunta;
    CorpoDoPedidoDoAgente asked(question, {}, {});
    EXPECT_EQ(shownParts(asked),
              (QStringList{QStringLiteral("titulo"),
                           QStringLiteral("pergunta"),
                           QStringLiteral("detalhe"),
                           QStringLiteral("botoes")}));
    EXPECT_EQ(asked.findChild<QLabel *>(QStringLiteral("detalhe"))->text(),
              QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(asked.findChild<QLabel *>(QStringLiteral("frase"))->text(),
              QStringLiteral("O agente está perguntando"));
}

TEST(CorpoDoPedidoDoAgente, NarrowingMovesTheButtonsIntoAColumnWithoutCuttingThem)
{
    TestHome home;
    const Opcao wide{QStringLiteral("1"),
                     QStringLiteral("Yes, allow reading every file in this folder"),
                     std::nullopt,
                     false};
    CorpoDoPedidoDoAgente body(permission({wide, kAlways, kRefuse}, QStringLiteral("Ler")), {}, {});
    body.resize(1400, 300);
    body.show();
    QApplication::processEvents();
    EXPECT_TRUE(body.disposicao()->emLinha());

    body.resize(body.minimumSizeHint().width(), 300);
    QApplication::processEvents();
    EXPECT_FALSE(body.disposicao()->emLinha());
    for (const QPushButton *button : body.botoes()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

TEST(CartaoDoPedidoDoAgente, CardAndBadgeShowOnlyWhileTheWatcherPublishesTheProjectsPrompt)
{
    TestHome home;
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    PedidosDoAgente watcher([&now] { return now; });
    int terminal = 0;
    QWidget host;
    CartaoDoPedidoDoAgente card(
        QStringLiteral("Horta"), [&terminal] { ++terminal; }, watcher, &host);
    SeloDoPedidoDoAgente badge(QStringLiteral("Horta"), watcher, &host);
    SeloDoPedidoDoAgente otherBadge(QStringLiteral("Loja"), watcher, &host);
    EXPECT_TRUE(card.isHidden());
    EXPECT_TRUE(badge.isHidden());
    EXPECT_FALSE(card.corpo());

    const PedidoDoAgente asked
        = permission({kAlways, kRefuse}, QStringLiteral("Comando no terminal"));
    watcher.atualizar({{QStringLiteral("Horta"), asked}});
    now = now.addSecs(3);
    watcher.atualizar({{QStringLiteral("Horta"), asked}});
    ASSERT_TRUE(watcher.pedido(QStringLiteral("Horta")));
    EXPECT_FALSE(card.isHidden());
    ASSERT_TRUE(card.corpo());
    EXPECT_EQ(card.corpo()->pedido(), asked);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_EQ(badge.text(), QStringLiteral("· pedindo permissão"));
    EXPECT_TRUE(otherBadge.isHidden());

    card.corpo()->terminal()->click();
    EXPECT_EQ(terminal, 1);
    // Answering takes the card away at once.
    card.corpo()->botoes().at(1)->click();
    EXPECT_TRUE(watcher.pedidos().isEmpty());
    EXPECT_TRUE(card.isHidden());
    EXPECT_TRUE(badge.isHidden());
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kPrazoDeTesteMs));
    QApplication::processEvents();

    PedidoDoAgente question = asked;
    question.tipo = PedidoDoAgente::Tipo::pergunta;
    now = now.addSecs(3);
    watcher.atualizar({{QStringLiteral("Horta"), question}});
    now = now.addSecs(3);
    watcher.atualizar({{QStringLiteral("Horta"), question}});
    EXPECT_EQ(badge.text(), QStringLiteral("· esperando resposta"));
}
