#include "gui/mainwindow/screens/TelaDeEtiquetas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/JanelaDeTeste.h"

namespace {

class TelaDeEtiquetasTest : public JanelaDeTeste
{
protected:
    void etiquetasNasTarefas(const QList<QStringList> &etiquetas)
    {
        CaixaDeTarefas::Mapa mapa;
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            Tarefa t = Tarefa::nova(QStringLiteral("t%1").arg(i), i, Tarefa::Tipo::tarefa);
            t.tags = etiquetas.at(i);
            mapa[QStringLiteral("Casa")].append(t);
        }
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }
    TelaDeEtiquetas *abrir()
    {
        if (!vista) {
            vista = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
            vista->resize(1180, 820);
            vista->show();
        }
        modelo->dasEtiquetas().abrirEtiquetas();
        QApplication::processEvents();
        return vista->findChild<TelaDeEtiquetas *>();
    }
    int alturaDe(TelaDeEtiquetas *t, int linha)
    {
        return t->lista()->visualRect(t->lista()->model()->index(linha, 0)).height();
    }

    std::unique_ptr<DemandsView> vista;
};

TEST_F(TelaDeEtiquetasTest, WithNoTagsItSaysHowToStartAndNOpensTheOnlyRow)
{
    TelaDeEtiquetas *t = abrir();
    ASSERT_TRUE(t);
    EXPECT_TRUE(vista->camadasAbertas().contains(QStringLiteral("TelaDeEtiquetas")));
    EXPECT_EQ(t->painel()->width(), 640);
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("0"));
    EXPECT_TRUE(t->vazio()->isVisible());
    EXPECT_EQ(t->vazio()->text(),
              QStringLiteral(
                  "Nenhuma etiqueta ainda. Escreva #algo numa tarefa, ou crie aqui com \"n\"."));
    EXPECT_EQ(vista->aviso()->text(),
              QStringLiteral("Nenhuma etiqueta ainda — \"n\" cria a primeira."));
    EXPECT_FALSE(t->linhaDaBusca()->isVisible()) << "it opens on the list, not in the search";
    EXPECT_FALSE(modelo->dasEtiquetas().buscandoEtiquetas());
    letra(QStringLiteral("n"));
    QApplication::processEvents();
    EXPECT_EQ(t->linhas(), QStringList{QStringLiteral("novo")});
    EXPECT_FALSE(t->vazio()->isVisible());
    QLineEdit *campo = t->campoDaEtiqueta();
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("nome da etiqueta nova"));
    QTest::keyClicks(campo, QStringLiteral("feira"));
    EXPECT_EQ(modelo->dasEtiquetas().textoDaEtiqueta(), QStringLiteral("feira"));
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(t->linhas(), QStringList{QStringLiteral("etiqueta:feira")});
    EXPECT_EQ(vista->aviso()->text(), QStringLiteral("Etiqueta #feira criada."));

    // The backdrop closes the screen.
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(modelo->dasEtiquetas().etiquetasAbertas());
    EXPECT_FALSE(vista->findChild<TelaDeEtiquetas *>()
                 && vista->findChild<TelaDeEtiquetas *>()->isVisible());
}

TEST_F(TelaDeEtiquetasTest, SearchCountsWhatItListsAndEscEmptiesItBeforeLeavingIt)
{
    etiquetasNasTarefas(
        {{QStringLiteral("casa"), QStringLiteral("feira")}, {QStringLiteral("carro")}});
    TelaDeEtiquetas *t = abrir();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("3"));
    letra(QStringLiteral("/"));
    QApplication::processEvents();
    EXPECT_TRUE(t->linhaDaBusca()->isVisible());
    QTest::keyClicks(t->busca(), QStringLiteral("   "));
    EXPECT_EQ(modelo->dasEtiquetas().buscaDeEtiquetas(), QStringLiteral("   "));
    EXPECT_EQ(t->linhas().size(), 3) << "spaces list every tag";
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("3 de 3"));
    modelo->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("#CA"));
    EXPECT_EQ(t->linhas(),
              (QStringList{QStringLiteral("etiqueta:carro"), QStringLiteral("etiqueta:casa")}));
    EXPECT_EQ(t->busca()->text(), QStringLiteral("#CA"));
    EXPECT_EQ(t->contagem()->text(), QStringLiteral("2 de 3"));
    modelo->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("#zz "));
    EXPECT_EQ(t->vazio()->text(), QStringLiteral("Nenhuma etiqueta com “#zz ”."));

    codigo(Tecla::esc);
    EXPECT_EQ(modelo->dasEtiquetas().buscaDeEtiquetas(), QString());
    EXPECT_TRUE(modelo->dasEtiquetas().buscandoEtiquetas());
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->dasEtiquetas().buscandoEtiquetas());
    EXPECT_FALSE(t->linhaDaBusca()->isVisible()) << "an empty search row goes with the search";
    EXPECT_TRUE(modelo->dasEtiquetas().etiquetasAbertas());
    codigo(Tecla::esc);
    EXPECT_FALSE(modelo->dasEtiquetas().etiquetasAbertas());
}

TEST_F(TelaDeEtiquetasTest,
       OnlyTheHighlightedRowShowsItsWholeDescriptionAndTheRenameFieldTakesItsPlace)
{
    etiquetasNasTarefas({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                         {QStringLiteral("a"), QStringLiteral("b")},
                         {QStringLiteral("a")}});
    const QString longa = QStringLiteral("uma descrição comprida ").repeated(12);
    ASSERT_TRUE(Etiquetas::descrever(QStringLiteral("a"), longa));
    ASSERT_TRUE(Etiquetas::descrever(QStringLiteral("b"), longa));
    TelaDeEtiquetas *t = abrir();
    ASSERT_TRUE(t);
    ASSERT_EQ(modelo->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("a"));
    const int aberta = alturaDe(t, 0);
    const int fechada = alturaDe(t, 1);
    EXPECT_GT(aberta, fechada + 20) << "wrapped whole, with the palette";
    const QImage antes = t->lista()->viewport()->grab().toImage();
    letra(QStringLiteral("j"));
    QApplication::processEvents();
    EXPECT_LT(alturaDe(t, 0), aberta);
    EXPECT_GT(alturaDe(t, 1), fechada + 20);
    EXPECT_NE(t->lista()->viewport()->grab().toImage(), antes);

    // Renaming "b": the field stands where its row was, filled with the name.
    letra(QStringLiteral("c"));
    QApplication::processEvents();
    EXPECT_EQ(t->linhas(),
              (QStringList{QStringLiteral("etiqueta:a"),
                           QStringLiteral("campo:b"),
                           QStringLiteral("etiqueta:c")}));
    QLineEdit *campo = t->campoDaEtiqueta();
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->text(), QStringLiteral("b"));
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("novo nome"));
    EXPECT_TRUE(t->lista()
                    ->visualRect(t->lista()->model()->index(1, 0))
                    .contains(campo->geometry().center()));
    codigo(Tecla::esc);
    QApplication::processEvents();
    EXPECT_EQ(t->campoDaEtiqueta(), nullptr);

    // The description field opens in the row, and Esc drops it.
    letra(QStringLiteral("e"));
    QApplication::processEvents();
    ASSERT_TRUE(t->campoDaDescricao());
    codigo(Tecla::esc);
    QApplication::processEvents();
    EXPECT_EQ(t->campoDaDescricao(), nullptr);
}

} // namespace
