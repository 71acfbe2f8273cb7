#include "gui/compose/TextInputController.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "base/config/Log.h"
#include "gui/compose/TextInputPanel.h"
#include "gui/compose/TextInputView.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "support/AmbienteDoPainelDeTeste.h"
#include "support/TestHome.h"

using SimbolosDaJanela::Simbolo;

namespace {

using Pick = Destinations::Pick;

class TextInputControllerTest : public HomeTest
{
protected:
    void SetUp() override
    {
        controller = std::make_unique<TextInputController>();
        controller->ambiente = std::make_shared<AmbienteDoPainelDeTeste>(
            AmbienteDoPainelDeTeste::Ganchos{[this]() -> std::optional<quint64> { return deFora; },
                                             [this](quint64 id) { ativadas.append(id); }});
        QObject::connect(controller.get(),
                         &TextInputController::enviado,
                         [this](const QString &t, const std::optional<Pick> &p) {
                             enviados.append({t, p});
                         });
        QObject::connect(controller.get(),
                         &TextInputController::expandido,
                         [this](const QString &t, const std::optional<Pick> &p) {
                             expandidos.append({t, p});
                         });
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QApplication::processEvents();
    }

    void abrir()
    {
        controller->show();
        QApplication::processEvents();
    }
    CampoVim *campo() const { return controller->panel()->view()->campo()->campoVim(); }
    void digitar(const QString &texto)
    {
        QTest::keyClicks(campo(), texto);
        QApplication::processEvents();
    }
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(campo(), key, mods);
        QApplication::processEvents();
    }
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    std::unique_ptr<TextInputController> controller;
    QWidget other;
    std::optional<quint64> deFora;
    QList<quint64> ativadas;
    QList<QPair<QString, std::optional<Pick>>> enviados;
    QList<QPair<QString, std::optional<Pick>>> expandidos;
};

Pick destinoDoTexto(const QString &name)
{
    Pick p;
    p.name = name;
    p.directory = QStringLiteral("/p/") + name;
    return p;
}

} // namespace

TEST_F(TextInputControllerTest, OpensAt784By96AndGrowsDownwards)
{
    controller->show();
    TextInputPanel *panel = controller->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->size(), QSize(784, 96));
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(panel->windowType(), Qt::Tool);
    QApplication::processEvents();
    EXPECT_TRUE(panel->isActiveWindow());
    EXPECT_TRUE(campo()->hasFocus());

    const int topo = panel->y();
    const int antes = panel->height();
    digitar(QStringLiteral("foo :"));
    ASSERT_TRUE(controller->model().pickerOpen());
    EXPECT_EQ(panel->y(), topo);
    EXPECT_EQ(panel->width(), 784);
    EXPECT_EQ(panel->height(), antes + 30 * int(controller->model().linhas().size()) + 10);
    EXPECT_TRUE(panel->view()->seletorDeProjetos()->isVisible());

    const QByteArray linhas = log();
    const QByteArray aberto = QStringLiteral("painel de texto aberto (%1 projetos) · chave=")
                                  .arg(controller->model().picks().size())
                                  .toUtf8();
    EXPECT_TRUE(linhas.contains(aberto)) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains("painel de texto: foco em CampoVim")) << linhas.toStdString();
}

TEST_F(TextInputControllerTest, EscapeKeepsTheDraftAndGivesTheFocusBack)
{
    abrir();
    digitar(QStringLiteral("rascunho"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(controller->visivel());
    EXPECT_TRUE(other.isActiveWindow());
    EXPECT_TRUE(log().contains("painel de texto fechado — rascunho de 8 chars só na memória"));

    abrir();
    EXPECT_EQ(campo()->toPlainText(), QStringLiteral("rascunho"));
    EXPECT_TRUE(log().contains(" · rascunho preservado · chave="));

    // Another program's window gets the keyboard back by its id.
    controller->hide(false);
    other.hide();
    QApplication::setActiveWindow(nullptr); // another program is in front
    deFora = 42;
    abrir();
    controller->hide(false);
    EXPECT_EQ(ativadas, QList<quint64>{42});
}

TEST_F(TextInputControllerTest, ReturnSendsTrimmedAndShiftReturnBreaksTheLine)
{
    abrir();
    digitar(QStringLiteral("  linha um"));
    tecla(Qt::Key_Return, Qt::ShiftModifier);
    digitar(QStringLiteral("dois "));
    EXPECT_EQ(controller->model().text(), QStringLiteral("  linha um\ndois "));
    // Alt-T makes the caret's line a checkbox item, then ticks it.
    tecla(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(controller->model().text(), QStringLiteral("  linha um\n- [ ] dois "));
    tecla(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(controller->model().text(), QStringLiteral("  linha um\n- [x] dois "));
    controller->model().textChanged(QStringLiteral("  linha um\ndois "));
    tecla(Qt::Key_Return);
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].first, QStringLiteral("linha um\ndois"));
    EXPECT_FALSE(controller->visivel());
    EXPECT_TRUE(log().contains("painel de texto fechado (enviado)"));
    EXPECT_EQ(controller->model().text(), QString());

    // Blanks close the panel without a send and stay in the field.
    abrir();
    digitar(QStringLiteral("   "));
    tecla(Qt::Key_Return);
    EXPECT_EQ(enviados.size(), 1);
    EXPECT_FALSE(controller->visivel());
    EXPECT_EQ(controller->model().text(), QStringLiteral("   "));

    // With nobody listening the panel still closes.
    QObject::disconnect(controller.get(), &TextInputController::enviado, nullptr, nullptr);
    QObject::disconnect(controller.get(), &TextInputController::expandido, nullptr, nullptr);
    abrir();
    digitar(QStringLiteral("x"));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(controller->visivel());
}

TEST_F(TextInputControllerTest, APinLastsOneOpeningAndBackspaceRemovesTheDestination)
{
    controller->show(destinoDoTexto(QStringLiteral("web")));
    QApplication::processEvents();
    EXPECT_TRUE(controller->model().travado());
    TextInputView *view = controller->panel()->view();
    EXPECT_TRUE(view->chipDoDestino()->isVisible());
    EXPECT_EQ(view->simboloDoDestino()->nome(), QStringLiteral("lock.fill"));
    EXPECT_EQ(view->dica()->text(), QStringLiteral("Vai para o projeto escolhido na lista."));
    controller->hide(false);
    abrir();
    EXPECT_FALSE(controller->model().pick());

    controller->model().choose(destinoDoTexto(QStringLiteral("api")));
    controller->hide(false);
    abrir();
    ASSERT_TRUE(controller->model().pick());
    EXPECT_EQ(view->simboloDoDestino()->nome(), QStringLiteral("power"));
    EXPECT_EQ(view->dica()->text(), QStringLiteral("Vai direto para sessão a abrir."));

    tecla(Qt::Key_Backspace);
    EXPECT_FALSE(controller->model().pick());
    EXPECT_TRUE(controller->visivel());
    digitar(QStringLiteral("ab"));
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(controller->model().text(), QStringLiteral("a"));
}

TEST_F(TextInputControllerTest, ExpandMovesTextAndDestinationAndDropsTheRest)
{
    abrir();
    controller->model().choose(destinoDoTexto(QStringLiteral("web")));
    controller->model().attach({QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    digitar(QStringLiteral("longo"));
    tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(expandidos.size(), 1);
    EXPECT_EQ(expandidos[0].first, QStringLiteral("longo"));
    EXPECT_EQ(expandidos[0].second, destinoDoTexto(QStringLiteral("web")));
    EXPECT_FALSE(controller->visivel());
    EXPECT_FALSE(controller->model().hasDraft());
}

TEST_F(TextInputControllerTest, PasteAttachesAnImageAndPastesText)
{
    abrir();
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(mime);
    tecla(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(controller->model().attachments().size(), 1);
    EXPECT_EQ(campo()->toPlainText(), QString());
    TextInputView *view = controller->panel()->view();
    EXPECT_TRUE(view->faixaDeAnexos()->isVisible());
    EXPECT_TRUE(view->botaoEnviar()->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("colado"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controller->model().text(), QStringLiteral("colado"));
    EXPECT_EQ(controller->model().attachments().size(), 1);
}

TEST_F(TextInputControllerTest, ViewFollowsManualRecordsAndTheSendButton)
{
    abrir();
    TextInputView *view = controller->panel()->view();
    EXPECT_FALSE(view->botaoEnviar()->isEnabled());
    EXPECT_EQ(view->botaoEnviar()->text(), QStringLiteral("Enviar"));
    digitar(QStringLiteral("/nota isso"));
    EXPECT_EQ(view->botaoEnviar()->text(), QStringLiteral("Guardar"));
    EXPECT_EQ(
        view->dica()->text(),
        QStringLiteral("registro manual: entra na linha do tempo do projeto, sem agente nenhum"));

    Pick diario = destinoDoTexto(QStringLiteral("Diário"));
    diario.semIA = true;
    controller->model().textChanged(QStringLiteral("x"));
    controller->model().choose(diario);
    EXPECT_EQ(view->simboloDoDestino()->nome(), QStringLiteral("note.text"));
    EXPECT_EQ(view->dica()->text(),
              QStringLiteral("Diário não tem agente: vira registro na linha do tempo"));
    EXPECT_EQ(view->botaoEnviar()->text(), QStringLiteral("Guardar"));

    // Tab with no picker keeps the focus in the field.
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(campo()->hasFocus());
    EXPECT_EQ(controller->model().text(), QStringLiteral("x"));
}

TEST_F(TextInputControllerTest, EveryButtonIsNamedInWordsAndTheManualSwitchSaysWhetherItIsOn)
{
    abrir();
    controller->model().choose(destinoDoTexto(QStringLiteral("api")));
    QApplication::processEvents();
    TextInputView *view = controller->panel()->view();
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(view->window());
    EXPECT_EQ(janela->role(), QAccessible::Window);
    EXPECT_EQ(janela->text(QAccessible::Name), view->window()->windowTitle());
    int vistos = 0;
    for (QToolButton *b : view->findChildren<QToolButton *>()) {
        if (!b->isVisibleTo(view))
            continue;
        ++vistos;
        const QString nome = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        EXPECT_GT(nome.size(), 3) << b->toolTip().toStdString();
        EXPECT_FALSE(nome.contains(u'(')) << nome.toStdString();
    }
    // With a destination chosen: its remove button, manual record, the large composer.
    EXPECT_EQ(vistos, 3);
    QAccessibleInterface *manual = QAccessible::queryAccessibleInterface(view->botaoManual());
    EXPECT_TRUE(manual->state().checkable);
    EXPECT_FALSE(manual->state().checked);
    view->botaoManual()->click();
    EXPECT_TRUE(controller->model().manual());
    EXPECT_TRUE(manual->state().checked);
}

TEST_F(TextInputControllerTest, FilesDroppedOnTheFieldAreAttachedNotTyped)
{
    abrir();
    home.write(QStringLiteral("a.txt"), "a");
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(home.file(QStringLiteral("a.txt"))),
                   QUrl(QStringLiteral("https://exemplo.com/x"))});
    QWidget *area = campo()->viewport();
    QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &entrada);
    EXPECT_TRUE(entrada.isAccepted());
    QDropEvent soltura(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &soltura);
    EXPECT_EQ(controller->model().attachments(),
              QList<QUrl>{QUrl::fromLocalFile(home.file(QStringLiteral("a.txt")))});
    EXPECT_EQ(campo()->toPlainText(), QString());
}

// Without a compositor the transparent corners would come out black: the panel is then
// opaque and cut to its rounded shape. With one, the corners stay see-through.
TEST_F(TextInputControllerTest, WithoutACompositorThePanelIsOpaqueAndCutRound)
{
    abrir();
    TextInputPanel *panel = controller->panel();
    const QPoint canto(1, 1);
    const QPoint meio(panel->width() / 2, 1);
    EXPECT_TRUE(panel->mask().isEmpty()) << "offscreen counts as composited";
    EXPECT_EQ(qAlpha(panel->grab().toImage().pixel(canto)), 0);

    controller->hide(false);
    panel->comComposicao = [] { return false; };
    abrir();
    EXPECT_FALSE(panel->mask().contains(canto));
    EXPECT_TRUE(panel->mask().contains(meio));
    const QImage opaco = panel->grab().toImage();
    EXPECT_EQ(qAlpha(opaco.pixel(canto)), 255);
    EXPECT_EQ(qAlpha(opaco.pixel(meio)), 255);
    // The mask follows the panel as it grows.
    controller->model().textChanged(QStringLiteral(":"));
    QApplication::processEvents();
    EXPECT_TRUE(panel->mask().contains(QPoint(panel->width() / 2, panel->height() - 2)));
}
