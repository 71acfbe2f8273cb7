#include "gui/widgets/TextosGuardados.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

QFont fonteDeTeste(qreal pontos, QFont::Weight peso = QFont::Normal, bool mono = false)
{
    QFont f;
    if (mono)
        f.setFamily(QStringLiteral("monospace"));
    f.setPointSizeF(pontos);
    f.setWeight(peso);
    return f;
}

QImage superficie(qreal razao, int dpi)
{
    QImage img(int(200 * razao), int(30 * razao), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(razao);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::transparent);
    return img;
}

struct Pintura
{
    qreal razao = 1;
    int dpi = 96;
    Qt::LayoutDirection direcao = Qt::LeftToRight;
    QFont fonte;
};

template <typename Desenho>
QImage pintar(const Pintura &pintura, Desenho desenhar)
{
    QImage img = superficie(pintura.razao, pintura.dpi);
    QPainter p(&img);
    // Half the row stays clear, half takes a fill: text blends over both.
    p.fillRect(QRect(100, 0, 100, 30), QColor(40, 44, 52));
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(pintura.direcao);
    p.setFont(pintura.fonte);
    p.setPen(QColor(90, 200, 120, 220));
    desenhar(p);
    return img;
}

const QStringList &textos()
{
    static const QStringList t{
        QStringLiteral("Pedido número 12 sobre o menu da página"),
        QStringLiteral("12:34"),
        QStringLiteral("· 3 aguardando você"),
        QStringLiteral("תיקון התפריט הראשי"),
        QStringLiteral("مرحبا بالعالم 42"),
        QStringLiteral("Menu principal: שלום (2)"),
        QStringLiteral("Deploy 🚀 feito ✅"),
        QStringLiteral("Sa\u0303o Paulo, ação"),
        QStringLiteral("中文标题与修正"),
        QStringLiteral("&Arquivo"),
        // Drawn by the painter itself: a trailing space, a tab, a line break.
        QStringLiteral("título "),
        QStringLiteral("a\tb"),
        QStringLiteral("duas\nlinhas"),
    };
    return t;
}

QList<QFont> fontes()
{
    QFont espacada = fonteDeTeste(7.875, QFont::Bold);
    espacada.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    QFont sublinhada = fonteDeTeste(9.75);
    sublinhada.setUnderline(true);
    return {fonteDeTeste(9.75),
            fonteDeTeste(9.75, QFont::DemiBold),
            fonteDeTeste(7.875, QFont::Normal, true),
            espacada,
            sublinhada};
}

} // namespace

TEST(TextosGuardadosTest, DrawsThePixelsThePainterDrawsFreshAndFromWhatItKept)
{
    struct Caixa
    {
        QRectF area;
        int flags;
    };
    const QList<Caixa> caixas{
        {QRectF(7, 5, 180, 18), Qt::AlignLeft | Qt::AlignVCenter},
        {QRectF(7, 5, 180, 18), Qt::AlignRight | Qt::AlignVCenter},
        {QRectF(3.5, 2.25, 61.5, 13), Qt::AlignCenter},
        {QRectF(7, 5, 40, 15), Qt::AlignLeft | Qt::AlignVCenter},
        {QRectF(7, 5, 40, 15), Qt::AlignRight | Qt::AlignVCenter},
        {QRectF(0, 0, 190, 30), Qt::AlignHCenter | Qt::AlignBottom},
        {QRectF(110, 1, 80, 10), Qt::AlignLeft | Qt::AlignTop},
        {QRectF(110, 1, 80, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip},
        {QRectF(7, 5, 180, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute},
    };
    TextosGuardados textosGuardados;
    int casos = 0;
    for (const qreal razao : {1.0, 2.0})
        for (const Qt::LayoutDirection direcao : {Qt::LeftToRight, Qt::RightToLeft})
            for (const QFont &fonte : fontes())
                for (const QString &texto : textos())
                    for (const Caixa &c : caixas) {
                        const Pintura pintura{razao, 96, direcao, fonte};
                        const QImage esperada = pintar(
                            pintura, [&](QPainter &p) { p.drawText(c.area, c.flags, texto); });
                        // The first draw lays the text out, the second finds it kept.
                        for (int vez = 0; vez < 2; ++vez) {
                            const QImage desenhada = pintar(pintura, [&](QPainter &p) {
                                textosGuardados.desenhar(p, c.area, c.flags, texto);
                            });
                            if (desenhada != esperada) {
                                ADD_FAILURE()
                                    << "text " << texto.toStdString() << ", font "
                                    << fonte.toString().toStdString() << ", area " << c.area.x()
                                    << "," << c.area.y() << " " << c.area.width() << "x"
                                    << c.area.height() << ", flags " << c.flags << ", ratio "
                                    << razao << ", direction " << int(direcao) << ", draw " << vez;
                            }
                            ++casos;
                        }
                    }
    EXPECT_GT(casos, 0);
}

TEST(TextosGuardadosTest, LaysATextOutOnceForEverythingItFollowsFrom)
{
    TextosGuardados textosGuardados;
    const QString texto = QStringLiteral("Pedido número 12");
    const auto desenhar = [&](const Pintura &pintura, const QString &t, int flags) {
        pintar(pintura,
               [&](QPainter &p) { textosGuardados.desenhar(p, QRectF(0, 0, 180, 18), flags, t); });
    };
    const Pintura base{1, 96, Qt::LeftToRight, fonteDeTeste(9.75)};
    desenhar(base, texto, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(textosGuardados.dispostos(), 1);
    // Another place or alignment in the row draws the same layout.
    desenhar(base, texto, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(textosGuardados.dispostos(), 1);

    Pintura outra = base;
    outra.fonte.setWeight(QFont::DemiBold);
    desenhar(outra, texto, Qt::AlignLeft);
    outra = base;
    outra.razao = 2;
    desenhar(outra, texto, Qt::AlignLeft);
    outra = base;
    outra.dpi = 144;
    desenhar(outra, texto, Qt::AlignLeft);
    outra = base;
    outra.direcao = Qt::RightToLeft;
    desenhar(outra, texto, Qt::AlignLeft);
    desenhar(base, texto + QStringLiteral("3"), Qt::AlignLeft);
    EXPECT_EQ(textosGuardados.dispostos(), 6) << "font, ratio, resolution, direction and text";
    // A text it does not lay out goes to the painter and keeps nothing.
    desenhar(base, texto, Qt::AlignLeft | Qt::TextWordWrap);
    desenhar(base, texto + QStringLiteral(" "), Qt::AlignLeft);
    EXPECT_EQ(textosGuardados.dispostos(), 6);
}

TEST(TextosGuardadosTest, MeasuresAndElidesAsTheFontMetricsAtEachResolution)
{
    TextosGuardados textosGuardados;
    // The resolution is part of what is kept: the same font at 144 dpi measures otherwise.
    for (const int dpi : {96, 144, 96})
        for (const QFont &fonte : fontes())
            for (const QString &texto : textos())
                for (const int largura : {0, 20, 60, 400}) {
                    QImage img = superficie(1, dpi);
                    QPainter p(&img);
                    p.setFont(fonte);
                    const QFontMetrics fm = p.fontMetrics();
                    EXPECT_EQ(textosGuardados.largura(p, texto), fm.horizontalAdvance(texto))
                        << texto.toStdString() << " at " << dpi;
                    EXPECT_EQ(textosGuardados.cortado(p, texto, Qt::ElideRight, largura),
                              fm.elidedText(texto, Qt::ElideRight, largura))
                        << texto.toStdString() << " in " << largura << " at " << dpi;
                    EXPECT_EQ(textosGuardados.cortado(p, texto, Qt::ElideMiddle, largura),
                              fm.elidedText(texto, Qt::ElideMiddle, largura))
                        << texto.toStdString() << " in " << largura << " at " << dpi;
                }
}
