#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/Etiquetas.h"
#include "gui/projects/BuscaDeIcones.h"
#include "gui/projects/NovoProjetoView.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/TestHome.h"

namespace {

class NovoProjetoWindowTest : public HomeTest
{
protected:
    NovoProjetoWindowTest()
    {
        ListaDeProjetos::redefinirParaTeste();
        Glifos::redefinirParaTeste();
        PoliticaDeAtivacao::reiniciar();
        home.write(QStringLiteral(".config/relvo/projects.json"), "[]");
        home.write(QStringLiteral(".claude.json"), "{}");
        QObject::connect(
            &controlador.modelo(), &NovoProjetoModel::criado, [this](const ProjetoNovo &p) {
                criados.append(p);
                controlador.esconder();
            });
    }
    ~NovoProjetoWindowTest() override { PoliticaDeAtivacao::reiniciar(); }

    void abrir(const QString &nome = {})
    {
        controlador.show(nome);
        QApplication::processEvents();
    }
    NovoProjetoView &view() const { return *controlador.view(); }
    QWidget *janela() const { return controlador.window(); }
    template <typename T>
    T *filho(const char *nome) const
    {
        return janela()->findChild<T *>(QString::fromLatin1(nome));
    }
    void digitarNome(const QString &texto)
    {
        view().campoDoTitulo()->selectAll();
        QTest::keyClick(view().campoDoTitulo(), Qt::Key_Backspace);
        // QTest types ASCII only; accented letters arrive as the text of a key event.
        for (const QChar letra : texto) {
            QKeyEvent aperto(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letra));
            QApplication::sendEvent(view().campoDoTitulo(), &aperto);
            QApplication::sendEvent(view().campoDoTitulo(), &solta);
        }
        QApplication::processEvents();
    }
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : janela(), key, mods);
        QApplication::processEvents();
    }

    NovoProjetoWindowController controlador;
    QList<ProjetoNovo> criados;
};

} // namespace

TEST_F(NovoProjetoWindowTest, ANewUserTypesANameAndCreatesWithTheKeyboard)
{
    EXPECT_EQ(janela(), nullptr);
    abrir();
    ASSERT_TRUE(janela());
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_EQ(janela()->windowTitle(), QStringLiteral("Novo projeto"));
    EXPECT_EQ(janela()->width(), 620);
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(janela()));
    EXPECT_EQ(QApplication::focusWidget(), view().campoDoTitulo());
    EXPECT_EQ(view().previa(), QStringLiteral("~/projects/…"));
    EXPECT_FALSE(view().botaoCriar()->isEnabled());
    const QImage vazio = janela()->grab().toImage();

    digitarNome(QStringLiteral("Olá, Mundo 2"));
    EXPECT_EQ(view().previa(), QStringLiteral("~/projects/ola-mundo-2"));
    EXPECT_TRUE(view().botaoCriar()->isEnabled());
    EXPECT_NE(janela()->grab().toImage(), vazio);
    EXPECT_EQ(filho<QAbstractButton>("icone")->text(),
              Glifos::sugerido(QStringLiteral("Olá, Mundo 2")));

    digitarNome(QStringLiteral("   "));
    EXPECT_EQ(view().previa(), QStringLiteral("~/projects/…"));
    EXPECT_FALSE(view().botaoCriar()->isEnabled());
    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(criados.isEmpty());

    digitarNome(QStringLiteral("Horta"));
    QTest::keyClicks(filho<QPlainTextEdit>("objetivo"), QStringLiteral("colher"));
    tecla(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(criados.size(), 1);
    EXPECT_EQ(criados.first().objetivo, QStringLiteral("colher"));
    EXPECT_TRUE(QFileInfo(QDir::homePath() + QStringLiteral("/projects/horta/CLAUDE.md")).isFile());
    EXPECT_FALSE(janela()->isVisible());
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela()));
}

TEST_F(NovoProjetoWindowTest, AnErrorShowsInTheFormAndKeepsTheInput)
{
    QDir().mkpath(home.file(QStringLiteral("projects/horta")));
    abrir(QStringLiteral("Horta"));
    auto *erro = filho<QWidget>("erro");
    EXPECT_FALSE(erro->isVisible());
    view().botaoCriar()->click();
    QApplication::processEvents();
    EXPECT_TRUE(erro->isVisible());
    auto *texto = filho<QLabel>("textoDoErro");
    EXPECT_EQ(texto->text(), QStringLiteral("Já existe uma pasta em ~/projects/horta."));
    EXPECT_EQ(texto->palette().color(QPalette::WindowText),
              SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, erro->palette()));
    EXPECT_EQ(view().campoDoTitulo()->text(), QStringLiteral("Horta"));
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_TRUE(criados.isEmpty());

    // Punctuation previews an empty folder word, can be asked for, and is refused.
    digitarNome(QStringLiteral("?!"));
    EXPECT_EQ(view().previa(), QStringLiteral("~/projects/"));
    EXPECT_TRUE(view().botaoCriar()->isEnabled());
    view().botaoCriar()->click();
    EXPECT_EQ(texto->text(), QStringLiteral("Esse nome não vira pasta — use letras ou números."));
}

TEST_F(NovoProjetoWindowTest, EscapeHidesAndReopeningResetsTheFormButNotAdvanced)
{
    QDir().mkpath(home.file(QStringLiteral("projects/com-espacos")));
    abrir(QStringLiteral("  Com espaços  "));
    EXPECT_EQ(view().campoDoTitulo()->text(), QStringLiteral("  Com espaços  "));
    EXPECT_EQ(view().previa(), QStringLiteral("~/projects/com-espacos"));
    filho<QToolButton>("avancado")->click();
    EXPECT_TRUE(view().avancadoAberto());
    EXPECT_TRUE(filho<QPlainTextEdit>("repositorio")->isVisible());
    const QPoint lugar(janela()->pos() + QPoint(30, 20));
    janela()->move(lugar);
    view().botaoCriar()->click();
    EXPECT_TRUE(filho<QWidget>("erro")->isVisible());

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(janela()->isVisible());
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);

    abrir(QStringLiteral("Outro"));
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_EQ(view().campoDoTitulo()->text(), QStringLiteral("Outro"));
    EXPECT_TRUE(filho<QWidget>("erro")->isHidden());
    EXPECT_TRUE(view().avancadoAberto());
    EXPECT_TRUE(filho<QPlainTextEdit>("repositorio")->isVisible());
    // The offscreen platform does not always hand activation back to a window shown again;
    // the window's own focus is what the desktop gives back when it does.
    EXPECT_EQ(janela()->focusWidget(), view().campoDoTitulo());
    EXPECT_EQ(janela()->pos(), lugar);

    // The close button hides the window too and calls no hook.
    janela()->close();
    EXPECT_FALSE(janela()->isVisible());
    EXPECT_FALSE(PoliticaDeAtivacao::aberta(janela()));
}

TEST_F(NovoProjetoWindowTest, ACustomViewNeedsATagAndKeepsTheGoal)
{
    ASSERT_TRUE(Etiquetas::criar(QStringLiteral("casa")));
    abrir(QStringLiteral("Visão"));
    QTest::keyClicks(filho<QPlainTextEdit>("objetivo"), QStringLiteral("juntar"));
    filho<QAbstractButton>("tipo-custom-view")->click();
    QApplication::processEvents();
    EXPECT_FALSE(filho<QPlainTextEdit>("objetivo")->isVisible());
    EXPECT_FALSE(view().botaoCriar()->isEnabled());
    QAbstractButton *casa = nullptr;
    for (QAbstractButton *b : janela()->findChildren<QAbstractButton *>(QStringLiteral("ficha"))) {
        if (b->text() == QStringLiteral("casa"))
            casa = b;
    }
    ASSERT_TRUE(casa);
    ASSERT_TRUE(casa->isVisible());
    casa->click();
    EXPECT_TRUE(view().botaoCriar()->isEnabled());
    EXPECT_EQ(controlador.modelo().projeto().etiquetas, QStringList{"casa"});

    // Back and forth keeps the goal; checklist hides the AI switch and keeps its value.
    filho<QAbstractButton>("tipo-checklist")->click();
    EXPECT_EQ(filho<QPlainTextEdit>("objetivo")->toPlainText(), QStringLiteral("juntar"));
    EXPECT_FALSE(filho<QCheckBox>("comIA")->isVisible());
    EXPECT_TRUE(controlador.modelo().projeto().comIA);
    filho<QAbstractButton>("tipo-projeto")->click();
    EXPECT_TRUE(filho<QCheckBox>("comIA")->isVisible());
    filho<QAbstractButton>("tipo-custom-view")->click();
    view().botaoCriar()->click();
    ASSERT_EQ(criados.size(), 1);
    EXPECT_EQ(criados.first().objetivo, QStringLiteral("juntar"));
    EXPECT_EQ(criados.first().tipo, MarcaDoProjeto::Tipo::customView);
}

TEST_F(NovoProjetoWindowTest, TheKindsAreRadioButtonsAndTheIconButtonIsNamedInWords)
{
    abrir(QStringLiteral("Loja"));
    QAccessibleInterface *ij = QAccessible::queryAccessibleInterface(janela());
    EXPECT_EQ(ij->role(), QAccessible::Window);
    EXPECT_EQ(ij->text(QAccessible::Name), traduzido(QStringLiteral("Novo projeto")));
    // It draws a glyph; it is read as what it is.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(filho<QAbstractButton>("icone"))
                  ->text(QAccessible::Name),
              traduzido(QStringLiteral("Ícone")));

    const char *tipos[] = {"tipo-projeto", "tipo-checklist", "tipo-custom-view"};
    for (const char *escolhido : tipos) {
        filho<QAbstractButton>(escolhido)->click();
        QApplication::processEvents();
        for (const char *tipo : tipos) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(filho<QWidget>(tipo));
            EXPECT_EQ(i->role(), QAccessible::RadioButton) << tipo;
            EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << tipo;
            EXPECT_EQ(i->state().checked, qstrcmp(tipo, escolhido) == 0)
                << escolhido << " " << tipo;
        }
    }
}

TEST_F(NovoProjetoWindowTest, TheIconSearchWritesTheIconAndLettingTheNameChooseEmptiesIt)
{
    abrir(QStringLiteral("Horta"));
    auto *botao = filho<QAbstractButton>("icone");
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Escolhido pelo nome — clique para procurar outro"));
    botao->click();
    QApplication::processEvents();
    EXPECT_TRUE(view().mostrandoIcones());
    BuscaDeIcones *busca = view().buscaDeIcones();
    ASSERT_TRUE(busca->isVisible());
    EXPECT_EQ(busca->resultados(), Glifos::vitrine());
    QTest::keyClicks(busca->campo(), QStringLiteral("casa"));
    ASSERT_FALSE(busca->resultados().isEmpty());
    const QString escolhido = busca->resultados().first().caractere;
    QTest::keyClick(busca->campo(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(view().mostrandoIcones());
    EXPECT_FALSE(busca->isVisible());
    EXPECT_EQ(controlador.modelo().projeto().icone, escolhido);
    EXPECT_EQ(botao->text(), escolhido);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Clique para procurar outro"));

    botao->click();
    QApplication::processEvents();
    EXPECT_TRUE(busca->campo()->text().isEmpty());
    busca->findChild<QPushButton *>(QStringLiteral("porMim"))->click();
    QApplication::processEvents();
    EXPECT_EQ(controlador.modelo().projeto().icone, QString());
    EXPECT_EQ(botao->text(), Glifos::sugerido(QStringLiteral("Horta")));
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Escolhido pelo nome — clique para procurar outro"));
}

TEST_F(NovoProjetoWindowTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key tecla = mods ? Qt::Key_W : Qt::Key_Escape;
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes,
            [&] {
                abrir(QStringLiteral("Horta"));
                return janela();
            },
            tecla,
            mods));
        EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
    }
}

// Tab walks the form in reading order, the kind cards and the buttons included, and comes
// round; each stop wears the window's ring.
TEST_F(NovoProjetoWindowTest, TabVisitsEveryControlInReadingOrderAndComesBack)
{
    abrir(QStringLiteral("Horta"));
    ASSERT_TRUE(TecladoDeTeste::ativar(janela()));
    view().campoDoTitulo()->setFocus(Qt::TabFocusReason);
    const auto nome = [this] {
        QWidget *w = QApplication::focusWidget();
        if (w && view().findChild<QWidget *>(QStringLiteral("descricao"))->isAncestorOf(w))
            return QStringLiteral("descricao");
        return w ? w->objectName() : QStringLiteral("(nenhum)");
    };
    QStringList visitados{nome()};
    for (int i = 0; i < 40; ++i) {
        TecladoDeTeste::apertar(Qt::Key_Tab);
        const QString agora = nome();
        if (agora == visitados.first())
            break;
        visitados << agora;
        QWidget *w = QApplication::focusWidget();
        if (!qobject_cast<CampoVim *>(w)) {
            EXPECT_TRUE(AnelDoFoco::emVoltaDe(w)) << qPrintable(agora);
        }
    }
    // The icon sits left of the name: the last stop before it, round the cycle.
    EXPECT_EQ(visitados,
              (QStringList{QStringLiteral("titulo"),
                           QStringLiteral("tipo-projeto"),
                           QStringLiteral("tipo-checklist"),
                           QStringLiteral("tipo-custom-view"),
                           QStringLiteral("objetivo"),
                           QStringLiteral("descricao"),
                           QStringLiteral("avancado"),
                           QStringLiteral("comIA"),
                           QStringLiteral("cancelar"),
                           QStringLiteral("criar"),
                           QStringLiteral("icone")}));
    // Shift+Tab goes the same way back.
    for (qsizetype i = visitados.size() - 1; i >= 0; --i) {
        TecladoDeTeste::apertar(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(nome(), visitados.at(i));
    }
    // Space on a kind card chooses it.
    view().findChild<QWidget *>(QStringLiteral("tipo-checklist"))->setFocus(Qt::TabFocusReason);
    TecladoDeTeste::apertar(Qt::Key_Space);
    EXPECT_EQ(controlador.modelo().projeto().tipo, MarcaDoProjeto::Tipo::checklist);
}
