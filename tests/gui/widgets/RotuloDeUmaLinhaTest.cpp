#include "gui/widgets/RotuloDeUmaLinha.h"

#include <gtest/gtest.h>

#include <QFont>

namespace {

// The label's height against a plain cut label's, set up alike: the hint worked out once per
// font must be the one the label lays out, whatever the text.
TEST(RotuloDeUmaLinhaTest, ItIsAsTallAsThePlainLabelForEveryText)
{
    QString longo;
    while (longo.size() < 2000)
        longo += QStringLiteral("Acompanhar o orçamento da obra, falar com o fornecedor. ");
    const QStringList textos{
        QStringLiteral("Reforma cozinha 12"),
        longo,
        QStringLiteral("ação · ~/projetos/análise — “dados”"),
        QStringLiteral("Festa 🎉 casamento"),
        QStringLiteral("primeira linha\nsegunda linha"),
        QStringLiteral("coluna\tcoluna"),
        QStringLiteral("Привет мир"),
        QStringLiteral("日本への旅行"),
        QStringLiteral("مرحبا"),
        QStringLiteral("x"),
        QString(),
    };
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    QFont pequeno;
    pequeno.setPointSizeF(11.5);
    for (const QFont &fonte : {medio, pequeno}) {
        for (const int margem : {0, 3}) {
            RotuloDeUmaLinha rotulo;
            RotuloCortado comum;
            for (QLabel *l : {static_cast<QLabel *>(&rotulo), static_cast<QLabel *>(&comum)}) {
                l->setFont(fonte);
                l->setMargin(margem);
                l->setContentsMargins(0, margem, 0, 2 * margem);
            }
            for (const QString &texto : textos) {
                SCOPED_TRACE(texto.left(30).toStdString() + " " + fonte.toString().toStdString()
                             + " margem " + std::to_string(margem));
                rotulo.setText(texto);
                comum.setText(texto);
                EXPECT_EQ(rotulo.sizeHint().height(), comum.sizeHint().height());
                EXPECT_EQ(rotulo.minimumSizeHint(), comum.minimumSizeHint());
            }
        }
    }
    // A text kept while the font changes is measured again in the new font.
    RotuloDeUmaLinha rotulo;
    RotuloCortado comum;
    for (const QString &texto : textos) {
        for (const QFont &fonte : {medio, pequeno, medio}) {
            SCOPED_TRACE(texto.left(30).toStdString() + " " + fonte.toString().toStdString());
            for (QLabel *l : {static_cast<QLabel *>(&rotulo), static_cast<QLabel *>(&comum)}) {
                l->setText(texto);
                l->setFont(fonte);
            }
            EXPECT_EQ(rotulo.sizeHint().height(), comum.sizeHint().height());
            EXPECT_EQ(rotulo.minimumSizeHint(), comum.minimumSizeHint());
        }
    }
}

} // namespace
