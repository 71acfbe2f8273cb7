#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/config/Traducao.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/window/JanelaDeTeste.h"

namespace {

class VisualizadorDeImagemTest : public JanelaRealTest
{
protected:
    VisualizadorDeImagemTest()
    {
        listar({registro(1, "image", R"(,"file_name":"foto.png","display_name":"foto.png")"),
                registro(2, "file", R"(,"file_name":"notas.txt","display_name":"notas.txt")")});
        servico.responder("GET /api/items/1/file", {{200, png(3, 2)}});
        servico.responder("GET /api/items/2/file", {{200, "uma nota\n"}});
    }

    static VisualizadorDeImagem &visualizador() { return VisualizadorDeImagem::shared(); }

    // Space on the image item, and the viewer's panel with the keyboard.
    bool abrirImagem()
    {
        if (!abrir())
            return false;
        tecla(Qt::Key_Space);
        return esperar([] {
            return visualizador().panelVisible()
                   && QApplication::activeWindow() == visualizador().panel();
        });
    }

    void teclaNoVisualizador(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(visualizador().panel(), Qt::Key(key), mods);
        assentar();
    }
};

TEST_F(VisualizadorDeImagemTest, ThePanelIsSizedToThePictureAndTheFrameNeverEnlargingIt)
{
    const QRect quadro(0, 0, 1440, 900);
    struct Caso
    {
        QSizeF imagem;
        QSize painel;
    };
    const Caso casos[] = {
        {{4000, 3000}, {1044, 841}},
        {{100, 50}, {360, 292}},
        {{0, 0}, {360, 292}},
        {{600, 400}, {624, 476}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.imagem.width() << "x" << caso.imagem.height());
        EXPECT_EQ(VisualizadorDeImagem::tamanhoDoPainel(caso.imagem, quadro), caso.painel);
    }
}

TEST_F(VisualizadorDeImagemTest, SpaceShowsThePictureAndTheViewersKeysCloseItGivingTheKeyboardBack)
{
    for (int key : {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(abrirImagem());
        EXPECT_EQ(visualizador().panel()->size(), QSize(360, 292));
        EXPECT_TRUE(janela()->isVisible()) << "the inbox window stays behind the viewer";
        // Without the annotation hook there is no "Anotar (a)", and "a" does nothing.
        EXPECT_FALSE(visualizador().botaoAnotar());
        teclaNoVisualizador(Qt::Key_A);
        EXPECT_TRUE(visualizador().panelVisible());

        teclaNoVisualizador(key);
        EXPECT_FALSE(visualizador().panelVisible());
        EXPECT_TRUE(esperar([] { return QApplication::activeWindow() == janela(); }));
        EXPECT_TRUE(janela()->isVisible());
    }
}

TEST_F(VisualizadorDeImagemTest,
       AnnotateHandsTheItemsFileToTheHookAndLeavesTheAnnotationWindowAlone)
{
    QList<std::pair<QUrl, QString>> anotadas;
    InboxEmbutido::aoAnotarImagem = [&](const QUrl &imagem, const QString &titulo) {
        anotadas.append({imagem, titulo});
        return true;
    };
    ASSERT_TRUE(abrirImagem());
    ASSERT_TRUE(visualizador().botaoAnotar());
    EXPECT_EQ(visualizador().botaoAnotar()->text(), traduzido(QStringLiteral("Anotar (a)")));
    EXPECT_EQ(visualizador().botaoAnotar()->toolTip(),
              traduzido(QStringLiteral("Desenhar e escrever sobre esta imagem")));
    teclaNoVisualizador(Qt::Key_A);
    ASSERT_TRUE(esperar([&] { return !anotadas.isEmpty(); }));
    EXPECT_TRUE(anotadas.first().first.toLocalFile().endsWith(u"foto.png"));
    EXPECT_EQ(anotadas.first().second, u"foto.png");
    EXPECT_TRUE(esperar([] { return !visualizador().panelVisible() && !janela()->isVisible(); }));

    // A picture of no item has nothing to annotate.
    visualizador().show(QImage(10, 10, QImage::Format_RGB32), std::nullopt);
    EXPECT_FALSE(visualizador().botaoAnotar());
    visualizador().anotar();
    assentar();
    EXPECT_EQ(anotadas.size(), 1);
    visualizador().close(false);
}

TEST_F(VisualizadorDeImagemTest, ASecondPictureReplacesThePanelAndClosingLeavesAHiddenInboxHidden)
{
    ASSERT_TRUE(abrirImagem());
    QPointer<QWidget> primeiro = visualizador().panel();
    visualizador().show(QImage(4000, 3000, QImage::Format_RGB32), std::nullopt);
    assentar();
    EXPECT_TRUE(!primeiro || !primeiro->isVisible());
    EXPECT_NE(visualizador().panel(), primeiro.data());
    EXPECT_TRUE(visualizador().panelVisible());

    JanelaDoInbox::shared().hide();
    visualizador().close(true);
    assentar();
    EXPECT_FALSE(visualizador().panelVisible());
    EXPECT_FALSE(janela()->isVisible()) << "giving the focus back shows no hidden window";
}

TEST_F(VisualizadorDeImagemTest, TurningToAnotherWindowClosesTheViewerAndHidesTheInboxWindow)
{
    ASSERT_TRUE(abrirImagem());
    ativarOutra();
    EXPECT_FALSE(visualizador().panelVisible());
    EXPECT_FALSE(janela()->isVisible());
}

TEST_F(VisualizadorDeImagemTest, AClickOnACardsPictureTogglesTheViewerAndMovesTheCursor)
{
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_J);
    ASSERT_EQ(modelo().selection, 1);
    // The placeholder in view asked for the picture.
    ASSERT_TRUE(esperar([] { return modelo().images.contains(1); }));
    assentar();
    InboxItemCard *cartao = lista()->cartao(0);
    auto *quadro = qobject_cast<CartaoDoInbox::QuadroDaImagem *>(cartao->conteudo());
    ASSERT_TRUE(quadro);
    EXPECT_LE(quadro->height(), CartaoDoInbox::QuadroDaImagem::kAlturaMaxima);
    QTest::mouseClick(quadro, Qt::LeftButton);
    EXPECT_EQ(modelo().selection, 0);
    ASSERT_TRUE(esperar([] { return visualizador().panelVisible(); }));
    EXPECT_EQ(visualizador().item()->id, 1);
    QTest::mouseClick(quadro, Qt::LeftButton);
    EXPECT_FALSE(visualizador().panelVisible());
}

TEST_F(VisualizadorDeImagemTest, ThePreviewOpensClosesAndSwitchesAndTheInboxWindowStaysBehindIt)
{
    home.write(QStringLiteral("a.txt"), QByteArray(300 * 1024, 'x'));
    home.write(QStringLiteral("dados.bin"), QByteArray("\x01\x02\x03\x00", 4));
    const QString texto = home.file(QStringLiteral("a.txt"));
    const QString outro = home.file(QStringLiteral("dados.bin"));
    PreviaDeArquivo &previa = PreviaDeArquivo::shared();
    ASSERT_TRUE(abrir());

    previa.toggle(texto);
    EXPECT_TRUE(previa.visivel());
    EXPECT_EQ(previa.tipo(), PreviaDeArquivo::Tipo::texto);
    auto *vista = previa.janela()->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(vista);
    EXPECT_TRUE(vista->isReadOnly());
    EXPECT_EQ(vista->toPlainText().size(), PreviaDeArquivo::kLimiteDoTexto);
    ASSERT_TRUE(esperar([&] { return QApplication::activeWindow() == previa.janela(); }));
    EXPECT_TRUE(janela()->isVisible()) << "the inbox window stays while the preview is up";

    // Another file switches; the same file again closes.
    previa.toggle(outro);
    EXPECT_TRUE(previa.visivel());
    EXPECT_EQ(previa.url(), outro);
    EXPECT_EQ(previa.tipo(), PreviaDeArquivo::Tipo::outro);
    auto *tamanho = previa.janela()->findChild<QLabel *>(QStringLiteral("tamanhoDaPrevia"));
    ASSERT_TRUE(tamanho);
    EXPECT_EQ(tamanho->text(), formatSize(4));
    auto *abrirArquivo = previa.janela()->findChild<QPushButton *>(QStringLiteral("abrirDaPrevia"));
    ASSERT_TRUE(abrirArquivo);
    QTest::mouseClick(abrirArquivo, Qt::LeftButton);
    EXPECT_EQ(desktop.abertos, QList<QUrl>{QUrl::fromLocalFile(outro)});
    EXPECT_FALSE(previa.visivel());

    previa.toggle(outro);
    EXPECT_TRUE(previa.visivel());
    // (The inbox window hears of the preview taking the keyboard a turn later.)
    ASSERT_TRUE(esperar([&] { return QApplication::activeWindow() == previa.janela(); }));
    previa.toggle(outro);
    EXPECT_FALSE(previa.visivel());
    EXPECT_EQ(previa.url(), outro) << "the last file stays the preview's";

    // Space on a file item previews its downloaded copy.
    ASSERT_TRUE(esperar([] { return QApplication::activeWindow() == janela(); }));
    tecla(Qt::Key_J);
    tecla(Qt::Key_Space);
    ASSERT_TRUE(esperar([&] { return previa.visivel(); }));
    EXPECT_TRUE(previa.url().endsWith(u"notas.txt"));
}

} // namespace
