#include <memory>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include "QuadroNaJanela.h"
#include "base/config/Idioma.h"
#include "base/kanban/LugaresDoKanban.h"
#include "base/tasks/DetalheDaTarefa.h"
#include "gui/kanban/CaixaGuardada.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/CartaoDoKanban.h"
#include "gui/kanban/EditorDeColunas.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/LateralDeTarefas.h"
#include "gui/kanban/PerguntaDoRepasse.h"
#include "gui/kanban/VistaDaColuna.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "support/EscutaDoLeitor.h"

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

    // A long column of every kind of card: one-line, wrapped and cut titles, rich text, a word
    // wider than the column, with and without an agent, sending, with conversations.
    static QList<Kanban::Cartao> variados(int n)
    {
        static const char *const kTitulos[] = {
            "Curto",
            "Um título que ocupa duas linhas no cartão da coluna do quadro",
            "Um título bem mais comprido que passa de três linhas no cartão e por isso fica "
            "cortado no fim da terceira linha, sem mostrar o resto do texto",
            "<b>negrito</b> no título",
            "palavra-muito-comprida-sem-espacos-que-alarga-a-coluna/inteira/de/uma/vez",
        };
        QList<Kanban::Cartao> lista;
        for (int i = 0; i < n; ++i) {
            Kanban::Cartao c = cartao(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), i);
            c.titulo = QString::fromUtf8(kTitulos[i % std::size(kTitulos)])
                       + QStringLiteral(" %1").arg(i);
            if (i % 3 == 0)
                c.agente = QStringLiteral("@revisor");
            c.demandas = i % 4;
            c.quando = i % 2 ? QStringLiteral("há %1 min").arg(i) : QString();
            c.situacao = i % 7 == 0 ? Kanban::Situacao::enviando
                         : i % 2    ? Kanban::Situacao::aguardandoVoce
                                    : Kanban::Situacao::emExecucao;
            lista.append(c);
        }
        return lista;
    }
    static QScrollArea *rolagem(VistaDaColuna *v) { return v->findChild<QScrollArea *>(); }
    // Seven columns of ten cards each, wider together than the window shows.
    void quadroLargo()
    {
        QList<ColunaDoKanban> lista;
        for (int i = 0; i < 7; ++i)
            lista.append(
                {QStringLiteral("Coluna %1").arg(i), ColunaDoKanban::Tipo::execucao, std::nullopt});
        colunas(lista);
        ganchos.cartoes = variados(70);
        LugaresDoKanban::Mapa lugares;
        for (int i = 0; i < ganchos.cartoes.size(); ++i)
            lugares.insert(
                ganchos.cartoes[i].id,
                LugaresDoKanban::Lugar{
                    QStringLiteral("Coluna %1").arg(i % 7), double(i), std::nullopt, std::nullopt});
        ASSERT_FALSE(LugaresDoKanban::salvar(lugares));
        abrir();
        faixa = tela().findChild<QScrollArea *>(QStringLiteral("faixa"));
        ASSERT_TRUE(faixa);
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(tela().coluna(i)->valores().coluna.cartoes.size(), 10);
    }
    // Every card of the column in view of its own list is built and shown there.
    static void cartoesEmVistaConstruidos(VistaDaColuna *v)
    {
        SCOPED_TRACE(v->valores().coluna.nome.toStdString());
        EXPECT_FALSE(v->cartoesAdiados());
        int emVista = 0;
        for (const Kanban::Cartao &k : v->valores().coluna.cartoes) {
            if (!construido(v, k.id))
                continue;
            CartaoDoKanban *w = v->cartao(k.id);
            emVista += naVista(w, rolagem(v));
        }
        EXPECT_GT(emVista, 0);
    }
    QScrollArea *faixa = nullptr;
    static bool naVista(QWidget *w, QScrollArea *area)
    {
        const QRect r(w->mapTo(area->viewport(), QPoint()), w->size());
        return w->isVisible() && area->viewport()->rect().intersects(r);
    }
    static bool construido(VistaDaColuna *v, const QString &id)
    {
        const QList<CartaoDoKanban *> feitos = v->cartoesConstruidos();
        return std::any_of(feitos.begin(), feitos.end(), [&](CartaoDoKanban *w) {
            return w->valores().cartao.id == id;
        });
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
    // The twenty cards stand one under the other, whether in view yet or not.
    const QList<Kanban::Cartao> mostrados = feito->valores().coluna.cartoes;
    ASSERT_EQ(mostrados.size(), 20);
    int embaixo = -1;
    for (const Kanban::Cartao &k : mostrados) {
        CartaoDoKanban *w = feito->cartao(k.id);
        ASSERT_TRUE(w) << qPrintable(k.id);
        EXPECT_GT(w->y(), embaixo) << qPrintable(k.id);
        embaixo = w->geometry().bottom();
    }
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

// A card told it has or lost the focus is built again while shown: it keeps its height and
// draws what it drew before, whichever key moved the focus.
TEST_F(VistasDoKanbanTest, CardsKeepTheirHeightAndContentWhileTheKeysMoveTheFocus)
{
    ganchos.cartoes = {cartao("a", 3), cartao("b", 2), cartao("c", 1), cartao("d", 0)};
    abrir();
    modelo().mover(QStringLiteral("d"), 1, std::nullopt);
    modelo().focar(QStringLiteral("a"), 0);
    for (int turno = 0; turno < 5; ++turno)
        QApplication::processEvents();
    const QStringList ids{"a", "b", "c", "d"};
    const auto cartaoDe
        = [&](const QString &id) { return cartaoNaTela(id == QLatin1String("d") ? 1 : 0, id); };
    QHash<QString, int> alturas;
    QHash<QString, QImage> semFoco;
    for (const QString &id : ids) {
        CartaoDoKanban *w = cartaoDe(id);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible());
        alturas.insert(id, w->height());
        if (id != QLatin1String("a"))
            semFoco.insert(id, w->grab().toImage());
    }
    const QByteArray lugaresAntes = lugares();

    QWidget *janela = controlador->window();
    struct Passo
    {
        Qt::Key tecla;
        const char *foco;
    };
    const Passo passos[] = {{Qt::Key_J, "b"},
                            {Qt::Key_J, "c"},
                            {Qt::Key_L, "d"},
                            {Qt::Key_H, "a"},
                            {Qt::Key_J, "b"},
                            {Qt::Key_J, "c"}};
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.foco);
        QTest::keyClick(janela, p.tecla);
        for (int turno = 0; turno < 5; ++turno)
            QApplication::processEvents();
        ASSERT_EQ(modelo().estado().cartaoEmFoco, QString::fromLatin1(p.foco));
        for (const QString &id : ids) {
            SCOPED_TRACE(id.toStdString());
            CartaoDoKanban *w = cartaoDe(id);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->valores().emFoco, id == QLatin1String(p.foco));
            EXPECT_EQ(w->height(), alturas.value(id));
            EXPECT_EQ(w->height(), w->heightForWidth(w->width()));
            // The labels of before wait hidden for their deletion; the card shows one title.
            int titulos = 0;
            for (const QLabel *l : w->findChildren<QLabel *>(QStringLiteral("titulo")))
                titulos += l->isVisible() && l->text() == w->valores().cartao.titulo;
            EXPECT_EQ(titulos, 1);
        }
    }
    // The cards that had the focus and lost it draw as they did before.
    for (const QString &id : {QStringLiteral("b"), QStringLiteral("d")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(cartaoDe(id)->grab().toImage(), semFoco.value(id));
    }
    EXPECT_EQ(lugares(), lugaresAntes);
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
    // A screen reader is told the due date in words, not the clock's symbol.
    EXPECT_EQ(DetalheDaTarefa::detalheFalado(casa), QStringLiteral("#casa vence 15/11"));
    EXPECT_FALSE(DetalheDaTarefa::detalheFalado(tarefa("tar-2", "Nada")));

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
    EXPECT_EQ(QAccessible::queryAccessibleInterface(linha)->role(), QAccessible::ListItem);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(linha)->text(QAccessible::Name),
              QStringLiteral("Comprar leite"));
    clicar(linha);
    EXPECT_TRUE(modelo().estado().focoNaLateral);
    EXPECT_EQ(modelo().estado().tarefaEmFoco, CaixaDeTarefas::abertas(kProjeto).first().id);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(linha)->state().selected);

    // The sidebar's focus is the board's own: a screen reader hears it leave the row for the
    // board, and come back.
    EscutaDoLeitor escuta;
    modelo().focar(0);
    QApplication::processEvents();
    EXPECT_TRUE(escuta.mudouOFoco(linha));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(linha)->state().selected);
    escuta.esquecer();
    clicar(linha);
    QApplication::processEvents();
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), linha);
}

// A project's hundreds of tasks: the sidebar builds the rows in view; a row out of view is
// measured as its row measures once built, so nothing moves when the keys bring it in.
TEST_F(VistasDoKanbanTest, ALongSidebarBuildsTheRowsInViewAndReachesAFarTaskInItsPlace)
{
    QList<Tarefa> lista;
    for (int i = 0; i < 300; ++i) {
        QString titulo = QStringLiteral("Tarefa %1").arg(i);
        if (i % 3 == 1)
            titulo += QStringLiteral(" com um título que ocupa mais de uma linha da lateral");
        const bool cabecalho = i % 50 == 0;
        lista.append(tarefa(QStringLiteral("tar-%1").arg(i),
                            cabecalho ? QStringLiteral("Lista %1").arg(i / 50) : titulo,
                            cabecalho));
    }
    tarefas(lista);
    abrir();
    QApplication::processEvents();
    LateralDeTarefas *lateral = tela().lateral();
    ASSERT_TRUE(lateral && lateral->isVisible());
    EXPECT_EQ(textoDe(lateral, "quantas"), QStringLiteral("294"));
    const QList<TarefaNaLateral *> construidas = lateral->findChildren<TarefaNaLateral *>();
    EXPECT_GT(construidas.size(), 0);
    EXPECT_LT(construidas.size(), 60) << "only what fills the view is built";

    auto *linhas = lateral->findChild<ListaSobDemanda *>();
    ASSERT_TRUE(linhas);
    linhas->medirTudo();
    QApplication::processEvents();
    // The rows in the sidebar's order.
    const QList<Tarefa> naLateral = modelo().estado().tarefas;
    const int longe = int(naLateral.size()) - 2;
    ASSERT_FALSE(naLateral.at(longe).ehCabecalho());
    const QRect medido = linhas->lugar(longe);

    modelo().focarTarefa(naLateral.at(longe).id);
    for (int turno = 0; turno < 3; ++turno)
        QApplication::processEvents();
    TarefaNaLateral *alvo = nullptr;
    for (TarefaNaLateral *t : lateral->findChildren<TarefaNaLateral *>()) {
        if (t->isVisible() && t->accessibleName().startsWith(naLateral.at(longe).titulo))
            alvo = t;
    }
    ASSERT_TRUE(alvo);
    EXPECT_EQ(alvo->geometry(), medido);
    auto *area = lateral->findChild<QScrollArea *>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(QRect(alvo->mapTo(area->viewport(), QPoint(0, 0)), alvo->size())
                    .intersects(area->viewport()->rect()));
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

TEST_F(VistasDoKanbanTest, ALongColumnBuildsTheCardsInViewAndPlacesThemAsAFullLayoutWould)
{
    ganchos.cartoes = variados(60);
    abrir();
    VistaDaColuna *v = tela().coluna(0);
    ASSERT_TRUE(v);
    const QList<Kanban::Cartao> ordem = v->valores().coluna.cartoes;
    ASSERT_EQ(ordem.size(), 60);
    EXPECT_GT(v->cartoesConstruidos().size(), 0);
    EXPECT_LT(v->cartoesConstruidos().size(), 30);

    auto *lista = v->findChild<ListaSobDemanda *>();
    ASSERT_TRUE(lista);
    lista->medirTudo();
    QApplication::processEvents();
    EXPECT_FALSE(lista->medindo());

    // The same cards in one box layout, as the column laid them out when it built them all.
    QWidget referencia;
    referencia.setFont(lista->font());
    auto *pilha = new QVBoxLayout(&referencia);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(7);
    QList<CartaoDoKanban *> inteiros;
    for (const Kanban::Cartao &k : ordem) {
        const bool emFoco = modelo().estado().cartaoEmFoco == k.id;
        inteiros.append(new CartaoDoKanban(modelo(), {k, 0, emFoco, false, {}}, &referencia));
        pilha->addWidget(inteiros.last());
    }
    referencia.show();
    const int largura = lista->width();
    referencia.resize(largura, referencia.heightForWidth(largura));
    pilha->activate();

    // Measured without building: the column's width and its height, the sum of every slot.
    const int construidos = int(v->cartoesConstruidos().size());
    EXPECT_EQ(lista->minimumSizeHint().width(), referencia.minimumSizeHint().width());
    EXPECT_EQ(lista->heightForWidth(largura), referencia.heightForWidth(largura));
    EXPECT_EQ(v->cartoesConstruidos().size(), construidos);

    // Built, each card sits where the full layout put it, at the size it gave it.
    for (int i = 0; i < ordem.size(); ++i) {
        SCOPED_TRACE(ordem[i].titulo.toStdString());
        CartaoDoKanban *w = v->cartao(ordem[i].id);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), inteiros[i]->geometry());
    }
    EXPECT_EQ(lista->height(), referencia.heightForWidth(largura));
}

// A card not built yet is measured as tall and as wide as it is once built, tabs in its title
// reaching their stops as the card's label lays them out.
TEST_F(VistasDoKanbanTest, ACardsMeasureWithoutItsWidgetIsTheBuiltCardsOneTabsAndAll)
{
    abrir();
    QWidget lista;
    MedidaDoCartao medida(modelo(), &lista);
    for (const char *titulo : {"um\tdois\ttrês\tquatro",
                               "\tcom um tab à frente de um título que ocupa duas linhas",
                               "tabs\t\t\t\tseguidos e um título que passa de uma linha\t",
                               "sem tab nenhum"}) {
        for (const bool comAgente : {false, true}) {
            Kanban::Cartao c = cartao(QStringLiteral("k1"), 2);
            c.titulo = QString::fromUtf8(titulo);
            if (comAgente)
                c.agente = QStringLiteral("@revisor");
            const CartaoDoKanban::Valores valores{c, 0, false, false, {}};
            CartaoDoKanban construido(modelo(), valores, &lista);
            for (const int largura : {180, 254, 330}) {
                SCOPED_TRACE(testing::Message() << titulo << (comAgente ? ", agente" : "")
                                                << " em " << largura);
                EXPECT_EQ(medida.altura(valores, largura),
                          ListaSobDemanda::alturaNoLayout(&construido, largura));
            }
            EXPECT_EQ(medida.larguraMinima(valores),
                      ListaSobDemanda::larguraMinimaNoLayout(&construido))
                << titulo;
        }
    }
}

TEST_F(VistasDoKanbanTest, ACardScrolledIntoViewIsBuiltAndTakesAClick)
{
    ganchos.cartoes = variados(60);
    abrir();
    VistaDaColuna *v = tela().coluna(0);
    QScrollArea *area = rolagem(v);
    const QString ultimo = v->valores().coluna.cartoes.last().id;
    EXPECT_FALSE(construido(v, ultimo));

    // The column measures nothing before its first frame: its new height reaches the area's
    // range over the turns after the measuring, the list's layout first, the area's then.
    v->findChild<ListaSobDemanda *>()->medirTudo();
    for (int turno = 0; turno < 3; ++turno)
        QApplication::processEvents();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(construido(v, ultimo));
    CartaoDoKanban *w = v->cartao(ultimo);
    EXPECT_TRUE(naVista(w, area));
    EXPECT_TRUE(w->accessibleName().startsWith(v->valores().coluna.cartoes.last().titulo
                                               + QStringLiteral(", ")));
    // The new-thread button still closes the column, under the last card.
    auto *nova = v->findChild<QToolButton *>(QStringLiteral("novaThread"));
    ASSERT_TRUE(nova);
    EXPECT_GT(nova->mapTo(area->widget(), QPoint()).y(), w->mapTo(area->widget(), QPoint()).y());

    clicar(w);
    EXPECT_EQ(modelo().estado().cartaoEmFoco, ultimo);
    EXPECT_TRUE(v->cartao(ultimo)->valores().emFoco);
}

TEST_F(VistasDoKanbanTest, TheKeyboardMovesTheFocusToACardNotYetBuiltAndScrollsToIt)
{
    ganchos.cartoes = variados(60);
    abrir();
    VistaDaColuna *v = tela().coluna(0);
    const QList<Kanban::Cartao> ordem = v->valores().coluna.cartoes;
    modelo().focar(ordem.first().id, 0);
    QApplication::processEvents();
    EXPECT_FALSE(construido(v, ordem[45].id));
    for (int i = 0; i < 45; ++i)
        modelo().andarNaColuna(1);
    ASSERT_EQ(modelo().estado().cartaoEmFoco, ordem[45].id);
    // Scrolling to the card waits for the next turn, once the column is laid out.
    QApplication::processEvents();
    ASSERT_TRUE(construido(v, ordem[45].id));
    CartaoDoKanban *w = v->cartao(ordem[45].id);
    EXPECT_TRUE(w->valores().emFoco);
    EXPECT_TRUE(naVista(w, rolagem(v)));
    EXPECT_FALSE(v->cartao(ordem.first().id)->valores().emFoco);
}

TEST_F(VistasDoKanbanTest, CardsKeepClearOfTheColumnsScrollBarInEitherLanguage)
{
    // The widest cards there are: an agent, conversations, the longest state and an old age,
    // enough of them for the column to scroll.
    QList<Kanban::Cartao> lista;
    for (int i = 0; i < 24; ++i) {
        Kanban::Cartao c = cartao(QStringLiteral("site-%1").arg(i, 4, 16, QLatin1Char('0')), i);
        c.agente = QStringLiteral("@revisor");
        c.demandas = 12;
        c.situacao = Kanban::Situacao::aguardandoVoce;
        c.ultimaEm = agora.addDays(-330);
        lista.append(c);
    }
    ganchos.cartoes = lista;
    const QStringList antes = Idioma::localizacoesPreferidas();
    for (const char *localizacao : {"en_US", "pt_BR"}) {
        SCOPED_TRACE(localizacao);
        Idioma::definirLocalizacoesPreferidas({QString::fromLatin1(localizacao)});
        abrir();
        VistaDaColuna *v = tela().coluna(0);
        QScrollArea *area = rolagem(v);
        ASSERT_TRUE(area->verticalScrollBar()->isVisible());
        QWidget *janela = area->viewport();
        int vistos = 0;
        for (CartaoDoKanban *w : v->cartoesConstruidos()) {
            if (!w->isVisible())
                continue;
            ++vistos;
            EXPECT_LE(w->mapTo(janela, QPoint(w->width(), 0)).x(), janela->width());
            // The age gives way, the rest of the card shows whole.
            auto *quando = w->findChild<QLabel *>(QStringLiteral("quando"));
            ASSERT_TRUE(quando);
            EXPECT_FALSE(quando->text().isEmpty());
        }
        EXPECT_GT(vistos, 0);
        controlador.reset();
    }
    Idioma::definirLocalizacoesPreferidas(antes);
}

// Shown for the first time, the board draws nothing before the cards in the strip's view are
// built, and no turn both builds cards and draws the whole window.
TEST_F(VistasDoKanbanTest, TheFirstFrameWaitsForTheCardsInViewOnATurnOfItsOwn)
{
    quadroLargo();
    controlador = std::make_unique<KanbanWindowController>(
        kProjeto, ganchos.ligacoes(), mudancas(), ambiente);
    controlador->show();
    QWidget *janela = controlador->window();
    const auto construidos = [this] {
        int n = 0;
        for (int i = 0; i < 7; ++i)
            if (VistaDaColuna *v = tela().coluna(i))
                n += int(v->cartoesConstruidos().size());
        return n;
    };
    struct AoDesenhar : QObject
    {
        std::function<void()> fazer;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Paint)
                fazer();
            return false;
        }
    } filtro;
    int desenhos = 0;
    filtro.fazer = [&] {
        if (desenhos++ > 0)
            return;
        QScrollArea *estaFaixa = tela().findChild<QScrollArea *>(QStringLiteral("faixa"));
        for (int i = 0; i < 7; ++i)
            if (naVista(tela().coluna(i), estaFaixa))
                cartoesEmVistaConstruidos(tela().coluna(i));
    };
    tela().installEventFilter(&filtro);
    int turnos = 0;
    for (; turnos < 20 && desenhos == 0; ++turnos) {
        const int antes = construidos();
        QApplication::processEvents();
        EXPECT_FALSE(construidos() > antes && desenhos > 0) << turnos;
    }
    tela().removeEventFilter(&filtro);
    EXPECT_EQ(desenhos, 1);
    EXPECT_GT(turnos, 1);
    EXPECT_TRUE(janela->updatesEnabled());
}

// Closed before its first frame, the board draws again once shown.
TEST_F(VistasDoKanbanTest, ABoardClosedBeforeItsFirstFrameDrawsWhenShownAgain)
{
    controlador = std::make_unique<KanbanWindowController>(
        kProjeto, ganchos.ligacoes(), mudancas(), ambiente);
    controlador->show();
    QWidget *janela = controlador->window();
    janela->close();
    for (int turno = 0; turno < 10; ++turno)
        QApplication::processEvents();
    EXPECT_TRUE(janela->updatesEnabled());
    ASSERT_TRUE(tela().coluna(0));
    controlador->show();
    EXPECT_LT(ateOPrimeiroQuadro(), 20);
    EXPECT_TRUE(janela->updatesEnabled());
    int construidos = 0;
    for (int i = 0; tela().coluna(i); ++i)
        construidos += int(tela().coluna(i)->cartoesConstruidos().size());
    EXPECT_EQ(construidos, ganchos.cartoes.size());
}

TEST_F(VistasDoKanbanTest, ColumnsOutOfTheStripsViewBuildTheirCardsOnTheTurnsAfterTheFrame)
{
    quadroLargo();
    VistaDaColuna *ultima = tela().coluna(6);
    ASSERT_FALSE(naVista(ultima, faixa));
    for (int i = 0; i < 7; ++i) {
        VistaDaColuna *v = tela().coluna(i);
        if (naVista(v, faixa))
            cartoesEmVistaConstruidos(v);
    }
    // The frame is drawn: the last column has built nothing yet, and asks no card's widget.
    EXPECT_TRUE(ultima->cartoesAdiados());
    EXPECT_TRUE(ultima->cartoesConstruidos().isEmpty());

    // One column a turn, and none of them is left waiting.
    for (int turno = 0; turno < 10; ++turno)
        QApplication::processEvents();
    for (int i = 0; i < 7; ++i)
        cartoesEmVistaConstruidos(tela().coluna(i));
    EXPECT_EQ(faixa->horizontalScrollBar()->value(), 0);
}

TEST_F(VistasDoKanbanTest, AColumnOutOfViewBuildsItsCardsWhenScrolledIntoViewOrAskedForOne)
{
    quadroLargo();
    VistaDaColuna *quinta = tela().coluna(5);
    VistaDaColuna *ultima = tela().coluna(6);
    ASSERT_TRUE(quinta->cartoesAdiados());
    ASSERT_TRUE(ultima->cartoesAdiados());

    // Asked for a card, the column builds it where its list places it.
    const Kanban::Cartao &ultimoDaQuinta = quinta->valores().coluna.cartoes.last();
    CartaoDoKanban *w = quinta->cartao(ultimoDaQuinta.id);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->valores().cartao.id, ultimoDaQuinta.id);
    EXPECT_FALSE(quinta->cartoesAdiados());

    // Scrolled into view, the last column has its cards before any turn draws it.
    faixa->horizontalScrollBar()->setValue(faixa->horizontalScrollBar()->maximum());
    ASSERT_TRUE(naVista(ultima, faixa));
    cartoesEmVistaConstruidos(ultima);
    QHash<QString, QRect> lugares;
    for (CartaoDoKanban *w : ultima->cartoesConstruidos())
        lugares.insert(w->valores().cartao.id, QRect(w->mapTo(ultima, QPoint()), w->size()));
    for (int turno = 0; turno < 10; ++turno)
        QApplication::processEvents();
    // The layouts that follow move none of them (the rows below still settle their heights).
    for (CartaoDoKanban *w : ultima->cartoesConstruidos())
        if (lugares.contains(w->valores().cartao.id)) {
            EXPECT_EQ(QRect(w->mapTo(ultima, QPoint()), w->size()),
                      lugares.value(w->valores().cartao.id));
        }
}

} // namespace

TEST_F(VistasDoKanbanTest, TheDividersDrawTheSamePixelsAsPlainLineFrames)
{
    abrir();
    int comparadas = 0;
    for (QFrame *d : tela().findChildren<QFrame *>()) {
        if (d->frameShape() != QFrame::VLine && d->frameShape() != QFrame::HLine)
            continue;
        // A tall line is the one drawn in bands; its height must reach past one band.
        if (d->frameShape() == QFrame::VLine) {
            ASSERT_GT(d->height(), 200);
        }
        QFrame comum;
        comum.setFrameShape(d->frameShape());
        comum.setFrameShadow(d->frameShadow());
        comum.setPalette(d->palette());
        comum.resize(d->size());
        // A window's picture has no alpha channel; a child's has.
        const auto imagem = [](QWidget *w) {
            return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        EXPECT_EQ(imagem(d), imagem(&comum)) << d->size().height();
        ++comparadas;
    }
    EXPECT_EQ(comparadas, 3);
}

namespace {

// Columns that scroll, of cards whose titles wrap to one, two, three and more lines, with
// agents and conversations.
class CartoesLongosTest : public VistasDoKanbanTest
{
protected:
    void abrirComTitulosLongos(int quantasColunas = 3)
    {
        static const char *const kTitulos[] = {
            "Migrar o servidor de filas para a versão nova sem perder mensagens",
            "Trocar a cor do botão de ação principal na tela de entrada do aplicativo e conferir o "
            "contraste no modo escuro",
            "Revisar a página de preços e o texto do rodapé",
            "Testes",
        };
        QList<Kanban::Cartao> lista;
        const int quantos = 40 * quantasColunas;
        for (int i = 0; i < quantos; ++i) {
            Kanban::Cartao c = cartao(QStringLiteral("site-%1").arg(i, 4, 16, QLatin1Char('0')), i);
            c.titulo = QString::fromUtf8(kTitulos[i % std::size(kTitulos)])
                       + QStringLiteral(" %1").arg(i);
            c.situacao = Kanban::Situacao::aguardandoVoce;
            c.demandas = 2 + i % 3;
            if (i % 3 == 0)
                c.agente = QStringLiteral("@revisor");
            lista.append(c);
        }
        ganchos.cartoes = lista;
        if (quantasColunas > 3) {
            QList<ColunaDoKanban> nomes;
            LugaresDoKanban::Mapa lugares;
            for (int i = 0; i < quantasColunas; ++i)
                nomes.append({QStringLiteral("Coluna %1").arg(i),
                              ColunaDoKanban::Tipo::execucao,
                              std::nullopt});
            for (int i = 0; i < quantos; ++i)
                lugares.insert(
                    lista[i].id,
                    LugaresDoKanban::Lugar{QStringLiteral("Coluna %1").arg(i % quantasColunas),
                                           double(i),
                                           std::nullopt,
                                           std::nullopt});
            colunas(nomes);
            ASSERT_FALSE(LugaresDoKanban::salvar(lugares));
        }
        abrirNoTamanhoDoDesenho();
    }
    // As a screen that holds the board's design size opens it, before its first frame: the
    // test's screen gives it less, and fewer columns in view.
    void abrirNoTamanhoDoDesenho()
    {
        controlador = std::make_unique<KanbanWindowController>(
            kProjeto, ganchos.ligacoes(), mudancas(), ambiente);
        controlador->show();
        controlador->window()->resize(KanbanWindowController::kLargura,
                                      KanbanWindowController::kAltura);
        ateOPrimeiroQuadro();
    }
};

// Each card in the column's view: as tall as it asks for its width, its title as tall as the
// title laid out at its width asks, up to three lines.
void cartoesDaAlturaDosTitulos(VistaDaColuna *v, QScrollArea *area)
{
    SCOPED_TRACE(v->valores().coluna.nome.toStdString());
    int vistos = 0;
    for (CartaoDoKanban *w : v->cartoesConstruidos()) {
        const QRect r(w->mapTo(area->viewport(), QPoint()), w->size());
        if (!w->isVisible() || !area->viewport()->rect().intersects(r))
            continue;
        ++vistos;
        SCOPED_TRACE(w->valores().cartao.titulo.toStdString());
        EXPECT_EQ(w->height(), w->heightForWidth(w->width()));
        auto *titulo = w->findChild<QLabel *>(QStringLiteral("titulo"));
        ASSERT_TRUE(titulo);
        EXPECT_EQ(titulo->height(),
                  std::min(titulo->heightForWidth(titulo->width()), titulo->maximumHeight()));
    }
    EXPECT_GT(vistos, 2);
}

TEST_F(CartoesLongosTest, TheFirstFrameShowsTheCardsOfTheColumnsInView)
{
    abrirComTitulosLongos(7);
    auto *faixa = tela().findChild<QScrollArea *>(QStringLiteral("faixa"));
    ASSERT_TRUE(tela().coluna(0)->valores().emFoco);
    int emVista = 0;
    for (int i = 0; i < 7; ++i) {
        VistaDaColuna *v = tela().coluna(i);
        if (!naVista(v, faixa))
            continue;
        ++emVista;
        SCOPED_TRACE(i);
        QScrollArea *area = rolagem(v);
        ASSERT_TRUE(area->verticalScrollBar()->isVisible());
        // The first frame drew it: the list starts at the top of the column, its first card in
        // view.
        EXPECT_EQ(v->findChild<ListaSobDemanda *>()->mapTo(area->widget(), QPoint()).y(), 0);
        const QString primeiro = v->valores().coluna.cartoes.first().id;
        ASSERT_TRUE(construido(v, primeiro));
        EXPECT_TRUE(naVista(v->cartao(primeiro), area));
        cartoesDaAlturaDosTitulos(v, area);
    }
    EXPECT_GE(emVista, 3);
}

TEST_F(CartoesLongosTest, SettledCardsAreAsTallAsTheirTitlesAndShowTheFirstThreeLines)
{
    abrirComTitulosLongos();
    VistaDaColuna *v = tela().coluna(0);
    QScrollArea *area = rolagem(v);
    v->findChild<ListaSobDemanda *>()->medirTudo();
    for (int turno = 0; turno < 10; ++turno)
        QApplication::processEvents();
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    cartoesDaAlturaDosTitulos(v, area);
    // Further down, the cards scrolled into view are as whole.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    cartoesDaAlturaDosTitulos(v, area);

    // A title of more than three lines shows its first three.
    for (CartaoDoKanban *w : v->cartoesConstruidos()) {
        auto *titulo = w->findChild<QLabel *>(QStringLiteral("titulo"));
        if (!w->isVisible() || titulo->heightForWidth(titulo->width()) <= titulo->maximumHeight())
            continue;
        // The same title, all its lines shown, hidden in the same card.
        QLabel tres(titulo->text(), w);
        tres.setFont(titulo->font());
        tres.setPalette(titulo->palette());
        tres.setWordWrap(true);
        tres.setFixedSize(titulo->size().width(), titulo->heightForWidth(titulo->width()));
        const QImage inteiro = tres.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage mostrado = titulo->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(mostrado, inteiro.copy(QRect(QPoint(), mostrado.size())))
            << qPrintable(titulo->text());
    }
}

} // namespace

namespace {

// A box over its parent's ground, put back from the kept ones or drawn as it always was.
class CaixaDeProva final : public QWidget
{
public:
    struct Forma
    {
        QPen caneta;
        QColor pincel;
        qreal margem = 0;
        qreal raio = 0;
    };

    CaixaDeProva(const Forma &forma, bool guardada, QWidget *pai)
        : QWidget(pai)
        , m_forma(forma)
        , m_guardada(guardada)
    {}

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_forma.caneta);
        p.setBrush(m_forma.pincel);
        const qreal m = m_forma.margem;
        const QRectF caixa = QRectF(rect()).adjusted(m, m, -m, -m);
        if (m_guardada)
            CaixaGuardada::desenhar(p, this, caixa, m_forma.raio, evento->region());
        else
            desenharCaixaEmFaixas(p, caixa, m_forma.raio, evento->rect());
    }

private:
    const Forma m_forma;
    const bool m_guardada;
};

// A ground that changes along the width, as no board's is.
class ChaoEmDegrade final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient degrade(0, 0, width(), 0);
        degrade.setColorAt(0, QColor(250, 240, 230));
        degrade.setColorAt(1, QColor(40, 60, 90));
        p.fillRect(rect(), degrade);
    }
};

} // namespace

// The cards' and columns' boxes are kept and put back on the window's pixels: the window shows
// the same pixels as a box drawn there (the frame that shows the window keeps it, the frames
// after put it back), and over a ground that is not one colour the box is drawn.
TEST(CaixaGuardadaTest, AKeptBoxLeavesTheSamePixelsAsOneDrawn)
{
    QColor borda(Qt::black);
    borda.setAlphaF(0.09);
    QColor fundoDaColuna(0, 122, 255);
    fundoDaColuna.setAlphaF(0.055);
    struct Caso
    {
        const char *nome;
        CaixaDeProva::Forma forma;
        QSize tamanho;
        bool chaoUniforme;
    };
    const Caso casos[] = {
        {"card", {QPen(borda, 1), Qt::white, 1, 9}, {266, 96}, true},
        {"focused card", {QPen(QColor(0, 99, 225), 2), Qt::white, 1, 9}, {266, 96}, true},
        {"card taller than a band", {QPen(borda, 1), Qt::white, 1, 9}, {250, 300}, true},
        {"column", {Qt::NoPen, fundoDaColuna, 0.75, 12}, {286, 620}, true},
        {"column over a gradient", {Qt::NoPen, fundoDaColuna, 0.75, 12}, {286, 200}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> janela
            = c.chaoUniforme ? std::make_unique<QWidget>() : std::make_unique<ChaoEmDegrade>();
        janela->setAutoFillBackground(c.chaoUniforme);
        janela->resize(2 * c.tamanho.width() + 30, c.tamanho.height() + 20);
        auto *guardada = new CaixaDeProva(c.forma, true, janela.get());
        auto *desenhada = new CaixaDeProva(c.forma, false, janela.get());
        // The same ground under both: a gradient's is the same under the same columns.
        guardada->setGeometry(QRect(QPoint(10, 10), c.tamanho));
        desenhada->setGeometry(QRect(QPoint(c.tamanho.width() + 20, 10), c.tamanho));
        if (!c.chaoUniforme)
            desenhada->move(10, 10);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            const int antes = CaixaGuardada::reaproveitadas();
            // Over a gradient each box is shown alone, at the same place.
            guardada->setVisible(true);
            desenhada->setVisible(c.chaoUniforme);
            janela->repaint();
            const QImage comGuardada
                = QGuiApplication::primaryScreen()->grabWindow(janela->winId()).toImage();
            EXPECT_EQ(CaixaGuardada::reaproveitadas() - antes, c.chaoUniforme ? 1 : 0);
            QImage comDesenhada = comGuardada;
            if (!c.chaoUniforme) {
                guardada->setVisible(false);
                desenhada->setVisible(true);
                janela->repaint();
                comDesenhada
                    = QGuiApplication::primaryScreen()->grabWindow(janela->winId()).toImage();
            }
            EXPECT_EQ(comGuardada.copy(guardada->geometry()),
                      comDesenhada.copy(desenhada->geometry()));
        }
    }
}
