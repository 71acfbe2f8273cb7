#include "gui/widgets/PainelFlutuante.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include "gui/widgets/FundoFlutuante.h"

namespace {

constexpr qreal kRaio = 14;

// The panel's background as drawn straight on a cleared window, restricted to `regiao`.
QImage fundoDireto(const PainelFlutuante &painel, const QRegion &regiao)
{
    QImage imagem(painel.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    // An opaque panel is cut to its shape, and drawing it draws only inside.
    p.setClipRegion(painel.mask().isEmpty() ? regiao : regiao & painel.mask());
    QColor borda = painel.palette().color(QPalette::WindowText);
    borda.setAlphaF(0.10f);
    FundoFlutuante::pintar(
        p, painel.rect(), kRaio, painel.opaco(), painel.palette().color(QPalette::Window), borda);
    return imagem;
}

QImage desenhado(PainelFlutuante &painel, const QRegion &regiao)
{
    QImage imagem(painel.size(), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    painel.render(&imagem, regiao.boundingRect().topLeft(), regiao, QWidget::DrawChildren);
    return imagem;
}

TEST(PainelFlutuanteTest, TheKeptBackgroundDrawsWhatTheRoundedBackgroundDrawsAsThePanelChanges)
{
    PainelFlutuante painel(kRaio);
    bool composicao = true;
    painel.comComposicao = [&] { return composicao; };
    painel.resize(300, 200);
    painel.show();
    QCoreApplication::processEvents();

    const auto confere = [&](const char *caso) {
        SCOPED_TRACE(caso);
        const QRegion inteira(painel.rect());
        EXPECT_EQ(desenhado(painel, inteira), fundoDireto(painel, inteira));
        // A repaint of separate pieces takes each from its own place of the background.
        const QRegion partes = QRegion(0, 0, 40, 30) + QRegion(120, 90, 70, 110)
                               + QRegion(painel.width() - 25, 5, 25, 60);
        EXPECT_EQ(desenhado(painel, partes), fundoDireto(painel, partes));
    };
    confere("translucent");
    painel.resize(340, 460);
    confere("taller");
    QPalette cores = painel.palette();
    cores.setColor(QPalette::Window, QColor(40, 44, 52));
    cores.setColor(QPalette::WindowText, QColor(230, 230, 230));
    painel.setPalette(cores);
    confere("other colours");
    painel.hide();
    composicao = false;
    painel.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(painel.opaco());
    confere("opaque");
}

} // namespace
