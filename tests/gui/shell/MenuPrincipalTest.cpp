#include "gui/shell/MenuPrincipal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTextEdit>

#include "support/TestHome.h"

namespace {

QAction *acaoDoMenu(QMenuBar &barra, const QString &titulo)
{
    for (QAction *menu : barra.actions())
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                if (a->text() == titulo)
                    return a;
    return nullptr;
}

// The home fixture also fixes the interface language, which the titles follow.
class MenuPrincipalTest : public HomeTest
{
protected:
    // Counts the settings and quit items; the tray's items are left out.
    class AcoesQueContam final : public MenuPrincipal::Acoes
    {
    public:
        explicit AcoesQueContam(MenuPrincipalTest &t)
            : m_t(t)
        {}
        void abrirAjustes() override { ++m_t.ajustes; }
        void sair() override { ++m_t.saidas; }
        bool temItensDaBandeja() const override { return false; }
        void abrirPainelDeTexto() override {}
        void capturarTela() override {}
        void abrirLancador() override {}

    private:
        MenuPrincipalTest &m_t;
    };

    MenuPrincipal menu{std::make_shared<AcoesQueContam>(*this)};
    int ajustes = 0;
    int saidas = 0;
};

} // namespace

TEST_F(MenuPrincipalTest, EveryMainWindowGetsTheThreeMenusWithCtrlForCommand)
{
    menu.instalarEmTodas();
    QMainWindow janela;
    janela.show();
    QMenuBar *barra = janela.menuBar();
    QStringList menus;
    for (QAction *a : barra->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Tarvix", "Editar", "Janela"}));

    struct Caso
    {
        const char *titulo;
        const char *tecla;
    };
    const Caso casos[] = {
        {"Ajustes…", "Ctrl+,"},
        {"Ocultar Tarvix", "Ctrl+H"},
        {"Sair do Tarvix", "Ctrl+Q"},
        {"Desfazer", "Ctrl+Z"},
        {"Refazer", "Ctrl+Shift+Z"},
        {"Recortar", "Ctrl+X"},
        {"Copiar", "Ctrl+C"},
        {"Colar", "Ctrl+V"},
        {"Colar sem formatação", "Ctrl+Alt+Shift+V"},
        {"Selecionar tudo", "Ctrl+A"},
        {"Minimizar", "Ctrl+M"},
        {"Fechar", "Ctrl+W"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        QAction *a = acaoDoMenu(*barra, QString::fromUtf8(c.titulo));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(c.tecla)));
    }

    acaoDoMenu(*barra, QStringLiteral("Ajustes…"))->trigger();
    acaoDoMenu(*barra, QStringLiteral("Sair do Tarvix"))->trigger();
    EXPECT_EQ(ajustes, 1);
    EXPECT_EQ(saidas, 1);
    acaoDoMenu(*barra, QStringLiteral("Fechar"))->trigger();
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(MenuPrincipalTest, EditingGoesToTheFocusedFieldAndPlainPasteDropsTheFormatting)
{
    QMainWindow janela;
    auto *texto = new QTextEdit;
    janela.setCentralWidget(texto);
    menu.instalar(janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    texto->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), texto);

    auto *dados = new QMimeData;
    dados->setHtml(QStringLiteral("<b>negrito</b>"));
    dados->setText(QStringLiteral("negrito"));
    QApplication::clipboard()->setMimeData(dados);
    acaoDoMenu(*janela.menuBar(), QStringLiteral("Colar sem formatação"))->trigger();
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("negrito"));
    EXPECT_FALSE(texto->toHtml().contains(QStringLiteral("font-weight:700")));

    acaoDoMenu(*janela.menuBar(), QStringLiteral("Selecionar tudo"))->trigger();
    acaoDoMenu(*janela.menuBar(), QStringLiteral("Recortar"))->trigger();
    EXPECT_TRUE(texto->toPlainText().isEmpty());
    acaoDoMenu(*janela.menuBar(), QStringLiteral("Desfazer"))->trigger();
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("negrito"));
}
