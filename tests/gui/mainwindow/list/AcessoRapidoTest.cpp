#include "gui/mainwindow/list/AcessoRapido.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "platform/BootClockTimer.h"

namespace {

class AcessoRapidoTest : public JanelaDeTeste
{
protected:
    struct Pendente
    {
        std::function<int()> trabalho;
        std::function<void(int)> volta;
    };

    std::unique_ptr<AcessoRapido> faixa(bool mostrar = true)
    {
        AcessoRapido::Ambiente a;
        a.contar = [this] { return vencidas; };
        a.aoFundo = [this](QObject *, std::function<int()> t, std::function<void(int)> v) {
            pendentes.append({std::move(t), std::move(v)});
        };
        auto f = std::make_unique<AcessoRapido>(modelo->daLista(), *acoes, nullptr, a);
        f->resize(330, 120);
        if (mostrar)
            f->show();
        return f;
    }
    // Finishes the pending count at `i` (the oldest by default).
    void concluir(int i = 0)
    {
        Pendente p = pendentes.takeAt(i);
        p.volta(p.trabalho());
    }
    void concluirTodos()
    {
        while (!pendentes.isEmpty())
            concluir();
    }
    static QString textoDe(QAbstractButton *b, const char *nome)
    {
        return b->findChild<QLabel *>(QString::fromUtf8(nome))->text();
    }

    int vencidas = 3;
    QList<Pendente> pendentes;
};

TEST_F(AcessoRapidoTest, ClosedItNotesTheDueCountAndOpenTheReviewTileShowsIt)
{
    AcessoRapido::definirAberto(false);
    auto f = faixa();
    EXPECT_EQ(f->vencidas(), 0) << "nothing counted yet";
    EXPECT_FALSE(f->nota()->isVisible());
    ASSERT_EQ(pendentes.size(), 1) << "being shown starts the loop's first count";
    concluir();
    EXPECT_EQ(f->vencidas(), 3);
    EXPECT_TRUE(f->espera()->isActive()) << "then it waits for the next minute";
    EXPECT_TRUE(f->nota()->isVisible());
    EXPECT_EQ(f->nota()->text(), QStringLiteral("3 para revisar"));
    EXPECT_EQ(f->nota()->palette().color(QPalette::WindowText),
              CoresDasEtiquetas::paleta().at(8).cor)
        << "indigo";
    EXPECT_FALSE(f->grade()->isVisible());
    EXPECT_EQ(f->titulo()->toolTip(), QStringLiteral("Mostrar o acesso rápido"));

    const QImage fechada = f->grab().toImage();
    f->titulo()->click();
    EXPECT_TRUE(f->aberto());
    EXPECT_TRUE(f->grade()->isVisible());
    EXPECT_FALSE(f->nota()->isVisible());
    EXPECT_TRUE(f->seta()->property("aberta").toBool());
    QAbstractButton *revisao = f->botao(QStringLiteral("revisao"));
    ASSERT_TRUE(revisao);
    EXPECT_EQ(textoDe(revisao, "nome"), QStringLiteral("Revisão"));
    EXPECT_EQ(textoDe(revisao, "contagem"), QStringLiteral("3"));
    EXPECT_EQ(revisao->accessibleName(), QStringLiteral("Revisão, 3"));
    EXPECT_EQ(f->botao(QStringLiteral("etiquetas"))->accessibleName(), QStringLiteral("Etiquetas"));
    f->resize(f->sizeHint().expandedTo(QSize(330, 0)));
    EXPECT_NE(f->grab().toImage(), fechada);

    // Nothing due: no number and a plain name.
    vencidas = 0;
    f->recontar();
    concluirTodos();
    EXPECT_FALSE(revisao->findChild<QLabel *>(QStringLiteral("contagem"))->isVisible());
    EXPECT_EQ(revisao->accessibleName(), QStringLiteral("Revisão"));
}

TEST_F(AcessoRapidoTest, TheTilesReachTheTagsScreenAndTheReview)
{
    AcessoRapido::definirAberto(true);
    auto f = faixa();
    concluirTodos();
    f->botao(QStringLiteral("etiquetas"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(modelo->dasEtiquetas().etiquetasAbertas());
    modelo->dasEtiquetas().fecharEtiquetas();

    // In review the tile leaves it.
    modelo->setRevisando(true);
    QAbstractButton *revisao = f->botao(QStringLiteral("revisao"));
    EXPECT_EQ(textoDe(revisao, "nome"), QStringLiteral("Sair da revisão"));
    revisao->click();
    QApplication::processEvents();
    EXPECT_FALSE(modelo->revisando());
    EXPECT_EQ(modelo->aviso(), QStringLiteral("Modo de revisão encerrado."));
    EXPECT_EQ(textoDe(revisao, "nome"), QStringLiteral("Revisão"));

    // The overview opens for this window with the selector closed; the search opens too.
    modelo->daLista().setSeletorProjetoAberto(true);
    f->botao(QStringLiteral("projetos"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(modelo->daLista().seletorProjetoAberto());
    EXPECT_TRUE(VisaoDosProjetos::shared().aberta());
    EXPECT_EQ(VisaoDosProjetos::shared().modelo(), modelo.get());
    VisaoDosProjetos::shared().redefinirParaTeste();
    f->botao(QStringLiteral("busca"))->click();
    QApplication::processEvents();
    EXPECT_EQ(tomarChamadas().last(), QStringLiteral("abrirBuscaGeral"));
    EXPECT_TRUE(modelo->buscaGeralAberta());
}

TEST_F(AcessoRapidoTest, TheReviewsChangesRecountButTypingInTheEditorDoesNot)
{
    auto f = faixa();
    concluirTodos();
    const int antes = f->recontagens();
    EdicaoDeProjeto::Dados dados;
    dados.nome = QStringLiteral("Site");
    modelo->setEditandoProjeto(dados);
    dados.objetivo = QStringLiteral("vender mais");
    modelo->setEditandoProjeto(dados);
    modelo->setEditandoProjeto(std::nullopt);
    EXPECT_EQ(f->recontagens(), antes + 2);

    modelo->setAviso(QStringLiteral("fora da revisão"));
    EXPECT_EQ(f->recontagens(), antes + 2);
    modelo->setRevisando(true);
    modelo->setAviso(QStringLiteral("na revisão"));
    modelo->setRevisadosHoje(1);
    modelo->setFilaDeRevisao({QStringLiteral("Site")});
    EXPECT_EQ(f->recontagens(), antes + 6);

    // The newest request's answer stays, whichever finishes last.
    concluirTodos();
    vencidas = 7;
    f->recontar();
    vencidas = 5;
    f->recontar();
    concluir(1);
    concluir(0);
    EXPECT_EQ(f->vencidas(), 5);
}

TEST_F(AcessoRapidoTest, OpenOrClosedIsOneChoiceForEveryWindowAndKeptForTheNextRun)
{
    AcessoRapido::definirAberto(true);
    auto uma = faixa();
    auto outra = faixa();
    EXPECT_TRUE(uma->aberto() && outra->aberto());
    uma->titulo()->click();
    EXPECT_FALSE(uma->aberto());
    EXPECT_FALSE(outra->aberto());
    EXPECT_FALSE(outra->grade()->isVisible());
    EXPECT_FALSE(AcessoRapido::abertoGuardado());
    EXPECT_FALSE(faixa(false)->aberto()) << "a new window starts closed";
}

} // namespace
