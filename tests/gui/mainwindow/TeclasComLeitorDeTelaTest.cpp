#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "JanelaDeTeste.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "support/EscutaDoLeitor.h"
#include "support/LeitorNoBarramento.h"
#include "support/PortasDeTeste.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

namespace {

// Counts the key releases the accessibility bridge posts back to a window, which come after
// the press they follow: once one arrives, the press before it was delivered.
class ReleasesDevolvidos final : public QObject
{
public:
    ReleasesDevolvidos() { qApp->installEventFilter(this); }
    int vistos = 0;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyRelease && !evento->spontaneous()
            && qobject_cast<QWindow *>(alvo))
            ++vistos;
        return false;
    }
};

// The main window over three threads of one project, shown and active.
struct JanelaDeTresThreads
{
    TestHome home;
    PortasDeTeste portas;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    std::unique_ptr<DemandsWindowController> c;
    QWidget *j = nullptr;

    void abrir()
    {
        for (const char *chave : {"alfa-0001", "beta-0002", "gama-0003"})
            threads.append(threadDeTeste(QString::fromLatin1(chave), QStringLiteral("Alfa")));
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("1"); };
        ambiente.aoFundo = [](QObject *,
                              std::function<DemandsModel::Leitura()> trabalho,
                              std::function<void(DemandsModel::Leitura)> volta) {
            volta(trabalho());
        };
        c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        c->show();
        j = c->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(j, kPrazoDeTesteMs));
        j->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    }
};

// The desktop's real accessibility bus, with a listener as a screen reader registers one: Qt's
// bridge then holds every key press for the bus and delivers it again.
class TeclasComLeitorDeTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([] {});
    }
    void TearDown() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir({});
    }

    void executarNoBarramento();
    void executarOFocoNoBarramento();
    void executarAPaletaNoBarramento();

    LeitorNoBarramento::Barramento m_barramento;
};

void TeclasComLeitorDeTela::executarNoBarramento()
{
    // A listener on the accessibility bus, as a screen reader registers: the bridge holds
    // key presses only while someone listens.
    LeitorNoBarramento::Ouvido ouvido;
    ASSERT_EQ(ouvido.ouvir(), QString());

    JanelaDeTresThreads janela;
    ASSERT_NO_FATAL_FAILURE(janela.abrir());
    QWidget *j = janela.j;
    DemandsModel &m = janela.c->modelo();
    const QList<ThreadDeDemandas> lista = m.daLista().listaMontada().visiveis;
    ASSERT_EQ(lista.size(), 3);

    ReleasesDevolvidos devolvidos;
    const auto tocar = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const int antes = devolvidos.vistos;
        QTest::keyClick(j->windowHandle(), k, mods);
        return ateQue([&] { return devolvidos.vistos > antes; });
    };
    // The registration reaches the bridge in its own time: a key the bridge has not held yet
    // is one the window takes at once.
    m.selecionar(lista.first().chave, QStringLiteral("teste"));
    ASSERT_TRUE(ateQue([&] {
        const int antes = devolvidos.vistos;
        QTest::keyClick(j->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::processEvents();
        return ateQue([&] { return devolvidos.vistos > antes; }, 200);
    })) << "the bridge never held a key";

    ASSERT_TRUE(tocar(Qt::Key_J));
    EXPECT_EQ(m.selecionada(), lista.at(1).chave) << "one j moves one row";
    ASSERT_TRUE(tocar(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(m.buscaGeralAberta()) << "Ctrl+F stays open";
    ASSERT_TRUE(tocar(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(m.buscaGeralAberta());
    ASSERT_TRUE(tocar(Qt::Key_A));
    EXPECT_EQ(m.daThread().confirmandoAprovacao(), m.atual()->demandas.last().chave)
        << "one a only asks";
    EXPECT_EQ(m.atual()->demandas.last().estado, EstadoDemanda::emRevisao);
    ASSERT_TRUE(tocar(Qt::Key_D));
    EXPECT_EQ(m.confirmandoExclusao(), lista.at(1).chave) << "one d only asks";
    EXPECT_EQ(m.daLista().listaMontada().visiveis.size(), 3) << "one d deletes nothing";
}

void TeclasComLeitorDeTela::executarOFocoNoBarramento()
{
    LeitorNoBarramento::Ouvido ouvido;
    ASSERT_EQ(ouvido.ouvir(), QString());

    JanelaDeTresThreads janela;
    ASSERT_NO_FATAL_FAILURE(janela.abrir());
    QWidget *j = janela.j;
    DemandsModel &m = janela.c->modelo();
    const QList<ThreadDeDemandas> lista = m.daLista().listaMontada().visiveis;
    ASSERT_EQ(lista.size(), 3);
    m.setFoco(DemandsModel::Foco::lista);
    m.selecionar(lista.first().chave, QStringLiteral("teste"));
    auto *vista = j->findChild<QListView *>(QStringLiteral("listaDeThreads"));
    ASSERT_TRUE(vista);

    // Each press one row further.
    int linha = 0;
    const LeitorNoBarramento::Ouvido::Objeto achado = ouvido.ateOuvir(
        [&] { QTest::keyClick(j->windowHandle(), Qt::Key_J); },
        [&]() -> QString {
            ++linha;
            // The bridge may hold the key for the bus and deliver it again.
            if (linha >= lista.size()
                || !ateQue([&] { return m.selecionada() == lista.at(linha).chave; }))
                return {};
            const QModelIndex atual = vista->currentIndex();
            return QAccessible::queryAccessibleInterface(vista)
                ->tableInterface()
                ->cellAt(atual.row(), 0)
                ->text(QAccessible::Name);
        },
        2);
    ASSERT_LE(linha, 2) << "one j moves one row";
    EXPECT_FALSE(achado.nome.isEmpty()) << "no focus on the new row went over the bus";
    EXPECT_TRUE(achado.focado);
    EXPECT_TRUE(achado.selecionado);
}

void TeclasComLeitorDeTela::executarAPaletaNoBarramento()
{
    LeitorNoBarramento::Ouvido ouvido;
    ASSERT_EQ(ouvido.ouvir(), QString());

    JanelaDeTresThreads janela;
    ASSERT_NO_FATAL_FAILURE(janela.abrir());
    QWidget *j = janela.j;
    EscutaDoLeitor escuta;
    QTest::keyClick(j->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(ateQue([&] { return janela.c->modelo().estadoDosComandos()->aberta(); }));

    // The row each arrow reaches, as it is told in this process: the palette's own current
    // row, not Qt's focus, which stays in its search field.
    QStringList vistas;
    const LeitorNoBarramento::Ouvido::Objeto achado = ouvido.ateOuvir(
        [&] {
            escuta.esquecer();
            QTest::keyClick(j->windowHandle(), Qt::Key_Down);
        },
        [&]() -> QString {
            if (!ateQue([&] { return !escuta.focos().empty(); }))
                return {};
            auto *linha = qobject_cast<QWidget *>(escuta.focos().back());
            if (!linha || !PapelAcessivel::atual(linha))
                return {};
            const QString nome = QAccessible::queryAccessibleInterface(linha)->text(
                QAccessible::Name);
            vistas.append(nome);
            return nome;
        });
    ASSERT_FALSE(vistas.isEmpty()) << "no arrow moved the palette's row";
    EXPECT_EQ(QSet<QString>(vistas.cbegin(), vistas.cend()).size(), vistas.size())
        << "each arrow moves to another row";
    EXPECT_FALSE(achado.nome.isEmpty()) << "no focus on the palette's new row went over the bus";
    EXPECT_TRUE(achado.focado);
    EXPECT_TRUE(achado.selecionado);
}

TEST_F(TeclasComLeitorDeTela, TheRowJMovesToIsReportedFocusedAndSelectedOverARealBus)
{
    if (LeitorNoBarramento::noBarramento())
        executarOFocoNoBarramento();
    else
        m_barramento.rodarOTesteNele();
}

TEST_F(TeclasComLeitorDeTela, ThePalettesRowAnArrowMovesToIsReportedFocusedAndSelectedOverARealBus)
{
    if (LeitorNoBarramento::noBarramento())
        executarAPaletaNoBarramento();
    else
        m_barramento.rodarOTesteNele();
}

TEST_F(TeclasComLeitorDeTela, EachKeyActsOnceWithTheAccessibilityBridgeOnARealBus)
{
    if (LeitorNoBarramento::noBarramento())
        executarNoBarramento();
    else
        m_barramento.rodarOTesteNele();
}

} // namespace

