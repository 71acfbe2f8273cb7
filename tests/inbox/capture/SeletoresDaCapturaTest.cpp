#include "inbox/capture/SeletoresDaCaptura.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "gui/widgets/RotuloCortado.h"
#include "inbox/capture/PainelDeTeste.h"

class SeletoresDaCapturaTest : public PainelRealTest
{
protected:
    // `n` projects "Projeto 01"... with the given ones made favourites, each with its folder.
    void muitosProjetos(int n, const QList<int> &favoritos = {})
    {
        QJsonArray lista;
        for (int i = 1; i <= n; ++i) {
            const QString pasta = QStringLiteral("p/%1").arg(i, 2, 10, QLatin1Char('0'));
            lista.append(
                QJsonObject{{"id", QStringLiteral("prj-%1").arg(i)},
                            {"name", QStringLiteral("Projeto %1").arg(i, 2, 10, QLatin1Char('0'))},
                            {"directory", home.file(pasta)}});
            home.write(pasta + QStringLiteral("/.quenvar.json"),
                       favoritos.contains(i) ? R"({"favorito": true})" : "{}");
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }
    ProjectPickerOverlay *overlay() const
    {
        return formulario() ? formulario()->overlayDoProjeto() : nullptr;
    }
    QStringList nomes(const QList<Quenvar::Projeto> &lista)
    {
        QStringList r;
        for (const Quenvar::Projeto &p : lista)
            r.append(p.nome);
        return r;
    }
    void abrirSeletorDeProjeto()
    {
        formulario()->setFocusField(CaptureField::project);
        assentar();
        tecla(Qt::Key_Return);
        correrAdiados();
    }
};

TEST_F(SeletoresDaCapturaTest, TheProjectPickerListsFortyFavouritesFirstAndIsDrivenByTheKeys)
{
    muitosProjetos(45, {30, 12});
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::task);
    NotesEditor *notas = formulario()->editorDeNotas();
    formulario()->setFocusField(CaptureField::project);
    assentar();
    tecla(Qt::Key_Space);
    ASSERT_TRUE(estado().showProjectPicker);
    ProjectPickerOverlay *seletor = overlay();
    ASSERT_TRUE(seletor && seletor->isVisible());
    EXPECT_EQ(seletor->geometry(), formulario()->rect());
    EXPECT_EQ(seletor->caixa()->width(), 380);
    EXPECT_EQ(seletor->lista()->height(), 250);
    EXPECT_FALSE(notas->isVisible()) << "the notes give way to an empty area";
    EXPECT_EQ(notas->parentWidget()->height(), 70);
    ASSERT_EQ(seletor->results().size(), 40);
    EXPECT_EQ(nomes(seletor->results()).mid(0, 3),
              (QStringList{"Projeto 12", "Projeto 30", "Projeto 01"}));
    EXPECT_EQ(seletor->highlight(), 0);
    EXPECT_FALSE(seletor->searchFocused());
    EXPECT_EQ(correrAdiados(), QList<int>{80});
    EXPECT_TRUE(seletor->searchFocused());

    // Down and Up stop at the ends; a far row scrolls into view.
    tecla(Qt::Key_Up);
    EXPECT_EQ(seletor->highlight(), 0);
    for (int i = 0; i < 45; ++i)
        tecla(Qt::Key_Down);
    EXPECT_EQ(seletor->highlight(), 39);
    EXPECT_GT(seletor->lista()->verticalScrollBar()->value(), 0);
    // Tab does nothing while the picker is open.
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(seletor->searchFocused());

    // Typing filters and brings the highlight back to the first row.
    digitar(QStringLiteral("4"));
    EXPECT_EQ(nomes(seletor->results()),
              (QStringList{"Projeto 04",
                           "Projeto 14",
                           "Projeto 24",
                           "Projeto 34",
                           "Projeto 40",
                           "Projeto 41",
                           "Projeto 42",
                           "Projeto 43",
                           "Projeto 44",
                           "Projeto 45"}));
    EXPECT_EQ(seletor->highlight(), 0);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);

    // Chosen in the task form: the picker closes and the tags field takes the keyboard.
    EXPECT_FALSE(estado().showProjectPicker);
    ASSERT_TRUE(estado().selectedProject);
    EXPECT_EQ(estado().selectedProject->nome, u"Projeto 14");
    EXPECT_FALSE(overlay());
    EXPECT_EQ(foco(), CaptureField::tags);
    auto *botao = qobject_cast<ProjectPickerButton *>(formulario()->campo(CaptureField::project));
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->rotulo()->text(), u"Projeto 14");
    EXPECT_TRUE(botao->limpar()->isVisible());
    QTest::mouseClick(botao->limpar(), Qt::LeftButton);
    EXPECT_FALSE(estado().selectedProject);
    EXPECT_FALSE(estado().showProjectPicker) << "clearing opens nothing";
    EXPECT_EQ(botao->rotulo()->text(), traduzido(QStringLiteral("Projeto (opcional)")));
}

// The project field spans the form: its placeholder and a chosen name are drawn whole where
// they fit, cut only when the field is narrower than they are, and whole again when it widens.
TEST_F(SeletoresDaCapturaTest, TheProjectFieldCutsItsTextOnlyToTheWidthItHas)
{
    muitosProjetos(1);
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::task);
    assentar();
    auto *botao = qobject_cast<ProjectPickerButton *>(formulario()->campo(CaptureField::project));
    ASSERT_TRUE(botao && botao->isVisible());
    const auto desenhado = [botao] {
        const auto *cortado = qobject_cast<const RotuloCortado *>(botao->rotulo());
        return cortado ? cortado->mostrado() : botao->rotulo()->text();
    };
    const QString apoio = traduzido(QStringLiteral("Projeto (opcional)"));
    EXPECT_GT(botao->width(), 200);
    EXPECT_EQ(desenhado(), apoio);

    const QString longo = QStringLiteral("Loja do centro");
    estado().selectedProject = Quenvar::Projeto{"prj-x", longo, home.file("p/01"), false};
    estado().avisar();
    assentar();
    const int largo = botao->width();
    botao->resize(140, botao->height());
    assentar();
    EXPECT_TRUE(desenhado().endsWith(u'…')) << desenhado().toStdString();
    EXPECT_LT(desenhado().size(), longo.size());
    // The form lays the field out again at its full width.
    botao->parentWidget()->layout()->invalidate();
    botao->parentWidget()->layout()->activate();
    assentar();
    ASSERT_EQ(botao->width(), largo);
    ASSERT_LE(QFontMetrics(botao->rotulo()->font()).horizontalAdvance(longo),
              botao->rotulo()->contentsRect().width());
    EXPECT_EQ(desenhado(), longo);
    EXPECT_EQ(botao->rotulo()->toolTip(), longo);
}

TEST_F(SeletoresDaCapturaTest, EscapeTheBackdropOrAnEmptyListKeepTheEarlierChoice)
{
    muitosProjetos(3);
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::attachment);
    const Quenvar::Projeto antes{"prj-2", "Projeto 02", home.file("p/02"), false};
    estado().selectedProject = antes;
    estado().avisar();
    estado().showProjectPicker = true;
    estado().avisar();
    correrAdiados();
    ASSERT_TRUE(overlay());

    // Nothing matches: Return leaves the picker open.
    digitar(QStringLiteral("zzz"));
    EXPECT_TRUE(overlay()->results().isEmpty());
    tecla(Qt::Key_Down);
    EXPECT_EQ(overlay()->highlight(), 0);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(estado().showProjectPicker);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(estado().showProjectPicker);
    EXPECT_EQ(estado().selectedProject, antes);
    EXPECT_TRUE(CapturePanel::shared().isVisible());

    // A click on the dark backdrop closes it as well; the box itself does not.
    estado().showProjectPicker = true;
    estado().avisar();
    correrAdiados();
    QTest::mouseClick(overlay()->caixa(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(estado().showProjectPicker);
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(estado().showProjectPicker);
    EXPECT_EQ(estado().selectedProject, antes);

    // Chosen in the attachment form: no focus notification.
    QSignalSpy postadas(&NotificacoesDaCaptura::shared(), &NotificacoesDaCaptura::postou);
    estado().showProjectPicker = true;
    estado().avisar();
    correrAdiados();
    ASSERT_TRUE(overlay());
    const QList<QPushButton *> linhas = overlay()->linhas();
    ASSERT_EQ(linhas.size(), 3);
    QTest::mouseClick(linhas.at(2), Qt::LeftButton);
    EXPECT_EQ(estado().selectedProject->nome, u"Projeto 03");
    EXPECT_FALSE(estado().showProjectPicker);
    EXPECT_TRUE(postadas.isEmpty());
}

TEST_F(SeletoresDaCapturaTest, TheFolderPickerListsTheTargetsFoldersAndCreatesNestedOnes)
{
    projetos({{QStringLiteral("Casa"), QStringLiteral("casa")}});
    home.write(QStringLiteral("casa/reference/x/arquivo.txt"), "x");
    ASSERT_TRUE(abrir());
    entrarNoFormulario(CaptureMode::attachment);
    FolderPicker *pastas = formulario()->seletorDePasta();
    ASSERT_TRUE(pastas);
    // No project chosen and no "Temp": only the reference folder, and "Criar" does nothing.
    ASSERT_EQ(pastas->lista()->count(), 1);
    EXPECT_EQ(pastas->lista()->itemText(0), traduzido(QStringLiteral("(reference/ do projeto)")));
    QTest::mouseClick(pastas->botaoNovaPasta(), Qt::LeftButton);
    ASSERT_TRUE(pastas->creating());
    EXPECT_EQ(pastas->botaoNovaPasta()->text(), QStringLiteral("\u00d7"));
    pastas->nomeNovo()->setText(QStringLiteral("a"));
    pastas->criar();
    EXPECT_TRUE(pastas->creating()) << "nothing to create it in";
    EXPECT_FALSE(estado().selectedFolder);

    // A chosen project lists its folders; spaces alone cannot be created.
    estado().selectedProject = Quenvar::projeto(QStringLiteral("Casa"));
    estado().selectedFolder = QStringLiteral("antiga");
    estado().avisar();
    EXPECT_FALSE(estado().selectedFolder) << "another project resets the choice";
    EXPECT_EQ(pastas->folders(), QStringList{"x"});
    pastas->nomeNovo()->setText(QStringLiteral("  \t "));
    EXPECT_FALSE(pastas->botaoCriar()->isEnabled());
    pastas->nomeNovo()->setText(QStringLiteral("a/b"));
    ASSERT_TRUE(pastas->botaoCriar()->isEnabled());
    QTest::mouseClick(pastas->botaoCriar(), Qt::LeftButton);
    EXPECT_EQ(pastas->folders(), (QStringList{"a", "a/b", "x"}));
    EXPECT_EQ(estado().selectedFolder, u"a/b");
    EXPECT_EQ(pastas->lista()->currentText(), u"a/b");
    EXPECT_FALSE(pastas->creating());
    EXPECT_EQ(pastas->botaoNovaPasta()->text(), traduzido(QStringLiteral("Nova pasta")));

    // An existing name is selected; "×" closes the row and empties it.
    QTest::mouseClick(pastas->botaoNovaPasta(), Qt::LeftButton);
    pastas->nomeNovo()->setText(QStringLiteral("x"));
    pastas->criar();
    EXPECT_EQ(estado().selectedFolder, u"x");
    QTest::mouseClick(pastas->botaoNovaPasta(), Qt::LeftButton);
    pastas->nomeNovo()->setText(QStringLiteral("meio"));
    QTest::mouseClick(pastas->botaoNovaPasta(), Qt::LeftButton);
    EXPECT_FALSE(pastas->linhaDeCriar()->isVisible());
    QTest::mouseClick(pastas->botaoNovaPasta(), Qt::LeftButton);
    EXPECT_TRUE(pastas->nomeNovo()->text().isEmpty());

    // Without a chosen project, "Temp" is the target.
    projetos({{QStringLiteral("Casa"), QStringLiteral("casa")},
              {QStringLiteral("Temp"), QStringLiteral("temp")}});
    home.write(QStringLiteral("temp/reference/soltos/a.txt"), "a");
    estado().selectedProject.reset();
    estado().avisar();
    EXPECT_EQ(pastas->folders(), QStringList{"soltos"});
}

TEST_F(SeletoresDaCapturaTest, TheTagPickerFiltersTogglesAndRemovesWithTheKeys)
{
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["casa", "Cliente", "urgente"])");
    ASSERT_TRUE(abrir());
    estado().selectedFlagIds.insert(QStringLiteral("sumida"));
    entrarNoFormulario(CaptureMode::task);
    FlagPicker *tags = formulario()->seletorDeEtiquetas();
    ASSERT_TRUE(tags);
    formulario()->setFocusField(CaptureField::tags);
    assentar();
    ASSERT_TRUE(tags->listaVisivel());
    EXPECT_EQ(tags->linhasDaLista().size(), 3);
    EXPECT_TRUE(tags->chips().isEmpty()) << "a tag the bridge no longer lists shows no chip";
    EXPECT_FALSE(formulario()->editorDeNotas()->isVisible());

    // Escape closes the list, Down opens it again.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(estado().tagListOpen);
    EXPECT_FALSE(tags->listaVisivel());
    EXPECT_FALSE(estado().confirmingDiscard);
    tecla(Qt::Key_Down);
    EXPECT_TRUE(estado().tagListOpen);
    ASSERT_TRUE(tags->listaVisivel());

    // Choosing empties the filter, goes back to the first row and keeps the list open.
    digitar(QStringLiteral("LI"));
    EXPECT_EQ(tags->filtered().size(), 1);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(estado().selectedFlagIds.contains(QStringLiteral("Cliente")));
    EXPECT_TRUE(estado().tagFilter.isEmpty());
    EXPECT_TRUE(tags->campo()->text().isEmpty());
    EXPECT_EQ(tags->highlight(), 0);
    EXPECT_TRUE(tags->listaVisivel());
    EXPECT_EQ(tags->linhasDaLista().size(), 3);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(tags->highlight(), 2);
    tecla(Qt::Key_Space);
    EXPECT_EQ(tags->chips(), (QStringList{"Cliente", "urgente"}));
    for (const FlagPicker::Flag &f : tags->flags())
        EXPECT_EQ(f.color, u"#9aa0a6");

    // A filter that matches nothing hides the list until a character goes.
    digitar(QStringLiteral("cz"));
    EXPECT_TRUE(estado().tagListOpen);
    EXPECT_FALSE(tags->listaVisivel());
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(estado().tagFilter, u"c");
    EXPECT_TRUE(tags->listaVisivel());
    EXPECT_EQ(tags->highlight(), 0);
    EXPECT_EQ(estado().selectedFlagIds.size(), 3) << "Delete in a typed filter removes no tag";

    // Delete in an empty filter drops the right-most chip; the missing tag stays chosen.
    tecla(Qt::Key_Backspace);
    ASSERT_TRUE(estado().tagFilter.isEmpty());
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(tags->chips(), QStringList{"Cliente"});
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(estado().selectedFlagIds, QSet<QString>{"sumida"});
}
