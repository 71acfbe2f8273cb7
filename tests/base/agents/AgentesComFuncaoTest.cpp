#include "base/agents/AgentesComFuncao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/TestHome.h"

namespace {

using Cabecalho = AgentesComFuncao::Cabecalho;

std::string paraStd(const QString &text)
{
    return text.toStdString();
}

class AgentesComFuncaoTest : public HomeTest
{
protected:
    QString global(const QString &file) const
    {
        return home.file(QStringLiteral(".claude/agents/") + file);
    }

    AgenteComFuncao novo(const QString &nome,
                         const QString &descricao,
                         const LugarDoAgente &lugar = LugarDoAgente::global())
    {
        AgenteComFuncao agente;
        agente.nome = nome;
        agente.descricao = descricao;
        agente.lugar = lugar;
        return agente;
    }

    AgenteComFuncao salvo(const AgenteComFuncao &agente,
                          const std::optional<AgenteComFuncao> &original = std::nullopt)
    {
        auto r = AgentesComFuncao::guardar(agente, original);
        EXPECT_TRUE(r.ok()) << paraStd(r.message());
        return r.ok() ? r.value() : agente;
    }
};

TEST_F(AgentesComFuncaoTest, ReadsFilesWithAndWithoutFrontMatter)
{
    home.write(".claude/agents/solto.md", "  Só instruções.\r\nDuas linhas.\n\n");
    home.write(".claude/agents/aberto.md", "---\nname: x\nCorpo\n");
    home.write(".claude/agents/nota.txt", "---\nname: nao\n---\n");
    home.write(".claude/agents/bloco.md",
               "---\r\nname: bloco\r\ndescription: >\r\n  dobrada\r\n  em duas\r\n"
               "tools: Read, Grep\r\nliteral: |\n  um\n  dois\n"
               "pede-informacoes: \"true\"\n---\r\n\r\nFaça assim.\r\n");

    const QList<AgenteComFuncao> lista = AgentesComFuncao::globais();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(paraStd(lista[0].nome), "aberto");
    EXPECT_EQ(paraStd(lista[0].instrucoes), "---\nname: x\nCorpo");
    EXPECT_TRUE(lista[0].cabecalho.campos.isEmpty());

    const AgenteComFuncao &bloco = lista[1];
    EXPECT_EQ(paraStd(bloco.nome), "bloco");
    EXPECT_EQ(paraStd(bloco.descricao), "dobrada em duas");
    EXPECT_EQ(paraStd(*bloco.cabecalho.valor("literal")), "um\ndois");
    EXPECT_TRUE(bloco.pedeInformacoes);
    EXPECT_EQ(paraStd(bloco.instrucoes), "Faça assim.");
    EXPECT_EQ(bloco.arquivo, global("bloco.md"));

    EXPECT_EQ(paraStd(lista[2].nome), "solto");
    EXPECT_EQ(paraStd(lista[2].descricao), "");
    EXPECT_EQ(paraStd(lista[2].instrucoes), "Só instruções.\r\nDuas linhas.");
}

TEST_F(AgentesComFuncaoTest, DecodesValues)
{
    struct Case
    {
        const char *linhas;
        std::optional<QString> valor;
    } cases[] = {
        {"k: 'it''s'", QStringLiteral("it's")},
        {"k: \"a\\nb\\tc\\\"d\\\\\"", QStringLiteral("a\nb\tc\"d\\")},
        {"k: \"fim\\\"", QStringLiteral("fim")},
        {"k: plano\n  continua\n\n  aqui", QStringLiteral("plano continua aqui")},
        {"k: 'aspas'\n  ficam", QStringLiteral("'aspas' ficam")},
        {"k: |-\n  a\n  b\n", QStringLiteral("a\nb")},
        {"k:", QString()},
        {"k: '", QStringLiteral("'")},
        {"outra: 1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linhas);
        const auto partes = AgentesComFuncao::separar(
            QStringLiteral("---\n%1\n---\n").arg(QString::fromUtf8(c.linhas)));
        EXPECT_EQ(partes.cabecalho.valor("k"), c.valor);
    }
}

TEST_F(AgentesComFuncaoTest, SplitsKeyLinesFromContinuations)
{
    const auto partes = AgentesComFuncao::separar(
        "---\nsolta antes\nname: a\n  - item\nurl:http://x\n9k: v\nmeu_campo-2: v\n---\n");
    ASSERT_EQ(partes.cabecalho.campos.size(), 2);
    EXPECT_EQ(partes.cabecalho.campos[0].linhas,
              QStringList({"name: a", "  - item", "url:http://x", "9k: v"}));
    EXPECT_EQ(paraStd(partes.cabecalho.campos[1].chave), "meu_campo-2");
}

TEST_F(AgentesComFuncaoTest, EncodesValues)
{
    const QStringList bare{
        "true", "revisor", "a:b", "a#b", "1_000", "True", "Revisa o diff antes de concluir", "sim"};
    for (const QString &v : bare)
        EXPECT_EQ(paraStd(AgentesComFuncao::codificar(v)), paraStd(v)) << paraStd(v);

    const QStringList quoted{"",     "yes",  "NO",  "null", "~",    "false", "123",     "-1.5",
                             "1e3",  "0x1F", "inf", "NaN",  "a: b", "a #b",  "fim:",    "fim ",
                             " ini", "@x",   "-x",  "[a]",  "{a}",  "'a",    "!a",      "%a",
                             "`a",   "|a",   ">a",  "*a",   "&a",   "?a",    ",a",      "#a",
                             ":a",   "~a",   "\"a", "a\vb", "a\fb", "a\rb",  "a\u2028b"};
    for (const QString &v : quoted) {
        const QString e = AgentesComFuncao::codificar(v);
        EXPECT_TRUE(e.startsWith('"') && e.endsWith('"')) << paraStd(v) << " -> " << paraStd(e);
    }
    EXPECT_EQ(paraStd(AgentesComFuncao::codificar("linha\num \"x\" \\ y")),
              "\"linha\\num \\\"x\\\" \\\\ y\"");
}

TEST_F(AgentesComFuncaoTest, ValuesRoundTripThroughTheWriter)
{
    const QStringList values{"a\nb", "a: \"b\" \\n", "yes", "'q'", "  "};
    for (const QString &v : values) {
        Cabecalho c;
        c.definir("description", v);
        const auto back = AgentesComFuncao::separar(AgentesComFuncao::montar(c, {}));
        EXPECT_EQ(paraStd(back.cabecalho.valor("description").value_or("<absent>")), paraStd(v));
    }
}

TEST_F(AgentesComFuncaoTest, DefinePlacesKeepsAndRemoves)
{
    Cabecalho c
        = AgentesComFuncao::separar("---\ntools: Read\ndescription: >\n  x\n  y\n---").cabecalho;
    c.definir("name", QStringLiteral("n"));
    c.definir("description", QStringLiteral("x y"));
    c.definir("model", QStringLiteral("opus"));
    EXPECT_EQ(paraStd(AgentesComFuncao::montar(c, "  corpo \n")),
              "---\nname: n\ntools: Read\ndescription: >\n  x\n  y\nmodel: opus\n---\n\ncorpo\n");
    c.definir("description", std::nullopt);
    c.definir("nada", std::nullopt);
    c.definir("description", QStringLiteral("d"));
    EXPECT_EQ(paraStd(AgentesComFuncao::montar(c, "")),
              "---\nname: n\ndescription: d\ntools: Read\nmodel: opus\n---\n");
    Cabecalho vazio;
    vazio.definir("description", QStringLiteral("d"));
    vazio.definir("name", QStringLiteral("n"));
    EXPECT_EQ(vazio.campos[0].chave, "name");
}

TEST_F(AgentesComFuncaoTest, ReducesNames)
{
    const struct
    {
        const char *nome;
        const char *reduzido;
    } cases[] = {{"Revisor de Código", "revisor-de-codigo"},
                 {"REVISOR_DE_CODIGO", "revisor-de-codigo"},
                 {"  Ação!! 2 ", "acao-2"},
                 {"../../etc/passwd", "etc-passwd"},
                 {"日本 x", "x"},
                 {"!!! ...", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(paraStd(AgentesComFuncao::limparNome(QString::fromUtf8(c.nome))), c.reduzido)
            << c.nome;
}

TEST_F(AgentesComFuncaoTest, SavesANewAgentUnderItsReducedName)
{
    AgenteComFuncao a = novo(QStringLiteral("Revisor de Código"), QStringLiteral("  yes \n"));
    a.instrucoes = QStringLiteral("Revise o diff.");
    a.pedeInformacoes = true;
    const AgenteComFuncao salvoA = salvo(a);
    EXPECT_EQ(salvoA.arquivo, global("revisor-de-codigo.md"));
    EXPECT_EQ(paraStd(salvoA.nome), "revisor-de-codigo");
    EXPECT_EQ(home.read(".claude/agents/revisor-de-codigo.md"),
              "---\nname: revisor-de-codigo\ndescription: \"yes\"\npede-informacoes: true\n---\n\n"
              "Revise o diff.\n");
    EXPECT_EQ(AgentesComFuncao::ler(*salvoA.arquivo, LugarDoAgente::global()), salvoA);

    EXPECT_EQ(AgentesComFuncao::guardar(novo("x", " \n"), {}).code(),
              AgentesComFuncao::SemDescricao);
    EXPECT_EQ(AgentesComFuncao::guardar(novo("?!", "d"), {}).code(), AgentesComFuncao::SemNome);
    EXPECT_EQ(AgentesComFuncao::guardar(novo("Revisor-de-código", "d"), {}).code(),
              AgentesComFuncao::JaExiste);
}

TEST_F(AgentesComFuncaoTest, RewriteKeepsUnknownKeysAndUntouchedLines)
{
    home.write(".claude/agents/r.md",
               "---\nname: r\ndescription: >\n  revisa\n  tudo\ntools: Read,\n  Grep\n"
               "color: blue\nmodel: sonnet\n---\nCorpo\n");
    const AgenteComFuncao lido = *AgentesComFuncao::ler(global("r.md"), LugarDoAgente::global());
    AgenteComFuncao editado = lido;
    editado.modelo.clear();
    editado.instrucoes = QStringLiteral("Novo corpo");
    const AgenteComFuncao r = salvo(editado, lido);
    EXPECT_EQ(r.arquivo, global("r.md"));
    EXPECT_EQ(home.read(".claude/agents/r.md"),
              "---\nname: r\ndescription: >\n  revisa\n  tudo\ntools: Read,\n  Grep\ncolor: blue\n"
              "---\n\nNovo corpo\n");
}

TEST_F(AgentesComFuncaoTest, RenamingMovesOnlyFilesNamedAfterTheirAgent)
{
    const AgenteComFuncao a = salvo(novo("velho", "d"));
    AgenteComFuncao renomeado = a;
    renomeado.nome = QStringLiteral("Novo Nome");
    const AgenteComFuncao b = salvo(renomeado, a);
    EXPECT_EQ(b.arquivo, global("novo-nome.md"));
    EXPECT_FALSE(QFile::exists(global("velho.md")));

    home.write(".claude/agents/outro-arquivo.md", "---\nname: fulano\ndescription: d\n---\n");
    const AgenteComFuncao c = *AgentesComFuncao::ler(global("outro-arquivo.md"), {});
    AgenteComFuncao d = c;
    d.nome = QStringLiteral("Beltrano");
    EXPECT_EQ(salvo(d, c).arquivo, global("outro-arquivo.md"));
    EXPECT_EQ(AgentesComFuncao::globais().size(), 2);

    // Renaming onto an existing file of another agent is refused.
    home.write(".claude/agents/ocupado.md", "sem cabecalho");
    AgenteComFuncao e = b;
    e.nome = QStringLiteral("ocupado2");
    home.write(".claude/agents/ocupado2.md", "---\nname: outro\n---\n");
    EXPECT_EQ(AgentesComFuncao::guardar(e, b).code(), AgentesComFuncao::JaExiste);
    EXPECT_TRUE(QFile::exists(global("novo-nome.md")));
}

TEST_F(AgentesComFuncaoTest, MovingPlaceBuildsTheFileNameFromTheReducedName)
{
    home.write(".claude/agents/mau.md", "---\nname: ../../fora\ndescription: d\n---\n");
    const AgenteComFuncao lido = *AgentesComFuncao::ler(global("mau.md"), {});
    const QString pasta = home.file("proj");
    AgenteComFuncao movido = lido;
    movido.lugar = LugarDoAgente::projeto("P", pasta);
    const AgenteComFuncao r = salvo(movido, lido);
    EXPECT_EQ(r.arquivo, pasta + "/.claude/agents/fora.md");
    EXPECT_EQ(paraStd(r.nome), "../../fora");
    EXPECT_FALSE(QFile::exists(global("mau.md")));
    EXPECT_FALSE(QFile::exists(home.file("fora.md")));

    home.write(".claude/agents/pontos.md", "---\nname: '...'\ndescription: d\n---\n");
    const AgenteComFuncao pontos = *AgentesComFuncao::ler(global("pontos.md"), {});
    AgenteComFuncao p2 = pontos;
    p2.lugar = movido.lugar;
    EXPECT_EQ(AgentesComFuncao::guardar(p2, pontos).code(), AgentesComFuncao::SemNome);
    EXPECT_TRUE(QFile::exists(global("pontos.md")));
}

TEST_F(AgentesComFuncaoTest, ProjectAgentsShadowGlobalOnes)
{
    salvo(novo("revisor", "global"));
    salvo(novo("testador", "global"));
    const QString pasta = home.file("proj");
    const auto lugar = LugarDoAgente::projeto("P", pasta);
    salvo(novo("revisor", "do projeto", lugar));
    EXPECT_EQ(AgentesComFuncao::guardar(novo("revisor", "d"), {}).code(),
              AgentesComFuncao::JaExiste);

    const QList<AgenteComFuncao> disp = AgentesComFuncao::disponiveis("P", pasta);
    ASSERT_EQ(disp.size(), 2);
    EXPECT_EQ(paraStd(disp[0].descricao), "do projeto");
    EXPECT_EQ(disp[0].lugar, lugar);
    EXPECT_EQ(paraStd(disp[1].nome), "testador");
    EXPECT_EQ(AgentesComFuncao::disponiveis("P", "").size(), 2);
    EXPECT_TRUE(AgentesComFuncao::doProjeto("Casa", home.path() + "/").isEmpty());
    EXPECT_EQ(AgentesComFuncao::disponiveis("Casa", home.path()).size(), 2);
}

TEST_F(AgentesComFuncaoTest, SortsLikeAFileBrowser)
{
    for (const char *n : {"b10", "B2", "a"})
        salvo(novo(n, "d"));
    QStringList nomes;
    for (const auto &a : AgentesComFuncao::globais())
        nomes.append(a.nome);
    EXPECT_EQ(nomes, QStringList({"a", "b2", "b10"}));
}

TEST_F(AgentesComFuncaoTest, DeletesToTheTrash)
{
    const AgenteComFuncao a = salvo(novo("lixo", "d"));
    EXPECT_TRUE(AgentesComFuncao::apagar(novo("sem-arquivo", "d")).ok());
    ASSERT_TRUE(AgentesComFuncao::apagar(a).ok());
    EXPECT_FALSE(QFile::exists(*a.arquivo));
    EXPECT_TRUE(AgentesComFuncao::globais().isEmpty());
}

// ---- Mentions ----

AgenteComFuncao comArquivo(const QString &nome, const QString &arquivo = {})
{
    AgenteComFuncao a;
    a.nome = nome;
    if (!arquivo.isEmpty())
        a.arquivo = arquivo;
    return a;
}

TEST(MencoesDeAgentes, FindsMentions)
{
    EXPECT_EQ(AgentesComFuncao::citados("@revisor x (@b_1-c) y\t@c a@d @-e @ f @g!"),
              QStringList({"revisor", "b_1-c", "c", "g"}));
    EXPECT_TRUE(AgentesComFuncao::citados("a@revisor").isEmpty());
    EXPECT_TRUE(AgentesComFuncao::citados("sem arroba").isEmpty());
}

TEST(MencoesDeAgentes, BuildsOneSentencePerNamedAgent)
{
    const QList<AgenteComFuncao> agentes{comArquivo("revisor-de-codigo", "/p/.claude/agents/r.md"),
                                         comArquivo("Revisor de Código", "/h/.claude/agents/r.md"),
                                         comArquivo("testador", "/h/t.md"),
                                         comArquivo("rascunho")};
    const QString uma = QStringLiteral(
        "Este pedido é para o agente `revisor-de-codigo`, definido em `/p/.claude/agents/r.md`. "
        "Use esse subagente para fazer o trabalho. Se ele não aparecer entre os seus subagentes, "
        "leia esse arquivo e siga as instruções dele.");
    EXPECT_EQ(
        paraStd(AgentesComFuncao::instrucao("@Revisor_De-Codigo e @revisor-de-codigo", agentes)),
        paraStd(uma + "\n\n"));
    const QString duas = AgentesComFuncao::instrucao("(@testador) @REVISOR-DE-CODIGO", agentes);
    EXPECT_TRUE(duas.startsWith("Este pedido é para o agente `testador`, definido em `/h/t.md`."));
    EXPECT_TRUE(duas.endsWith("\n" + uma + "\n\n"));
    EXPECT_EQ(duas.count('\n'), 3);
    EXPECT_EQ(paraStd(AgentesComFuncao::instrucao("@rascunho @ninguem", agentes)), "");
}

TEST(MencoesDeAgentes, SuggestsWhileTyping)
{
    EXPECT_EQ(AgentesComFuncao::emDigitacao("oi @Açã_o-1"), QStringLiteral("Açã_o-1"));
    EXPECT_EQ(AgentesComFuncao::emDigitacao("@"), QString(""));
    EXPECT_EQ(AgentesComFuncao::emDigitacao("a\n@rev"), QStringLiteral("rev"));
    for (const char *absent : {"sem", "x@rev", "(@rev", "@rev ", "@re.v"})
        EXPECT_FALSE(AgentesComFuncao::emDigitacao(absent).has_value()) << absent;

    const QList<AgenteComFuncao> agentes{
        comArquivo("pre-review-check"), comArquivo("Revisor de Código"), comArquivo("outro")};
    EXPECT_EQ(AgentesComFuncao::sugestoes("oi @", agentes), agentes);
    EXPECT_EQ(AgentesComFuncao::sugestoes("oi @-_", agentes), agentes);
    const auto rev = AgentesComFuncao::sugestoes("oi @Rev", agentes);
    ASSERT_EQ(rev.size(), 2);
    EXPECT_EQ(paraStd(rev[0].nome), "Revisor de Código");
    EXPECT_EQ(paraStd(rev[1].nome), "pre-review-check");
    EXPECT_TRUE(AgentesComFuncao::sugestoes("oi @rev ", agentes).isEmpty());
    EXPECT_TRUE(AgentesComFuncao::sugestoes("oi (@rev", agentes).isEmpty());
}

} // namespace
