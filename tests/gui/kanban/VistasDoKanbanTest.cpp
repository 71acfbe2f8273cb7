#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>

#include "QuadroNaJanela.h"
#include "base/tasks/DetalheDaTarefa.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/CartaoDoKanban.h"
#include "gui/kanban/EditorDeColunas.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/LateralDeTarefas.h"
#include "gui/kanban/PerguntaDoRepasse.h"
#include "gui/kanban/VistaDaColuna.h"

namespace {

class VistasDoKanbanTest : public QuadroNaJanelaTest
{
protected:
    CartaoDoKanban *cartaoNaTela(int coluna, const QString &id)
    {
        VistaDaColuna *v = tela().coluna(coluna);
        return v ? v->cartao(id) : nullptr;
    }
    static void clicar(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    QString textoDe(QWidget *pai, const char *nome)
    {
        auto *l = pai->findChild<QLabel *>(QString::fromLatin1(nome));
        return l && l->isVisible() ? l->text() : QString();
    }
};

TEST_F(VistasDoKanbanTest, ADoneColumnShowsTwentyCardsTheFullCountAndTheHiddenNote)
{
    QList<Kanban::Cartao> lista;
    for (int i = 0; i < 25; ++i)
        lista.append(cartao(QStringLiteral("f%1").arg(i), i, true));
    ganchos.cartoes = lista;
    abrir();
    VistaDaColuna *feito = tela().coluna(2);
    ASSERT_TRUE(feito);
    EXPECT_EQ(feito->findChildren<CartaoDoKanban *>().size(), 20);
    EXPECT_EQ(textoDe(feito, "contagem"), QStringLiteral("25"));
    EXPECT_EQ(textoDe(feito, "escondidas"), QStringLiteral("e mais 5 arquivadas"));
    auto *nova = feito->findChild<QToolButton *>(QStringLiteral("novaThread"));
    EXPECT_TRUE(!nova || !nova->isVisible());
    EXPECT_TRUE(tela().coluna(0)->findChild<QToolButton *>(QStringLiteral("novaThread")));

    // The palette follows the place on the board, not the kinds before it.
    EXPECT_EQ(EstiloDoQuadro::corDaColuna(ColunaDoKanban::Tipo::execucao, 7),
              EstiloDoQuadro::corDaColuna(ColunaDoKanban::Tipo::execucao, 0));
    EXPECT_NE(EstiloDoQuadro::corDaColuna(ColunaDoKanban::Tipo::execucao, 2),
              EstiloDoQuadro::corDaColuna(ColunaDoKanban::Tipo::execucao, 1));
}

TEST_F(VistasDoKanbanTest, CardsFocusThenOpenAndDropsGoThroughTheModel)
{
    Kanban::Cartao duas = cartao("b", 2);
    duas.demandas = 2;
    ganchos.cartoes = {cartao("a", 3), duas, cartao("c", 1)};
    tarefas({tarefa("tar-1", "Regar")});
    abrir();
    CartaoDoKanban *b = cartaoNaTela(0, QStringLiteral("b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(textoDe(b, "demandas"), QStringLiteral("2"));
    EXPECT_EQ(textoDe(cartaoNaTela(0, QStringLiteral("a")), "demandas"), QString());

    clicar(b);
    EXPECT_EQ(modelo().estado().cartaoEmFoco, QStringLiteral("b"));
    EXPECT_TRUE(ganchos.abertos.isEmpty());
    clicar(cartaoNaTela(0, QStringLiteral("b")));
    EXPECT_EQ(ganchos.abertos, (QStringList{"b"}));

    // Refused: a card on itself, a foreign text; nothing changes.
    const QByteArray antes = lugares();
    bool aceita = true;
    soltar(cartaoNaTela(0, QStringLiteral("b")), QStringLiteral("thread:b"), &aceita);
    EXPECT_FALSE(aceita);
    soltar(tela().coluna(1), QStringLiteral("hello"), &aceita);
    EXPECT_FALSE(aceita);
    EXPECT_EQ(lugares(), antes);
    EXPECT_EQ(ids(modelo(), 0), (QStringList{"a", "b", "c"}));

    // A card onto another card goes before it; onto a column, to its end.
    soltar(cartaoNaTela(0, QStringLiteral("a")), QStringLiteral("thread:c"), &aceita);
    EXPECT_TRUE(aceita);
    EXPECT_EQ(ids(modelo(), 0), (QStringList{"c", "a", "b"}));
    soltar(tela().coluna(1), QStringLiteral("thread:a"), &aceita);
    EXPECT_TRUE(aceita);
    EXPECT_EQ(ids(modelo(), 1), (QStringList{"a"}));

    // A task onto a done column's card is only completed there.
    ganchos.cartoes.append(cartao("v", 0, true));
    modelo().recarregar();
    CartaoDoKanban *v = cartaoNaTela(2, QStringLiteral("v"));
    ASSERT_TRUE(v);
    soltar(v, QStringLiteral("tarefa:tar-1"), &aceita);
    EXPECT_TRUE(aceita);
    ASSERT_EQ(CaixaDeTarefas::abertas(kProjeto).size(), 1);
    EXPECT_TRUE(CaixaDeTarefas::abertas(kProjeto).first().concluidaEm);
    EXPECT_TRUE(ganchos.despachos.isEmpty());
}

TEST_F(VistasDoKanbanTest, AnUnreadablePlacesFileIsNamedUnderTheHeaderAndADropIsRefused)
{
    home.write(QStringLiteral(".quenvar/kanban.json"), R"({"a":{"coluna":"Feito"},})");
    abrir();
    const QString inicio
        = home.file(QStringLiteral(".quenvar/kanban.json")) + QStringLiteral(" está ilegível (");
    ASSERT_TRUE(tela().avisoDoArquivo()->isVisible());
    EXPECT_TRUE(tela().avisoDoArquivo()->text().startsWith(inicio));
    EXPECT_EQ(ids(modelo(), 0), (QStringList{"a", "b", "c"}));

    // The drop is refused where it was made, and nothing moves.
    soltar(tela().coluna(1), QStringLiteral("thread:a"));
    EXPECT_EQ(ids(modelo(), 0), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(tela().findChild<QLabel *>(QStringLiteral("rodape"))->text().startsWith(inicio));
    EXPECT_EQ(lugares(), R"({"a":{"coluna":"Feito"},})");
}

TEST_F(VistasDoKanbanTest, MovingTheFocusInOneColumnRebuildsThatColumnAndTwoCards)
{
    ganchos.cartoes = {cartao("a", 3), cartao("b", 2), cartao("c", 1), cartao("d", 0)};
    abrir();
    modelo().mover(QStringLiteral("d"), 1, std::nullopt);
    modelo().focar(QStringLiteral("a"), 0);
    QApplication::processEvents();
    VistaDaColuna::construcoes = 0;
    CartaoDoKanban::construcoes = 0;
    modelo().andarNaColuna(1);
    EXPECT_EQ(VistaDaColuna::construcoes, 1);
    EXPECT_EQ(CartaoDoKanban::construcoes, 2);
    // Into the sidebar: no card keeps the ring.
    tarefas({tarefa("tar-1", "Regar")});
    modelo().recarregar();
    modelo().definirFocoNaLateral(true);
    EXPECT_FALSE(tela().coluna(0)->valores().cartaoEmFoco);
}

TEST_F(VistasDoKanbanTest, TheSidebarSaysWhyItIsEmptyAndShowsTagsAndDueTimes)
{
    abrir();
    LateralDeTarefas *lateral = tela().lateral();
    ASSERT_TRUE(lateral && lateral->isVisible());
    EXPECT_EQ(textoDe(lateral, "vazia"), QStringLiteral("Nenhuma tarefa aberta."));
    EXPECT_EQ(textoDe(lateral, "quantas"), QStringLiteral("0"));
    auto *filtro = lateral->findChild<QLineEdit *>(QStringLiteral("filtro"));
    QTest::keyClicks(filtro, QStringLiteral("nada"));
    EXPECT_EQ(modelo().filtro(), QStringLiteral("nada"));
    EXPECT_EQ(textoDe(lateral, "vazia"), QStringLiteral("Nada com esse filtro."));
    filtro->clear();
    modelo().definirFiltro(QString());

    Tarefa casa = tarefa("tar-1", "Regar");
    casa.tags = QStringList{QStringLiteral("casa")};
    casa.vence = QDateTime(QDate(2026, 11, 15), QTime(9, 0));
    casa.comHora = true;
    EXPECT_EQ(DetalheDaTarefa::detalhe(casa), QStringLiteral("#casa ⏲ 15/11 09:00"));
    casa.comHora = false;
    EXPECT_EQ(DetalheDaTarefa::detalhe(casa), QStringLiteral("#casa ⏲ 15/11"));
    EXPECT_FALSE(DetalheDaTarefa::detalhe(tarefa("tar-2", "Nada")));

    // "Criar" creates the typed task and leaves a fresh, empty field.
    modelo().abrirCriacaoDeTarefa();
    auto *campo = lateral->findChild<CampoDoCartao *>(QStringLiteral("tarefa-nova-0"));
    ASSERT_TRUE(campo);
    QTest::keyClicks(campo, QStringLiteral("Comprar leite"));
    EXPECT_EQ(modelo().textoDaTarefa(), QStringLiteral("Comprar leite"));
    clicar(lateral->findChild<QPushButton *>(QStringLiteral("criar")));
    ASSERT_EQ(CaixaDeTarefas::abertas(kProjeto).size(), 1);
    auto *novo = lateral->findChild<CampoDoCartao *>(QStringLiteral("tarefa-nova-1"));
    ASSERT_TRUE(novo);
    EXPECT_TRUE(novo->toPlainText().isEmpty());

    // Clicking a row moves the keyboard into the sidebar on that task.
    QApplication::processEvents();
    auto *linha = lateral->findChild<TarefaNaLateral *>();
    ASSERT_TRUE(linha);
    modelo().cancelarCriacaoDeTarefa();
    clicar(linha);
    EXPECT_TRUE(modelo().estado().focoNaLateral);
    EXPECT_EQ(modelo().estado().tarefaEmFoco, CaixaDeTarefas::abertas(kProjeto).first().id);
}

TEST_F(VistasDoKanbanTest, TheHandOffPromptCancelsOnTheDimmedAreaAndKeepsItsTextOnANotice)
{
    ganchos.pedem.insert(QStringLiteral("@arte"), true);
    colunas({{"Fazendo", ColunaDoKanban::Tipo::execucao, std::nullopt},
             {"Arte", ColunaDoKanban::Tipo::execucao, QStringLiteral("@arte")},
             {"Feito", ColunaDoKanban::Tipo::concluidas, std::nullopt}});
    abrir();
    modelo().mover(QStringLiteral("a"), 1, std::nullopt);
    PerguntaDoRepasse *p = tela().pergunta();
    ASSERT_TRUE(p);
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(modelo().estado().repasse);
    EXPECT_TRUE(ganchos.despachos.isEmpty());
    EXPECT_TRUE(ganchos.resumos.isEmpty());

    modelo().mover(QStringLiteral("a"), 1, std::nullopt);
    QApplication::processEvents();
    p = tela().pergunta();
    ASSERT_TRUE(p);
    // Shift+Return is a line break in the field; blank instructions get the notice.
    QTest::keyClicks(p->campo(), QStringLiteral("   "));
    QTest::keyClick(p->campo(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(p->campo()->toPlainText().contains(QLatin1Char('\n')));
    QTest::keyClick(p->campo(), Qt::Key_Return);
    ASSERT_TRUE(modelo().estado().avisoDoRepasse);
    auto *aviso = p->findChild<QLabel *>(QStringLiteral("aviso"));
    ASSERT_TRUE(aviso && aviso->isVisible());
    EXPECT_EQ(aviso->text(), *modelo().estado().avisoDoRepasse);
    EXPECT_EQ(aviso->palette().color(QPalette::WindowText), QColor(255, 59, 48));
    EXPECT_EQ(tela().pergunta(), p);
    EXPECT_EQ(p->campo()->toPlainText(), QStringLiteral("   \n"));
}

TEST_F(VistasDoKanbanTest, TheColumnEditorsArrowsAndThePickersReturnOfTheFocus)
{
    ganchos.agentes = {QStringLiteral("@arte")};
    abrir();
    QTest::keyClick(controlador->window(), Qt::Key_C);
    EditorDeColunas *editor = tela().editor();
    ASSERT_TRUE(editor);
    const QList<LinhaDeColuna> linhas = *modelo().estado().linhas;
    ASSERT_EQ(linhas.size(), 3);
    const auto botoes = [&](const QUuid &id) {
        return editor->campoDaLinha(id)->parentWidget()->findChildren<QToolButton *>();
    };
    EXPECT_FALSE(botoes(linhas.first().id).at(0)->isEnabled());
    EXPECT_TRUE(botoes(linhas.first().id).at(1)->isEnabled());
    EXPECT_FALSE(botoes(linhas.last().id).at(1)->isEnabled());

    // "x" types into the name field; Ctrl+G opens the picker; Escape closes only it.
    QApplication::processEvents();
    QLineEdit *nome = editor->campoDaLinha(linhas.first().id);
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_X);
    EXPECT_EQ(modelo().estado().linhas->first().nome, QStringLiteral("Fazendox"));
    QTest::keyClick(nome, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(editor->escolha());
    QTest::keyClick(editor->escolha(), Qt::Key_Escape);
    EXPECT_FALSE(modelo().estado().escolhendoAgente);
    EXPECT_TRUE(modelo().estado().linhas);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor->campoDaLinha(linhas.first().id));

    // A click outside the card closes the editor, nothing saved.
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(modelo().estado().linhas);
    EXPECT_EQ(modelo().estado().colunas.first().nome, QStringLiteral("Fazendo"));
}

} // namespace
