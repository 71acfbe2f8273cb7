#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/config/Traducao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "inbox/capture/PainelDeTeste.h"
#include "inbox/settings/PreferenciasDoInbox.h"
#include "support/AteQue.h"
#include "support/EscutaDoLeitor.h"

class TecladoDoInboxTest : public PainelRealTest
{
protected:
    QUrl arquivo(const QString &nome)
    {
        home.write(nome, "conteúdo");
        return QUrl::fromLocalFile(home.file(nome));
    }
    QLineEdit *campo(CaptureField c) const
    {
        return formulario() ? qobject_cast<QLineEdit *>(formulario()->campo(c)) : nullptr;
    }
};

TEST_F(TecladoDoInboxTest, TheModeListMovesWithoutWrappingAndChoosesByLetterSpaceOrReturn)
{
    ASSERT_TRUE(abrir());
    ASSERT_TRUE(vista()->selectPhase());
    const QList<LinhaDoModo *> linhasDaLista = vista()->selectPhase()->linhas();
    ASSERT_EQ(linhasDaLista.size(), 8);
    EXPECT_TRUE(linhasDaLista.at(0)->destacada());

    tecla(Qt::Key_Up);
    EXPECT_EQ(estado().selectHighlight, 0);
    for (int i = 0; i < 9; ++i)
        tecla(Qt::Key_Down);
    EXPECT_EQ(estado().selectHighlight, 7);
    EXPECT_TRUE(linhasDaLista.at(7)->destacada());
    EXPECT_FALSE(linhasDaLista.at(0)->destacada());
    EXPECT_EQ(linhasDaLista.at(7)->mode(), CaptureMode::triage);
    tecla(Qt::Key_Up);
    EXPECT_EQ(estado().selectHighlight, 6);

    // A digit passes and changes nothing.
    tecla(Qt::Key_5);
    EXPECT_EQ(estado().phase, CapturePhase::select);

    struct Caso
    {
        int key;
        Qt::KeyboardModifiers mods;
        CaptureMode modo;
    };
    const Caso casos[] = {
        {Qt::Key_T, Qt::NoModifier, CaptureMode::task},
        {Qt::Key_T, Qt::ShiftModifier, CaptureMode::task},
        {Qt::Key_Space, Qt::NoModifier, CaptureMode::inbox},
        {Qt::Key_J, Qt::NoModifier, CaptureMode::journal},
        {Qt::Key_N, Qt::NoModifier, CaptureMode::note},
        {Qt::Key_C, Qt::NoModifier, CaptureMode::contact},
        {Qt::Key_A, Qt::NoModifier, CaptureMode::attachment},
        {Qt::Key_P, Qt::NoModifier, CaptureMode::project},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(CaptureModes::rawValue(caso.modo).toStdString());
        tecla(caso.key, caso.mods);
        EXPECT_EQ(estado().phase, CapturePhase::form);
        EXPECT_EQ(estado().mode, caso.modo);
        ASSERT_TRUE(formulario());
        tecla(Qt::Key_K, Qt::ControlModifier);
        ASSERT_EQ(estado().phase, CapturePhase::select);
    }

    // Return takes the highlighted row; a click takes its row whatever is highlighted.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(estado().mode, CaptureMode::journal);
    tecla(Qt::Key_K, Qt::ControlModifier);
    QTest::mouseClick(vista()->selectPhase()->linhas().at(4), Qt::LeftButton);
    EXPECT_EQ(estado().mode, CaptureMode::contact);
}

// A screen reader reads each mode by its words, its key as the description (the sign drawn on
// the row said in words), and hears the highlight move.
TEST_F(TecladoDoInboxTest, AScreenReaderReadsTheModesInWordsAndHearsTheHighlightMove)
{
    ASSERT_TRUE(abrir());
    const QList<LinhaDoModo *> linhas = vista()->selectPhase()->linhas();
    ASSERT_EQ(linhas.size(), 8);
    for (LinhaDoModo *linha : linhas) {
        QAccessibleInterface *i = interfaceDe(linha);
        SCOPED_TRACE(CaptureModes::rawValue(linha->mode()).toStdString());
        EXPECT_EQ(i->role(), QAccessible::ListItem);
        EXPECT_EQ(i->text(QAccessible::Name),
                  traduzido(SelectPhaseView::tituloDoModo(linha->mode())));
        const QString sinal = SelectPhaseView::teclaDoModo(linha->mode());
        if (sinal == u"\u2423")
            EXPECT_EQ(i->text(QAccessible::Description), traduzido(QStringLiteral("espaço")));
        else
            EXPECT_EQ(i->text(QAccessible::Description), sinal);
    }

    EscutaDoLeitor escuta;
    tecla(Qt::Key_Down);
    ateQue([&] { return !escuta.focos().empty(); });
    ASSERT_FALSE(escuta.focos().empty());
    EXPECT_EQ(escuta.focos().back(), linhas.at(1));
    EXPECT_TRUE(interfaceDe(linhas.at(1))->state().selected);
    EXPECT_FALSE(interfaceDe(linhas.at(0))->state().selected);
}

TEST_F(TecladoDoInboxTest, TheModeListShowsItsSectionsAndTheHintWithTheCaptureKey)
{
    EXPECT_EQ(SelectPhaseView::textoDaDica(QString()),
              u"↑↓ navegam · Enter abre · Esc fecha · ⌘J troca o tipo no formulário");
    EXPECT_EQ(SelectPhaseView::textoDaDica(QStringLiteral("⌃⌥C")),
              u"↑↓ navegam · Enter abre · ⌃⌥C fecha · ⌘J troca o tipo no formulário");

    ASSERT_TRUE(abrir());
    QStringList textos;
    for (const QLabel *rotulo : vista()->selectPhase()->findChildren<QLabel *>())
        textos.append(rotulo->text());
    for (const char *esperado : {"Captura",
                                 "Enter/espaço — cru para o inbox, triagem depois",
                                 "Organização",
                                 "já processado — vai direto para o Trovbase",
                                 "Entrada genérica",
                                 "Inbox (triagem)"})
        EXPECT_TRUE(textos.contains(traduzido(QString::fromUtf8(esperado)))) << esperado;
    const QString dica = vista()->selectPhase()->dica()->text();
    EXPECT_TRUE(dica.contains(u"Esc")) << dica.toStdString();
    EXPECT_TRUE(dica.contains(NomesDasTeclas::naTela(QStringLiteral("⌘J"))));

    // With a capture key the hint names it where "Esc" stood.
    CapturePanel::shared().hide(true);
    PainelDaCaptura::redefinirParaTeste();
    InboxEmbutido::setAtalhoDaCaptura(QStringLiteral("⌃⌥C"));
    ASSERT_TRUE(abrir());
    const QString comAtalho = vista()->selectPhase()->dica()->text();
    EXPECT_FALSE(comAtalho.contains(u"Esc")) << comAtalho.toStdString();
    EXPECT_TRUE(comAtalho.contains(
        NomesDasTeclas::naTela(QStringLiteral("⌃⌥C"), NomesDasTeclas::Teclado::atalhoGlobal)));
    InboxEmbutido::setAtalhoDaCaptura(QString());
}

TEST_F(TecladoDoInboxTest, EscapeHidesAnEmptyCaptureAndAsksBeforeThrowingADraftAway)
{
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(linhas.last(), u"painel de captura fechado");

    // An empty form goes at once, discarded.
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::note);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(estado().phase, CapturePhase::select);

    // With content it asks; "Continuar editando" (Esc) only closes the question.
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::note);
    digitar(QStringLiteral("x"));
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(estado().confirmingDiscard);
    ConfirmacaoDeDescarte *pergunta = formulario()->confirmacao();
    ASSERT_TRUE(pergunta && pergunta->isVisible());
    QStringList textos;
    for (const QLabel *rotulo : pergunta->findChildren<QLabel *>())
        textos.append(rotulo->text());
    EXPECT_TRUE(textos.contains(traduzido(QStringLiteral("Descartar o rascunho?"))));
    EXPECT_TRUE(textos.contains(traduzido(QStringLiteral("O conteúdo digitado será perdido."))));
    EXPECT_EQ(pergunta->botaoDescartar()->text(), traduzido(QStringLiteral("Descartar")));
    EXPECT_EQ(pergunta->botaoContinuar()->text(), traduzido(QStringLiteral("Continuar editando")));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(estado().confirmingDiscard);
    EXPECT_TRUE(CapturePanel::shared().isVisible());
    EXPECT_EQ(estado().title, u"x");
    EXPECT_FALSE(formulario()->confirmacao());
    EXPECT_EQ(foco(), CaptureField::title) << "the field gets the keyboard back";

    // Return picks "Descartar": the panel goes and the draft with it.
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(estado().confirmingDiscard);
    tecla(Qt::Key_Return);
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(estado().phase, CapturePhase::select);
    EXPECT_TRUE(estado().title.isEmpty());
    EXPECT_FALSE(PreferenciasDoInbox::padrao().contem(QStringLiteral("draft.active")));
}

TEST_F(TecladoDoInboxTest, CtrlWHidesThePanelAndKeepsTheDraft)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::note);
    digitar(QStringLiteral("x"));
    tecla(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_FALSE(estado().confirmingDiscard);
    EXPECT_EQ(estado().title, u"x");
    EXPECT_EQ(estado().phase, CapturePhase::form);

    // While the discard question is open it answers its own keys.
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(estado().confirmingDiscard);
    tecla(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(CapturePanel::shared().isVisible());
}

TEST_F(TecladoDoInboxTest, CtrlJCyclesTheModeAndFocusesTheNewFormLaterCtrlKClearsWithoutAsking)
{
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(estado().phase, CapturePhase::select) << "the list has no mode to cycle";

    estado().choose(CaptureMode::task);
    assentar();
    EXPECT_EQ(correrAdiados(), QList<int>{80});
    EXPECT_EQ(foco(), CaptureField::title);
    digitar(QStringLiteral("levar"));
    tecla(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(estado().mode, CaptureMode::journal);
    EXPECT_EQ(formulario()->findChild<QLabel *>(QStringLiteral("cabecalhoDoFormulario"))->text(),
              traduzido(QStringLiteral("Journal")));
    tecla(Qt::Key_Tab); // the title field takes it only after the delay
    EXPECT_EQ(correrAdiados(), QList<int>{80});
    EXPECT_EQ(foco(), CaptureField::title);
    EXPECT_EQ(campo(CaptureField::title)->text(), u"levar") << "the text carries over";

    tecla(Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(estado().confirmingDiscard);
    EXPECT_EQ(estado().phase, CapturePhase::select);
    EXPECT_TRUE(estado().title.isEmpty());
    EXPECT_TRUE(vista()->selectPhase());
}

TEST_F(TecladoDoInboxTest, CtrlVAttachesAFileChoosingTheInboxAndPastesPlainTextIntoTheField)
{
    const QUrl a = arquivo(QStringLiteral("a.txt"));
    auto *dados = new QMimeData;
    dados->setUrls({a});
    QGuiApplication::clipboard()->setMimeData(dados);
    ASSERT_TRUE(abrir());
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(estado().phase, CapturePhase::form);
    EXPECT_EQ(estado().mode, CaptureMode::inbox);
    ASSERT_EQ(estado().attachments.size(), 1);
    EXPECT_EQ(estado().attachments.first().url, a);
    correrAdiados();
    ASSERT_TRUE(formulario()->listaDeAnexos()->isVisible());
    EXPECT_EQ(formulario()->listaDeAnexos()->nomesMostrados(), QStringList{"a.txt"});

    QGuiApplication::clipboard()->setText(QStringLiteral("só texto"));
    ASSERT_EQ(foco(), CaptureField::title);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(estado().title, u"só texto");
    EXPECT_EQ(estado().attachments.size(), 1);
}

TEST_F(TecladoDoInboxTest, CtrlCommaOpensTheSettingsAndIsSwallowedEvenWithoutTheHook)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::inbox);
    tecla(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(estado().title.isEmpty());
    int ajustes = 0;
    InboxEmbutido::aoAbrirAjustes = [&ajustes] { ++ajustes; };
    tecla(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ajustes, 1);
    EXPECT_TRUE(estado().title.isEmpty());
}

TEST_F(TecladoDoInboxTest, ReturnSubmitsFromAOneLineFieldAndBreaksTheLineInTheNotes)
{
    projetos({{QStringLiteral("Material de Referência"), QStringLiteral("ref")}});
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::note);
    digitar(QStringLiteral("Ideia"));
    tecla(Qt::Key_Tab);
    ASSERT_EQ(foco(), CaptureField::notes);
    digitar(QStringLiteral("um"));
    tecla(Qt::Key_Return);
    digitar(QStringLiteral("dois"));
    EXPECT_EQ(estado().notes, u"um\ndois");
    EXPECT_TRUE(CapturePanel::shared().isVisible());

    // Ctrl+Return submits from the notes; the panel goes and the entry with it.
    tecla(Qt::Key_Return, Qt::ControlModifier);
    assentar();
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_EQ(estado().phase, CapturePhase::select);
    EXPECT_TRUE(home.read(QStringLiteral("ref/reference/Ideia.md")).endsWith("um\ndois\n"));

    // Return in the title does the same.
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::note);
    digitar(QStringLiteral("Outra"));
    tecla(Qt::Key_Return);
    assentar();
    EXPECT_FALSE(CapturePanel::shared().isVisible());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("ref/reference/Outra.md"))));
}
