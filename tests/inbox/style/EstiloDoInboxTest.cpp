#include "inbox/style/EstiloDoInbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

using namespace EstiloDoInbox;

TEST(EstiloDoInboxTest, HexTextsGiveTheirColourAndNeverFail)
{
    struct Caso
    {
        const char *texto;
        QColor cor;
    };
    const QColor lima(203, 255, 73);
    const Caso casos[] = {
        {"cbff49", lima},
        {"#cbff49", lima},
        {"#CBFF49", lima},
        {" \tcbff49 ", lima},
        {"0xcbff49", lima},
        // The first byte of an eight-digit text is dropped, not read as opacity.
        {"80FF0000", QColor(255, 0, 0)},
        // Three digits are a number, not a short form.
        {"fff", QColor(0, 15, 255)},
        {"zz", QColor(0x88, 0x88, 0x88)},
        {"", QColor(0x88, 0x88, 0x88)},
        {"#", QColor(0x88, 0x88, 0x88)},
        // The longest run of digits; a run too long for 64 bits reads as all bits set.
        {"12g4", QColor(0, 0, 0x12)},
        {"ffffffffffffffffffffff", QColor(255, 255, 255)},
        {"\n1", QColor(0, 0, 1)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QColor cor = Color::hex(QString::fromUtf8(caso.texto));
        EXPECT_EQ(cor.rgb(), caso.cor.rgb());
        EXPECT_EQ(cor.alpha(), 255);
    }
    EXPECT_EQ(Color::tvxLime().rgb(), lima.rgb());
    EXPECT_EQ(Color::tvxLime().alpha(), 255);
}

TEST(EstiloDoInboxTest, TheSixFontsAreTheSystemFaceAtTheirSizes)
{
    EXPECT_EQ(Font::capTitle().pixelSize(), 22);
    EXPECT_EQ(Font::capTitle().weight(), QFont::Bold);
    EXPECT_EQ(Font::capHeadline().pixelSize(), 17);
    EXPECT_EQ(Font::capHeadline().weight(), QFont::DemiBold);
    EXPECT_EQ(Font::capBody().pixelSize(), 17);
    EXPECT_EQ(Font::capCallout().pixelSize(), 16);
    EXPECT_EQ(Font::capCaption().pixelSize(), 13);
    EXPECT_EQ(Font::capCaption2().pixelSize(), 12);
    EXPECT_EQ(&Font::capBody(), &Font::capBody()) << "made once";
    EXPECT_FALSE(temVidro());
}

// The ring and the highlight as drawn: lime inside the edge when on, nothing when off.
TEST(EstiloDoInboxTest, TheFocusRingAndTheHighlightAreLimeWhenOnAndAbsentWhenOff)
{
    const auto desenhar = [](const std::function<void(QPainter &)> &corpo) {
        QImage imagem(60, 30, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        corpo(p);
        p.end();
        return imagem;
    };
    const QRectF caixa(0, 0, 60, 30);
    const QImage anel = desenhar([&](QPainter &p) { fieldFocusRing(p, caixa, true); });
    const QColor naBorda = anel.pixelColor(30, 0);
    EXPECT_EQ(naBorda.alpha(), 255);
    EXPECT_EQ(naBorda.rgb(), Color::tvxLime().rgb());
    EXPECT_EQ(anel.pixelColor(30, 15).alpha(), 0) << "only the edge";
    EXPECT_EQ(anel.pixelColor(30, 3).alpha(), 0) << "2 px wide";
    const QImage apagado = desenhar([&](QPainter &p) { fieldFocusRing(p, caixa, false); });
    EXPECT_EQ(apagado.pixelColor(30, 0).alpha(), 0);

    const QImage destaque = desenhar([&](QPainter &p) { glassHighlight(p, caixa, true); });
    EXPECT_NEAR(destaque.pixelColor(30, 15).alphaF(), 0.45, 0.01);
    EXPECT_EQ(destaque.pixelColor(0, 0).alpha(), 0) << "a capsule";
    EXPECT_EQ(
        desenhar([&](QPainter &p) { glassHighlight(p, caixa, false); }).pixelColor(30, 15).alpha(),
        0);
}

// At the inbox's type sizes the platform style's own margin ran a longer label into the
// button's edge ("Cancelar", "Limpar Ctrl+K"); a font set after the look keeps the margin too.
TEST(EstiloDoInboxTest, AButtonsTextKeepsClearOfItsEdges)
{
    const auto folga = [](const QPushButton &b) {
        return b.width() - b.fontMetrics().horizontalAdvance(b.text());
    };
    for (const bool destaque : {false, true}) {
        for (const QString &texto :
             {QStringLiteral("Cancelar"), QStringLiteral("Limpar Ctrl+K"), QStringLiteral("Ok")}) {
            SCOPED_TRACE(texto.toStdString() + (destaque ? " prominent" : " plain"));
            QWidget janela;
            janela.setFont(Font::capBody());
            auto *linha = new QHBoxLayout(&janela);
            auto *botao = new QPushButton(texto, &janela);
            linha->addWidget(botao);
            linha->addStretch(1);
            if (destaque)
                glassProminentStyle(*botao);
            else
                glassStyle(*botao);
            janela.show();
            QApplication::processEvents();
            EXPECT_GE(folga(*botao), 2 * 8);

            botao->setFont(Font::capTitle());
            QApplication::processEvents();
            EXPECT_GE(folga(*botao), 2 * 8) << "after a larger font";
        }
    }
}
