#include "gui/agents/ProcessosWindowController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

#include "base/agents/ProcessosDosAgentes.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/agents/TelaDeProcessos.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/AteQue.h"
#include "support/ProcessosDeTeste.h"
#include "support/TestHome.h"

namespace {

class ProcessosWindowControllerTest : public HomeTest
{
protected:
    ProcessosWindowControllerTest()
    {
        PoliticaDeAtivacao::reiniciar();
        ps = QStringLiteral("  100     1 10:00  1.0  1000 claude\n"
                            "  811   100 00:10 49.9  4096 node a.js\n"
                            "  812   100 00:11 50.0  4096 node b.js\n"
                            "  813   100 00:12  0.0  4096 node c.js\n"
                            "  200     1 10:00  1.0  1000 claude\n"
                            "  900   200 00:13  0.0  4096 vite --port 5173\n");
        lsof = QStringLiteral("p900\nn*:3000\nn*:5173\n");
    }

    ProcessosDeTeste::Ganchos fontes()
    {
        ProcessosDeTeste::Ganchos f;
        f.rodar = [this](const QString &programa, const QStringList &) -> std::optional<QString> {
            if (programa == QLatin1String("/bin/ps"))
                return ps;
            return lsof;
        };
        f.canais = [this] { return canais; };
        f.projetos = [] { return QList<QJsonObject>{}; };
        f.proc = home.file(QStringLiteral("proc"));
        f.sinalizar = [](qint32, int) { return false; };
        f.abrirEndereco = [this](const QUrl &url) { abertos.append(url); };
        f.bipe = [] {};
        f.depois = [](std::chrono::milliseconds, std::function<void()>) {};
        return f;
    }

    static void esperar(ProcessosDosAgentes &m)
    {
        EXPECT_TRUE(ateQue([&] { return !m.lendo(); }));
        QCoreApplication::processEvents();
    }

    QString ps;
    QString lsof;
    QList<QJsonObject> canais{QJsonObject{{"pid", 100}, {"projeto", "A"}},
                              QJsonObject{{"pid", 200}, {"projeto", "B"}}};
    QList<QUrl> abertos;
};

} // namespace

TEST_F(ProcessosWindowControllerTest, AnEmptyListSaysWhetherAScanHasFinished)
{
    canais.clear();
    ProcessosDosAgentes modelo(std::make_shared<ProcessosDeTeste>(fontes()));
    ProcessosWindowController c(modelo);
    c.show();
    QWidget *janela = c.window();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->size(), QSize(760, 520));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Processos dos agentes"));
    auto *tela = janela->findChild<TelaDeProcessos *>();
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->vazio()->isVisible());
    EXPECT_EQ(tela->vazio()->text(), QStringLiteral("lendo…"));
    EXPECT_FALSE(tela->lidoEm()->isVisible());
    esperar(modelo);
    EXPECT_EQ(tela->vazio()->text(), QStringLiteral("Nenhum processo dos agentes rodando."));
    EXPECT_TRUE(tela->lidoEm()->isVisible());
    EXPECT_TRUE(tela->lidoEm()->text().startsWith(QStringLiteral("lido às ")));
    EXPECT_EQ(tela->contagem()->text(), QStringLiteral("0"));
    EXPECT_TRUE(modelo.vigiando());
    EXPECT_EQ(tela->dicas().size(), 4);
}

TEST_F(ProcessosWindowControllerTest, RowsAreGroupedByProjectWithTheirBadgesAndLoad)
{
    ProcessosDosAgentes modelo(std::make_shared<ProcessosDeTeste>(fontes()));
    ProcessosWindowController c(modelo);
    c.show();
    esperar(modelo);
    auto *tela = c.window()->findChild<TelaDeProcessos *>();
    ASSERT_EQ(tela->linhas().size(), 4);
    EXPECT_TRUE(tela->rolagem()->isVisible());
    ASSERT_EQ(tela->cabecalhos().size(), 2);
    EXPECT_EQ(tela->cabecalhos().at(0)->layout()->contentsMargins().top(), 6);
    EXPECT_EQ(tela->cabecalhos().at(1)->layout()->contentsMargins().top(), 14);

    const auto textos = [](QWidget *linha, const char *nome) {
        QStringList t;
        for (const QLabel *l : linha->findChildren<QLabel *>(QString::fromLatin1(nome)))
            t.append(l->text());
        return t;
    };
    EXPECT_EQ(textos(tela->linhas().at(3), "porta"),
              (QStringList{QStringLiteral(":3000"), QStringLiteral(":5173")}));
    const QLabel *cheio = tela->linhas().at(1)->findChild<QLabel *>(QStringLiteral("uso"));
    const QLabel *quase = tela->linhas().at(0)->findChild<QLabel *>(QStringLiteral("uso"));
    EXPECT_EQ(quase->text(), QStringLiteral("50% · 4 MB"));
    EXPECT_EQ(cheio->palette().color(QPalette::WindowText), CoresDoAgente::laranja());
    EXPECT_NE(quase->palette().color(QPalette::WindowText), CoresDoAgente::laranja());

    // Return opens the lowest port of the focused row.
    modelo.setEmFoco(3);
    QTest::keyClick(c.window(), Qt::Key_Return);
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("http://localhost:3000"))});

    // The orphan keeps its header and shows its badge.
    ps.remove(QStringLiteral("  100     1 10:00  1.0  1000 claude\n"));
    modelo.atualizar();
    esperar(modelo);
    ASSERT_EQ(tela->linhas().size(), 4);
    const QLabel *orfao = tela->linhas().at(0)->findChild<QLabel *>(QStringLiteral("orfao"));
    ASSERT_TRUE(orfao);
    EXPECT_EQ(orfao->text(), QStringLiteral("órfão"));
    EXPECT_FALSE(orfao->toolTip().isEmpty());
}

TEST_F(ProcessosWindowControllerTest, KeysActOnlyInThisWindowAndEscapeFirstDropsTheConfirmation)
{
    ProcessosDosAgentes modelo(std::make_shared<ProcessosDeTeste>(fontes()));
    ProcessosWindowController c(modelo);
    c.show();
    esperar(modelo);
    QWidget *janela = c.window();
    auto *tela = janela->findChild<TelaDeProcessos *>();

    QTest::keyClick(janela, Qt::Key_J);
    EXPECT_EQ(modelo.emFoco(), 1);
    // With Ctrl the letters are someone else's; the arrows act whatever is held.
    QTest::keyClick(janela, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(modelo.emFoco(), 1);
    QTest::keyClick(janela, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(modelo.emFoco(), 2);
    QTest::keyClick(janela, 'G');
    EXPECT_EQ(modelo.emFoco(), 3);
    QTest::keyClick(janela, Qt::Key_G);
    EXPECT_EQ(modelo.emFoco(), 0);

    QWidget outra;
    outra.show();
    QTest::keyClick(&outra, Qt::Key_J);
    EXPECT_EQ(modelo.emFoco(), 0);

    const QImage antes = tela->linhas().at(0)->grab().toImage();
    QTest::keyClick(janela, Qt::Key_D);
    EXPECT_EQ(modelo.confirmando(), 811);
    EXPECT_TRUE(tela->aviso()->isVisible());
    EXPECT_NE(tela->linhas().at(0)->grab().toImage(), antes);
    QTest::keyClick(janela, Qt::Key_Escape);
    EXPECT_FALSE(modelo.confirmando());
    EXPECT_FALSE(tela->aviso()->isVisible());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(tela->linhas().at(0)->grab().toImage(), antes);
    QTest::keyClick(janela, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(modelo.vigiando());
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);

    c.show();
    EXPECT_EQ(c.window(), janela);
    EXPECT_TRUE(modelo.vigiando());
}

TEST_F(ProcessosWindowControllerTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    ProcessosDosAgentes modelo(std::make_shared<ProcessosDeTeste>(fontes()));
    ProcessosWindowController c(modelo);
    TecladoDeTeste::JanelaDeAntes antes;
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key tecla = mods ? Qt::Key_W : Qt::Key_Escape;
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes,
            [&] {
                c.show();
                return c.window();
            },
            tecla,
            mods));
        EXPECT_FALSE(modelo.vigiando());
    }
}
