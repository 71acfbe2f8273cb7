#include "gui/agents/FeedDeFalas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include "gui/agents/FonteDeTeste.h"
#include "support/TestHome.h"

namespace {

using TipoDeEvento = EventoDoStream::Tipo;

class FeedDeFalasTest : public HomeTest
{
protected:
    QString text(const FeedDeFalas &feed, const char *name)
    {
        const auto *label = feed.findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The feed's items, top to bottom, by name.
    static QStringList items(const FeedDeFalas &feed)
    {
        QStringList out;
        const QLayout *layout
            = feed.findChild<QScrollArea *>(QStringLiteral("feed"))->widget()->layout();
        for (int i = 0; i < layout->count(); ++i)
            out.append(layout->itemAt(i)->widget()->objectName());
        return out;
    }
    static QString speech(const QWidget *item)
    {
        QTextDocument doc;
        doc.setHtml(item->findChild<QLabel *>(QStringLiteral("texto"))->text());
        return doc.toPlainText();
    }
    static QList<QWidget *> speeches(const FeedDeFalas &feed)
    {
        QList<QWidget *> out;
        const QLayout *layout
            = feed.findChild<QScrollArea *>(QStringLiteral("feed"))->widget()->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (layout->itemAt(i)->widget()->objectName() == QLatin1String("fala"))
                out.append(layout->itemAt(i)->widget());
        }
        return out;
    }

    FonteDeTeste fonte;
};

} // namespace

TEST(FeedDeFalasTempo, SecondsThenMinutesAndSeconds)
{
    const std::pair<int, const char *> cases[]
        = {{0, "0s"}, {59, "59s"}, {60, "1min 0s"}, {125, "2min 5s"}};
    for (const auto &[seconds, expected] : cases)
        EXPECT_EQ(FeedDeFalas::tempo(seconds), QString::fromLatin1(expected)) << seconds;
}

TEST_F(FeedDeFalasTest, TheHeaderSaysWhetherTheAgentWorksAndCountsDoneTasks)
{
    FeedDeFalas feed(&fonte);
    EXPECT_EQ(text(feed, "nome"), QStringLiteral("Horta"));
    EXPECT_EQ(text(feed, "situacao"), QStringLiteral("parado"));
    EXPECT_TRUE(feed.findChild<QWidget *>(QStringLiteral("tarefas"))->isHidden());
    EXPECT_TRUE(feed.findChild<QLabel *>(QStringLiteral("contagem"))->isHidden());
    EXPECT_FALSE(feed.findChild<QToolButton *>(QStringLiteral("fechar")));

    fonte.trabalhar(true, 65);
    EXPECT_EQ(text(feed, "situacao"), QStringLiteral("trabalhando há 1min 5s"));

    fonte.definirTarefas(
        {{QStringLiteral("1"), QStringLiteral("Ler"), std::nullopt, QStringLiteral("completed")},
         {QStringLiteral("2"),
          QStringLiteral("Testar"),
          QStringLiteral("Testando"),
          QStringLiteral("in_progress")},
         {QStringLiteral("3"),
          QStringLiteral("Enviar"),
          QStringLiteral("Enviando"),
          QStringLiteral("pending")}});
    EXPECT_FALSE(feed.findChild<QWidget *>(QStringLiteral("tarefas"))->isHidden());
    EXPECT_FALSE(feed.findChild<QLabel *>(QStringLiteral("contagem"))->isHidden());
    EXPECT_EQ(text(feed, "contagem"), QStringLiteral("1/3"));
    const struct
    {
        const char *row;
        const char *symbol;
        const char *shown;
        bool struck;
    } rows[] = {{"tarefa-1", "checkmark.circle.fill", "Ler", true},
                {"tarefa-2", "arrow.right.circle.fill", "Testando", false},
                {"tarefa-3", "circle", "Enviar", false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        const auto *row = feed.findChild<QWidget *>(QString::fromLatin1(r.row));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("marca"))->property("simbolo").toString(),
                  QString::fromLatin1(r.symbol));
        const auto *label = row->findChild<QLabel *>(QStringLiteral("texto"));
        EXPECT_EQ(label->text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(label->font().strikeOut(), r.struck);
    }

    bool closed = false;
    FeedDeFalas closable(&fonte, [&closed] { closed = true; });
    auto *button = closable.findChild<QToolButton *>(QStringLiteral("fechar"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Fechar o acompanhamento (w)"));
    button->click();
    EXPECT_TRUE(closed);
}

TEST_F(FeedDeFalasTest, TheFeedListsWarningsThenTheLastEightySpeeches)
{
    FeedDeFalas feed(&fonte);
    EXPECT_EQ(items(feed), QStringList{QStringLiteral("vazio")});
    const auto emptyTitle = [&feed] {
        return feed.findChild<QWidget *>(QStringLiteral("vazio"))
            ->findChildren<QLabel *>()
            .first()
            ->text();
    };
    EXPECT_EQ(emptyTitle(), QStringLiteral("Nenhuma fala desde o despacho."));
    fonte.trabalhar(true);
    EXPECT_EQ(emptyTitle(), QStringLiteral("Ainda sem falas."));

    for (int i = 1; i <= 120; ++i) {
        fonte.acrescentar(TipoDeEvento::texto, QString::number(i));
        fonte.acrescentar(TipoDeEvento::ferramenta, QStringLiteral("ls"));
    }
    fonte.acrescentar(TipoDeEvento::erro, QStringLiteral("sem rede"));
    fonte.acrescentar(TipoDeEvento::tarefa, QStringLiteral("\uFF0B S"));
    fonte.acrescentar(TipoDeEvento::erro, QStringLiteral("sem disco"));

    const QStringList order = items(feed);
    ASSERT_EQ(order.size(), 2 + 80 + 1);
    EXPECT_EQ(order.mid(0, 2), (QStringList{QStringLiteral("aviso"), QStringLiteral("aviso")}));
    EXPECT_EQ(order.count(QStringLiteral("fala")), 80);
    EXPECT_EQ(order.last(), QStringLiteral("trabalhando"));
    const QList<QWidget *> shown = speeches(feed);
    EXPECT_EQ(speech(shown.first()), QStringLiteral("41"));
    EXPECT_EQ(speech(shown.last()), QStringLiteral("120"));
    EXPECT_EQ(shown.first()->findChild<QLabel *>(QStringLiteral("hora"))->text(),
              QStringLiteral("14:07"));

    fonte.trabalhar(false);
    EXPECT_FALSE(items(feed).contains(QStringLiteral("trabalhando")));
}

TEST_F(FeedDeFalasTest, NewSpeechScrollsToTheBottomButTheFirstDisplayDoesNot)
{
    for (int i = 0; i < 30; ++i)
        fonte.acrescentar(TipoDeEvento::texto, QStringLiteral("fala %1\ncom duas linhas").arg(i));
    FeedDeFalas feed(&fonte);
    feed.resize(460, 380);
    feed.show();
    QApplication::processEvents();
    QScrollBar *bar = feed.findChild<QScrollArea *>(QStringLiteral("feed"))->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);

    fonte.acrescentar(TipoDeEvento::texto, QStringLiteral("a última"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(FeedDeFalasTest, SpeechKeepsItsLineBreaksAndStylesInlineMarkdown)
{
    fonte.acrescentar(
        TipoDeEvento::texto,
        QStringLiteral("Vou **rodar** os [testes](https://example.org)\n  e depois `npm`"));
    fonte.acrescentar(TipoDeEvento::texto, QStringLiteral("**sem fecho e [link quebrado"));
    FeedDeFalas feed(&fonte);
    const QList<QWidget *> shown = speeches(feed);
    ASSERT_EQ(shown.size(), 2);

    QTextDocument doc;
    doc.setHtml(shown.at(0)->findChild<QLabel *>(QStringLiteral("texto"))->text());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Vou rodar os testes\n  e depois npm"));
    bool bold = false;
    QString link;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.text() == QLatin1String("rodar"))
                bold = f.charFormat().fontWeight() >= QFont::Bold;
            if (f.charFormat().isAnchor())
                link = f.charFormat().anchorHref();
        }
    }
    EXPECT_TRUE(bold);
    EXPECT_EQ(link, QStringLiteral("https://example.org"));
    EXPECT_EQ(speech(shown.at(1)), QStringLiteral("**sem fecho e [link quebrado"));
}
