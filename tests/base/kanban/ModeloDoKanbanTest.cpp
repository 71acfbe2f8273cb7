#include "base/kanban/ModeloDoKanban.h"

#include "QuadroDeTeste.h"
#include "base/config/Idioma.h"
#include "platform/UserDefaults.h"

namespace {

using TipoNoModelo = ColunaDoKanban::Tipo;

const QList<ColunaDoKanban> kTresColunas{{"A", TipoNoModelo::execucao, std::nullopt},
                                         {"B", TipoNoModelo::execucao, std::nullopt},
                                         {"Feito", TipoNoModelo::concluidas, std::nullopt}};

class ModeloDoKanbanTest : public QuadroTest
{
};

TEST_F(ModeloDoKanbanTest, ANewModelShowsNothingAndTheSidebarFollowsItsPreference)
{
    {
        ModeloDoKanban m(kProjeto, ganchos.ligacoes(), ambiente);
        EXPECT_TRUE(m.estado().colunas.isEmpty());
        EXPECT_TRUE(m.estado().lateralAberta);
        EXPECT_EQ(ganchos.listagens, 0);
        m.alternarLateral();
    }
    EXPECT_EQ(UserDefaults::boolean(ModeloDoKanban::kChaveDaLateral), false);
    ModeloDoKanban outro(kProjeto, ganchos.ligacoes(), ambiente);
    EXPECT_FALSE(outro.estado().lateralAberta);
}

TEST_F(ModeloDoKanbanTest, ABoardWithoutUsableColumnsWritesTheDefaultsKeepingTheRestOfTheFile)
{
    const QJsonObject resto{{QStringLiteral("desconhecido"), 7},
                            {QStringLiteral("objetivo"), QStringLiteral("vender")}};
    struct Case
    {
        const char *nome;
        std::optional<QList<ColunaDoKanban>> guardadas;
    };
    const Case cases[] = {
        {"one column", QList<ColunaDoKanban>{{"Única", TipoNoModelo::execucao, std::nullopt}}},
        {"two equal names",
         QList<ColunaDoKanban>{{"X", TipoNoModelo::execucao, std::nullopt},
                               {" X ", TipoNoModelo::concluidas, std::nullopt}}},
        {"no file", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pasta + QStringLiteral("/.quenvar.json"));
        if (c.guardadas)
            colunas(*c.guardadas, resto);
        const auto m = quadro();
        EXPECT_EQ(m->configuradas(), ModeloDoKanban::colunasPadrao());
        const QJsonObject lida = marcaLida();
        EXPECT_EQ(lida.value(QStringLiteral("colunasDoKanban")),
                  QJsonDocument::fromJson(R"([{"nome":"Fazendo","tipo":"execucao"},)"
                                          R"({"nome":"Revisão","tipo":"execucao"},)"
                                          R"({"nome":"Feito","tipo":"concluidas"}])")
                      .array());
        if (c.guardadas) {
            EXPECT_EQ(lida.value(QStringLiteral("desconhecido")).toInt(), 7);
            EXPECT_EQ(lida.value(QStringLiteral("objetivo")).toString(), QStringLiteral("vender"));
        } else {
            EXPECT_TRUE(lida.contains(QStringLiteral("criadoEm"))); // a new record
        }
    }
}

TEST_F(ModeloDoKanbanTest, StoredColumnsAreUsedAsStoredAndBadFilesAreNeverWritten)
{
    const QList<ColunaDoKanban> guardadas{{" A ", TipoNoModelo::execucao, QStringLiteral("@rev")},
                                          {"B", TipoNoModelo::concluidas, std::nullopt}};
    colunas(guardadas);
    const QByteArray antes = marca();
    EXPECT_EQ(quadro()->configuradas(), guardadas);
    EXPECT_EQ(marca(), antes);

    home.write(QStringLiteral("p/site/.quenvar.json"), "{ not json");
    {
        const auto q = quadro();
        EXPECT_EQ(q->configuradas(), ModeloDoKanban::colunasPadrao());
        // The board says why it shows the default columns.
        const QString aviso = q->estado().avisoDoArquivo.value_or(QString());
        EXPECT_TRUE(aviso.startsWith(pasta + QStringLiteral("/.quenvar.json está ilegível (")))
            << aviso.toStdString();
    }
    EXPECT_EQ(marca(), QByteArray("{ not json"));
    colunas(guardadas);
    EXPECT_EQ(quadro()->estado().avisoDoArquivo, std::nullopt);

    // Not registered: the defaults, and nothing is written anywhere.
    registrar({});
    QFile::remove(pasta + QStringLiteral("/.quenvar.json"));
    EXPECT_EQ(quadro()->configuradas(), ModeloDoKanban::colunasPadrao());
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/.quenvar.json")));
}

TEST_F(ModeloDoKanbanTest, OnlyReloadsOverFiftyMillisecondsAreLogged)
{
    colunas(kTresColunas);
    ganchos.cartoes = {cartao("a"), cartao("b")};
    for (const int ms : {50, 51}) {
        ganchos.aoListar = [this, ms] { agora = agora.addMSecs(ms); };
        quadro();
    }
    const QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("kanban: montou 2 cartões em 51 ms")));
    EXPECT_FALSE(texto.contains(QStringLiteral("em 50 ms")));
}

TEST_F(ModeloDoKanbanTest, CardsGetTheirAgeInTheInterfaceLanguage)
{
    colunas(kTresColunas);
    Kanban::Cartao c = cartao("a");
    c.ultimaEm = agora.addSecs(-5 * 60);
    ganchos.cartoes = {c};
    EXPECT_EQ(quadro()->reais().first().quando, QStringLiteral("há 5 min."));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(quadro()->reais().first().quando, QStringLiteral("5 min. ago"));
}

TEST_F(ModeloDoKanbanTest, AProvisionalCardLastsUntilItsThreadArrivesOrThreeMinutesPass)
{
    colunas(kTresColunas);
    const auto m = quadro();
    int mudancas = 0;
    QObject::connect(m.get(), &ModeloDoKanban::mudou, m.get(), [&mudancas] { ++mudancas; });
    m->abrirCriacao(0);
    m->definirTextoNovo(QStringLiteral("nova coisa"));
    m->confirmarCriacao();
    ASSERT_EQ(ids(*m, 0), QStringList{"site-1"});
    EXPECT_EQ(m->estado().colunas[0].cartoes[0].situacao, Kanban::Situacao::enviando);
    EXPECT_EQ(mudancas, 2); // one per operation

    agora = agora.addSecs(180);
    m->conferir();
    EXPECT_EQ(ids(*m, 0), QStringList{"site-1"});
    agora = agora.addSecs(1);
    const int antes = ganchos.listagens;
    m->conferir();
    EXPECT_TRUE(ids(*m, 0).isEmpty());
    EXPECT_EQ(ganchos.listagens, antes + 1);
    m->conferir();
    EXPECT_EQ(ganchos.listagens, antes + 1); // nothing left to expire

    // A thread that arrives replaces its provisional card at the next reload.
    m->abrirCriacao(0);
    m->definirTextoNovo(QStringLiteral("outra"));
    m->confirmarCriacao();
    ganchos.cartoes = {cartao("site-2")};
    m->recarregar();
    EXPECT_TRUE(m->enviando().isEmpty());
    EXPECT_EQ(ids(*m, 0), QStringList{"site-2"});
}

TEST_F(ModeloDoKanbanTest, TheFocusFollowsItsCardAndFallsBackByRow)
{
    colunas(kTresColunas);
    LugaresDoKanban::salvar(
        {{"b1", {"B", 1.0, {}, {}}}, {"b2", {"B", 2.0, {}, {}}}, {"b3", {"B", 3.0, {}, {}}}});
    ganchos.cartoes = {cartao("a1"), cartao("b1"), cartao("b2"), cartao("b3")};
    const auto m = quadro();
    m->focar(QStringLiteral("b3"), 1);

    // The focused card moved to another column: the focus goes with it.
    LugaresDoKanban::Mapa mapa = LugaresDoKanban::todos();
    mapa["b3"].coluna = QStringLiteral("A");
    LugaresDoKanban::salvar(mapa);
    m->recarregar();
    EXPECT_EQ(m->estado().colunaEmFoco, 0);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("b3"));

    // Vanished: the card now at the same row, clamped to the last.
    m->focar(QStringLiteral("b2"), 1);
    ganchos.cartoes = {cartao("a1"), cartao("b1"), cartao("b3")};
    m->recarregar();
    EXPECT_EQ(m->estado().colunaEmFoco, 1);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("b1"));
    // Column emptied: the first column with cards, at the old row.
    m->focar(QStringLiteral("b1"), 1);
    ganchos.cartoes = {cartao("a1"), cartao("b3")};
    m->recarregar();
    EXPECT_EQ(m->estado().colunaEmFoco, 0);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a1"));

    // A focus left over from a larger board is clamped.
    m->focar(QStringLiteral("zzz"), 5);
    ganchos.cartoes = {};
    m->recarregar();
    EXPECT_EQ(m->estado().colunaEmFoco, 2);
    EXPECT_FALSE(m->estado().cartaoEmFoco);
}

TEST_F(ModeloDoKanbanTest, NavigationStopsAtTheEdgesAndEntersTheSidebarOnlyWithTasks)
{
    colunas(kTresColunas);
    LugaresDoKanban::salvar({{"b1", {"B", 1.0, {}, {}}}, {"b2", {"B", 2.0, {}, {}}}});
    ganchos.cartoes = {cartao("a1"), cartao("b1"), cartao("b2")};
    tarefas({tarefa("tar-h", "Seção", true)});
    const auto m = quadro();
    m->focar(QStringLiteral("b2"), 1);
    m->andarNaColuna(1);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("b2"));
    m->andarEntreColunas(1); // the done column is empty
    EXPECT_EQ(m->estado().colunaEmFoco, 1);
    m->andarEntreColunas(-1);
    EXPECT_EQ(m->estado().colunaEmFoco, 0);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a1")); // row 1 clamped to the only card
    m->andarNaColuna(-1);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a1"));
    m->andarEntreColunas(-1); // the sidebar holds only a header
    EXPECT_FALSE(m->estado().focoNaLateral);

    tarefas({tarefa("tar-h", "Seção", true), tarefa("tar-1", "Uma")});
    m->conferir();
    EXPECT_EQ(m->estado().tarefaEmFoco, QStringLiteral("tar-1"));
    m->andarEntreColunas(-1);
    EXPECT_TRUE(m->estado().focoNaLateral);
    m->sairDaLateralParaOQuadro();
    EXPECT_FALSE(m->estado().focoNaLateral);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a1"));

    // Focusing the focused column keeps an absent card absent.
    m->focar(QStringLiteral("a1"), 0);
    m->focar(2);
    EXPECT_FALSE(m->estado().cartaoEmFoco);
    m->focar(2);
    EXPECT_FALSE(m->estado().cartaoEmFoco);
    m->focar(1);
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("b1"));
}

} // namespace
