#include "base/missions/MissaoNoRegistro.h"

#include <gtest/gtest.h>

#include "support/TestHome.h"

namespace testes_da_missao_no_registro {

using RegistrosDoTobrin::Missao;
using RegistrosDoTobrin::ValorLivre;

namespace {

Missao tinta()
{
    Missao m;
    m.missao = QStringLiteral("Tinta");
    m.pedido = QStringLiteral("comprar tinta");
    m.grupo = QStringLiteral("g1");
    m.status = QStringLiteral("ativo");
    m.contagem
        = QMap<QString, qint64>{{QStringLiteral("ativo"), 1}, {QStringLiteral("concluido"), 1}};
    Missao::Item a;
    a.id = QStringLiteral("1");
    a.com = QStringLiteral("Loja A");
    a.status = QStringLiteral("concluido");
    a.resumo = QStringLiteral("R$ 120 o galão");
    a.abrir = QStringLiteral("https://orvessa.local/c/loja-a/1");
    a.apurado = QMap<QString, ValorLivre>{{QStringLiteral("preço"), {QStringLiteral("120")}}};
    Missao::Item b;
    b.id = QStringLiteral("2");
    b.com = QStringLiteral("Loja B");
    b.status = QStringLiteral("ativo");
    b.slug = QStringLiteral("loja-b");
    b.numero = QStringLiteral("7");
    m.itens = {a, b};
    Missao::Informacao nota;
    nota.texto = QStringLiteral("só fosca");
    m.informacoes = QList<Missao::Informacao>{nota};
    return m;
}

} // namespace

// The summary line is an interface text: the fixture fixes the run's language (Portuguese), which
// otherwise follows the machine's when this suite runs before any other.
class MissaoNoRegistroTest : public HomeTest
{};

TEST_F(MissaoNoRegistroTest, TheBlockIsTheMarkerOneJsonLineTheEndAndTheSummary)
{
    const QString texto = MissaoNoRegistro::texto(tinta());
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], QStringLiteral("<!--missao-tobrin"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral(
        "{\"contagem\":{\"ativo\":1,\"concluido\":1},\"id\":\"g1\",\"informacoes\"")))
        << linhas[1].toStdString();
    EXPECT_TRUE(
        linhas[1].contains(QStringLiteral("\"abrir\":\"https://orvessa.local/c/loja-a/1\"")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("R$ 120 o galão")));
    EXPECT_EQ(linhas[2], QStringLiteral("-->"));
    EXPECT_EQ(linhas[3], QStringLiteral("**Missão do Tobrin: Tinta**"));
    EXPECT_EQ(linhas[4], QStringLiteral("- Loja A — R$ 120 o galão"));
    // Without a summary the line ends in the status.
    EXPECT_EQ(linhas[5], QStringLiteral("- Loja B — ativo"));
}

TEST_F(MissaoNoRegistroTest, EveryMissionReadsBackEqual)
{
    const QString dificeis[] = {
        QStringLiteral("linha um\nlinha dois\r\n"),
        QStringLiteral("disse \"sim\" e 'não'"),
        QStringLiteral("fim --> do comentário, e ---> também"),
        QStringLiteral("barra \\ e <!--missao-tobrin\n dentro"),
    };
    for (const QString &t : dificeis) {
        SCOPED_TRACE(t.toStdString());
        Missao m = tinta();
        m.missao = t;
        m.itens[0].resumo = t;
        m.itens[1].apurado = QMap<QString, ValorLivre>{{t, {t}}};
        m.informacoes->first().avaliacao = t;
        const QString texto = MissaoNoRegistro::texto(m);
        // Only the block's own end closes the comment.
        EXPECT_EQ(texto.indexOf(QStringLiteral("-->")), texto.indexOf(QStringLiteral("\n-->")) + 1);
        EXPECT_EQ(MissaoNoRegistro::ler(texto), m);
    }
    Missao vazia;
    vazia.missao = QStringLiteral("Nada");
    EXPECT_EQ(MissaoNoRegistro::ler(MissaoNoRegistro::texto(vazia)), vazia);
}

TEST_F(MissaoNoRegistroTest, OnlyTheExactMarkerWithItsLineFeedOpensABlock)
{
    const QString bloco = MissaoNoRegistro::texto(tinta());
    Missao outra = tinta();
    outra.missao = QStringLiteral("Outra");
    const QString segundo = MissaoNoRegistro::texto(outra);

    EXPECT_EQ(MissaoNoRegistro::ler(QStringLiteral("Antes do bloco\n\n") + bloco), tinta());
    EXPECT_EQ(MissaoNoRegistro::ler(bloco + QStringLiteral("\n\n") + segundo), tinta());

    const QString semFim = bloco.left(bloco.indexOf(QStringLiteral("\n-->")));
    const QString semItens = QStringLiteral("<!--missao-tobrin\n{\"missao\":\"A\"}\n-->\n**x**");
    for (const QString &t : {QString(bloco).replace(QStringLiteral("<!--missao-tobrin"),
                                                    QStringLiteral("<!--MISSAO-TOBRIN")),
                             QString(bloco).replace(QStringLiteral("<!--missao-tobrin\n"),
                                                    QStringLiteral("<!--missao-tobrin ")),
                             semFim,
                             semItens,
                             QStringLiteral("<!--missao-tobrin\nnão é json\n-->")}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(MissaoNoRegistro::ler(t), std::nullopt);
    }
}

} // namespace testes_da_missao_no_registro
