// Keys typed into a real main window, as the person types them: each goes to the widget that
// has the keyboard and through the window's dispatcher, and the test looks at what shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "base/core/PonteDoInbox.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/screens/TelaDeEtiquetas.h"
#include "gui/tasks/TelaDeTagsDaTarefa.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "support/AteQue.h"
#include "support/PortasDeTeste.h"

namespace {

using Modo = DemandsWindowController::Modo;

class TeclasNaJanelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipes; });
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("1"); };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    }
    void TearDown() override
    {
        TagsDaTarefa::shared().fechar();
        controlador.reset();
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir({});
    }

    static Tarefa tarefa(const QString &id, const QString &titulo, qint64 ordem)
    {
        Tarefa t = Tarefa::nova(id, ordem, Tarefa::Tipo::tarefa);
        t.titulo = titulo;
        return t;
    }

    // A window of the given kind, shown and holding the keyboard.
    void abrir(const Modo &modo)
    {
        controlador = std::make_unique<DemandsWindowController>(modo, portas, ambiente);
        controlador->show();
        janela = controlador->window();
        ASSERT_TRUE(janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela, kPrazoDeTesteMs));
    }
    // The full window with the tasks column of "Site" holding the keyboard, under the
    // project's filter or beside its selected thread.
    void abrirNasTarefas(const QList<Tarefa> &tarefas, bool pelaThread = false)
    {
        ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), tarefas}}));
        threads = {threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site"))};
        abrir(Modo::completa());
        DemandsModel &m = controlador->modelo();
        if (pelaThread)
            m.selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
        else
            m.setFiltroProjeto(QStringLiteral("Site"));
        QApplication::processEvents();
        m.colunaDeTarefas().entrarNasTarefas();
        QApplication::processEvents();
        ASSERT_EQ(m.foco(), DemandsModel::Foco::tarefas);
    }

    // Where the keyboard sends a key now.
    QWidget *alvo() const
    {
        QWidget *foco = QApplication::focusWidget();
        return foco && foco->window() == janela ? foco : janela.data();
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(alvo(), k, mods);
        QApplication::processEvents();
    }
    void digitar(const QString &texto)
    {
        for (const QChar c : texto)
            QTest::keyClicks(alvo(), QString(c));
        QApplication::processEvents();
    }
    // The titles of the tasks column, in its order, as read back from the store.
    QStringList titulosGuardados() const
    {
        controlador->modelo().cargaDasTarefas().carregarTarefas();
        QStringList out;
        for (const Tarefa &t : controlador->modelo().tarefas())
            out.append(t.titulo);
        return out;
    }
    QWidget *camadaDasTags() const
    {
        return controlador->view()->findChild<QWidget *>(QStringLiteral("CamadaDeTagsDaTarefa"));
    }

    TestHome home;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::unique_ptr<DemandsWindowController> controlador;
    QPointer<QWidget> janela;
    int bipes = 0;
};

} // namespace

TEST_F(TeclasNaJanelaTest, TheTaskTagPickerShowsOverTheWindowAndTakesKeysOnlyWhileOpen)
{
    ASSERT_TRUE(Etiquetas::criar(QStringLiteral("loja")));
    abrirNasTarefas({tarefa(QStringLiteral("a1"), QStringLiteral("Conferir estoque"), 0)});
    QWidget *camada = camadaDasTags();
    ASSERT_TRUE(camada);
    EXPECT_FALSE(camada->isVisible());

    tecla(Qt::Key_T);
    ASSERT_TRUE(TagsDaTarefa::shared().aberta());
    ASSERT_TRUE(camada->isVisible()) << "the picker is drawn while it is open";
    auto *tela = camada->findChild<TelaDeTagsDaTarefa *>();
    ASSERT_TRUE(tela);
    ASSERT_TRUE(tela->cartao()->isVisible());
    // The card lies inside the window, with its title and rows readable.
    const QRect cartao(tela->cartao()->mapTo(janela, QPoint(0, 0)), tela->cartao()->size());
    EXPECT_TRUE(janela->rect().contains(cartao)) << cartao.x() << "," << cartao.y();
    EXPECT_GT(cartao.height(), 100);
    EXPECT_EQ(tela->titulo()->text(), QStringLiteral("Conferir estoque"));
    EXPECT_EQ(tela->textosDasLinhas(), QStringList{QStringLiteral("#loja")});

    digitar(QStringLiteral("lo"));
    EXPECT_EQ(TagsDaTarefa::shared().busca(), QStringLiteral("lo"));
    EXPECT_EQ(tela->campo()->text(), QStringLiteral("lo"));
    EXPECT_EQ(tela->textosDasLinhas(),
              (QStringList{QStringLiteral("criar #lo"), QStringLiteral("#loja")}));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(controlador->modelo().tarefas().first().tags,
              std::optional<QStringList>(QStringList{QStringLiteral("loja")}));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(TagsDaTarefa::shared().aberta());
    EXPECT_FALSE(camada->isVisible());

    // Closed, it takes no more keys: "o" opens the creation line and the typing goes there.
    tecla(Qt::Key_O);
    ASSERT_TRUE(controlador->modelo().colunaDeTarefas().criandoTarefa());
    digitar(QStringLiteral("Repor"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(TagsDaTarefa::shared().busca(), QStringLiteral("lo"));
    EXPECT_EQ(Etiquetas::todas().size(), 1) << "no tag was made of the typing";
    EXPECT_TRUE(titulosGuardados().contains(QStringLiteral("Repor")))
        << titulosGuardados().join(u'|').toStdString();
}

TEST_F(TeclasNaJanelaTest, EveryLineTypedIntoTheOpenCreationLineBecomesATask)
{
    abrirNasTarefas({tarefa(QStringLiteral("a1"), QStringLiteral("Primeira"), 0)}, true);
    tecla(Qt::Key_O);
    ASSERT_TRUE(controlador->modelo().colunaDeTarefas().criandoTarefa());
    for (const QString &linha :
         {QStringLiteral("Segunda"), QStringLiteral("Terceira"), QStringLiteral("Quarta")}) {
        SCOPED_TRACE(linha.toStdString());
        digitar(linha);
        tecla(Qt::Key_Return);
        ASSERT_TRUE(controlador->modelo().colunaDeTarefas().criandoTarefa())
            << "the line stays open";
        EXPECT_EQ(titulosGuardados().last(), linha);
    }
    EXPECT_EQ(titulosGuardados(),
              (QStringList{QStringLiteral("Primeira"),
                           QStringLiteral("Segunda"),
                           QStringLiteral("Terceira"),
                           QStringLiteral("Quarta")}));
}

TEST_F(TeclasNaJanelaTest, ALineIsKeptAfterTheComposerWentAwayWithTheKeyboard)
{
    threads = {threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site")),
               threadDeTeste(QStringLiteral("site-0002"), QStringLiteral("Site"))};
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Site"), {tarefa(QStringLiteral("a1"), QStringLiteral("Primeira"), 0)}}}));
    abrir(Modo::completa());
    DemandsModel &m = controlador->modelo();
    m.selecionar(QStringLiteral("site-0001"), QStringLiteral("teste"));
    m.setPainelCompleto(true);
    QApplication::processEvents();
    // The composer of the open thread has the keyboard; another thread replaces it.
    auto *compositor = janela->findChild<QWidget *>(QStringLiteral("textoDoCompositor"));
    ASSERT_TRUE(compositor);
    compositor->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m.compositorNoFoco());
    m.selecionar(QStringLiteral("site-0002"), QStringLiteral("teste"));
    QApplication::processEvents();
    EXPECT_FALSE(m.compositorNoFoco());

    m.setFoco(DemandsModel::Foco::demandas);
    m.colunaDeTarefas().entrarNasTarefas();
    tecla(Qt::Key_O);
    ASSERT_TRUE(m.colunaDeTarefas().criandoTarefa());
    // Even with the flag left on, Return is the creation line's.
    m.setCompositorNoFoco(true);
    digitar(QStringLiteral("Segunda"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(titulosGuardados().contains(QStringLiteral("Segunda")))
        << titulosGuardados().join(u'|').toStdString();
}

TEST_F(TeclasNaJanelaTest, EscAndCtrlWCloseATagsWindow)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Ctrl+W");
        abrir(Modo::etiqueta(QStringLiteral("loja")));
        ASSERT_TRUE(janela->isVisible());
        if (esc)
            tecla(Qt::Key_Escape);
        else
            tecla(Qt::Key_W, Qt::ControlModifier);
        EXPECT_TRUE(ateQue([this] { return !janela || !janela->isVisible(); }));
    }
}

TEST_F(TeclasNaJanelaTest, EscInATagsWindowFirstClosesWhatIsOpenInIt)
{
    abrir(Modo::etiqueta(QStringLiteral("loja")));
    controlador->modelo().colunaDeTarefas().abrirFiltroDeTarefas();
    QApplication::processEvents();
    tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(janela->isVisible()) << "Esc cleared the search only";
}

TEST_F(TeclasNaJanelaTest, CtrlIWithoutAnInboxSaysWhereToSetItUp)
{
    ASSERT_FALSE(PonteDoInbox::configurado());
    abrir(Modo::completa());
    controlador->modelo().setAviso(std::nullopt);
    tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(controlador->modelo().aviso(),
              QStringLiteral("Inbox não configurado: ponha o token em Ajustes › Inbox."));
}

TEST_F(TeclasNaJanelaTest, TheTagsScreenKeysActAndTheSearchTakesTextOnlyAfterTheSlash)
{
    CaixaDeTarefas::Mapa mapa;
    for (const char *nome : {"casa", "feira", "loja"}) {
        Tarefa t = Tarefa::nova(QString::fromLatin1(nome), 0, Tarefa::Tipo::tarefa);
        t.tags = QStringList{QString::fromLatin1(nome)};
        mapa[QStringLiteral("Casa")].append(t);
    }
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    abrir(Modo::completa());
    DemandsModel &m = controlador->modelo();
    m.dasEtiquetas().abrirEtiquetas();
    QApplication::processEvents();
    auto *tela = controlador->view()->findChild<TelaDeEtiquetas *>();
    ASSERT_TRUE(tela);
    EXPECT_FALSE(tela->linhaDaBusca()->isVisible()) << "it opens on the list, not the search";
    const QString primeira = *m.dasEtiquetas().etiquetaEmFoco();

    tecla(Qt::Key_J);
    EXPECT_NE(m.dasEtiquetas().etiquetaEmFoco(), primeira);
    tecla(Qt::Key_K);
    EXPECT_EQ(m.dasEtiquetas().etiquetaEmFoco(), primeira);
    tecla(Qt::Key_P);
    EXPECT_TRUE(m.aviso()->contains(QStringLiteral("agora é")));
    tecla(Qt::Key_D);
    EXPECT_EQ(m.dasEtiquetas().confirmandoExclusaoDeEtiqueta(), primeira);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(m.dasEtiquetas().confirmandoExclusaoDeEtiqueta(), std::nullopt);
    EXPECT_EQ(tela->busca()->text(), QString()) << "none of the keys went into the search";
    EXPECT_TRUE(m.dasEtiquetas().etiquetasAbertas());

    tecla(Qt::Key_Slash);
    EXPECT_TRUE(tela->linhaDaBusca()->isVisible());
    digitar(QStringLiteral("fe"));
    EXPECT_EQ(m.dasEtiquetas().buscaDeEtiquetas(), QStringLiteral("fe"));
    EXPECT_EQ(tela->busca()->text(), QStringLiteral("fe"));
    tecla(Qt::Key_Tab);
    EXPECT_FALSE(m.dasEtiquetas().buscandoEtiquetas());
    tecla(Qt::Key_J);
    EXPECT_EQ(m.dasEtiquetas().buscaDeEtiquetas(), QStringLiteral("fe"))
        << "j moves again once out of it";
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m.dasEtiquetas().etiquetasAbertas());
}
