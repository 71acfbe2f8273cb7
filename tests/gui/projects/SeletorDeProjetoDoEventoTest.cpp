#include "gui/projects/SeletorDeProjetoDoEvento.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EventosDeTeste.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/compose/PecasDaComposicao.h"

using namespace EventosDeTeste;

class SeletorDeProjetoDoEventoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        registrar(home,
                  {{QStringLiteral("Gama"), {}},
                   {QStringLiteral("Alfa"), {QStringLiteral("revisão")}},
                   {QStringLiteral("Beta Alfa"), {}},
                   {QStringLiteral("Delta"), {}}});
    }

    void abrir(const Evento &e)
    {
        seletor = std::make_unique<SeletorDeProjetoDoEvento>(e, ligacoes, [this] { ++fechou; });
        seletor->show();
        QApplication::processEvents();
    }
    QLineEdit *campo() const { return seletor->campoDeBusca(); }
    QStringList textos() const
    {
        QStringList out;
        for (Composicao::LinhaDaLista *l : seletor->linhas())
            out.append(l->findChild<QLabel *>(QStringLiteral("nome"))->text());
        return out;
    }
    // The lines that show the check mark.
    QList<int> marcadas() const
    {
        QList<int> out;
        for (qsizetype i = 0; i < seletor->linhas().size(); ++i) {
            if (QWidget *m
                = seletor->linhas().at(i)->findChild<QWidget *>(QStringLiteral("ligado"));
                m && m->isVisibleTo(seletor.get()))
                out.append(int(i));
        }
        return out;
    }
    QList<int> destacadas() const
    {
        QList<int> out;
        for (qsizetype i = 0; i < seletor->linhas().size(); ++i) {
            if (seletor->linhas().at(i)->destacada())
                out.append(int(i));
        }
        return out;
    }

    AgendaDoGoogle agenda;
    EventosDosProjetos ligacoes{agenda};
    const Evento semanal = evento(QStringLiteral("revisao_20250114T130000Z"),
                                  QStringLiteral("Revisão semanal"),
                                  QDateTime(QDate(2025, 1, 14), QTime(13, 0)),
                                  QDateTime(QDate(2025, 1, 14), QTime(14, 0)));
    std::unique_ptr<SeletorDeProjetoDoEvento> seletor;
    int fechou = 0;
};

TEST_F(SeletorDeProjetoDoEventoTest, OpensOnTheLinkedProjectHighlightedAndChecked)
{
    // The third project in file-browser order.
    ligacoes.ligar(semanal, QStringLiteral("Delta"));
    abrir(semanal);
    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Nenhum projeto"),
                           QStringLiteral("Alfa"),
                           QStringLiteral("Beta Alfa"),
                           QStringLiteral("Delta"),
                           QStringLiteral("Gama")}));
    EXPECT_EQ(seletor->destacado(), 3);
    EXPECT_EQ(destacadas(), QList<int>{3});
    EXPECT_EQ(marcadas(), QList<int>{3});
    EXPECT_TRUE(campo()->hasFocus() || QApplication::focusWidget() == campo()
                || !seletor->isActiveWindow());
    EXPECT_EQ(seletor->alcance()->text(),
              QStringLiteral("Vale para todas as ocorrências da série"));

    // Return on the linked project removes the link and closes.
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(ligacoes.ligacaoManual(semanal));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/eventos-dos-projetos.json")), QByteArray("{}"));
}

TEST_F(SeletorDeProjetoDoEventoTest, ReturnAtOnceWithoutALinkChoosesNoProjectAndWritesNothing)
{
    const Evento avulso = evento(QStringLiteral("abc"),
                                 QStringLiteral("Revisão do orçamento"),
                                 QDateTime(QDate(2025, 1, 14), QTime(9, 0)),
                                 QDateTime(QDate(2025, 1, 14), QTime(10, 0)));
    abrir(avulso);
    EXPECT_EQ(seletor->alcance()->text(), QStringLiteral("Evento avulso"));
    // A keyword rule gives it to Alfa, but the picker marks only manual links.
    EXPECT_EQ(ligacoes.projeto(avulso), QStringLiteral("Alfa"));
    EXPECT_EQ(seletor->destacado(), 0);
    EXPECT_TRUE(marcadas().isEmpty());
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(QFile::exists(EventosDosProjetos::caminho()));
}

TEST_F(SeletorDeProjetoDoEventoTest, TypingFiltersAndTheArrowsStayInTheList)
{
    abrir(semanal);
    for (const QString &busca :
         {QStringLiteral("alf"), QStringLiteral("ALF"), QStringLiteral("álf")}) {
        SCOPED_TRACE(busca.toStdString());
        // Typed as a whole: the test keyboard has no accented keys.
        campo()->setText(busca);
        EXPECT_EQ(textos(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta Alfa")}));
    }
    QTest::keyClick(campo(), Qt::Key_Down);
    QTest::keyClick(campo(), Qt::Key_Down);
    EXPECT_EQ(seletor->destacado(), 1) << "Down on the last line stays there";
    EXPECT_EQ(destacadas(), QList<int>{1});
    QTest::keyClick(campo(), Qt::Key_Backspace);
    EXPECT_EQ(seletor->destacado(), 0) << "typing goes back to the first line";
    QTest::keyClick(campo(), Qt::Key_Up);
    EXPECT_EQ(seletor->destacado(), 0);

    // Return on a project links the series there.
    QTest::keyClick(campo(), Qt::Key_Down);
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(ligacoes.ligacaoManual(semanal), QStringLiteral("Beta Alfa"));
}

TEST_F(SeletorDeProjetoDoEventoTest, NoMatchSaysSoAndReturnDoesNothingWhileEscapeCloses)
{
    abrir(semanal);
    QTest::keyClicks(campo(), QStringLiteral("zzz"));
    EXPECT_TRUE(seletor->linhas().isEmpty());
    ASSERT_TRUE(seletor->vazio());
    EXPECT_TRUE(seletor->vazio()->isVisibleTo(seletor.get()));
    EXPECT_EQ(seletor->vazio()->text(), QStringLiteral("Nenhum projeto com “zzz”."));
    QTest::keyClick(campo(), Qt::Key_Return);
    EXPECT_EQ(fechou, 0);
    EXPECT_TRUE(ligacoes.ligacoes().isEmpty());
    QTest::keyClick(campo(), Qt::Key_Escape);
    EXPECT_EQ(fechou, 1);

    // A click chooses the line clicked.
    campo()->clear();
    QTest::mouseClick(seletor->linhas().at(2), Qt::LeftButton);
    EXPECT_EQ(ligacoes.ligacaoManual(semanal), QStringLiteral("Beta Alfa"));
    QTest::mouseClick(seletor->cancelar(), Qt::LeftButton);
    EXPECT_EQ(fechou, 3);
}
