#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "JanelaDeTeste.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/agents/AgentesWindowController.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/common/MenuDoProjeto.h"
#include "gui/mainwindow/overlays/ConfirmacaoDeExclusao.h"
#include "gui/mainwindow/screens/SeletorDeProjeto.h"
#include "gui/projects/ModalDoProjeto.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/CampoVim.h"

namespace {

class ProjetoNaJanelaTest : public JanelaDeTeste
{
protected:
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        pasta = home.file(QStringLiteral("p/site"));
        QDir().mkpath(pasta);
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                                 {QStringLiteral("directory"), pasta}}})
                .toJson());
    }
    std::unique_ptr<DemandsView> vista()
    {
        auto v = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        v->resize(1180, 820);
        v->show();
        return v;
    }
    template <typename T>
    T *tela(DemandsView &v)
    {
        QApplication::processEvents();
        for (T *t : v.findChildren<T *>()) {
            if (t->property("telaInteira").toBool() && t->isVisible())
                return t;
        }
        return nullptr;
    }
    static QStringList rotulos(SeletorDeProjeto &s)
    {
        QStringList out;
        for (QWidget *l : s.linhas())
            out.append(l->findChild<QLabel *>(QStringLiteral("rotulo"))->text());
        return out;
    }
    static QStringList itens(QMenu &menu)
    {
        QStringList out;
        for (QAction *a : menu.actions()) {
            if (!a->isSeparator())
                out.append(a->text());
        }
        return out;
    }

    QString pasta;
};

TEST_F(ProjetoNaJanelaTest, TheSelectorListsTheMatchesOrOffersToCreate)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    auto v = vista();
    modelo->daLista().abrirSeletorDeProjeto();
    SeletorDeProjeto *s = tela<SeletorDeProjeto>(*v);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->campo()->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClicks(s->campo(), QStringLiteral("ama"));
    EXPECT_EQ(modelo->daLista().buscaProjeto(), QStringLiteral("ama"));
    EXPECT_EQ(rotulos(*s), QStringList{QStringLiteral("Amanhã")});
    EXPECT_EQ(s->linhas().first()->property("destacada").toBool(), true);

    s->campo()->clear();
    QTest::keyClicks(s->campo(), QStringLiteral("zzz"));
    EXPECT_EQ(rotulos(*s), QStringList{QStringLiteral("Criar o projeto “zzz”…")});

    // Moving a task: a search that matches nothing leaves no row at all.
    modelo->setMigrandoParaProjeto(QStringLiteral("tarefa-1"));
    EXPECT_TRUE(rotulos(*s).isEmpty());
    EXPECT_EQ(s->campo()->placeholderText(), QStringLiteral("migrar a tarefa para…"));

    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(modelo->daLista().seletorProjetoAberto());
    EXPECT_FALSE(modelo->migrandoParaProjeto());
    EXPECT_FALSE(tela<SeletorDeProjeto>(*v));
}

TEST_F(ProjetoNaJanelaTest, TheConfirmationSaysWhatLeavesAndWhatStays)
{
    EXPECT_EQ(ConfirmacaoDeExclusao::levando(0, 0), QString());
    EXPECT_EQ(ConfirmacaoDeExclusao::levando(3, 1),
              QStringLiteral(" e leva junto as 3 threads dele e a tarefa da lista"));
    ASSERT_TRUE(
        CaixaDeTarefas::gravar({{QStringLiteral("Site"),
                                 {Tarefa::nova(QStringLiteral("a"), 0, Tarefa::Tipo::tarefa),
                                  Tarefa::nova(QStringLiteral("b"), 1, Tarefa::Tipo::tarefa)}}}));
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    auto v = vista();
    modelo->doProjeto().pedirExclusaoDoProjeto(QStringLiteral("Site"));
    ConfirmacaoDeExclusao *c = tela<ConfirmacaoDeExclusao>(*v);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->titulo()->text(), QStringLiteral("Excluir o projeto Site?"));
    EXPECT_EQ(
        c->oQueSai()->text(),
        QStringLiteral("Ele sai da lista de projetos e leva junto a thread dele e as 2 tarefas "
                       "da lista — some do filtro, do seletor e das sessões que o Relvo abre."));
    EXPECT_TRUE(c->oQueFica()->text().contains(pasta));

    c->findChild<QPushButton *>(QStringLiteral("excluir"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(modelo->doProjeto().confirmandoExclusaoDoProjeto());
    EXPECT_TRUE(modelo->aviso()->startsWith(QStringLiteral("Site saiu da lista")));
    EXPECT_FALSE(tela<ConfirmacaoDeExclusao>(*v));
}

TEST_F(ProjetoNaJanelaTest, TheMenuOffersPlanningToTheDiaryAndVersionsToChecklists)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    QMenu menu;
    const QString planejar = QStringLiteral("Planejar o dia…");
    const QString versoes = QStringLiteral("Versões");
    const QList<std::tuple<QString, QByteArray, bool, bool>> casos{
        {QStringLiteral("Diário"), {}, true, false},
        {QStringLiteral("Sem projeto"), {}, false, true},
        {QStringLiteral("Site"), R"({"tipo":"checklist"})", false, true},
        {QStringLiteral("Site"), R"({"tipo":"projeto"})", false, false},
        {QStringLiteral("Site"), "{ quebrado", false, false},
    };
    for (const auto &[projeto, marca, comPlanejar, comVersoes] : casos) {
        SCOPED_TRACE((projeto + QString::fromUtf8(marca)).toStdString());
        if (!marca.isEmpty())
            home.write(QStringLiteral("p/site/.quenvar.json"), marca);
        modelo->setFiltroProjeto(projeto);
        MenuDoProjeto::preencher(menu, modelo->daLista());
        EXPECT_EQ(itens(menu).contains(planejar), comPlanejar);
        EXPECT_EQ(itens(menu).contains(versoes), comVersoes);
        EXPECT_EQ(itens(menu).first(), QStringLiteral("Editar projeto…"));
        EXPECT_EQ(itens(menu).last(), QStringLiteral("Excluir projeto…"));
    }
}

// ---------------------------------------------------------------- the editor

class EdicaoDeProjetoTest : public ProjetoNaJanelaTest
{
protected:
    std::unique_ptr<EdicaoDeProjetoView> editor(EdicaoDeProjeto::Dados d = {})
    {
        if (d.nome.isEmpty())
            d.nome = QStringLiteral("Site");
        d.pasta = pasta;
        auto e = std::make_unique<EdicaoDeProjetoView>(
            d,
            d.nome,
            [this](const EdicaoDeProjeto::Dados &g) { guardados.append(g); },
            [this] { ++fechados; },
            nullptr);
        e->resize(780, 640);
        e->show();
        e->activateWindow();
        QApplication::processEvents();
        return e;
    }
    void agente(const QString &arquivo, const QString &nome)
    {
        QDir().mkpath(pasta + QStringLiteral("/.claude/agents"));
        home.write(QStringLiteral("p/site/.claude/agents/") + arquivo,
                   ("---\nname: " + nome + "\ndescription: faz algo\n---\nx\n").toUtf8());
    }

    QList<EdicaoDeProjeto::Dados> guardados;
    int fechados = 0;
};

// The name of the control with the keyboard as the form knows it: the description's text view
// stands for its field.
QString comOTeclado(const EdicaoDeProjetoView &e)
{
    QWidget *w = QApplication::focusWidget();
    if (w && e.descricao()->isAncestorOf(w))
        return QStringLiteral("descricao");
    return w ? w->objectName() : QStringLiteral("(nenhum)");
}

TEST_F(EdicaoDeProjetoTest, TabVisitsEveryControlInReadingOrderAndComesBack)
{
    auto e = editor();
    const QStringList ordem{QStringLiteral("nome"),
                            QStringLiteral("icone"),
                            QStringLiteral("objetivo"),
                            QStringLiteral("descricao"),
                            QStringLiteral("avancado"),
                            QStringLiteral("tipo.projeto"),
                            QStringLiteral("palavrasDaAgenda"),
                            QStringLiteral("revisao"),
                            QStringLiteral("comIA"),
                            QStringLiteral("agentes"),
                            QStringLiteral("favorito"),
                            QStringLiteral("arquivado"),
                            QStringLiteral("cancelar"),
                            QStringLiteral("guardar")};
    ASSERT_EQ(comOTeclado(*e), ordem.first());
    // Forwards the window's Tab (and the description's own) walks the whole form and wraps.
    for (qsizetype i = 1; i <= ordem.size(); ++i) {
        EdicaoDeProjetoView::postarTab({});
        QApplication::processEvents();
        EXPECT_EQ(comOTeclado(*e), ordem.at(i % ordem.size())) << "step " << i;
        if (comOTeclado(*e) == QStringLiteral("descricao")) {
            EXPECT_TRUE(qobject_cast<CampoVim *>(QApplication::focusWidget()));
        }
    }
    // Backwards, Shift+Tab the other way round.
    for (qsizetype i = ordem.size() - 1; i >= 0; --i) {
        EdicaoDeProjetoView::postarTab({{QStringLiteral("voltar"), true}});
        QApplication::processEvents();
        EXPECT_EQ(comOTeclado(*e), ordem.at(i)) << "back to " << i;
    }
    // A value that is not a Bool moves forwards.
    EdicaoDeProjetoView::postarTab({{QStringLiteral("voltar"), QStringLiteral("sim")}});
    QApplication::processEvents();
    EXPECT_EQ(comOTeclado(*e), QStringLiteral("icone"));

    // Opening the advanced group puts its field in the walk; Space works the switches.
    e->avancado()->setChecked(true);
    QApplication::processEvents();
    e->avancado()->setFocus(Qt::TabFocusReason);
    EdicaoDeProjetoView::postarTab({});
    QApplication::processEvents();
    EXPECT_EQ(comOTeclado(*e), QStringLiteral("repositorio"));
    auto *favorito = e->findChild<QCheckBox *>(QStringLiteral("favorito"));
    favorito->setFocus(Qt::TabFocusReason);
    QTest::keyClick(favorito, Qt::Key_Space);
    EXPECT_TRUE(e->dados().favorito);
}

// Where the keyboard is shows: a ring around the text field or the switch that has it; the
// icon button draws its own.
TEST_F(EdicaoDeProjetoTest, TheControlWithTheKeyboardWearsARing)
{
    auto e = editor();
    for (const char *nome : {"nome", "objetivo", "revisao", "favorito", "guardar"}) {
        SCOPED_TRACE(nome);
        auto *w = e->findChild<QWidget *>(QLatin1String(nome));
        ASSERT_TRUE(w);
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget *anel = AnelDoFoco::emVoltaDe(w);
        ASSERT_TRUE(anel);
        EXPECT_TRUE(anel->isVisible());
        EXPECT_TRUE(anel->geometry().contains(w->geometry()));
    }
    e->descricao()->campoVim()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(AnelDoFoco::emVoltaDe(e->descricao()));
    e->icone()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(AnelDoFoco::emVoltaDe(e->icone()));
    EXPECT_FALSE(AnelDoFoco::emVoltaDe(e->descricao()));
}

TEST_F(EdicaoDeProjetoTest, SavingTrimsTheNameAndABlankNameBeeps)
{
    auto e = editor();
    e->nome()->setText(QString());
    QTest::keyClicks(e->nome(), QStringLiteral("  Portal  "));
    e->findChild<QPushButton *>(QStringLiteral("guardar"))->click();
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(guardados.first().nome, QStringLiteral("Portal"));
    e->nome()->clear();
    QTest::keyClicks(e->nome(), QStringLiteral("   "));
    DemandsWindowController::apertarGuardar(e.get());
    QApplication::processEvents();
    EXPECT_EQ(guardados.size(), 1);
    EXPECT_EQ(bipes, 1);
    e->findChild<QPushButton *>(QStringLiteral("cancelar"))->click();
    EXPECT_EQ(fechados, 1);
}

TEST_F(EdicaoDeProjetoTest, TheReviewWordsFollowTheNumber)
{
    auto e = editor();
    for (const auto &[dias, texto] : {std::pair{0, "sem revisão"},
                                      std::pair{1, "dia"},
                                      std::pair{2, "dias"},
                                      std::pair{-3, "dias"}}) {
        e->revisao()->setValue(dias);
        EXPECT_EQ(e->textoDaRevisao()->text(), QString::fromUtf8(texto));
    }
    e->revisao()->setValue(365);
    e->revisao()->stepBy(1);
    EXPECT_EQ(e->revisao()->value(), 365);
    e->revisao()->setValue(0);
    e->revisao()->stepBy(-1);
    EXPECT_EQ(e->revisao()->value(), 0);
}

TEST_F(EdicaoDeProjetoTest, ShowsFourAgentHandlesAndHidesTheGroupWithoutAI)
{
    const QStringList nomes{QStringLiteral("QA / Testes 2"),
                            QStringLiteral("Revisão de Código"),
                            QStringLiteral("x1"),
                            QStringLiteral("x2"),
                            QStringLiteral("x3"),
                            QStringLiteral("x4")};
    for (qsizetype i = 0; i < nomes.size(); ++i)
        agente(QStringLiteral("a%1.md").arg(i), nomes.at(i));
    auto e = editor();
    const QStringList linhas = e->linhasDosAgentes();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.contains(QStringLiteral("@qa-testes-2")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("@revisao-de-codigo")));
    auto *mais = e->grupoDosAgentes()->findChild<QLabel *>(QStringLiteral("maisAgentes"));
    ASSERT_TRUE(mais);
    EXPECT_EQ(mais->text(), QStringLiteral("e mais 2"));

    EXPECT_TRUE(e->grupoDosAgentes()->isVisible());
    e->comIA()->click();
    EXPECT_FALSE(e->grupoDosAgentes()->isVisible());
    e->comIA()->click();
    e->tipo(MarcaDoProjeto::Tipo::checklist)->click();
    EXPECT_FALSE(e->grupoDosAgentes()->isVisible());
    e->tipo(MarcaDoProjeto::Tipo::customView)->click();
    EXPECT_FALSE(e->grupoAvancado()->isVisible());
}

TEST_F(EdicaoDeProjetoTest, TheAgentsButtonOpensTheRoleAgentsWindowOnTheProject)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    auto v = vista();
    modelo->doProjeto().abrirEdicaoDoProjeto();
    ModalDoProjeto *modal = tela<ModalDoProjeto>(*v);
    ASSERT_TRUE(modal);
    auto *botao = modal->findChild<QPushButton *>(QStringLiteral("agentes"));
    ASSERT_TRUE(botao);
    modelo->setAviso(std::nullopt);
    botao->click();
    QApplication::processEvents();
    AgentesWindowController &agentes = AgentesWindowController::compartilhado();
    ASSERT_TRUE(agentes.window());
    EXPECT_TRUE(agentes.window()->isVisible());
    EXPECT_EQ(agentes.modelo().lugarEmFoco(),
              std::optional(LugarDoAgente::projeto(QStringLiteral("Site"), pasta)));
    EXPECT_EQ(bipes, 0);
    EXPECT_EQ(modelo->aviso(), std::nullopt) << "no notice that it is missing";
    agentes.window()->close();
}

TEST_F(EdicaoDeProjetoTest, AFailedSaveKeepsTheCardAndEveryEdit)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    auto v = vista();
    modelo->doProjeto().abrirEdicaoDoProjeto();
    ModalDoProjeto *modal = tela<ModalDoProjeto>(*v);
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->grab().isNull());
    home.write(QStringLiteral("p/site/.quenvar.json"), "{ quebrado");
    modal->edicao()->nome()->setText(QString());
    QTest::keyClicks(modal->edicao()->nome(), QStringLiteral("Portal"));
    modal->edicao()->findChild<QPushButton *>(QStringLiteral("guardar"))->click();
    QApplication::processEvents();
    EXPECT_EQ(tela<ModalDoProjeto>(*v), modal);
    EXPECT_EQ(modal->edicao()->nome()->text(), QStringLiteral("Portal"));
    EXPECT_TRUE(
        v->aviso()->text().startsWith(pasta + QStringLiteral("/.quenvar.json está ilegível (")))
        << v->aviso()->text().toStdString();

    QFile::remove(pasta + QStringLiteral("/.quenvar.json"));
    modal->edicao()->findChild<QPushButton *>(QStringLiteral("guardar"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(tela<ModalDoProjeto>(*v));
    EXPECT_EQ(modelo->filtroProjeto(), QStringLiteral("Portal"));
    EXPECT_EQ(v->aviso()->text(), QStringLiteral("Projeto guardado."));
}

TEST_F(EdicaoDeProjetoTest, EscWithSaveOnEscSavesThroughThePostedKeyOfThisWindowOnly)
{
    carregar({threadDeTeste(QStringLiteral("alfa-0001"), QStringLiteral("Site"))});
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    auto v = vista();
    acoes->setJanela(v.get());
    // Another editor in another window hears nothing.
    auto outro = editor();
    modelo->doProjeto().abrirEdicaoDoProjeto();
    ModalDoProjeto *modal = tela<ModalDoProjeto>(*v);
    ASSERT_TRUE(modal);
    modal->edicao()->objetivo()->setFocus();
    QTest::keyClicks(modal->edicao()->objetivo(), QStringLiteral("vender"));

    // Without save-on-Esc the editor closes unsaved.
    acoes->vim = false;
    despacho->tratar(Tecla::de(Tecla::esc));
    QApplication::processEvents();
    EXPECT_FALSE(modelo->editandoProjeto());
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/.quenvar.json")));

    acoes->vim = true;
    modelo->doProjeto().abrirEdicaoDoProjeto();
    modal = tela<ModalDoProjeto>(*v);
    ASSERT_TRUE(modal);
    modal->edicao()->objetivo()->setFocus();
    QTest::keyClicks(modal->edicao()->objetivo(), QStringLiteral("vender"));
    EXPECT_TRUE(despacho->tratar(Tecla::de(Tecla::esc)));
    EXPECT_TRUE(modelo->editandoProjeto()); // the key is delivered after this one
    QApplication::processEvents();
    EXPECT_FALSE(modelo->editandoProjeto());
    EXPECT_TRUE(home.read(QStringLiteral("p/site/.quenvar.json")).contains("vender"));
    EXPECT_EQ(v->aviso()->text(), QStringLiteral("Projeto guardado."));
    EXPECT_TRUE(guardados.isEmpty());
}

} // namespace
