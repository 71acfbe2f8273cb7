#include <gtest/gtest.h>

#include <QWindow>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
#include "support/EsperasDoTeste.h"
#include "support/ServidorXDeTeste.h"

namespace {

const char *const kCanvasNoServidorX = "QUENVAR_CANVAS_NO_X11";

// Real wheel clicks of a real X server over a shown canvas: they pan it, and with Ctrl held
// they zoom it. The test runs itself again on a scratch X server (the suite draws offscreen);
// that second run shows the canvas, moves the pointer and clicks with xdotool.
class CanvasOnX11 : public LojaDeTesteBase
{
protected:
    void conduzir()
    {
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        const ServidorXDeTeste::Rodada r
            = m_servidor.rodarDeNovo(QStringLiteral("CanvasOnX11.*"), kCanvasNoServidorX);
        ASSERT_TRUE(r.terminou) << r.saida.toStdString();
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(u"[  PASSED  ] 1 test")) << r.saida.toStdString();
    }

    void executarNoX11()
    {
        std::unique_ptr<VuvudiriziStore> s = loja();
        VuvudiriziCanvasView canvas(
            *s, s->viewport(), std::nullopt, std::nullopt, false, QString(), [](const QUuid &) {});
        canvas.resize(400, 300);
        canvas.show();
        ASSERT_TRUE(esperarNoX11(
            [&] { return canvas.windowHandle() && canvas.windowHandle()->isExposed(); },
            kPrazoDeTesteMs))
            << "the canvas never showed";
        canvas.setFocus();
        const QPoint over = canvas.mapToGlobal(QPoint(200, 150));
        ASSERT_EQ(m_servidor.xdotool({QStringLiteral("mousemove"),
                                      QString::number(over.x()),
                                      QString::number(over.y())}),
                  0);
        const QSizeF pan = canvas.controller().panOffset();
        ASSERT_EQ(m_servidor.xdotool({QStringLiteral("click"), QStringLiteral("5")}), 0);
        EXPECT_TRUE(
            esperarNoX11([&] { return canvas.controller().panOffset() != pan; }, kPrazoDeTesteMs))
            << "a wheel click did not pan the canvas";
        EXPECT_LT(canvas.controller().panOffset().height(), pan.height());
        EXPECT_DOUBLE_EQ(s->viewport().zoomScale(), 1.0);

        ASSERT_EQ(m_servidor.xdotool({QStringLiteral("keydown"),
                                      QStringLiteral("ctrl"),
                                      QStringLiteral("click"),
                                      QStringLiteral("4"),
                                      QStringLiteral("keyup"),
                                      QStringLiteral("ctrl")}),
                  0);
        EXPECT_TRUE(esperarNoX11([&] { return s->viewport().zoomScale() > 1.0; }, kPrazoDeTesteMs))
            << "a wheel click with Ctrl did not zoom the canvas";
    }

    ServidorXDeTeste m_servidor;
};

TEST_F(CanvasOnX11, WheelClicksPanTheCanvasAndWithCtrlZoomIt)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariableIsSet(kCanvasNoServidorX))
        executarNoX11();
    else
        conduzir();
}

} // namespace
