#include "gui/widgets/PainelModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

TEST(PainelModalTest, TopEdgeSitsEighteenPercentDownAtMostOneHundredTwentyPixels)
{
    struct Caso
    {
        int altura;
        int descida;
    };
    for (const Caso c : {Caso{1000, 120}, Caso{400, 72}, Caso{600, 108}}) {
        SCOPED_TRACE(c.altura);
        const QRect pai(100, 50, 800, c.altura);
        const QRect r = PainelModal::posicaoSobre(pai, QSize(300, 200));
        EXPECT_EQ(r.top(), 50 + c.descida);
        EXPECT_EQ(r.center().x(), pai.center().x());
        EXPECT_EQ(r.size(), QSize(300, 200));
    }
}

TEST(PainelModalTest, ShowsOverItsWindowAndGivesTheWindowBackOnClose)
{
    QWidget janela;
    janela.setGeometry(0, 0, 700, 500);
    janela.show();

    PainelModal modal;
    auto *conteudo = new QLabel(QStringLiteral("olá"));
    conteudo->setFixedSize(200, 100);
    modal.mostrar(conteudo, &janela);
    ASSERT_TRUE(modal.painel());
    EXPECT_EQ(modal.painel()->objectName(), QStringLiteral("modal-sem-animacao"));
    EXPECT_EQ(modal.painel()->parentWidget(), &janela);
    EXPECT_TRUE(modal.painel()->isVisible());
    EXPECT_EQ(modal.dona(), &janela);

    // A second show replaces the first panel.
    QPointer<QWidget> primeiro = modal.painel();
    modal.mostrar(new QLabel(QStringLiteral("outro")), &janela);
    EXPECT_NE(modal.painel(), primeiro.data());
    EXPECT_TRUE(!primeiro || !primeiro->isVisible());

    modal.fechar();
    EXPECT_FALSE(modal.painel());
    EXPECT_EQ(modal.dona(), &janela);
    modal.fechar(); // closing twice does nothing
}

// Frameless, it would run into the window under it: its edge is drawn all round the content.
TEST(PainelModalTest, DrawsAnEdgeAroundItsContent)
{
    QWidget janela;
    janela.setGeometry(0, 0, 700, 500);
    janela.show();
    PainelModal modal;
    auto *conteudo = new QWidget;
    conteudo->setFixedSize(200, 100);
    modal.mostrar(conteudo, &janela);
    ASSERT_TRUE(modal.painel());
    const QImage imagem = modal.painel()->grab().toImage();
    const QColor borda = modal.painel()->palette().color(QPalette::Mid);
    ASSERT_NE(borda.rgb(), modal.painel()->palette().color(QPalette::Window).rgb());
    const int meioX = imagem.width() / 2;
    const int meioY = imagem.height() / 2;
    for (const QPoint ponto : {QPoint(0, meioY),
                               QPoint(imagem.width() - 1, meioY),
                               QPoint(meioX, 0),
                               QPoint(meioX, imagem.height() - 1)}) {
        SCOPED_TRACE(::testing::Message() << ponto.x() << "," << ponto.y());
        EXPECT_EQ(imagem.pixelColor(ponto).rgb(), borda.rgb());
    }
    EXPECT_NE(imagem.pixelColor(meioX, meioY).rgb(), borda.rgb());
    EXPECT_EQ(conteudo->size(), QSize(200, 100)) << "the edge takes no room from the content";
}

TEST(PainelModalTest, FollowsTheContentHeightAtItsBottomEdge)
{
    QWidget janela;
    janela.setGeometry(0, 0, 700, 1000);
    janela.show();
    PainelModal modal;
    auto *conteudo = new QWidget;
    conteudo->setMinimumSize(200, 100);
    modal.mostrar(conteudo, &janela);
    QWidget *painel = modal.painel();
    ASSERT_TRUE(painel);
    modal.acompanhar(100); // the first measurement after showing only records the height
    const QRect antes = painel->geometry();

    modal.acompanhar(100.4);
    modal.acompanhar(-5);
    modal.acompanhar(0);
    QApplication::processEvents();
    EXPECT_EQ(painel->geometry(), antes);
    EXPECT_EQ(modal.ultimaAltura(), 100.0);

    modal.acompanhar(140);
    EXPECT_EQ(painel->geometry(), antes) << "applied on the next turn of the event loop";
    QApplication::processEvents();
    EXPECT_EQ(painel->geometry().top(), antes.top());
    EXPECT_EQ(painel->geometry().height(), antes.height() + 40);

    modal.acompanhar(140.5);
    EXPECT_EQ(modal.ultimaAltura(), 140.5);
}

TEST(PainelModalTest, WithoutAnyWindowItIsCentredOnTheScreen)
{
    PainelModal modal;
    auto *conteudo = new QWidget;
    conteudo->setFixedSize(200, 100);
    modal.mostrar(conteudo, nullptr);
    ASSERT_TRUE(modal.painel());
    if (!QApplication::activeWindow()) {
        EXPECT_FALSE(modal.dona());
        const QRect tela = QApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(modal.painel()->geometry().center().x() - tela.center().x()), 1);
    }
    modal.fechar();
}

TEST(PainelModalTest, OnePanelAtATimeChangesOnlyWithWhatItShows)
{
    QWidget janela;
    janela.setGeometry(0, 0, 700, 500);
    janela.show();
    PainelModal modal;
    PainelDaVez vez(modal);
    int feitos = 0;
    const auto criar = [&feitos] {
        ++feitos;
        return new QLabel(QStringLiteral("conteúdo"));
    };
    using Troca = PainelDaVez::Troca;

    EXPECT_EQ(vez.trocar(QStringLiteral("adiar"), QStringLiteral("adiar1"), criar, &janela),
              Troca::abriu);
    const QPointer<QWidget> primeiro = vez.conteudo();
    ASSERT_TRUE(primeiro);
    EXPECT_TRUE(modal.painel()->isVisible());

    // Asked again for the same value: the panel, with what was typed in it, stays.
    EXPECT_EQ(vez.trocar(QStringLiteral("adiar"), QStringLiteral("adiar1"), criar, &janela),
              Troca::nenhuma);
    EXPECT_EQ(vez.conteudo(), primeiro.data());
    EXPECT_EQ(feitos, 1);

    // The same kind for another value is a new panel in place of the old.
    EXPECT_EQ(vez.trocar(QStringLiteral("adiar"), QStringLiteral("adiar2"), criar, &janela),
              Troca::abriu);
    EXPECT_EQ(feitos, 2);
    EXPECT_NE(vez.conteudo(), primeiro.data());
    EXPECT_TRUE(!primeiro || !primeiro->isVisible());

    EXPECT_EQ(vez.trocar(QString(), QString(), criar, &janela), Troca::fechou);
    EXPECT_TRUE(vez.qual().isEmpty());
    EXPECT_FALSE(vez.conteudo());
    EXPECT_FALSE(modal.painel());
    EXPECT_EQ(vez.trocar(QString(), QString(), criar, &janela), Troca::nenhuma);
    EXPECT_EQ(feitos, 2);
}
