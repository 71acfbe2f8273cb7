#include "gui/widgets/RotuloCortado.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace {

// Labels share their cuts, so each must still show what its own font, width and mode cut the
// text to, whichever label cut the same text before and whatever it was cut with.
TEST(RotuloCortadoTest, EveryLabelShowsItsOwnCutOfATextAnotherLabelCut)
{
    QString longo;
    while (longo.size() < 3000)
        longo += QStringLiteral("Acompanhar o orçamento da obra, falar com o fornecedor. ");
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    QFont pequeno;
    pequeno.setPointSizeF(11.5);
    QFont italico = pequeno;
    italico.setItalic(true);

    RotuloCortado primeiro;
    RotuloCortado segundo;
    for (const QString &texto : {longo, QStringLiteral("ação · ~/projetos/análise — “dados”")}) {
        for (const int largura : {90, 240})
            for (const QFont &fonte : {medio, pequeno, italico})
                for (const Qt::TextElideMode corte : {Qt::ElideRight, Qt::ElideMiddle}) {
                    SCOPED_TRACE(texto.left(20).toStdString() + " " + std::to_string(largura) + " "
                                 + fonte.toString().toStdString() + " "
                                 + std::to_string(int(corte)));
                    // Each label's own last cut is for another font, width or mode.
                    for (RotuloCortado *r : {&primeiro, &segundo}) {
                        r->setFont(fonte);
                        r->setCorte(corte);
                        r->resize(largura, 30);
                        r->setText(texto);
                        EXPECT_EQ(r->mostrado(),
                                  QFontMetrics(fonte, r).elidedText(texto, corte, largura));
                    }
                }
    }
}

} // namespace
