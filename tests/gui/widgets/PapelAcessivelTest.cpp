#include "gui/widgets/PapelAcessivel.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct Contado
{
    QObject *objeto;
    QAccessible::Event tipo;
    QAccessible::State mudou;
};

std::vector<Contado> g_contados;

// Hears what a screen reader would be told, for the test's lifetime.
class Escuta
{
public:
    Escuta()
        : m_antes(PapelAcessivel::definirOuvinte([](QAccessibleEvent &evento) {
            Contado c{evento.object(), evento.type(), {}};
            if (evento.type() == QAccessible::StateChanged)
                c.mudou = static_cast<QAccessibleStateChangeEvent &>(evento).changedStates();
            g_contados.push_back(c);
        }))
    {
        g_contados.clear();
    }
    ~Escuta() { PapelAcessivel::definirOuvinte(m_antes); }

private:
    PapelAcessivel::Ouvinte m_antes;
};

class Clicavel final : public QWidget
{
public:
    using QWidget::QWidget;
    int cliques = 0;

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        ++cliques;
    }
};

TEST(PapelAcessivelTest, RowsCarryTheirRoleStateAndAreToldWhenTheyBecomeCurrent)
{
    Escuta escuta;
    QWidget lista;
    auto *layout = new QVBoxLayout(&lista);
    PapelAcessivel::definir(&lista, QAccessible::List, QStringLiteral("Threads"));
    std::vector<Clicavel *> linhas;
    for (const char *nome : {"Loja nova", "Backup", "Site"}) {
        auto *linha = new Clicavel(&lista);
        layout->addWidget(linha);
        PapelAcessivel::definir(linha, QAccessible::ListItem, QString::fromUtf8(nome));
        linhas.push_back(linha);
    }
    lista.show();
    lista.activateWindow();
    QApplication::setActiveWindow(&lista);

    QAccessibleInterface *primeira = QAccessible::queryAccessibleInterface(linhas[0]);
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->role(), QAccessible::ListItem);
    EXPECT_EQ(primeira->text(QAccessible::Name), QStringLiteral("Loja nova"));
    EXPECT_TRUE(primeira->state().selectable);
    EXPECT_FALSE(primeira->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&lista)->role(), QAccessible::List);

    g_contados.clear();
    PapelAcessivel::anunciarAtual(linhas[0]);
    PapelAcessivel::anunciarAtual(linhas[1]);
    EXPECT_FALSE(PapelAcessivel::atual(linhas[0]));
    EXPECT_TRUE(PapelAcessivel::atual(linhas[1]));
    QAccessibleInterface *segunda = QAccessible::queryAccessibleInterface(linhas[1]);
    EXPECT_TRUE(segunda->state().selected);
    EXPECT_TRUE(segunda->state().focused);
    EXPECT_FALSE(primeira->state().selected);
    EXPECT_FALSE(primeira->state().focused);

    // The second move: the first row lost focus and selection, the second gained both.
    std::vector<QAccessible::Event> daPrimeira, daSegunda;
    bool primeiraPerdeu = false;
    for (const Contado &c : g_contados) {
        if (c.objeto == linhas[1])
            daSegunda.push_back(c.tipo);
        if (c.objeto == linhas[0] && c.tipo == QAccessible::StateChanged && c.mudou.focused
            && c.mudou.selected)
            primeiraPerdeu = true;
    }
    EXPECT_TRUE(primeiraPerdeu);
    EXPECT_NE(std::find(daSegunda.begin(), daSegunda.end(), QAccessible::Focus), daSegunda.end());
    EXPECT_NE(std::find(daSegunda.begin(), daSegunda.end(), QAccessible::Selection),
              daSegunda.end());

    // A screen reader's press acts as a click does.
    ASSERT_TRUE(segunda->actionInterface());
    EXPECT_TRUE(segunda->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    segunda->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(linhas[1]->cliques, 1);

    // So does a button of ours that drops a menu.
    Clicavel destino;
    PapelAcessivel::definir(&destino, QAccessible::ButtonMenu, QStringLiteral("Loja nova"));
    QAccessibleInterface *botao = QAccessible::queryAccessibleInterface(&destino);
    ASSERT_TRUE(botao && botao->actionInterface());
    EXPECT_EQ(botao->role(), QAccessible::ButtonMenu);
    botao->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(destino.cliques, 1);
}

TEST(PapelAcessivelTest, ChipsAreCheckBoxesAndARoleGivenLateReplacesTheFillerAlreadyMade)
{
    Escuta escuta;
    QWidget chip;
    // Something asked before the role was given: Qt made a plain widget's interface for it.
    EXPECT_NE(QAccessible::queryAccessibleInterface(&chip)->role(), QAccessible::CheckBox);
    PapelAcessivel::definir(&chip, QAccessible::CheckBox, QStringLiteral("Urgent"));
    PapelAcessivel::marcar(&chip, false);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&chip);
    EXPECT_EQ(i->role(), QAccessible::CheckBox);
    EXPECT_TRUE(i->state().checkable);
    EXPECT_FALSE(i->state().checked);

    g_contados.clear();
    PapelAcessivel::marcar(&chip, true);
    PapelAcessivel::marcar(&chip, true);
    EXPECT_TRUE(i->state().checked);
    ASSERT_EQ(g_contados.size(), 1u) << "a change is told once, no change is not told";
    EXPECT_EQ(g_contados[0].tipo, QAccessible::StateChanged);
    EXPECT_TRUE(g_contados[0].mudou.checked);
}

TEST(PapelAcessivelTest, IconButtonsAreNamedByTheirTipsWordsAndTheKeyIsTheirDescription)
{
    struct Caso
    {
        const char *dica;
        const char *nome;
        const char *tecla;
    };
    for (const Caso &c :
         {Caso{"Dictate a request in this thread (v) — goes to Site",
               "Dictate a request in this thread — goes to Site",
               "v"},
          Caso{"Search in the files of Site (⇧I)", "Search in the files of Site", "⇧I"},
          Caso{"Personal calendar (p switches)", "Personal calendar (p switches)", ""},
          Caso{"More thread actions", "More thread actions", ""}}) {
        QToolButton b;
        PapelAcessivel::nomearPelaDica(&b, QString::fromUtf8(c.dica));
        EXPECT_EQ(b.toolTip(), QString::fromUtf8(c.dica));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&b);
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.nome)) << c.dica;
        EXPECT_EQ(b.accessibleDescription(), QString::fromUtf8(c.tecla)) << c.dica;
    }
}

TEST(PapelAcessivelTest, AnUnnamedRowIsNamedByItsLabelsAndAPlainWindowIsAFrameNamedByItsTitle)
{
    PapelAcessivel::instalar();
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Kanban"));
    auto *linha = new Clicavel(&janela);
    auto *layout = new QVBoxLayout(linha);
    layout->addWidget(new QLabel(QStringLiteral("Open the inbox"), linha));
    layout->addWidget(new QLabel(QStringLiteral("<b>Ctrl+I</b>"), linha));
    auto *escondido = new QLabel(QStringLiteral("hidden"), linha);
    escondido->hide();
    layout->addWidget(escondido);
    PapelAcessivel::definir(linha, QAccessible::ListItem);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(linha)->text(QAccessible::Name),
              QStringLiteral("Open the inbox, Ctrl+I"));
    QAccessibleInterface *j = QAccessible::queryAccessibleInterface(&janela);
    EXPECT_EQ(j->role(), QAccessible::Window);
    EXPECT_EQ(j->text(QAccessible::Name), QStringLiteral("Kanban"));
    // A window of Qt's own class keeps Qt's role.
    QLabel dica(QStringLiteral("tip"));
    EXPECT_NE(QAccessible::queryAccessibleInterface(&dica)->role(), QAccessible::Window);
}

TEST(PapelAcessivelTest, AnItemViewsCurrentRowFollowsTheApplicationAndIsToldWhenAsked)
{
    Escuta escuta;
    QStringListModel nomes({QStringLiteral("Loja nova"), QStringLiteral("Backup")});
    QListView lista;
    lista.setModel(&nomes);
    lista.setSelectionMode(QAbstractItemView::NoSelection);
    lista.show();
    QAccessibleTableInterface *tabela
        = QAccessible::queryAccessibleInterface(&lista)->tableInterface();
    ASSERT_TRUE(tabela);

    PapelAcessivel::anunciarItem(&lista, nomes.index(0), false);
    EXPECT_TRUE(tabela->cellAt(0, 0)->state().selected);
    EXPECT_TRUE(g_contados.empty()) << "a row laid out again is not told";

    PapelAcessivel::anunciarItem(&lista, nomes.index(1));
    EXPECT_TRUE(tabela->cellAt(1, 0)->state().selected);
    EXPECT_TRUE(tabela->cellAt(1, 0)->state().focused);
    EXPECT_FALSE(tabela->cellAt(0, 0)->state().selected);
    bool focoNaSegunda = false;
    for (const Contado &c : g_contados)
        focoNaSegunda = focoNaSegunda || c.tipo == QAccessible::Focus;
    EXPECT_TRUE(focoNaSegunda);

    PapelAcessivel::anunciarItem(&lista, {});
    EXPECT_FALSE(tabela->cellAt(1, 0)->state().selected);
}

// Qt moves a view's current row off a row that goes, and a list view's currentChanged then
// tells a screen reader a focus on the row it reached, or on the list: the keys may be in
// another column.
TEST(PapelAcessivelTest, AViewsCurrentRowMovedByQtWhenRowsGoIsNotTold)
{
    class Vista final : public QListView
    {
    public:
        int mudancas = 0;

    protected:
        void currentChanged(const QModelIndex &atual, const QModelIndex &antes) override
        {
            ++mudancas;
            QListView::currentChanged(atual, antes);
        }
    };
    QStringListModel nomes(
        {QStringLiteral("Loja nova"), QStringLiteral("Backup"), QStringLiteral("Site")});
    Vista lista;
    lista.setModel(&nomes);
    lista.setSelectionMode(QAbstractItemView::NoSelection);
    lista.show();
    PapelAcessivel::anunciarItem(&lista, nomes.index(1), false);
    lista.mudancas = 0;
    for (const int linha : {1, 0})
        nomes.removeRows(linha, 1);
    EXPECT_EQ(lista.mudancas, 0);
    EXPECT_EQ(lista.currentIndex(), nomes.index(0)) << "Qt still moved it";
}

TEST(PapelAcessivelTest, ACurrentRowLetGoIsToldAndNoLongerFocused)
{
    Escuta escuta;
    QWidget lista;
    auto *linha = new Clicavel(&lista);
    PapelAcessivel::definir(linha, QAccessible::ListItem, QStringLiteral("Frete"));
    PapelAcessivel::anunciarAtual(linha);
    g_contados.clear();
    PapelAcessivel::largar(linha);
    PapelAcessivel::largar(linha);
    EXPECT_FALSE(PapelAcessivel::atual(linha));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(linha)->state().selected);
    ASSERT_EQ(g_contados.size(), 1u) << "let go once is told once";
    EXPECT_TRUE(g_contados[0].mudou.focused);
    // The list forgot it: the next current one tells no loss for it.
    auto *outra = new Clicavel(&lista);
    PapelAcessivel::definir(outra, QAccessible::ListItem, QStringLiteral("Backup"));
    g_contados.clear();
    PapelAcessivel::anunciarAtual(outra);
    for (const Contado &c : g_contados)
        EXPECT_NE(c.objeto, linha);
}

TEST(PapelAcessivelTest, AnIconButtonIsNamedByItsToolTipsWordsWithTheKeyApart)
{
    struct Caso
    {
        const char *dica, *nome, *tecla;
    };
    for (const Caso &caso :
         {Caso{"Refresh (r)", "Refresh", "r"},
          Caso{"Dictate about this item (v) — goes to an agent",
               "Dictate about this item — goes to an agent",
               "v"},
          Caso{"Remove the project (⌫ with the field empty)",
               "Remove the project",
               "⌫ with the field empty"},
          Caso{"Open the large composer (Ctrl+Shift+E)", "Open the large composer", "Ctrl+Shift+E"},
          Caso{"Open the reference/ folder", "Open the reference/ folder", ""}}) {
        QToolButton botao;
        botao.setToolTip(QString::fromUtf8(caso.dica));
        PapelAcessivel::nomearPelaDica(&botao);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&botao);
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(caso.nome)) << caso.dica;
        EXPECT_EQ(botao.accessibleDescription(), QString::fromUtf8(caso.tecla)) << caso.dica;
    }
    // It follows the tool tip when the tool tip changes.
    QToolButton botao;
    botao.setToolTip(QStringLiteral("Not doing it today (x)"));
    PapelAcessivel::nomearPelaDica(&botao);
    PapelAcessivel::nomearPelaDica(&botao);
    botao.setToolTip(QStringLiteral("Bring back to today (x)"));
    EXPECT_EQ(botao.accessibleName(), QStringLiteral("Bring back to today"));
    EXPECT_EQ(botao.accessibleDescription(), QStringLiteral("x"));
}

} // namespace
