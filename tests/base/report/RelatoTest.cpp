#include "base/report/Relato.h"

#include <gtest/gtest.h>

using Bloco = Relato::Bloco;
using A = Relato::Alinhamento;

namespace {

QString repetido(const QString &frase, int vezes)
{
    QStringList partes;
    for (int i = 0; i < vezes; ++i)
        partes.append(frase);
    return partes.join(QLatin1Char(' '));
}

} // namespace

TEST(Relato, BlocosDeUmaLinha)
{
    struct Caso
    {
        const char *texto;
        Bloco esperado;
    };
    const Caso casos[] = {
        {"10) dez", Bloco::item("10.", "dez", 0)},
        {"3. tres", Bloco::item("3.", "tres", 0)},
        {"100. cem", Bloco::paragrafo("100. cem")},
        {"- - -", Bloco::linha()},
        {"* * *", Bloco::linha()},
        {"___", Bloco::linha()},
        {"-*-", Bloco::paragrafo("-*-")},
        {"#tag", Bloco::titulo(1, "tag")},
        {"######## fundo", Bloco::titulo(6, "fundo")},
        {"## Dois  ", Bloco::titulo(2, "Dois")},
        {"- [ ] a", Bloco::caixa(false, "a", 0)},
        {"* [X] feito", Bloco::caixa(true, "feito", 0)},
        {"[]", Bloco::caixa(false, "", 0)},
        {"[x]pegado", Bloco::paragrafo("[x]pegado")},
        {"- item", Bloco::item("\u2022", "item", 0)},
        {"\u2022 ponto", Bloco::item("\u2022", "ponto", 0)},
        {"\u2013 travessao", Bloco::item("\u2022", "travessao", 0)},
        {"**negrito** x", Bloco::paragrafo("**negrito** x")},
        {"*x", Bloco::paragrafo("*x")},
        {"> [!WARNING]\n> texto", Bloco::citacao(Relato::Alerta::warning, "texto")},
        {"> [!tip]", Bloco::citacao(Relato::Alerta::tip, "")},
        {"> [!NOTE] Título", Bloco::citacao(std::nullopt, "[!NOTE] Título")},
        {"> [!nada]\n> x", Bloco::citacao(std::nullopt, "[!nada]\nx")},
        {"> > dentro", Bloco::citacao(std::nullopt, "> dentro")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const QList<Bloco> blocos = Relato::blocos(QString::fromUtf8(c.texto));
        ASSERT_EQ(blocos.size(), 1);
        EXPECT_EQ(blocos.first(), c.esperado);
    }
}

TEST(Relato, TextosSemBlocos)
{
    for (const char *texto : {"", "\n\n", "   \n\t", ">", ">  \n>"}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(Relato::blocos(QString::fromUtf8(texto)).isEmpty());
    }
}

TEST(Relato, NiveisSeguemOMenorRecuo)
{
    const QList<Bloco> quatro = Relato::blocos("- a\n    - b\n\t- c");
    ASSERT_EQ(quatro.size(), 3);
    EXPECT_EQ(quatro[1].nivel, 1);
    EXPECT_EQ(quatro[2].nivel, 1);

    // One line indented by a single space, even a blank one, makes the unit 1.
    const QList<Bloco> um = Relato::blocos("- a\n    - b\n \n- c");
    ASSERT_EQ(um.size(), 3);
    EXPECT_EQ(um[1].nivel, 4);

    const QList<Bloco> teto = Relato::blocos(" - a\n                    - b");
    EXPECT_EQ(teto[1].nivel, 6);
}

TEST(Relato, Tabelas)
{
    const QList<Bloco> blocos
        = Relato::blocos("| a | b |\n|:--|:-:|--:|\n| 1 | 2 | 3 | 4 |\n| x |\n\n| fora");
    ASSERT_EQ(blocos.size(), 2);
    EXPECT_EQ(blocos[0],
              Bloco::tabela({"a", "b", ""},
                            {A::leading, A::center, A::trailing},
                            {{"1", "2", "3"}, {"x", "", ""}}));
    EXPECT_EQ(blocos[1], Bloco::paragrafo("| fora"));

    // A wider header than separator pads the alignments.
    const QList<Bloco> largo = Relato::blocos("a | b | c\n---|---");
    ASSERT_EQ(largo.size(), 1);
    EXPECT_EQ(largo[0].alinhamentos, (QList<A>{A::leading, A::leading, A::leading}));

    // No separator under it: an ordinary line.
    EXPECT_EQ(Relato::blocos("a | b\nc | d").size(), 2);
}

TEST(Relato, CelulasESeparadores)
{
    EXPECT_EQ(Relato::celulas("| a \\| b | c |"), (QStringList{"a | b", "c"}));
    EXPECT_EQ(Relato::celulas("a | b \\|"), (QStringList{"a", "b |"}));
    EXPECT_EQ(Relato::separadorDeTabela("|---|:---:|"), (QList<A>{A::leading, A::center}));
    EXPECT_EQ(Relato::separadorDeTabela(":--"), (QList<A>{A::leading}));
    for (const char *nao : {"---", "| a |", "|-x-|", "|:|", "| -- | |"}) {
        SCOPED_TRACE(nao);
        EXPECT_FALSE(Relato::separadorDeTabela(nao));
    }
}

TEST(Relato, CaixasPorOrdem)
{
    const QString texto = "- [x] feito\n[ ] a fazer";
    EXPECT_EQ(Relato::alternarCaixa(texto, 1), QString("- [x] feito\n[x] a fazer"));
    EXPECT_EQ(Relato::alternarCaixa(texto, 0), QString("- [ ] feito\n[ ] a fazer"));
    EXPECT_EQ(Relato::alternarCaixa(texto, 2), std::nullopt);
    EXPECT_EQ(Relato::alternarCaixa("  • []  vazio", 0), QString("  • [x]  vazio"));
    EXPECT_TRUE(Relato::temCaixa("a\n  - [ ] b"));
    EXPECT_FALSE(Relato::temCaixa("a\n- [ ]b"));

    // A checkbox-looking row of a table is not counted.
    const QString tabela = "| h | i |\n|---|---|\n- [ ] a | b\n\n- [ ] c";
    EXPECT_EQ(Relato::alternarCaixa(tabela, 0),
              QString("| h | i |\n|---|---|\n- [ ] a | b\n\n- [x] c"));
    EXPECT_EQ(Relato::alternarCaixa(tabela, 1), std::nullopt);

    const auto c = Relato::caixa("[X] pronto ");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->feita);
    EXPECT_EQ(c->resto, "pronto ");
}

// A fenced block keeps its lines as written, without the fences; nothing inside is read as
// a list, a table, a heading or a checkbox, and an unclosed fence runs to the end.
TEST(Relato, CodigoCercado)
{
    EXPECT_EQ(
        Relato::blocos(
            "antes\n```cpp\n# não é título\n  - [ ] nem caixa\n| a | b |\n|---|---|\n```\n"
            "depois"),
        (QList<Bloco>{Bloco::paragrafo("antes"),
                      Bloco::codigo("# não é título\n  - [ ] nem caixa\n| a | b |\n|---|---|"),
                      Bloco::paragrafo("depois")}));
    EXPECT_EQ(Relato::blocos("  ~~~~\n    recuo\n  ~~~\n~~~~"),
              (QList<Bloco>{Bloco::codigo("  recuo\n~~~")}));
    EXPECT_EQ(Relato::blocos("```\nsem fim\n\nlinha"),
              (QList<Bloco>{Bloco::codigo("sem fim\n\nlinha")}));
    EXPECT_EQ(Relato::blocos("``não é cerca``"),
              (QList<Bloco>{Bloco::paragrafo("``não é cerca``")}));
    // Checkboxes inside a code block are not counted.
    EXPECT_EQ(Relato::alternarCaixa("```\n- [ ] a\n```\n- [ ] b", 0),
              QString("```\n- [ ] a\n```\n- [x] b"));
    EXPECT_FALSE(Relato::temCaixa("```\n- [ ] a\n```"));
}

TEST(Relato, ArrumarSoUmaLinhaLonga)
{
    const QString exata = QString(240, QLatin1Char('a'));
    EXPECT_EQ(Relato::arrumar("  " + exata + "\n"), exata);

    const QString comQuebra = repetido("Uma frase curta.", 30) + "\nfim";
    EXPECT_EQ(Relato::arrumar(comQuebra), comQuebra);

    const QString citacao = "> " + repetido("Uma frase curta.", 30);
    EXPECT_EQ(Relato::arrumar(citacao), citacao);
}

TEST(Relato, ArrumarAgrupaFrases)
{
    const QString longa = repetido("Esta frase tem trinta letras.", 12);
    const QStringList linhas = Relato::arrumar(longa).split('\n');
    ASSERT_GE(linhas.size(), 2);
    for (const QString &linha : linhas)
        EXPECT_LE(Relato::caracteres(linha), 220);
    EXPECT_EQ(linhas.join(' '), longa);
}

TEST(Relato, ArrumarNumeraERotula)
{
    const QString pad = QString(230, QLatin1Char('x'));
    EXPECT_EQ(Relato::arrumar(pad + " (1) a 2) b"), pad + "\n1. a\n2. b");
    // A single number is left alone.
    EXPECT_EQ(Relato::arrumar(pad + " (1) a"), pad + " (1) a");
    EXPECT_EQ(Relato::arrumar(pad + " feito. Nota: x; Próximos passos: y"),
              pad + " feito.\n**Nota:** x;\n**Próximos passos:** y");
    EXPECT_EQ(Relato::arrumar(pad + " feito. nota: x"), pad + " feito. nota: x");
}

TEST(Relato, EncurtarLinks)
{
    struct Caso
    {
        const char *entrada;
        const char *saida;
    };
    const Caso casos[] = {
        {"veja https://exemplo.com/a/b.", "veja [exemplo.com \u2197](https://exemplo.com/a/b)."},
        {"em http://localhost:8765/x?!", "em [localhost:8765 \u2197](http://localhost:8765/x)?!"},
        {"[texto](https://a.com)", "[texto](https://a.com)"},
        {"<https://a.com>", "<https://a.com>"},
        {"(https://a.com)", "(https://a.com)"},
        {"file:///etc/hosts", "file:///etc/hosts"},
        {"nada aqui", "nada aqui"},
        {"a://b c://d", "[b \u2197](a://b) [d \u2197](c://d)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(Relato::encurtarLinks(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida));
    }
}
