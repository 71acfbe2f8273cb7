#include "gui/widgets/EspacoDosAcentos.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

// The rows of the picture that hold any ink: the label draws black on white.
int linhasComTinta(const QImage &imagem)
{
    int linhas = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (qGray(imagem.pixel(x, y)) < 160) {
                ++linhas;
                break;
            }
        }
    }
    return linhas;
}

// A small bold heading in capitals, as the list's and the strip's headings are: laid out at
// its own height, its accents are drawn whole.
TEST(EspacoDosAcentosTest, ACapitalsAccentIsDrawnWholeAtTheLabelsOwnHeight)
{
    QFont fonte;
    fonte.setPointSizeF(7.5);
    fonte.setWeight(QFont::DemiBold);
    for (const QString &texto : {QStringLiteral("ACESSO RÁPIDO"), QStringLiteral("REFERÊNCIAS")}) {
        SCOPED_TRACE(texto.toStdString());
        const auto desenhado = [&](bool comEspaco) {
            QLabel rotulo(texto);
            rotulo.setFont(fonte);
            QPalette paleta = rotulo.palette();
            paleta.setColor(QPalette::WindowText, Qt::black);
            paleta.setColor(QPalette::Window, Qt::white);
            rotulo.setPalette(paleta);
            if (comEspaco)
                darEspacoAosAcentos(&rotulo);
            rotulo.resize(rotulo.sizeHint());
            QImage imagem(rotulo.size(), QImage::Format_RGB32);
            imagem.fill(Qt::white);
            rotulo.render(&imagem);
            return linhasComTinta(imagem);
        };

        // The same text drawn with room all around: every row of its ink.
        const QFontMetrics medida(fonte);
        QImage livre(
            medida.horizontalAdvance(texto) + 20, medida.height() * 3, QImage::Format_RGB32);
        livre.fill(Qt::white);
        {
            QPainter p(&livre);
            p.setFont(fonte);
            p.setPen(Qt::black);
            p.drawText(10, medida.height() * 2, texto);
        }
        EXPECT_EQ(desenhado(true), linhasComTinta(livre));
        // Where the face's accent does reach past its ascent, a plain label cuts it.
        if (-medida.tightBoundingRect(texto).top() > medida.ascent()) {
            EXPECT_LT(desenhado(false), linhasComTinta(livre));
        }
    }
}

} // namespace
