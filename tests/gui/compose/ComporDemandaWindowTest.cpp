#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/intake/Attachments.h"
#include "base/projects/Glifos.h"
#include "gui/compose/ComporDemandaView.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/TestHome.h"

namespace {

using Pick = Destinations::Pick;

struct Envio
{
    QString titulo;
    QString texto;
    std::optional<Pick> destino;
    QList<QUrl> anexos;
};

class ComporDemandaWindowTest : public HomeTest
{
protected:
    void SetUp() override
    {
        home.write(QStringLiteral(".quenvar/config.json"), R"({"session":""})");
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipes; });
        controller = std::make_unique<ComporDemandaWindowController>();
        controller->ganchos.aoEnviar = [this](const QString &t,
                                              const QString &x,
                                              const std::optional<Pick> &d,
                                              const QList<QUrl> &a) {
            envios.append({t, x, d, a});
        };
    }
    void TearDown() override
    {
        controller.reset();
        Bipe::definir({});
        PoliticaDeAtivacao::reiniciar();
    }

    void abrir(const QString &texto = {}, const std::optional<Pick> &destino = std::nullopt)
    {
        controller->abrir(texto, destino);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    ComporDemandaView *view() const { return controller->view(); }
    CampoVim *corpo() const { return view()->campoDoTexto()->campoVim(); }
    void tecla(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<ComporDemandaWindowController> controller;
    QList<Envio> envios;
    int bipes = 0;
};

Pick destino(const QString &name, std::optional<QString> session = std::nullopt)
{
    Pick p;
    p.name = name;
    p.directory = QStringLiteral("/p/") + name;
    p.session = session;
    return p;
}

} // namespace

TEST_F(ComporDemandaWindowTest, OpensSizedRegisteredAndFocusedOnTheTitle)
{
    abrir(QStringLiteral("do painel"), destino(QStringLiteral("web")));
    QWidget *janela = controller->window();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->size(), QSize(660, 560));
    EXPECT_EQ(janela->minimumSize(), QSize(560, 460));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Nova demanda"));
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_EQ(PoliticaDeAtivacao::politica(), PoliticaDeAtivacao::Politica::regular);
    EXPECT_TRUE(view()->campoDoTitulo()->hasFocus());
    EXPECT_EQ(corpo()->toPlainText(), QStringLiteral("do painel"));
    EXPECT_FALSE(view()->placeholder()->isVisible());

    // Header and picker show the destination's state.
    EXPECT_TRUE(view()->estadoDaSessao()->isVisible());
    EXPECT_EQ(view()->estadoDaSessao()->text(), QStringLiteral("abre a sessão"));
    EXPECT_EQ(view()->rotuloDoSeletor()->text(), QStringLiteral("web"));
    controller->modelo().setDestino(destino(QStringLiteral("api"), QStringLiteral("api-1")));
    EXPECT_EQ(view()->estadoDaSessao()->text(), QStringLiteral("sessão aberta"));
    controller->modelo().setDestino(std::nullopt);
    EXPECT_FALSE(view()->estadoDaSessao()->isVisible());
    EXPECT_EQ(view()->rotuloDoSeletor()->text(), QStringLiteral("Escolha automática"));

    // Return in the title moves into the body.
    tecla(view()->campoDoTitulo(), Qt::Key_Return);
    EXPECT_TRUE(corpo()->hasFocus());
}

// A registry written by hand names the icon's glyph; the picker draws the glyph in the icon
// font, never the name.
TEST_F(ComporDemandaWindowTest, TheDestinationShowsTheProjectGlyph)
{
    QDir().mkpath(home.file(QStringLiteral("p/loja")));
    QDir().mkpath(home.file(QStringLiteral("p/sem")));
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               QStringLiteral(R"([{"name": "Loja Nova", "directory": "%1", "icon": "shopping-cart"},
                                  {"name": "Sem", "directory": "%2", "icon": "nada-disso"}])")
                   .arg(home.file(QStringLiteral("p/loja")), home.file(QStringLiteral("p/sem")))
                   .toUtf8());
    Pick loja = destino(QStringLiteral("Loja Nova"));
    loja.directory = home.file(QStringLiteral("p/loja"));
    abrir({}, loja);
    QLabel *glifo = view()->glifoDoSeletor();
    EXPECT_TRUE(glifo->isVisible());
    EXPECT_EQ(glifo->text(), QString(QChar(0xF07A)));
    EXPECT_FALSE(view()->simboloDoSeletor()->isVisible());
    EXPECT_EQ(view()->rotuloDoSeletor()->text(), QStringLiteral("Loja Nova"));
    // A screen reader reads the picker by the destination's name, never the icon font's glyph.
    QAccessibleInterface *seletor
        = QAccessible::queryAccessibleInterface(view()->rotuloDoSeletor()->parentWidget());
    ASSERT_TRUE(seletor);
    EXPECT_EQ(seletor->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(seletor->text(QAccessible::Name), QStringLiteral("Loja Nova"));
    EXPECT_TRUE(Glifos::familias().contains(QFontInfo(glifo->font()).family()));
    // The glyph is drawn: the label's picture holds the text colour, not only its background.
    const QImage desenho = glifo->grab().toImage();
    const QColor fundo = desenho.pixelColor(0, 0);
    int tinta = 0;
    for (int y = 0; y < desenho.height(); ++y) {
        for (int x = 0; x < desenho.width(); ++x)
            tinta += desenho.pixelColor(x, y) != fundo;
    }
    EXPECT_GT(tinta, 15);

    // A name the icon font lacks draws the folder symbol instead.
    Pick sem = destino(QStringLiteral("Sem"));
    sem.directory = home.file(QStringLiteral("p/sem"));
    controller->modelo().setDestino(sem);
    EXPECT_FALSE(glifo->isVisible());
    EXPECT_TRUE(view()->simboloDoSeletor()->isVisible());
    EXPECT_EQ(view()->simboloDoSeletor()->nome(), QStringLiteral("folder"));
}

TEST_F(ComporDemandaWindowTest, CtrlReturnBeepsOnOneCharacterAndSendsTwo)
{
    abrir();
    view()->campoDoTitulo()->setText(QString());
    QTest::keyClicks(view()->campoDoTitulo(), QStringLiteral("  Assunto "));
    controller->modelo().setTexto(QStringLiteral(" x \n"));
    EXPECT_FALSE(view()->botaoEnviar()->isEnabled());
    tecla(corpo(), Qt::Key_Return, Qt::ControlModifier);
    controller->modelo().enviar();
    EXPECT_TRUE(envios.isEmpty());
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(controller->window()->isVisible());

    controller->modelo().setTexto(QStringLiteral(" xy \n"));
    EXPECT_TRUE(view()->botaoEnviar()->isEnabled());
    EXPECT_EQ(view()->dica()->text(), QStringLiteral("O assunto vai se chamar “Assunto”."));
    tecla(corpo(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].titulo, QStringLiteral("Assunto"));
    EXPECT_EQ(envios[0].texto, QStringLiteral("xy"));
    EXPECT_FALSE(envios[0].destino);
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(controller->window()));
    EXPECT_EQ(controller->modelo().titulo(), QString());
    EXPECT_EQ(view()->dica()->text(),
              QStringLiteral("Sem título, o assunto é batizado pela primeira frase do pedido."));

    // Without a hook a send still clears and hides.
    controller->ganchos = {};
    abrir(QStringLiteral("ok"));
    view()->botaoEnviar()->click();
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(controller->modelo().texto(), QString());
}

TEST_F(ComporDemandaWindowTest, EscapeLeavesVimModesBeforeItCancels)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"session":"","vimMode":true})");
    abrir(QStringLiteral("texto"));
    controller->modelo().setTitulo(QStringLiteral("t"));
    controller->modelo().focarNoTexto();
    QApplication::processEvents();
    ASSERT_TRUE(corpo()->hasFocus());
    ASSERT_TRUE(corpo()->vimLigado());
    ASSERT_EQ(corpo()->modo(), ModoVim::inserir);

    tecla(corpo(), Qt::Key_Escape);
    EXPECT_EQ(corpo()->modo(), ModoVim::navegar);
    EXPECT_TRUE(controller->window()->isVisible());
    tecla(corpo(), Qt::Key_Escape);
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(controller->modelo().texto(), QString());
    EXPECT_EQ(controller->modelo().titulo(), QString());
}

TEST_F(ComporDemandaWindowTest, TheCloseButtonKeepsTitleAndFilesForTheNextOpening)
{
    abrir(QStringLiteral("primeiro"));
    QWidget *janela = controller->window();
    controller->modelo().setTitulo(QStringLiteral("fica"));
    controller->modelo().colar({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    EXPECT_EQ(view()->rotuloDoAnexo()->text(), QStringLiteral("Mais"));
    ASSERT_EQ(view()->fichas().size(), 1);
    janela->close();
    QApplication::processEvents();
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela));

    abrir();
    EXPECT_EQ(controller->window(), janela);
    EXPECT_EQ(controller->modelo().titulo(), QStringLiteral("fica"));
    EXPECT_EQ(controller->modelo().texto(), QString());
    EXPECT_EQ(controller->modelo().anexos().size(), 1);
    EXPECT_TRUE(corpo()->hasFocus());
    EXPECT_TRUE(view()->placeholder()->isVisible());
}

// No title bar of the window manager's: Ctrl+W does what its close button did.
TEST_F(ComporDemandaWindowTest, TheWindowHasNoTitleBarAndCtrlWClosesItKeepingTheDraft)
{
    abrir(QStringLiteral("rascunho"));
    QWidget *janela = controller->window();
    EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(janela->isVisible());
    tecla(corpo(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela));
    EXPECT_TRUE(envios.isEmpty());
    EXPECT_EQ(controller->modelo().texto(), QStringLiteral("rascunho"));
    EXPECT_EQ(corpo()->toPlainText(), QStringLiteral("rascunho"));
}

TEST_F(ComporDemandaWindowTest, TheMenuOffersOpenSessionsOnlyWhenThereAreSome)
{
    abrir();
    view()->montarMenu();
    QStringList itens;
    for (const QAction *a : view()->menuDeDestinos()->actions())
        itens.append(a->text());
    EXPECT_EQ(itens.first(), QStringLiteral("O Tarvix escolhe pelo texto"));
    EXPECT_FALSE(itens.contains(QStringLiteral("Sessões abertas")));
    EXPECT_TRUE(itens.contains(QStringLiteral("Diário")));
    EXPECT_EQ(view()->rotuloDoAnexo()->text(), QStringLiteral("Anexar"));
}

TEST_F(ComporDemandaWindowTest, FilesDroppedAnywhereAreAttachedOnce)
{
    abrir();
    home.write(QStringLiteral("pasta/a.txt"), "a");
    const QUrl pasta = QUrl::fromLocalFile(home.file(QStringLiteral("pasta")));
    QMimeData dados;
    dados.setUrls({pasta});
    // On the body field the drop attaches instead of inserting the path.
    QWidget *area = corpo()->viewport();
    QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &entrada);
    EXPECT_TRUE(view()->arrastando());
    for (QWidget *alvo : {area, static_cast<QWidget *>(view())}) {
        QDropEvent soltura(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &soltura);
    }
    EXPECT_FALSE(view()->arrastando());
    EXPECT_EQ(controller->modelo().anexos(), QList<QUrl>{pasta});
    EXPECT_EQ(corpo()->toPlainText(), QString());
    ASSERT_EQ(view()->fichas().size(), 1);
    EXPECT_EQ(view()->fichas().first()->toolTip(), home.file(QStringLiteral("pasta")));
    // Its remove button, a cross, is named in words with the file it takes away.
    auto *tirar = view()->fichas().first()->findChild<QToolButton *>();
    ASSERT_TRUE(tirar);
    EXPECT_EQ(tirar->accessibleName(),
              ::tr(QStringLiteral("Tirar o anexo %@"), Attachments::describe(pasta)));
}

// Escape gives the request up; Ctrl+W closes the window as its title bar does, keeping the text.
TEST_F(ComporDemandaWindowTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
        antes,
        [&] {
            abrir(QStringLiteral("texto"));
            return controller->window();
        },
        Qt::Key_W,
        Qt::ControlModifier));
    EXPECT_EQ(corpo()->toPlainText(), QStringLiteral("texto"));
    EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
        antes,
        [&] {
            abrir();
            return controller->window();
        },
        Qt::Key_Escape));
    EXPECT_TRUE(envios.isEmpty());
}
