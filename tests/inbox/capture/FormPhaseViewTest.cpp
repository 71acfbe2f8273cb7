#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/config/Traducao.h"
#include "inbox/capture/PainelDeTeste.h"

class FormPhaseViewTest : public PainelRealTest
{
protected:
    QUrl arquivo(const QString &nome)
    {
        home.write(nome, "conteúdo");
        return QUrl::fromLocalFile(home.file(nome));
    }
    // Files dropped on the form as a file manager drops them.
    void soltar(const QList<QUrl> &urls)
    {
        QMimeData dados;
        dados.setUrls(urls);
        const QPointF ponto(20, 20);
        QDragEnterEvent entrar(ponto.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(formulario(), &entrar);
        QDropEvent solto(ponto, Qt::CopyAction, &dados, Qt::LeftButton, {});
        QApplication::sendEvent(formulario(), &solto);
        assentar();
    }
    QList<std::optional<CaptureField>> tabs(int vezes, Qt::KeyboardModifiers mods = {})
    {
        QList<std::optional<CaptureField>> vistos;
        for (int i = 0; i < vezes; ++i) {
            tecla(Qt::Key_Tab, mods);
            vistos.append(foco());
        }
        return vistos;
    }
};

TEST_F(FormPhaseViewTest, TheTaskFormWalksItsFieldsInOrderAndSkipsAChosenProject)
{
    using F = CaptureField;
    ASSERT_TRUE(abrir());
    estado().choose(CaptureMode::task);
    assentar(); // no field focused yet: the delay has not run
    ASSERT_FALSE(foco());
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), F::title);
    EXPECT_EQ(tabs(6),
              (QList<std::optional<F>>{F::date, F::project, F::tags, F::link, F::notes, F::title}));
    EXPECT_FALSE(estado().tagsFieldFocused);

    // Backward from no focus lands on the second-to-last field.
    formulario()->setFocusField(std::nullopt);
    ASSERT_FALSE(foco());
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(foco(), F::link);

    // The focus tells the state where the keys belong.
    formulario()->setFocusField(F::tags);
    assentar();
    EXPECT_TRUE(estado().tagsFieldFocused);
    EXPECT_TRUE(estado().tagListOpen);
    formulario()->setFocusField(F::project);
    assentar();
    EXPECT_FALSE(estado().tagsFieldFocused);
    EXPECT_FALSE(estado().tagListOpen);
    EXPECT_TRUE(estado().projectFieldFocused);

    estado().selectedProject = Quenvar::Projeto{"prj-1", "Casa", home.file("casa"), false};
    estado().avisar();
    formulario()->setFocusField(F::date);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), F::tags);
}

TEST_F(FormPhaseViewTest, EachModeOrdersItsFieldsAndSaysWhenItCanBeSaved)
{
    using F = CaptureField;
    CaptureState &s = estado();
    s.mode = CaptureMode::attachment;
    EXPECT_EQ(FormPhaseView::fieldOrder(s), (QList<F>{F::attachName, F::link, F::project}));
    s.selectedProject = Quenvar::Projeto{"prj-1", "Casa", {}, false};
    EXPECT_EQ(FormPhaseView::fieldOrder(s), (QList<F>{F::attachName, F::link}));
    s.mode = CaptureMode::contact;
    EXPECT_EQ(FormPhaseView::fieldOrder(s), (QList<F>{F::title, F::contactValue}));
    s.mode = CaptureMode::triage;
    EXPECT_TRUE(FormPhaseView::fieldOrder(s).isEmpty());

    struct Caso
    {
        CaptureMode modo;
        QString titulo, notas, link;
        bool comArquivo;
        bool pode;
    };
    const Caso casos[] = {
        {CaptureMode::inbox, " ", "", "", false, true},
        {CaptureMode::inbox, "", "", "https://x", false, false},
        {CaptureMode::inbox, "", "n", "", false, true},
        {CaptureMode::inbox, "", "", "", true, true},
        {CaptureMode::attachment, "", "", "   ", false, false},
        {CaptureMode::attachment, "", "", "\t x ", false, true},
        {CaptureMode::attachment, "", "", "", true, true},
        {CaptureMode::contact, "Ana", "", "", false, false},
        {CaptureMode::contact, "", "", "+55", false, false},
        {CaptureMode::contact, "Ana", "", "+55", false, true},
        {CaptureMode::task, "", "notas", "", false, false},
        {CaptureMode::journal, "j", "", "", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(
            (CaptureModes::rawValue(c.modo) + u'|' + c.titulo + u'|' + c.link).toStdString());
        s.mode = c.modo;
        s.title = c.titulo;
        s.notes = c.notas;
        s.link = c.link;
        s.attachments.clear();
        if (c.comArquivo)
            s.attachments.append({QUuid::createUuid(), arquivo("f.txt")});
        EXPECT_EQ(FormPhaseView::canSubmit(s), c.pode);
    }
}

TEST_F(FormPhaseViewTest, TheSaveButtonFollowsTheFormAndTheSubmissionWithItsFailureLine)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::contact);
    QPushButton *salvar = formulario()->botaoSalvar();
    EXPECT_EQ(salvar->text(), traduzido(QStringLiteral("Salvar")));
    EXPECT_FALSE(salvar->isEnabled());
    digitar(QStringLiteral("Ana"));
    EXPECT_FALSE(salvar->isEnabled());
    formulario()->setFocusField(CaptureField::contactValue);
    auto *valor = qobject_cast<QLineEdit *>(formulario()->campo(CaptureField::contactValue));
    EXPECT_EQ(valor->placeholderText(), traduzido(QStringLiteral("Número (+55…)")));
    digitar(QStringLiteral("+55 11"));
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_FALSE(formulario()->linhaDeStatus()->isVisible());

    // No "Contatos" project: the failure stands in red and the form stays as it was.
    QTest::mouseClick(salvar, Qt::LeftButton);
    assentar();
    EXPECT_TRUE(CapturePanel::shared().isVisible());
    ASSERT_TRUE(estado().status);
    EXPECT_TRUE(formulario()->linhaDeStatus()->isVisible());
    EXPECT_EQ(formulario()->linhaDeStatus()->text(), *estado().status);
    EXPECT_EQ(estado().title, u"Ana");

    // While a submission runs the button reads "Salvando…" and is disabled.
    while (estado().mode != CaptureMode::journal)
        tecla(Qt::Key_J, Qt::ControlModifier);
    correrAdiados();
    salvar = formulario()->botaoSalvar();
    ASSERT_TRUE(salvar->isEnabled());
    salvar->click();
    EXPECT_TRUE(estado().submitting);
    EXPECT_EQ(salvar->text(), traduzido(QStringLiteral("Salvando…")));
    EXPECT_FALSE(salvar->isEnabled());
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !CaptureState::shared().submitting; }, kPrazoDeTesteMs));
    EXPECT_EQ(salvar->text(), traduzido(QStringLiteral("Salvar")));
}

TEST_F(FormPhaseViewTest, TheDatePreviewShowsUnderTheFieldOnlyForAPhraseItKnows)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::task);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(foco(), CaptureField::date);
    auto *previa = formulario()->findChild<QLabel *>(QStringLiteral("previaDaData"));
    ASSERT_TRUE(previa);
    EXPECT_FALSE(previa->isVisible());
    digitar(QStringLiteral("15/04"));
    // Read on the capture's clock, a Sunday in March 2025.
    EXPECT_TRUE(previa->isVisible());
    EXPECT_EQ(previa->text(), QStringLiteral("Ter, 15/04/2025"));

    auto *data = qobject_cast<QLineEdit *>(formulario()->campo(CaptureField::date));
    data->clear();
    estado().dateText.clear();
    digitar(QStringLiteral("3h"));
    EXPECT_TRUE(previa->text().contains(u" · ")) << previa->text().toStdString();
    data->selectAll();
    digitar(QStringLiteral("qualquer dia"));
    EXPECT_FALSE(previa->isVisible());
}

TEST_F(FormPhaseViewTest, DroppedFilesAttachOnceWhereTheModeTakesThem)
{
    const QUrl a = arquivo(QStringLiteral("a.pdf"));
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::journal);
    soltar({a});
    EXPECT_TRUE(estado().attachments.isEmpty());

    tecla(Qt::Key_K, Qt::ControlModifier);
    entrarNoFormulario(CaptureMode::inbox);
    soltar({a});
    soltar({a, QUrl(QStringLiteral("https://example.org/b"))});
    ASSERT_EQ(estado().attachments.size(), 1);
    EXPECT_EQ(estado().attachments.first().url, a);
}

TEST_F(FormPhaseViewTest, TheAttachmentListCutsLongNamesInTheMiddleAndRemovesByIdentity)
{
    home.write(QStringLiteral("um/relatorio.pdf"), "1");
    home.write(QStringLiteral("dois/relatorio.pdf"), "2");
    const QString longo = QStringLiteral("um-nome-de-arquivo-muito-comprido-que-nao-cabe-na-linha-"
                                         "do-painel-de-captura-de-jeito-nenhum-final.pdf");
    home.write(longo, "3");
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::inbox);
    estado().addAttachment(QUrl::fromLocalFile(home.file("um/relatorio.pdf")));
    estado().addAttachment(QUrl::fromLocalFile(home.file(longo)));
    estado().addAttachment(QUrl::fromLocalFile(home.file("dois/relatorio.pdf")));
    assentar();
    AttachmentList *lista = formulario()->listaDeAnexos();
    const QStringList nomes = lista->nomesMostrados();
    ASSERT_EQ(nomes.size(), 3);
    EXPECT_EQ(nomes.at(0), u"relatorio.pdf");
    EXPECT_TRUE(nomes.at(1).startsWith(u"um-nome") && nomes.at(1).endsWith(u"final.pdf")
                && nomes.at(1).contains(u'…'))
        << nomes.at(1).toStdString();

    const QUuid terceiro = estado().attachments.at(2).id;
    QTest::mouseClick(lista->botoesDeRemover().at(0), Qt::LeftButton);
    assentar();
    ASSERT_EQ(estado().attachments.size(), 2);
    EXPECT_EQ(estado().attachments.at(1).id, terceiro);
    EXPECT_EQ(lista->nomesMostrados().size(), 2);
}

TEST_F(FormPhaseViewTest, TheNotesHintShowsOnlyOverAnEmptyEditorAndLetsClicksThrough)
{
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::journal);
    NotesEditor *notas = formulario()->editorDeNotas();
    ASSERT_TRUE(notas);
    EXPECT_EQ(notas->height(), 130);
    EXPECT_TRUE(notas->dica()->isVisible());
    EXPECT_EQ(notas->dica()->text(),
              traduzido(QStringLiteral("Notas (viram sub-itens da entrada)")));
    EXPECT_TRUE(notas->dica()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(notas->editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 16));
    EXPECT_EQ(foco(), CaptureField::notes);
    digitar(QStringLiteral(" "));
    EXPECT_FALSE(notas->dica()->isVisible());
    tecla(Qt::Key_Backspace);
    EXPECT_TRUE(notas->dica()->isVisible());
}
