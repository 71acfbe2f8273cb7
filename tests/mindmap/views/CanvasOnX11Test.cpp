#include <gtest/gtest.h>

#include <QProcess>
#include <QWindow>

#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/LojaDeTeste.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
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
        QProcess filho;
        QProcessEnvironment env = m_servidor.ambiente();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(kCanvasNoServidorX), QStringLiteral("1"));
        // The suite's shard of this run would leave the child with no test to run.
        for (const char *shard :
             {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=CanvasOnX11.*"), QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(filho.waitForStarted(10000));
        const bool acabou = filho.waitForFinished(120000);
        const QString saida = QString::fromUtf8(filho.readAll());
        ASSERT_TRUE(acabou) << saida.toStdString();
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(u"[  PASSED  ] 1 test")) << saida.toStdString();
    }

    void executarNoX11()
    {
        std::unique_ptr<VuvudiriziStore> s = loja();
        VuvudiriziCanvasView canvas(
            *s, s->viewport(), std::nullopt, std::nullopt, false, QString(), [](const QUuid &) {});
        canvas.resize(400, 300);
        canvas.show();
        ASSERT_TRUE(esperarNoX11([&] {
            return canvas.windowHandle() && canvas.windowHandle()->isExposed();
        })) << "the canvas never showed";
        canvas.setFocus();
        const QPoint over = canvas.mapToGlobal(QPoint(200, 150));
        ASSERT_EQ(m_servidor.xdotool({QStringLiteral("mousemove"),
                                      QString::number(over.x()),
                                      QString::number(over.y())}),
                  0);
        const QSizeF pan = canvas.controller().panOffset();
        ASSERT_EQ(m_servidor.xdotool({QStringLiteral("click"), QStringLiteral("5")}), 0);
        EXPECT_TRUE(esperarNoX11([&] { return canvas.controller().panOffset() != pan; }))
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
        EXPECT_TRUE(esperarNoX11([&] { return s->viewport().zoomScale() > 1.0; }))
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
