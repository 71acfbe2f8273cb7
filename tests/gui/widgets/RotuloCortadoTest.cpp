#include "gui/widgets/RotuloCortado.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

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

// What a label drew before it kept its lines' layouts: drawText over its contents.
class DesenhoDoRotuloCortado final : public QWidget
{
public:
    explicit DesenhoDoRotuloCortado(const RotuloCortado &rotulo)
        : m_rotulo(rotulo)
    {
        setFont(rotulo.font());
        setLayoutDirection(rotulo.layoutDirection());
        setContentsMargins(rotulo.contentsMargins());
        resize(rotulo.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(m_rotulo.foregroundRole()));
        p.drawText(
            contentsRect(), int(m_rotulo.alignment()) | Qt::TextSingleLine, m_rotulo.mostrado());
    }

private:
    const RotuloCortado &m_rotulo;
};

// A label draws its lines from layouts kept across labels; every pixel is still the one
// drawText gives, at the first paint and the next, in any font, alignment and room, with a
// text drawText changes or a direction it turns.
TEST(RotuloCortadoTest, AKeptLineDrawsEveryPixelAsDrawTextDoes)
{
    QString longo;
    while (longo.size() < 600)
        longo += QStringLiteral("Acompanhar o orçamento da obra, falar com o fornecedor. ");
    const struct
    {
        const char *nome;
        QString texto;
        Qt::Alignment alinhamento;
        QSize tamanho;
        Qt::LayoutDirection direcao = Qt::LeftToRight;
        Qt::TextElideMode corte = Qt::ElideRight;
    } casos[] = {
        {"left",
         QStringLiteral("Reforma da cozinha 12"),
         Qt::AlignLeft | Qt::AlignVCenter,
         {240, 30}},
        {"cut middle",
         longo,
         Qt::AlignLeft | Qt::AlignVCenter,
         {130, 24},
         Qt::LeftToRight,
         Qt::ElideMiddle},
        {"right, trailing spaces",
         QStringLiteral("fim   "),
         Qt::AlignRight | Qt::AlignVCenter,
         {120, 30}},
        {"centre, bottom",
         QStringLiteral("Sal & Pimenta"),
         Qt::AlignHCenter | Qt::AlignBottom,
         {150, 40}},
        {"lower than a line",
         QStringLiteral("Análise de dados"),
         Qt::AlignLeft | Qt::AlignTop,
         {150, 7}},
        {"odd room", QStringLiteral("ímpar"), Qt::AlignCenter, {51, 21}},
        {"tab and break",
         QStringLiteral("um\tdois\ntrês\rquatro"),
         Qt::AlignLeft | Qt::AlignVCenter,
         {240, 30}},
        {"line separator",
         QStringLiteral("um\u2028dois"),
         Qt::AlignLeft | Qt::AlignVCenter,
         {240, 40}},
        {"right-to-left text",
         QStringLiteral("שלום עולם 12"),
         Qt::AlignRight | Qt::AlignVCenter,
         {160, 30}},
        {"right-to-left label",
         QStringLiteral("שלום abc"),
         Qt::AlignLeft | Qt::AlignVCenter,
         {160, 30},
         Qt::RightToLeft},
        {"no room", QStringLiteral("nada"), Qt::AlignLeft | Qt::AlignVCenter, {0, 30}},
    };
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    QFont pequeno;
    pequeno.setPointSizeF(11.5);
    QFont sublinhado = pequeno;
    sublinhado.setUnderline(true);
    for (const auto &k : casos) {
        for (const QFont &fonte : {medio, pequeno, sublinhado}) {
            SCOPED_TRACE(std::string(k.nome) + " " + fonte.toString().toStdString());
            RotuloCortado rotulo(k.texto);
            rotulo.setFont(fonte);
            rotulo.setAlignment(k.alinhamento);
            rotulo.setCorte(k.corte);
            rotulo.setLayoutDirection(k.direcao);
            rotulo.resize(k.tamanho);
            DesenhoDoRotuloCortado referencia(rotulo);
            const QImage esperado = referencia.grab().toImage();
            EXPECT_EQ(rotulo.grab().toImage(), esperado);
            EXPECT_EQ(rotulo.grab().toImage(), esperado);
        }
    }
}

} // namespace
