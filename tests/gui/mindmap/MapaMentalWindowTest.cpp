#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "base/tasks/Tarefa.h"
#include "gui/mindmap/BarraDeBusca.h"
#include "gui/mindmap/MapaDeTarefasView.h"
#include "gui/mindmap/MapaMentalWindowController.h"
#include "gui/mindmap/TelaDoMapaMental.h"
#include "gui/tasks/AdiarTarefa.h"
#include "gui/tasks/TelaDeTagsDaTarefa.h"
#include "gui/widgets/FechamentoPeloTeclado.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/MolduraDaJanela.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/NodeTitleField.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
#include "mindmap/views/VuvudiriziNodeView.h"
#include "support/AteQue.h"
#include "support/LeitorNoBarramento.h"
#include "support/TestHome.h"

namespace {

// One project's map window over a scratch task list.
class MapaMentalWindowTest : public HomeTest
{
protected:
    static inline const QString kProjeto = QStringLiteral("P");

    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override
    {
        controlador.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Bipe::definir({});
        PoliticaDeAtivacao::reiniciar();
    }

    static Tarefa linha(const QString &id, const QString &titulo, bool cabecalho = false)
    {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        if (cabecalho)
            t.tipo = Tarefa::Tipo::cabecalho;
        t.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        return t;
    }
    static void gravar(QList<Tarefa> linhas)
    {
        CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
        for (qsizetype i = 0; i < linhas.size(); ++i)
            linhas[i].ordem = 10 * (i + 1);
        mapa.insert(kProjeto, linhas);
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }
    static QStringList titulosGuardados()
    {
        QStringList titulos;
        for (const Tarefa &t : CaixaDeTarefas::abertas(kProjeto))
            titulos.append(t.titulo);
        return titulos;
    }

    MapaMentalWindowController &abrir()
    {
        controlador = std::make_unique<MapaMentalWindowController>(kProjeto);
        controlador->show();
        QApplication::processEvents();
        return *controlador;
    }
    // At its design size, larger than the test's screen gives it: the map's first task lies
    // where a click or a hover can reach it.
    MapaMentalWindowController &abrirGrande()
    {
        abrir();
        janela().resize(MapaMentalWindowController::kLargura, MapaMentalWindowController::kAltura);
        QApplication::processEvents();
        return *controlador;
    }
    QWidget &janela() { return *controlador->window(); }
    MapaDeTarefasView &mapa() { return *controlador->tela()->mapa(); }
    VuvudiriziStore &store() { return controlador->controle().store(); }
    QUuid no(const QString &chave) { return controlador->controle().noPorChave().value(chave); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *alvo = janela().focusWidget() ? janela().focusWidget() : &janela();
        QTest::keyClick(alvo, k, m);
        QApplication::processEvents();
    }
    void teclas(const QString &texto)
    {
        for (const QChar c : texto) {
            QWidget *alvo = janela().focusWidget() ? janela().focusWidget() : &janela();
            QTest::keyClicks(alvo, QString(c));
            QApplication::processEvents();
        }
    }

    int bipes = 0;
    std::unique_ptr<MapaMentalWindowController> controlador;
};

TEST_F(MapaMentalWindowTest, TheWindowHasItsTitleAndSizesAndSharesOneSavedFrame)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    MapaMentalWindowController &c = abrir();
    EXPECT_EQ(janela().windowTitle(), QStringLiteral("P · mapa mental"));
    // Its design size, within what the test's small screen gives a window.
    EXPECT_EQ(janela().size(),
              QSize(1200, 780).boundedTo(JanelaReusavel::maiorTamanho(janela().screen())));
    EXPECT_EQ(janela().minimumSize(), QSize(520, 360));
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(&janela()));
    ASSERT_TRUE(c.relogio());
    EXPECT_TRUE(c.relogio()->isActive());
    EXPECT_EQ(c.relogio()->interval(), 1500);
    // The map is drawn: a node view per node of the tree (root, "Sem seção", the task).
    ASSERT_TRUE(mapa().canvas());
    mapa().canvas()->refresh();
    EXPECT_EQ(mapa().canvas()->nodeViews().size(), 3);
    EXPECT_TRUE(mapa().canvas()->nodeView(no(QStringLiteral("tar-aaaa"))));
    EXPECT_FALSE(mapa().barra()->isVisible());
    EXPECT_FALSE(mapa().aviso()->isVisible());

    int fechou = 0;
    QObject::connect(&c, &MapaMentalWindowController::fechada, [&] { ++fechou; });
    janela().resize(900, 600);
    QApplication::processEvents();
    janela().close();
    EXPECT_EQ(fechou, 1);
    EXPECT_FALSE(c.relogio());
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
    EXPECT_TRUE(MolduraDaJanela::guardada(QStringLiteral("MapaMental")));

    // Another project's map takes the saved frame over its centring.
    controlador.reset();
    auto outro = std::make_unique<MapaMentalWindowController>(QStringLiteral("Q"));
    outro->show();
    EXPECT_EQ(outro->window()->windowTitle(), QStringLiteral("Q · mapa mental"));
    EXPECT_EQ(outro->window()->size(), QSize(900, 600));
}

TEST_F(MapaMentalWindowTest, ATickReloadsOnlyWhenTheTaskFileChanged)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    MapaMentalWindowController &c = abrir();
    const int versao = c.controle().versao();
    c.conferir();
    c.conferir();
    EXPECT_EQ(c.controle().versao(), versao);

    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma")),
            linha(QStringLiteral("tar-bbbb"), QStringLiteral("Duas"))});
    c.conferir();
    EXPECT_EQ(c.controle().versao(), versao + 1);
    EXPECT_FALSE(no(QStringLiteral("tar-bbbb")).isNull());
    // The canvas was made anew for the new store.
    EXPECT_EQ(mapa().versaoDoCanvas(), versao + 1);
    mapa().canvas()->refresh();
    EXPECT_TRUE(mapa().canvas()->nodeView(no(QStringLiteral("tar-bbbb"))));

    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral(".quenvar/tarefas.json"))));
    c.conferir();
    EXPECT_EQ(c.controle().versao(), versao + 2);
    c.conferir();
    EXPECT_EQ(c.controle().versao(), versao + 2);
}

TEST_F(MapaMentalWindowTest, KeysOfTheWindowReachTheMapAndKeysOfAnotherWindowNever)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma")),
            linha(QStringLiteral("tar-bbbb"), QStringLiteral("Duas"))});
    abrir();
    const QUuid raiz = store().root().id;
    ASSERT_EQ(store().selectedID(), raiz);

    QWidget outra;
    auto *campo = new QLineEdit(&outra);
    outra.show();
    QTest::keyClick(&outra, Qt::Key_J);
    QTest::keyClick(campo, Qt::Key_J);
    EXPECT_EQ(store().selectedID(), raiz);
    EXPECT_EQ(campo->text(), QStringLiteral("j"));
    outra.hide();
    janela().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela(), kPrazoDeTesteMs));

    // "j" moves down once: the key is heard once, where it lands first.
    tecla(Qt::Key_J);
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("__sem-secao")));
    tecla(Qt::Key_J);
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("tar-aaaa")));

    // While the search field has the keyboard, letters are typed into it.
    tecla(Qt::Key_Slash);
    ASSERT_TRUE(mapa().barra()->isVisible());
    EXPECT_TRUE(mapa().barra()->campo()->hasFocus());
    teclas(QStringLiteral("du"));
    EXPECT_EQ(controlador->controle().textoDaBusca(), QStringLiteral("du"));
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("tar-bbbb")));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(mapa().barra()->isVisible());
    EXPECT_TRUE(mapa().canvas()->hasFocus());
}

// Over a real accessibility bus, as a screen reader hears it: the node a key moves the map's
// selection to is the focused and selected object.
TEST_F(MapaMentalWindowTest, TheNodeAKeyMovesToIsReportedFocusedAndSelectedOverARealBus)
{
    if (!LeitorNoBarramento::noBarramento()) {
        LeitorNoBarramento::Barramento barramento;
        barramento.rodarOTesteNele();
        return;
    }
    LeitorNoBarramento::Ouvido ouvido;
    ASSERT_EQ(ouvido.ouvir(), QString());
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma")),
            linha(QStringLiteral("tar-bbbb"), QStringLiteral("Duas"))});
    abrir();
    janela().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela(), kPrazoDeTesteMs));
    const QUuid raiz = store().root().id;
    const LeitorNoBarramento::Ouvido::Objeto achado = ouvido.ateOuvir(
        [&] {
            store().select(raiz);
            QApplication::processEvents();
            QTest::keyClick(janela().windowHandle(), Qt::Key_J);
        },
        [&]() -> QString {
            // The bridge may hold the key for the bus and deliver it again.
            if (!ateQue([&] { return store().selectedID() != raiz; }))
                return {};
            EXPECT_EQ(store().selectedID(), no(QStringLiteral("__sem-secao"))) << "one j, one node";
            VuvudiriziNodeView *vista = mapa().canvas()->nodeView(*store().selectedID());
            return vista ? QAccessible::queryAccessibleInterface(vista)->text(QAccessible::Name)
                         : QString();
        });
    EXPECT_FALSE(achado.nome.isEmpty()) << "no focus on the node went over the bus";
    EXPECT_TRUE(achado.focado);
    EXPECT_TRUE(achado.selecionado);
}

TEST_F(MapaMentalWindowTest, ATitleTypedOnTheCanvasIsWrittenWhenTheEditCloses)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    abrir();
    tecla(Qt::Key_J);
    tecla(Qt::Key_J);
    ASSERT_EQ(store().selectedID(), no(QStringLiteral("tar-aaaa")));
    // A new sibling below, its title field takes the keyboard on the next turn.
    tecla(Qt::Key_O);
    ASSERT_TRUE(store().isEditing());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<NodeTitleField *>(janela().focusWidget()) != nullptr; },
        kPrazoDeTesteMs));
    teclas(QStringLiteral("Nova"));
    EXPECT_EQ(titulosGuardados(), QStringList{QStringLiteral("Uma")});
    tecla(Qt::Key_Return);
    EXPECT_FALSE(store().isEditing());
    EXPECT_EQ(titulosGuardados(), (QStringList{QStringLiteral("Uma"), QStringLiteral("Nova")}));
    // The keyboard is back on the canvas: "k" moves up again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapa().canvas()->hasFocus(); }, kPrazoDeTesteMs));
    tecla(Qt::Key_K);
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("tar-aaaa")));
}

// A letter on a selected card opens its title for editing with the letter in the field; the
// task list hears of it only when the edit is kept, and Escape leaves it as it was.
TEST_F(MapaMentalWindowTest, ALetterOnACardStartsAnEditThatWritesOnlyWhenKept)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma")),
            linha(QStringLiteral("tar-bbbb"), QStringLiteral("Duas"))});
    MapaMentalWindowController &c = abrir();
    int relatos = 0;
    const auto aplicar = c.controle().aoMudar;
    c.controle().aoMudar = [&](const NoDoMapaDeTarefas &raiz) {
        ++relatos;
        return aplicar(raiz);
    };
    const QByteArray antes = home.read(QStringLiteral(".quenvar/tarefas.json"));
    ASSERT_FALSE(antes.isEmpty());
    const QUuid uma = no(QStringLiteral("tar-aaaa"));

    // Escape after the letter alone, after more typed before the field had the keyboard or
    // in it, and after an edit opened at the end with "e": the file stays as it was, byte for
    // byte.
    struct Caso
    {
        const char *antes;  // typed at once, the field may not have the keyboard yet
        const char *depois; // typed in the field
        const char *campo;
    };
    const Caso casos[] = {{"f", "", "f"}, {"f", "o", "fo"}, {"fo", "", "fo"}, {"e", "xy", "Umaxy"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.antes) + "|" + k.depois);
        store().select(uma, false);
        teclas(QString::fromLatin1(k.antes));
        ASSERT_TRUE(store().isEditing());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return qobject_cast<NodeTitleField *>(janela().focusWidget()) != nullptr; },
            kPrazoDeTesteMs));
        teclas(QString::fromLatin1(k.depois));
        auto *campo = qobject_cast<NodeTitleField *>(janela().focusWidget());
        ASSERT_TRUE(campo);
        EXPECT_EQ(campo->toPlainText(), QString::fromLatin1(k.campo));
        EXPECT_EQ(store().node(uma)->title, QString::fromLatin1(k.campo));
        EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), antes);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(store().isEditing());
        EXPECT_EQ(store().node(uma)->title, QStringLiteral("Uma"));
        QApplication::processEvents();
        EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), antes);
        EXPECT_EQ(titulosGuardados(), (QStringList{QStringLiteral("Uma"), QStringLiteral("Duas")}));
        EXPECT_EQ(relatos, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mapa().canvas()->hasFocus(); }, kPrazoDeTesteMs));
    }

    // Kept with Return: one report, the title typed.
    store().select(uma, false);
    teclas(QStringLiteral("F"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<NodeTitleField *>(janela().focusWidget()) != nullptr; },
        kPrazoDeTesteMs));
    teclas(QStringLiteral("eira"));
    EXPECT_EQ(relatos, 0);
    tecla(Qt::Key_Return);
    EXPECT_EQ(relatos, 1);
    EXPECT_EQ(titulosGuardados(), (QStringList{QStringLiteral("Feira"), QStringLiteral("Duas")}));
}

// Escape closes the map once nothing on it takes the key, Ctrl+W at any time, and the window
// the map was opened from has the keyboard again, in the field it had it in.
TEST_F(MapaMentalWindowTest, EscapeAndCtrlWCloseTheMapAndTheKeyboardGoesBack)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    // The application's hand-back of the keyboard.
    FechamentoPeloTeclado fechamento;
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("principal"));
    auto *campo = new QLineEdit(&principal);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, kPrazoDeTesteMs));
    campo->setFocus();

    // Each opening makes its controller, dropped once the window closed, as the application does.
    int fechou = 0;
    const auto abrirDaPrincipal = [&] {
        abrir();
        QObject::connect(
            controlador.get(), &MapaMentalWindowController::fechada, [&] { ++fechou; });
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela(), kPrazoDeTesteMs));
    };
    const auto fechada = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !janela().isVisible(); }, kPrazoDeTesteMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&principal, kPrazoDeTesteMs));
        EXPECT_EQ(QApplication::focusWidget(), campo);
        controlador.reset();
    };

    // Escape ends an edit first, then clears a search, then closes.
    abrirDaPrincipal();
    tecla(Qt::Key_J);
    tecla(Qt::Key_J);
    teclas(QStringLiteral("q"));
    ASSERT_TRUE(store().isEditing());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(store().isEditing());
    tecla(Qt::Key_Slash);
    ASSERT_TRUE(mapa().barra()->isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(mapa().barra()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapa().canvas()->hasFocus(); }, kPrazoDeTesteMs));
    QApplication::processEvents();
    EXPECT_TRUE(janela().isVisible());
    EXPECT_EQ(fechou, 0);
    tecla(Qt::Key_Escape);
    fechada();
    EXPECT_EQ(fechou, 1);

    // Ctrl+W from the canvas, and from the search field.
    for (const bool buscando : {false, true}) {
        SCOPED_TRACE(buscando);
        principal.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, kPrazoDeTesteMs));
        abrirDaPrincipal();
        if (buscando) {
            tecla(Qt::Key_Slash);
            ASSERT_TRUE(mapa().barra()->campo()->hasFocus());
        }
        tecla(Qt::Key_W, Qt::ControlModifier);
        fechada();
    }
    EXPECT_EQ(fechou, 3);
    EXPECT_EQ(titulosGuardados(), QStringList{QStringLiteral("Uma")});

    // Ctrl+W in a title's field keeps what was typed, as leaving the field does.
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, kPrazoDeTesteMs));
    abrirDaPrincipal();
    store().select(no(QStringLiteral("tar-aaaa")), false);
    teclas(QStringLiteral("Q"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<NodeTitleField *>(janela().focusWidget()) != nullptr; },
        kPrazoDeTesteMs));
    teclas(QStringLiteral("ueijo"));
    tecla(Qt::Key_W, Qt::ControlModifier);
    fechada();
    EXPECT_EQ(fechou, 4);
    EXPECT_EQ(titulosGuardados(), QStringList{QStringLiteral("Queijo")});
}

TEST_F(MapaMentalWindowTest, TheSearchRowCountsMatchesAndNamesItsKeys)
{
    gravar({linha(QStringLiteral("tar-0001"), QStringLiteral("Café da manhã")),
            linha(QStringLiteral("tar-0002"), QStringLiteral("cafeteria")),
            linha(QStringLiteral("tar-0003"), QStringLiteral("Comprar CAFÉ")),
            linha(QStringLiteral("tar-0004"), QStringLiteral("Pão")),
            linha(QStringLiteral("tar-0005"), QStringLiteral("café com leite")),
            linha(QStringLiteral("tar-0006"), QStringLiteral("Sem cafe"))});
    abrir();
    BarraDeBusca &barra = *mapa().barra();
    tecla(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(barra.isVisible());
    EXPECT_TRUE(barra.campo()->isVisible());
    EXPECT_FALSE(barra.rotuloDaContagem()->isVisible());
    EXPECT_EQ(barra.rotuloDaDica()->text(), QStringLiteral("⏎ fica · ↑↓ anda · esc limpa"));

    struct Caso
    {
        const char *texto;
        const char *contagem;
    };
    const Caso casos[] = {{"cafe", "1 de 5"}, {"   ", ""}, {"xyz", "nada"}, {"cafe", "1 de 5"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto);
        barra.campo()->selectAll();
        QTest::keyClick(barra.campo(), Qt::Key_Backspace);
        teclas(QString::fromUtf8(k.texto));
        EXPECT_EQ(barra.rotuloDaContagem()->text(), QString::fromUtf8(k.contagem));
        EXPECT_EQ(barra.rotuloDaContagem()->isVisible(), *k.contagem != '\0');
    }
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(barra.rotuloDaContagem()->text(), QStringLiteral("3 de 5"));
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("tar-0003")));

    // Confirmed: the text shows as typed, the count stays, "n" steps on.
    tecla(Qt::Key_Return);
    ASSERT_TRUE(barra.isVisible());
    EXPECT_FALSE(barra.campo()->isVisible());
    EXPECT_TRUE(barra.textoConfirmado()->isVisible());
    EXPECT_EQ(barra.textoConfirmado()->text(), QStringLiteral("cafe"));
    EXPECT_EQ(barra.rotuloDaDica()->text(), QStringLiteral("n N anda · esc limpa"));
    EXPECT_EQ(barra.rotuloDaContagem()->text(), QStringLiteral("3 de 5"));
    tecla(Qt::Key_N);
    EXPECT_EQ(barra.rotuloDaContagem()->text(), QStringLiteral("4 de 5"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(barra.isVisible());
}

TEST_F(MapaMentalWindowTest, TheNoticeNeverTakesAClickFromTheNodeBelowIt)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    abrirGrande();
    // "t" on the root asks for a task: a beep and the notice.
    tecla(Qt::Key_T);
    EXPECT_EQ(bipes, 1);
    QLabel *aviso = mapa().aviso();
    ASSERT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("Escolha uma tarefa do mapa."));
    EXPECT_GT(aviso->y() + aviso->height(), mapa().height() - 30);

    // Laid right over a node, the notice lets the click through to it.
    mapa().canvas()->refresh();
    VuvudiriziNodeView *vista = mapa().canvas()->nodeView(no(QStringLiteral("tar-aaaa")));
    ASSERT_TRUE(vista);
    const QPoint centro = vista->mapTo(&mapa(), vista->rect().center());
    aviso->move(centro - QPoint(aviso->width() / 2, aviso->height() / 2));
    ASSERT_TRUE(aviso->geometry().contains(centro));
    const QPoint naJanela = mapa().mapTo(&janela(), centro);
    QTest::mouseClick(janela().windowHandle(), Qt::LeftButton, Qt::NoModifier, naJanela);
    QApplication::processEvents();
    EXPECT_EQ(store().selectedID(), no(QStringLiteral("tar-aaaa")));
}

// Tasks carry no notes: hovering a card offers its child well but no note pill, and its menu
// has no note item.
TEST_F(MapaMentalWindowTest, ACardOffersNoNoteActionSinceTasksHaveNoNotes)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    abrirGrande();
    mapa().canvas()->refresh();
    VuvudiriziNodeView *vista = mapa().canvas()->nodeView(no(QStringLiteral("tar-aaaa")));
    ASSERT_TRUE(vista);
    const QPoint centro = vista->mapTo(&janela(), vista->cardRect().center().toPoint());
    QTest::mouseMove(janela().windowHandle(), centro);
    ASSERT_TRUE(ateQue([&] { return vista->isHovered(); }));
    QApplication::processEvents();
    EXPECT_TRUE(vista->wellCondition());
    EXPECT_FALSE(vista->pillCondition());
    int pilulas = 0;
    for (const QAbstractButton *b : vista->findChildren<QAbstractButton *>()) {
        if (!b->objectName().startsWith(QStringLiteral("nodeNotePill-")))
            continue;
        ++pilulas;
        EXPECT_FALSE(b->isVisible());
    }
    EXPECT_EQ(pilulas, 1);

    std::unique_ptr<QMenu> menu(vista->makeContextMenu(nullptr));
    QStringList itens;
    for (const QAction *a : menu->actions())
        itens << a->text();
    EXPECT_FALSE(itens.isEmpty());
    for (const QString &item : std::as_const(itens))
        EXPECT_FALSE(item.contains(QStringLiteral("Note"))) << item.toStdString();
}

// The task map takes every Tab as its section jump, and Alt+Tab belongs to the desktop:
// Shift+Alt+Return inserts a parent above the selected task.
TEST_F(MapaMentalWindowTest, ShiftAltReturnInsertsAParentWhileTabStillJumpsSections)
{
    gravar({linha(QStringLiteral("sec-1"), QStringLiteral("Casa"), true),
            linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    abrir();
    const QUuid tarefa = no(QStringLiteral("tar-aaaa"));
    ASSERT_FALSE(tarefa.isNull());
    store().select(tarefa, false);
    const std::optional<QUuid> secao = store().parentID(tarefa);
    tecla(Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier);
    const std::optional<QUuid> pai = store().parentID(tarefa);
    ASSERT_TRUE(pai);
    EXPECT_NE(pai, secao);
    EXPECT_EQ(store().parentID(*pai), secao);
    EXPECT_EQ(store().editingID(), pai);
    tecla(Qt::Key_Escape);

    store().select(store().root().id, false);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(store().parentID(*store().selectedID()), store().root().id);
}

TEST_F(MapaMentalWindowTest, ThePopoversAndTheTagPickerShowOverTheMapWhileAsked)
{
    gravar({linha(QStringLiteral("tar-aaaa"), QStringLiteral("Uma"))});
    MapaMentalWindowController &c = abrir();
    TelaDoMapaMental &tela = *c.tela();
    tecla(Qt::Key_J);
    tecla(Qt::Key_J);
    tecla(Qt::Key_P);
    EXPECT_EQ(tela.painelAberto(), QStringLiteral("adiar"));
    auto *adiar = qobject_cast<AdiarTarefa *>(tela.conteudoDoPainel());
    ASSERT_TRUE(adiar);
    EXPECT_EQ(adiar->id(), QStringLiteral("tar-aaaa"));
    adiar->desistir();
    QApplication::processEvents();
    EXPECT_TRUE(tela.painelAberto().isEmpty());
    EXPECT_FALSE(c.acoes().adiando());

    tecla(Qt::Key_T);
    EXPECT_EQ(tela.painelAberto(), QStringLiteral("etiquetas"));
    ASSERT_TRUE(qobject_cast<TelaDeTagsDaTarefa *>(tela.conteudoDoPainel()));
    EXPECT_TRUE(c.acoes().etiquetando());
    TagsDaTarefa::shared().fechar();
    QApplication::processEvents();
    EXPECT_TRUE(tela.painelAberto().isEmpty());
    EXPECT_FALSE(c.acoes().etiquetando());

    // Closing the window closes a picker opened from it.
    tecla(Qt::Key_T);
    ASSERT_TRUE(TagsDaTarefa::shared().aberta());
    janela().close();
    EXPECT_FALSE(TagsDaTarefa::shared().aberta());
    EXPECT_TRUE(tela.painelAberto().isEmpty());
}

} // namespace
