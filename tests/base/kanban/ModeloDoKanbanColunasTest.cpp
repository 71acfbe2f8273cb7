#include "QuadroDeTeste.h"
#include "base/kanban/ModeloDoKanban.h"

namespace {

using TipoNoEditor = ColunaDoKanban::Tipo;

class ModeloDoKanbanColunasTest : public QuadroTest
{
protected:
    void SetUp() override
    {
        QuadroTest::SetUp();
        colunas({{"A", TipoNoEditor::execucao, std::nullopt},
                 {"B", TipoNoEditor::execucao, QStringLiteral("@rev")},
                 {"Feito", TipoNoEditor::concluidas, std::nullopt}},
                QJsonObject{{QStringLiteral("objetivo"), QStringLiteral("vender")}});
    }
    // Replaces the editor's lines with these (all new lines).
    static void linhasNovas(ModeloDoKanban &m,
                            const QList<std::pair<QString, TipoNoEditor>> &linhas)
    {
        m.abrirColunas();
        while (!m.estado().linhas->isEmpty())
            m.tirarColuna(m.estado().linhas->first().id);
        for (const auto &[nome, tipo] : linhas) {
            m.acrescentarColuna();
            m.definirNome(nome, *m.estado().linhaEmFoco);
            m.definirTipo(tipo, m.estado().linhaEmFoco);
        }
    }
    static const LinhaDeColuna &linhaChamada(const ModeloDoKanban &m, const QString &antigo)
    {
        for (const LinhaDeColuna &l : *m.estado().linhas) {
            if (l.antigo == antigo)
                return l;
        }
        static const LinhaDeColuna nenhuma;
        return nenhuma;
    }
};

TEST_F(ModeloDoKanbanColunasTest, SavingChecksTheLinesInOrder)
{
    const auto m = quadro();
    const QByteArray antes = marca();
    using L = QList<std::pair<QString, TipoNoEditor>>;
    const auto exe = TipoNoEditor::execucao;
    struct Case
    {
        L linhas;
        QString aviso;
    };
    const Case cases[] = {
        {L{{"Fazer", exe}, {" ", exe}, {"Fazer", exe}}, "Toda coluna precisa de um nome."},
        {L{{"Fazer", exe}, {"Fazer\t", exe}}, "Duas colunas não podem ter o mesmo nome."},
        {L{{"Fazer", exe}}, "O quadro precisa de pelo menos duas colunas."},
        {L{{"R", TipoNoEditor::referencia}, {"F", TipoNoEditor::concluidas}},
         "O quadro precisa de pelo menos uma coluna de execução."},
        {L{}, "O quadro precisa de pelo menos duas colunas."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aviso.toStdString());
        linhasNovas(*m, c.linhas);
        m->guardarColunas();
        EXPECT_EQ(m->estado().avisoDasColunas, c.aviso);
        EXPECT_TRUE(m->estado().linhas);
        EXPECT_EQ(marca(), antes);
    }
    // Names that differ only in case are two columns.
    linhasNovas(*m, L{{"Fazer", exe}, {"fazer", exe}});
    m->guardarColunas();
    EXPECT_FALSE(m->estado().linhas);
    EXPECT_EQ(m->configuradas(),
              (QList<ColunaDoKanban>{{"Fazer", exe, std::nullopt}, {"fazer", exe, std::nullopt}}));
    m->abrirColunas();
    EXPECT_FALSE(m->estado().avisoDasColunas); // cleared when the editor opens again
}

TEST_F(ModeloDoKanbanColunasTest, ASaveStoresTheColumnsAndCarriesThePlacesOver)
{
    LugaresDoKanban::salvar({{"b1", {"B", 5.0, std::nullopt, QStringLiteral("@rev")}},
                             {"de-outro", {"B", 1.0, {}, {}}}});
    ganchos.cartoes = {cartao("a1"), cartao("b1", 0, false), cartao("v", 0, true)};
    const auto m = quadro();
    m->abrirColunas();
    const QUuid a = linhaChamada(*m, "A").id;
    const QUuid b = linhaChamada(*m, "B").id;
    m->definirNome(QStringLiteral(" Beta "), b);
    m->focarLinha(a);
    m->acrescentarColuna();
    m->definirNome(QStringLiteral("Nova"), *m->estado().linhaEmFoco);
    m->tirarColuna(a);
    m->moverColuna(b, 1); // Nova, Beta, Feito → Nova, Feito, Beta? no: Beta moves down one
    m->guardarColunas();

    EXPECT_FALSE(m->estado().linhas);
    const QJsonObject lida = marcaLida();
    EXPECT_EQ(lida.value(QStringLiteral("objetivo")).toString(), QStringLiteral("vender"));
    EXPECT_EQ(lida.value(QStringLiteral("colunasDoKanban")),
              QJsonDocument::fromJson(R"([{"nome":"Nova","tipo":"execucao"},)"
                                      R"({"nome":"Feito","tipo":"concluidas"},)"
                                      R"({"agente":"@rev","nome":"Beta","tipo":"execucao"}])")
                  .array());
    const LugaresDoKanban::Mapa &lugares = LugaresDoKanban::todos();
    // Renamed with its position and agent; the card shown in the removed column lost its
    // place; a key that is not on this board is not touched.
    EXPECT_EQ(lugares.value("b1"),
              (LugaresDoKanban::Lugar{"Beta", 5.0, std::nullopt, QStringLiteral("@rev")}));
    EXPECT_FALSE(lugares.contains("a1"));
    EXPECT_FALSE(lugares.contains("v"));
    EXPECT_EQ(lugares.value("de-outro").coluna, QStringLiteral("B"));
    ASSERT_EQ(m->estado().colunas.size(), 3);
    EXPECT_EQ(ids(*m, 0), QStringList{"a1"});
    EXPECT_EQ(ids(*m, 2), QStringList{"b1"});
    EXPECT_TRUE(log().contains(QStringLiteral("kanban: Site — colunas: Nova, Feito, Beta")));
}

TEST_F(ModeloDoKanbanColunasTest, AFailedSaveKeepsTheEditorOpenAndThePlacesUntouched)
{
    ganchos.cartoes = {cartao("a1")};
    struct Case
    {
        const char *nome;
        std::function<void()> estragar;
    };
    const Case cases[] = {
        {"folder gone", [this] { QDir(pasta).removeRecursively(); }},
        {"undecodable metadata",
         [this] { home.write(QStringLiteral("p/site/.quenvar.json"), "[1, 2"); }},
        {"not registered", [this] { registrar({}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        QDir().mkpath(pasta);
        registrar({{kProjeto, pasta}});
        SetUp();
        const auto m = quadro();
        m->abrirColunas();
        m->definirNome(QStringLiteral("Outro"), linhaChamada(*m, "A").id);
        const QByteArray lugaresAntes = lugares();
        c.estragar();
        const int bipesAntes = bipes;
        m->guardarColunas();
        EXPECT_EQ(m->estado().avisoDasColunas, QStringLiteral("Não consegui gravar as colunas."));
        EXPECT_TRUE(m->estado().linhas);
        EXPECT_EQ(lugares(), lugaresAntes);
        EXPECT_EQ(bipes, bipesAntes + 1);
        EXPECT_FALSE(log().contains(QStringLiteral("colunas: Outro")));
    }
}

TEST_F(ModeloDoKanbanColunasTest, LinesAreAddedRemovedRetypedAndReordered)
{
    const auto m = quadro();
    m->abrirColunas();
    const QList<LinhaDeColuna> abertas = *m->estado().linhas;
    ASSERT_EQ(abertas.size(), 3);
    EXPECT_EQ(m->estado().linhaEmFoco, abertas[0].id);
    EXPECT_EQ(abertas[1].agente, QStringLiteral("@rev"));

    m->acrescentarColuna();
    EXPECT_EQ(m->estado().linhas->at(1).id, *m->estado().linhaEmFoco);
    EXPECT_FALSE(m->estado().linhas->at(1).antigo);
    m->tirarColuna(*m->estado().linhaEmFoco);
    EXPECT_EQ(m->estado().linhaEmFoco, abertas[1].id); // the line now at that index
    m->tirarColuna(abertas[2].id);
    EXPECT_EQ(m->estado().linhaEmFoco, abertas[1].id); // the removed one was last

    m->moverColuna(abertas[0].id, -1); // already at the top
    m->moverColuna(abertas[0].id, 1);
    EXPECT_EQ(m->estado().linhas->at(1).id, abertas[0].id);
    EXPECT_EQ(m->estado().linhaEmFoco, abertas[1].id);

    m->definirTipo(TipoNoEditor::referencia, abertas[1].id);
    EXPECT_FALSE(m->estado().linhas->at(0).agente);
    m->abrirAgente(abertas[1].id);
    EXPECT_FALSE(m->estado().escolhendoAgente);
}

TEST_F(ModeloDoKanbanColunasTest, TheAgentPickerOffersRoleAgentsThenOtherProjects)
{
    registrar({{kProjeto, pasta},
               {QStringLiteral("Loja"), home.file(QStringLiteral("p/loja"))},
               {QStringLiteral("Açaí"), home.file(QStringLiteral("p/acai"))}});
    ganchos.agentes = {QStringLiteral("@arte"), QStringLiteral("@revisao")};
    const auto m = quadro();
    m->abrirColunas();
    const QUuid a = linhaChamada(*m, "A").id;
    m->abrirAgente(a);
    EXPECT_EQ(m->estado().escolhendoAgente, a);
    EXPECT_EQ(m->agentesParaEscolher(), (QStringList{"", "@arte", "@revisao", "Açaí", "Loja"}));
    m->definirBuscaDoAgente(QStringLiteral("\tACAI "));
    EXPECT_EQ(m->agentesParaEscolher(), QStringList{"Açaí"});
    m->definirBuscaDoAgente(QStringLiteral("a"));
    EXPECT_EQ(m->agentesParaEscolher(), (QStringList{"@arte", "@revisao", "Açaí", "Loja"}));
    m->escolherAgente(QStringLiteral("Loja"));
    EXPECT_FALSE(m->estado().escolhendoAgente);
    EXPECT_EQ(linhaChamada(*m, "A").agente, QStringLiteral("Loja"));
    m->abrirAgente(a);
    EXPECT_TRUE(m->estado().buscaDoAgente.isEmpty());
    m->escolherAgente(QString());
    EXPECT_FALSE(linhaChamada(*m, "A").agente);
}

} // namespace
