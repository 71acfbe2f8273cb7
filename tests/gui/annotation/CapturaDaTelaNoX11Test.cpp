#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "gui/annotation/CapturaDaTela.h"
#include "gui/annotation/JanelaDeImagem.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "support/AteQue.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

namespace {

const char *const kCapturaNoServidorX = "QUENVAR_CAPTURA_DA_TELA_NO_X11";

// The real selection overlay on an X server: a rectangle dragged with the pointer becomes a
// capture window on exactly that part of the screen. The test runs itself again on a scratch
// X server (the suite draws offscreen); that second run drags and checks.
class CapturaDaTelaNoX11 : public HomeTest
{
protected:
    void conduzir()
    {
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        const ServidorXDeTeste::Rodada r
            = m_servidor.rodarDeNovo(QStringLiteral("CapturaDaTelaNoX11.*"), kCapturaNoServidorX);
        ASSERT_TRUE(r.terminou) << r.saida.toStdString();
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(u"[  PASSED  ] 1 test")) << r.saida.toStdString();
    }

    void executarNoX11()
    {
        // Something of a known colour on the screen where the drag goes.
        QWidget alvo(nullptr, Qt::FramelessWindowHint);
        QPalette paleta = alvo.palette();
        paleta.setColor(QPalette::Window, QColor(200, 30, 40));
        alvo.setPalette(paleta);
        alvo.setAutoFillBackground(true);
        alvo.setGeometry(100, 100, 300, 200);
        alvo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alvo, kPrazoDeTesteMs));
        QApplication::sync();

        JanelasDeImagem registro;
        CapturaDaTela::definirRegistro(&registro);
        CapturaDaTela::capturar();
        const QRect tela = QGuiApplication::primaryScreen()->geometry();
        // The overlay is the one window that bypasses the window manager.
        const auto sobreposicao = [&]() -> QWidget * {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint)
                    && w->geometry() == tela && w->windowHandle() && w->windowHandle()->isExposed())
                    return w;
            return nullptr;
        };
        ASSERT_TRUE(esperarNoX11([&] { return sobreposicao() != nullptr; }))
            << "no overlay over the screen";
        QApplication::sync();

        m_servidor.xdotool({QStringLiteral("mousemove"),
                            QStringLiteral("150"),
                            QStringLiteral("130"),
                            QStringLiteral("mousedown"),
                            QStringLiteral("1"),
                            QStringLiteral("mousemove"),
                            QStringLiteral("210"),
                            QStringLiteral("170"),
                            QStringLiteral("mousemove"),
                            QStringLiteral("270"),
                            QStringLiteral("210"),
                            QStringLiteral("mouseup"),
                            QStringLiteral("1")});
        const bool abriu = esperarNoX11([&] { return registro.abertas().size() == 1; });
        CapturaDaTela::definirRegistro(nullptr);
        ASSERT_TRUE(abriu) << "the drag opened no window";
        EXPECT_FALSE(CapturaDaTela::emCurso());
        EXPECT_TRUE(esperarNoX11([&] { return sobreposicao() == nullptr; }));

        JanelaDeImagem *janela = registro.abertas().begin().value();
        EXPECT_TRUE(janela->ehCaptura());
        const QFileInfo arquivo(janela->url());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^captura-\\d{8}-\\d{6}-\\d{3}\\.png$"))
                        .match(arquivo.fileName())
                        .hasMatch())
            << arquivo.fileName().toStdString();
        const QFile::Permissions deOutros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::WriteOther
                                            | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(arquivo.absolutePath()).permissions() & deOutros, QFile::Permissions());

        // The dragged part of the screen, corner to corner, and only what lay under it.
        const QImage imagem = janela->imagem();
        EXPECT_NEAR(imagem.width(), 120, 1);
        EXPECT_NEAR(imagem.height(), 80, 1);
        for (const QPoint p : {QPoint(2, 2),
                               QPoint(imagem.width() / 2, imagem.height() / 2),
                               QPoint(imagem.width() - 3, imagem.height() - 3)}) {
            const QColor c = imagem.pixelColor(p);
            EXPECT_NEAR(c.red(), 200, 4) << p.x() << "," << p.y();
            EXPECT_NEAR(c.green(), 30, 4);
            EXPECT_NEAR(c.blue(), 40, 4);
        }
    }

    ServidorXDeTeste m_servidor;
};

TEST_F(CapturaDaTelaNoX11, ARectangleDraggedInTheOverlayOpensAWindowOnThatPartOfTheScreen)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariableIsSet(kCapturaNoServidorX))
        executarNoX11();
    else
        conduzir();
}

} // namespace
