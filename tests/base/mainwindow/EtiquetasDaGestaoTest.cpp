#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "ModelFixture.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDasEtiquetas.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"
#include "base/tasks/Etiquetas.h"

namespace {

class EtiquetasDaGestaoTest : public ModelTest
{
protected:
    // One task per tag list entry, in the list "Casa".
    void tarefasComEtiquetas(const QList<QStringList> &etiquetas)
    {
        CaixaDeTarefas::Mapa mapa;
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            Tarefa t = Tarefa::nova(QStringLiteral("tarefa %1").arg(i), i, Tarefa::Tipo::tarefa);
            t.tags = etiquetas.at(i);
            mapa[QStringLiteral("Casa")].append(t);
        }
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    }
    static QStringList nomesDasEtiquetas(const QList<Etiquetas::Etiqueta> &lista)
    {
        QStringList out;
        for (const Etiquetas::Etiqueta &e : lista)
            out.append(e.nome);
        return out;
    }
    int tarefasCom(const QString &tag) const
    {
        int n = 0;
        for (const Tarefa &t : CaixaDeTarefas::lido()
                                   .value_or(CaixaDeTarefas::Mapa())
                                   .value(QStringLiteral("Casa"))) {
            n += t.tags && t.tags->contains(tag);
        }
        return n;
    }
};

TEST_F(EtiquetasDaGestaoTest, SearchFoldsCaseAccentsAndHashesAndKeepsTheHighlightOnAShownTag)
{
    tarefasComEtiquetas({{QStringLiteral("mãe"), QStringLiteral("casa")},
                         {QStringLiteral("mãe")},
                         {QStringLiteral("maestro")},
                         {QStringLiteral("urgente")}});
    auto m = criar();
    m->dasEtiquetas().abrirEtiquetas();
    const QStringList todas = nomesDasEtiquetas(m->dasEtiquetas().etiquetasDaGestao());
    ASSERT_EQ(todas.size(), 4);
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), todas.first());

    for (const char *busca : {"#mae", "MÃE", "mae", "  mae# "}) {
        SCOPED_TRACE(busca);
        m->dasEtiquetas().setBuscaDeEtiquetas(QString::fromUtf8(busca));
        EXPECT_EQ(nomesDasEtiquetas(m->dasEtiquetas().etiquetasDaGestao()),
                  (QStringList{QStringLiteral("mãe"), QStringLiteral("maestro")}));
    }
    m->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("###"));
    EXPECT_EQ(nomesDasEtiquetas(m->dasEtiquetas().etiquetasDaGestao()), todas);

    // A shown highlight stays; a hidden one moves to the first shown tag.
    m->dasEtiquetas().setEtiquetaEmFoco(QStringLiteral("maestro"));
    m->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("ma"));
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("maestro"));
    m->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("urg"));
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("urgente"));

    // Nothing shown, nothing highlighted, and the keys that need a tag only beep.
    m->dasEtiquetas().setBuscaDeEtiquetas(QStringLiteral("zzz"));
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), std::nullopt);
    m->setAviso(std::nullopt);
    bipes = 0;
    m->dasEtiquetas().abrirRenomeDeEtiqueta();
    m->dasEtiquetas().abrirDescricaoDeEtiqueta();
    m->dasEtiquetas().pintarEtiquetaEmFoco(1);
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    m->dasEtiquetas().moverNasEtiquetas(1);
    EXPECT_EQ(bipes, 4);
    EXPECT_EQ(m->aviso(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().descrevendoEtiqueta(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().confirmandoExclusaoDeEtiqueta(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), std::nullopt);
}

TEST_F(EtiquetasDaGestaoTest, OpeningWithNoTagsSaysHowToStartAndCreatingNormalisesTheName)
{
    auto m = criar();
    m->daLista().setSeletorProjetoAberto(true);
    m->daLista().setPaletaAberta(true);
    m->dasEtiquetas().abrirEtiquetas();
    EXPECT_TRUE(m->dasEtiquetas().etiquetasAbertas());
    EXPECT_FALSE(m->dasEtiquetas().buscandoEtiquetas())
        << "the list has the keys; \"/\" starts a search";
    EXPECT_FALSE(m->daLista().seletorProjetoAberto() || m->daLista().paletaAberta());
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nenhuma etiqueta ainda — \"n\" cria a primeira."));

    m->dasEtiquetas().abrirCriacaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), QString());
    EXPECT_TRUE(m->dasEtiquetas().pedirFocoNaEtiqueta());
    m->dasEtiquetas().setTextoDaEtiqueta(QStringLiteral("  minha tag!  "));
    m->dasEtiquetas().confirmarEdicaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("minha-tag"));
    EXPECT_EQ(nomesDasEtiquetas(m->dasEtiquetas().todasAsEtiquetasDaGestao()),
              QStringList{QStringLiteral("minha-tag")});
    EXPECT_EQ(m->colunaDeTarefas().etiquetasConhecidas(), QStringList{QStringLiteral("minha-tag")});
    EXPECT_EQ(m->aviso(), QStringLiteral("Etiqueta #minha-tag criada."));

    bipes = 0;
    m->dasEtiquetas().abrirCriacaoDeEtiqueta();
    m->dasEtiquetas().setTextoDaEtiqueta(QStringLiteral("#Minha-Tag"));
    m->dasEtiquetas().confirmarEdicaoDeEtiqueta();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nome inválido ou já existe."));
    EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), std::nullopt)
        << "a refused name still closes the field";
    EXPECT_EQ(m->dasEtiquetas().textoDaEtiqueta(), QString());

    m->dasEtiquetas().abrirCriacaoDeEtiqueta();
    m->dasEtiquetas().cancelarEdicaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), std::nullopt);
    EXPECT_EQ(m->aviso(),
              QStringLiteral(
                  "j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha"));
}

TEST_F(EtiquetasDaGestaoTest, TheKnownTagsFollowEachReadingOfTheTasks)
{
    tarefasComEtiquetas({{QStringLiteral("casa")}, {QStringLiteral("urgente")}});
    auto m = criar();
    m->setFiltroProjeto(QStringLiteral("Casa"));
    m->cargaDasTarefas().carregarTarefas();
    const QStringList antes = m->colunaDeTarefas().etiquetasConhecidas();
    EXPECT_EQ(QSet<QString>(antes.cbegin(), antes.cend()),
              (QSet<QString>{QStringLiteral("casa"), QStringLiteral("urgente")}));

    // A task with no tag leaves the names as they were; a new tag joins them, one gone leaves.
    Tarefa semEtiqueta = Tarefa::nova(QStringLiteral("sem"), 5, Tarefa::Tipo::tarefa);
    CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    mapa[QStringLiteral("Casa")].append(semEtiqueta);
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    m->cargaDasTarefas().carregarTarefas();
    EXPECT_EQ(m->colunaDeTarefas().etiquetasConhecidas(), antes);

    mapa[QStringLiteral("Casa")].first().tags = QStringList{QStringLiteral("nova")};
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    m->cargaDasTarefas().carregarTarefas();
    const QStringList depois = m->colunaDeTarefas().etiquetasConhecidas();
    EXPECT_EQ(QSet<QString>(depois.cbegin(), depois.cend()),
              (QSet<QString>{QStringLiteral("nova"), QStringLiteral("urgente")}));
}

TEST_F(EtiquetasDaGestaoTest, RenamingCountsTheTasksChangedInOneOrManyWords)
{
    struct Caso
    {
        int tarefas;
        const char *aviso;
    };
    const Caso casos[] = {
        {3, "#a virou #b em 3 tarefas."},
        {1, "#a virou #b em 1 tarefa."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tarefas);
        QList<QStringList> etiquetas;
        for (int i = 0; i < c.tarefas; ++i)
            etiquetas.append({QStringLiteral("a")});
        tarefasComEtiquetas(etiquetas);
        auto m = criar();
        m->dasEtiquetas().abrirEtiquetas();
        m->dasEtiquetas().abrirRenomeDeEtiqueta();
        EXPECT_EQ(m->dasEtiquetas().editandoEtiqueta(), QStringLiteral("a"));
        EXPECT_EQ(m->dasEtiquetas().textoDaEtiqueta(), QStringLiteral("a"));
        m->dasEtiquetas().setTextoDaEtiqueta(QStringLiteral("b"));
        m->dasEtiquetas().confirmarEdicaoDeEtiqueta();
        EXPECT_EQ(m->aviso(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("b"));
        EXPECT_EQ(tarefasCom(QStringLiteral("b")), c.tarefas);
    }
    auto m = criar();
    m->dasEtiquetas().abrirEtiquetas();
    m->dasEtiquetas().abrirRenomeDeEtiqueta();
    m->dasEtiquetas().confirmarEdicaoDeEtiqueta();
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada mudou."));
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("b"));
}

TEST_F(EtiquetasDaGestaoTest, DeletingTakesTwoPressesOnTheSameTagAndLeavesTheTasks)
{
    QList<QStringList> etiquetas(5, QStringList{QStringLiteral("x")});
    etiquetas.append({QStringLiteral("y")});
    tarefasComEtiquetas(etiquetas);
    auto m = criar();
    m->dasEtiquetas().abrirEtiquetas();
    ASSERT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("x"));

    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().confirmandoExclusaoDeEtiqueta(), QStringLiteral("x"));
    EXPECT_EQ(m->aviso(), QStringLiteral("d de novo tira #x de 5 tarefas · esc cancela"));
    // Another tag asks again instead of deleting.
    m->dasEtiquetas().moverNasEtiquetas(1);
    EXPECT_EQ(m->dasEtiquetas().confirmandoExclusaoDeEtiqueta(), std::nullopt);
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    EXPECT_EQ(m->aviso(), QStringLiteral("d de novo tira #y de 1 tarefa · esc cancela"));
    m->dasEtiquetas().moverNasEtiquetas(-1);
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    EXPECT_EQ(m->aviso(), QStringLiteral("#x saiu de 5 tarefas. As tarefas ficaram."));
    EXPECT_EQ(m->dasEtiquetas().confirmandoExclusaoDeEtiqueta(), std::nullopt);
    EXPECT_EQ(nomesDasEtiquetas(m->dasEtiquetas().todasAsEtiquetasDaGestao()),
              QStringList{QStringLiteral("y")});
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("y"));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Casa")).size(), 6);

    // A tag no task carries: no window to open, and one word when deleted.
    ASSERT_TRUE(Etiquetas::criar(QStringLiteral("vazia")));
    m->dasEtiquetas().abrirEtiquetas();
    m->dasEtiquetas().setEtiquetaEmFoco(QStringLiteral("vazia"));
    bipes = 0;
    int aberturas = 0;
    portas.janelas.ganchos.aoAbrirEtiqueta = [&aberturas](const QString &) { ++aberturas; };
    m->dasEtiquetas().abrirTarefasDaEtiquetaEmFoco();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(aberturas, 0);
    EXPECT_TRUE(m->dasEtiquetas().etiquetasAbertas());
    EXPECT_EQ(m->aviso(), QStringLiteral("Etiqueta sem tarefa ainda — nada para mostrar."));
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    EXPECT_EQ(m->aviso(), QStringLiteral("d de novo apaga #vazia · esc cancela"));
    m->dasEtiquetas().pedirExclusaoDeEtiqueta();
    EXPECT_EQ(m->aviso(), QStringLiteral("#vazia apagada."));

    // A used tag opens its window and closes the screen.
    m->dasEtiquetas().setEtiquetaEmFoco(QStringLiteral("y"));
    m->dasEtiquetas().abrirTarefasDaEtiquetaEmFoco();
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(m->dasEtiquetas().etiquetasAbertas());
}

TEST_F(EtiquetasDaGestaoTest, ColoursStepThroughTheTwelveBothWays)
{
    tarefasComEtiquetas({{QStringLiteral("casa")}});
    ASSERT_TRUE(CoresDasEtiquetas::definir(QStringLiteral("casa"), 0));
    auto m = criar();
    m->dasEtiquetas().abrirEtiquetas();
    int anuncios = 0;
    QObject::connect(m.get(), &DemandsModel::anunciou, [&anuncios] { ++anuncios; });
    m->dasEtiquetas().pintarEtiquetaEmFoco(-1);
    EXPECT_EQ(
        CoresDasEtiquetas::paleta().at(CoresDasEtiquetas::indice(QStringLiteral("casa"))).nome,
        QStringLiteral("marrom"));
    EXPECT_EQ(m->aviso(), QStringLiteral("#casa agora é marrom · p e ⇧P trocam"));
    EXPECT_EQ(anuncios, 1);
    m->dasEtiquetas().pintarEtiquetaEmFoco(1);
    EXPECT_EQ(CoresDasEtiquetas::indice(QStringLiteral("casa")), 0);
    for (int i = 0; i < 12; ++i)
        m->dasEtiquetas().pintarEtiquetaEmFoco(1);
    EXPECT_EQ(CoresDasEtiquetas::indice(QStringLiteral("casa")), 0) << "a full turn is twelve";
}

TEST_F(EtiquetasDaGestaoTest, MovingClampsAndADescriptionIsStoredTrimmed)
{
    tarefasComEtiquetas({{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("a")}});
    auto m = criar();
    m->dasEtiquetas().abrirEtiquetas();
    ASSERT_EQ(nomesDasEtiquetas(m->dasEtiquetas().etiquetasDaGestao()),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    m->dasEtiquetas().moverNasEtiquetas(-1);
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("a"));
    m->dasEtiquetas().moverNasEtiquetas(1);
    m->dasEtiquetas().moverNasEtiquetas(1);
    EXPECT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("b"));

    m->dasEtiquetas().abrirDescricaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().descrevendoEtiqueta(), QStringLiteral("b"));
    EXPECT_EQ(m->dasEtiquetas().textoDaDescricao(), QString());
    m->dasEtiquetas().setTextoDaDescricao(QStringLiteral("  compras da semana\n"));
    m->dasEtiquetas().confirmarDescricaoDeEtiqueta();
    EXPECT_EQ(m->dasEtiquetas().descrevendoEtiqueta(), std::nullopt);
    EXPECT_EQ(m->dasEtiquetas().etiquetaDaGestaoEmFoco()->descricao,
              QStringLiteral("compras da semana"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Descrição de #b guardada."));

    m->dasEtiquetas().fecharEtiquetas();
    EXPECT_FALSE(m->dasEtiquetas().etiquetasAbertas());
    EXPECT_EQ(m->aviso(), std::nullopt);
}

TEST_F(EtiquetasDaGestaoTest, AChangeThatNeedsAFileThatDoesNotReadIsRefusedWholeAndSaysWhy)
{
    const QString tarefasJson = QStringLiteral(".quenvar/tarefas.json");
    const QString registro = QStringLiteral(".quenvar/etiquetas.json");
    const QString descricoes = QStringLiteral(".quenvar/etiquetas-descricoes.json");
    const QString cores = QStringLiteral(".quenvar/etiquetas-cores.json");
    const auto renomear = [](DemandsModel &m) {
        m.dasEtiquetas().abrirRenomeDeEtiqueta();
        m.dasEtiquetas().setTextoDaEtiqueta(QStringLiteral("lar"));
        m.dasEtiquetas().confirmarEdicaoDeEtiqueta();
    };
    const auto apagar = [](DemandsModel &m) {
        m.dasEtiquetas().pedirExclusaoDeEtiqueta();
        m.dasEtiquetas().pedirExclusaoDeEtiqueta();
    };
    const auto descrever = [](DemandsModel &m) {
        m.dasEtiquetas().abrirDescricaoDeEtiqueta();
        m.dasEtiquetas().setTextoDaDescricao(QStringLiteral("outra"));
        m.dasEtiquetas().confirmarDescricaoDeEtiqueta();
    };
    const auto pintar = [](DemandsModel &m) { m.dasEtiquetas().pintarEtiquetaEmFoco(1); };
    const auto criarEtiqueta = [](DemandsModel &m) {
        m.dasEtiquetas().abrirCriacaoDeEtiqueta();
        m.dasEtiquetas().setTextoDaEtiqueta(QStringLiteral("nova"));
        m.dasEtiquetas().confirmarEdicaoDeEtiqueta();
    };
    struct Caso
    {
        const char *nome;
        std::function<void(DemandsModel &)> mudar;
        QString ilegivel;
    } casos[] = {
        {"rename, tasks", renomear, tarefasJson},
        {"rename, registry", renomear, registro},
        {"rename, descriptions", renomear, descricoes},
        {"rename, colours", renomear, cores},
        {"delete, tasks", apagar, tarefasJson},
        {"delete, registry", apagar, registro},
        {"delete, descriptions", apagar, descricoes},
        {"delete, colours", apagar, cores},
        {"describe", descrever, descricoes},
        {"colour", pintar, cores},
        {"create", criarEtiqueta, registro},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(home.file(tarefasJson));
        tarefasComEtiquetas({{QStringLiteral("casa")}});
        home.write(registro, R"(["casa"])");
        home.write(descricoes, R"({"casa": "coisas"})");
        home.write(cores, R"({"casa": "azul"})");
        home.write(c.ilegivel, "[\"casa\", 3");
        CoresDasEtiquetas::redefinirParaTeste();
        QMap<QString, QByteArray> antes;
        for (const QString &arquivo : {tarefasJson, registro, descricoes, cores})
            antes.insert(arquivo, home.read(arquivo));

        auto m = criar();
        m->dasEtiquetas().abrirEtiquetas();
        m->dasEtiquetas().setEtiquetaEmFoco(QStringLiteral("casa"));
        ASSERT_EQ(m->dasEtiquetas().etiquetaEmFoco(), QStringLiteral("casa"));
        bipes = 0;
        c.mudar(*m);

        const QString aviso = m->aviso().value_or(QString());
        EXPECT_TRUE(aviso.startsWith(home.file(c.ilegivel) + QStringLiteral(" está ilegível (")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.endsWith(QStringLiteral("não gravei por cima."))) << aviso.toStdString();
        EXPECT_EQ(bipes, 1);
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            EXPECT_EQ(home.read(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(CoresDasEtiquetas::indice(QStringLiteral("casa")),
                  c.ilegivel == cores ? CoresDasEtiquetas::derivado(QStringLiteral("casa")) : 7)
            << "no colour changes in memory either";
    }
}

} // namespace
