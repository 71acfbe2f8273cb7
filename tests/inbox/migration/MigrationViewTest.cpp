#include "inbox/migration/MigrationView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "base/config/Traducao.h"
#include "inbox/capture/CaptureState.h"
#include "inbox/clients/Transporte.h"
#include "inbox/dates/DateParser.h"
#include "inbox/migration/MigracaoDeTeste.h"

using namespace Qt::StringLiterals;

namespace {

using F = MigrationField;

} // namespace

// The form on its own window, on the offscreen platform, driven with keys and clicks.
class MigrationViewTest : public MigracaoTest
{
protected:
    ~MigrationViewTest() override
    {
        delete vista;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MigrationView &abrirVista(InboxWebItem item)
    {
        servico.responder("DELETE /api/items/" + QByteArray::number(item.id), {{200, {}}});
        model.items = {item};
        model.migrating = item;
        // Deferred jobs run on the loop, as in the window.
        vista = new MigrationView(item, model, ditado);
        vista->show();
        vista->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(vista, kPrazoDeTesteMs));
        vista->setFocus();
        assentar();
        return *vista;
    }

    static void assentar()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : vista, Qt::Key(key), mods);
        assentar();
    }
    void digitar(const QString &texto)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        assentar();
    }

    bool focado(F campo) const { return vista->campo(campo)->hasFocus(); }

    MigrationView *vista = nullptr;
};

TEST_F(MigrationViewTest, TheFormShowsItsTextsAndOnlyTheRowsOfItsKind)
{
    InboxWebItem item = itemDoInbox(7, QStringLiteral("text"));
    MigrationView &v = abrirVista(item);
    EXPECT_EQ(v.width(), MigrationView::kLargura);
    EXPECT_EQ(v.cabecalho()->text(), traduzido(QStringLiteral("Migrar #%1 para o Tarvix")).arg(7));
    QStringList rotulos;
    for (QPushButton *b : v.segmentosDoTipo())
        rotulos << b->text();
    EXPECT_EQ(rotulos,
              (QStringList{traduzido(QStringLiteral("Tarefa (t)")),
                           traduzido(QStringLiteral("Nota (n)")),
                           traduzido(QStringLiteral("Anexo (a)")),
                           traduzido(QStringLiteral("Contato (c)"))}));
    EXPECT_TRUE(v.segmentosDoTipo().first()->isChecked());
    EXPECT_EQ(v.linha(F::date)->placeholderText(),
              traduzido(QStringLiteral("Data (3h · 2d · seg · 15/04 · amanhã)")));
    EXPECT_TRUE(v.linhaDataEEtiquetas()->isVisible());
    EXPECT_TRUE(v.caixaDasNotas()->isVisible());
    // Nothing to take: both ways out wait for a title; spaces do not count.
    EXPECT_FALSE(v.migrar()->isEnabled());
    EXPECT_FALSE(v.agente()->isEnabled());
    v.linha(F::title)->setFocus();
    digitar(QStringLiteral("   "));
    EXPECT_FALSE(v.migrar()->isEnabled());
    digitar(QStringLiteral("Ana"));
    EXPECT_TRUE(v.migrar()->isEnabled());
    EXPECT_TRUE(v.agente()->isEnabled());

    // A contact: the medium's placeholder, and Migrar waits for a value.
    NotificacoesDaCaptura::shared().postarMigrationSetKind(QStringLiteral("contact"));
    assentar();
    EXPECT_TRUE(v.linhaDoContato()->isVisible());
    EXPECT_FALSE(v.caixaDasNotas()->isVisible());
    EXPECT_EQ(v.linha(F::title)->placeholderText(), traduzido(QStringLiteral("Nome")));
    EXPECT_EQ(v.linha(F::contactValue)->placeholderText(),
              traduzido(QStringLiteral("Número (+55…)")));
    QTest::mouseClick(v.segmentosDoMeio().at(1), Qt::LeftButton);
    EXPECT_EQ(v.state().contactType, u"whatsapp");
    EXPECT_EQ(v.linha(F::contactValue)->placeholderText(),
              traduzido(QStringLiteral("URL do contato")));
    EXPECT_FALSE(v.migrar()->isEnabled());
    EXPECT_TRUE(v.agente()->isEnabled());

    // Any other kind: the header, the chooser with nothing chosen, the project and the title.
    NotificacoesDaCaptura::shared().postarMigrationSetKind(QStringLiteral("x"));
    assentar();
    for (QPushButton *b : v.segmentosDoTipo())
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(v.linhaDoProjeto()->isVisible());
    EXPECT_EQ(v.linha(F::project)->placeholderText(),
              traduzido(QStringLiteral("Projeto (padrão: Inbox)")));
    EXPECT_EQ(v.linha(F::title)->placeholderText(), traduzido(QStringLiteral("Título")));
    for (QWidget *linha : {v.linhaDaPasta(),
                           v.linhaDataEEtiquetas(),
                           v.linhaDoContato(),
                           v.caixaDasNotas(),
                           static_cast<QWidget *>(v.linhaDeErro()),
                           v.linhaDoPrompt()})
        EXPECT_FALSE(linha->isVisible());
    EXPECT_TRUE(v.migrar()->isVisible());
    EXPECT_TRUE(v.cancelar()->isVisible());
}

TEST_F(MigrationViewTest, HiddenRowsKeepWhatWasTypedAcrossKinds)
{
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["casa"])");
    MigrationView &v = abrirVista(itemDoInbox(8, QStringLiteral("text")));
    v.linha(F::date)->setFocus();
    digitar(QStringLiteral("amanha"));
    ASSERT_TRUE(v.previaDaData()->isVisible());
    // Read on the clock the task would be dated by.
    EXPECT_EQ(
        v.previaDaData()->text(),
        DateParser::preview(QStringLiteral("amanha"), TransporteDoInbox::agora().toLocalTime()));
    v.notas()->setFocus();
    digitar(QStringLiteral("lembrar"));
    v.linha(F::tags)->setFocus();
    tecla(Qt::Key_Return);
    ASSERT_EQ(v.chipsDasEtiquetas().size(), 1);

    NotificacoesDaCaptura::shared().postarMigrationSetKind(QStringLiteral("contact"));
    assentar();
    EXPECT_FALSE(v.linhaDataEEtiquetas()->isVisible());
    NotificacoesDaCaptura::shared().postarMigrationSetKind(QStringLiteral("task"));
    assentar();
    EXPECT_EQ(v.linha(F::date)->text(), u"amanha");
    EXPECT_EQ(v.notas()->toPlainText(), u"lembrar");
    ASSERT_EQ(v.chipsDasEtiquetas().size(), 1);
    // A click on the chip removes the tag.
    QTest::mouseClick(v.chipsDasEtiquetas().first(), Qt::LeftButton, {}, QPoint(4, 4));
    assentar();
    EXPECT_TRUE(v.state().selectedFlagIds.isEmpty());
    EXPECT_TRUE(v.chipsDasEtiquetas().isEmpty());
}

TEST_F(MigrationViewTest, TabWalksTheFieldsAndThePickersTakeArrowsAndReturn)
{
    QList<ProjetoDeTeste> projetos;
    for (int i = 0; i < 10; ++i)
        projetos.append({QStringLiteral("prj-%1").arg(i), QStringLiteral("Projeto %1").arg(i)});
    registrar(projetos);
    InboxWebItem item = itemDoInbox(9, QStringLiteral("text"));
    item.text = QStringLiteral("a");
    MigrationView &v = abrirVista(item);

    // From the form itself: Tab reaches the project, Shift-Tab the title.
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focado(F::title));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(focado(F::notes));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(focado(F::project)) << "the notes editor never takes the Tab";
    EXPECT_EQ(v.notas()->toPlainText(), u"a");
    // "tvx.migrationFocusMove" moves it as the keyboard's Tab does.
    NotificacoesDaCaptura::shared().postarMigrationFocusMove(1);
    assentar();
    EXPECT_TRUE(focado(F::date));
    NotificacoesDaCaptura::shared().postarMigrationFocusMove(-1);
    assentar();
    EXPECT_TRUE(focado(F::project));

    // Blanks list the first eight over the rows below, 42 px down; the notes go invisible.
    digitar(QStringLiteral(" "));
    QWidget *lista = v.listaDeProjetos();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(v.linhasDaLista(lista).size(), 8);
    EXPECT_EQ(lista->mapToGlobal(QPoint(0, 0)),
              v.linhaDoProjeto()->mapToGlobal(QPoint(0, MigrationView::kDescidaDaLista)));
    EXPECT_LE(lista->height(), MigrationView::kAlturaDaLista);
    EXPECT_EQ(v.opacidadeDasNotas(), 0.0);
    const auto meioDasNotas = [&v] {
        const QImage imagem = v.grab(v.caixaDasNotas()->geometry()).toImage();
        return imagem.pixelColor(imagem.width() / 2, imagem.height() / 2);
    };
    const QColor invisivel = meioDasNotas();
    EXPECT_FALSE(v.notas()->isVisible());
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Up);
    EXPECT_EQ(v.destaqueDaLista(lista), 1);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(v.state().selectedProject);
    EXPECT_EQ(v.state().selectedProject->nome, u"Projeto 1");
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(v.chipDoProjeto()->isVisible());
    EXPECT_FALSE(v.linha(F::project)->isVisible());
    EXPECT_EQ(v.opacidadeDasNotas(), 1.0);
    // Drawn again: the field's grey fill where the form's background showed.
    EXPECT_NE(meioDasNotas(), invisivel);
    EXPECT_EQ(meioDasNotas().rgb(), QColor::fromRgbF(0.17f, 0.17f, 0.17f).rgb());
    EXPECT_TRUE(esperar([this] { return focado(F::date); }));
    EXPECT_FALSE(v.state().busy) << "Return chose the project, it did not migrate";
}

TEST_F(MigrationViewTest, AnAttachmentsProjectOpensTheFolderListOnTheRoot)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")}});
    home.write(QStringLiteral("projetos/prj-a/reference/docs/x.txt"), "x");
    MigrationView &v = abrirVista(itemDoInbox(10, QStringLiteral("file"), true));
    NotificacoesDaCaptura::shared().postarMigrationSetKind(QStringLiteral("attachment"));
    assentar();
    EXPECT_FALSE(v.linhaDaPasta()->isVisible());
    v.linha(F::project)->setFocus();
    digitar(QStringLiteral("alf"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(esperar([this] { return focado(F::folder); }));
    ASSERT_TRUE(v.linhaDaPasta()->isVisible());
    QWidget *pastas = v.listaDePastas();
    ASSERT_TRUE(pastas->isVisible());
    EXPECT_EQ(v.linhasDaLista(pastas),
              (QStringList{traduzido(QStringLiteral("(raiz do projeto)")), u"docs"_s}));
    EXPECT_EQ(v.destaqueDaLista(pastas), 0);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(esperar([this] { return focado(F::title); }));
    EXPECT_FALSE(v.state().selectedFolder);
    EXPECT_FALSE(pastas->isVisible());
}

TEST_F(MigrationViewTest, EscapeCancelsCtrlPOpensThePromptAndReturnThereSendsOnce)
{
    apiLocal.responder("POST /dictate", {{200, R"({"thread": "t-9"})"}});
    InboxWebItem item = itemDoInbox(11, QStringLiteral("text"));
    item.text = QStringLiteral("regar");
    MigrationView &v = abrirVista(item);
    EXPECT_FALSE(v.linhaDoPrompt()->isVisible());
    tecla(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(v.linhaDoPrompt()->isVisible());
    EXPECT_TRUE(focado(F::quenvarPrompt));
    EXPECT_TRUE(apiLocal.pedidos().empty());
    digitar(QStringLiteral("agora"));
    // Two quick Returns: one hand-off.
    QTest::keyClick(v.campo(F::quenvarPrompt), Qt::Key_Return);
    EXPECT_TRUE(v.state().busy);
    EXPECT_FALSE(v.enviar()->isEnabled());
    EXPECT_FALSE(v.agente()->isEnabled());
    QTest::keyClick(v.campo(F::quenvarPrompt), Qt::Key_Return);
    ASSERT_TRUE(esperar([this] { return !model.migrating; }));
    EXPECT_EQ(apiLocal.pedidos().size(), 1u);
    EXPECT_EQ(ultimoEnvio()["text"].toString(),
              u"agora\n\nregar\nContexto:\nregar\nOrigem: TVX Inbox #11"_s);
    EXPECT_EQ(ditado.record(11)->thread, u"t-9");

    // Another form: Escape closes it and writes nothing.
    delete vista;
    vista = nullptr;
    MigrationView &outra = abrirVista(item);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(model.migrating);
    EXPECT_TRUE(servico.pedidos().empty());
    (void)outra;
}

TEST_F(MigrationViewTest, ReturnMigratesAndTheButtonSaysSoWhileItRuns)
{
    InboxWebItem item = itemDoInbox(12, QStringLiteral("text"));
    item.text = QStringLiteral("Comprar pão");
    MigrationView &v = abrirVista(item);
    v.linha(F::title)->setFocus();
    QTest::keyClick(v.linha(F::title), Qt::Key_Return);
    EXPECT_TRUE(v.state().busy);
    EXPECT_EQ(v.migrar()->text(), traduzido(QStringLiteral("Migrando…")));
    EXPECT_FALSE(v.migrar()->isEnabled());
    EXPECT_TRUE(v.cancelar()->isEnabled());
    QTest::keyClick(v.linha(F::title), Qt::Key_Return);
    ASSERT_TRUE(esperar([this] { return !model.migrating; }));
    EXPECT_EQ(pedidosA(kRotaDasMudancas).size(), 1u);
    EXPECT_EQ(camposDaTarefa()["campos"].toObject()["titulo"], "Comprar pão");

    // A failure shows in red above the buttons, the form open.
    servico.responder(kRotaDasMudancas, {{500, "boom"}});
    delete vista;
    vista = nullptr;
    MigrationView &outra = abrirVista(item);
    QTest::mouseClick(outra.migrar(), Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return outra.linhaDeErro()->isVisible(); }));
    EXPECT_EQ(outra.linhaDeErro()->text(), u"Não gravou: O servidor respondeu 500 boom");
    EXPECT_EQ(outra.migrar()->text(), traduzido(QStringLiteral("Migrar")));
    EXPECT_TRUE(model.migrating);
}

TEST_F(MigrationViewTest, TheArrowsMoveTheTagHighlightOnlyFromTheTagsField)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")},
               {QStringLiteral("prj-b"), QStringLiteral("Alfama")}});
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["a", "b", "c", "d"])");
    MigrationView &v = abrirVista(itemDoInbox(13, QStringLiteral("text")));
    v.notas()->setPlainText(QStringLiteral("um\ndois"));
    v.linha(F::tags)->setFocus();
    assentar();
    tecla(Qt::Key_Down);
    ASSERT_EQ(v.state().tagHighlight, 1);
    EXPECT_EQ(v.destaqueDaLista(v.listaDeEtiquetas()), 1);

    // Elsewhere an arrow does what the focused field does with it, and only that.
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(focado(F::title));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    EXPECT_EQ(v.state().tagHighlight, 1);
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(focado(F::notes));
    v.notas()->moveCursor(QTextCursor::Start);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v.notas()->textCursor().blockNumber(), 1);
    EXPECT_EQ(v.state().tagHighlight, 1);
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(focado(F::project));
    digitar(QStringLiteral("alf"));
    ASSERT_EQ(v.state().projectResults.size(), 2);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v.state().projectHighlight, 1);
    EXPECT_EQ(v.state().tagHighlight, 1);
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(focado(F::date));
    tecla(Qt::Key_Up);
    EXPECT_EQ(v.state().projectHighlight, 1);
    EXPECT_EQ(v.state().tagHighlight, 1);

    // Back in the tags field the list shows the row it left, and the arrows are its own again.
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(focado(F::tags));
    EXPECT_EQ(v.destaqueDaLista(v.listaDeEtiquetas()), 1);
    tecla(Qt::Key_Up);
    EXPECT_EQ(v.state().tagHighlight, 0);
    EXPECT_EQ(v.state().projectHighlight, 1);
}
