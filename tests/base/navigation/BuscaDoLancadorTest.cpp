#include "base/navigation/BuscaDoLancador.h"

#include <array>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/navigation/BuscaFixture.h"
#include "base/navigation/LancadorModelo.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "support/AteQue.h"

namespace {

using TipoDoItem = ItemDoLancador::Tipo;
using UsoDoItem = UsoDoLancador::Uso;

const QDateTime kAgoraDoLancador = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

ItemDoLancador itemDoLancador(const QString &id,
                              const QString &titulo,
                              TipoDoItem tipo = TipoDoItem::projeto,
                              const QString &palavras = {},
                              bool arquivado = false)
{
    ItemDoLancador i;
    i.id = id;
    i.tipo = tipo;
    i.titulo = titulo;
    i.destino = tipo == TipoDoItem::projeto ? titulo : QStringLiteral("https://x.org/") + id;
    i.palavras = palavras;
    i.arquivado = arquivado;
    return i;
}

QStringList idsDoLancador(const QList<ItemDoLancador> &itens)
{
    QStringList out;
    for (const ItemDoLancador &i : itens)
        out.append(i.id);
    return out;
}

QJsonObject registroDoLancador(const QString &nome, const QString &pasta, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("name"), nome);
    extra.insert(QStringLiteral("directory"), pasta);
    return extra;
}

TEST(BuscaDoLancador, EachTermScoresByTheFirstRuleThatHolds)
{
    const QString titulo = Dobra::simples(QStringLiteral("Planilha de custos"));
    const struct
    {
        const char *termo;
        const char *texto;
        int pontos; // -1: no match
    } casos[] = {
        {"", "qualquer", 0},
        {"planilha de custos", nullptr, 1000},
        {"plan", nullptr, 800},
        {"cus", nullptr, 600},
        {"pdc", nullptr, 550},
        {"ilha", nullptr, 400},
        {"plc", nullptr, 170}, // ten gaps after the first match
        {"lc", nullptr, 170},  // characters before the first match are free
        {"pz", nullptr, -1},
        {"ab", "axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxb", 50},
        {"abc", "ab", -1},
        // One character, as the first key of a word.
        {"p", nullptr, 800},
        {"c", nullptr, 600},
        {"h", nullptr, 400},
        {"z", nullptr, -1},
        {"1", "1", 1000},
        {"-", "a-b", 400},
        {"-", "-b", 800},
        // Characters of the same code modulo 64 ('a' and '!'), outside Latin-1 and past the
        // basic plane; word starts after a sign, at a later occurrence, or only mid-word.
        {"!", "a", -1},
        {"a!", "a!", 1000},
        {"a", "b!a", 600},
        {"ab", "xab-ab", 600},
        {"x1", "a x1", 600},
        {"ca", "cb xca", 400},
        {"ca", "cb xca ca", 600},
        {"b-", "ab- b-", 400},
        // A long text, past which the pairs of characters it holds are kept.
        {"orcam",
         "acompanhar o orcamento da obra, falar com o fornecedor e revisar a planilha",
         600},
        {"rcam",
         "acompanhar o orcamento da obra, falar com o fornecedor e revisar a planilha",
         400},
        {"ilha",
         "acompanhar o orcamento da obra, falar com o fornecedor e revisar a planilha",
         400},
        {"pl", "acompanhar o orcamento da obra, falar com o fornecedor e revisar a planilha", 600},
        {"ção", "acompanhar o orcamento da obra, falar com o fornecedor e revisar a ação", 400},
        {"1", "v1 x", 400},
        // A term inside a long text after many places of its first character, at its very
        // end, or only begun there.
        {"12", "fase 1, fase 11, fase 1x1y1z e a fase 3a12 de custos da obra toda", 400},
        {"12", "fase 1, fase 11, fase 1x1y1z e a fase 3 de custos da obra toda, a12", 400},
        {"12", "fase 1, fase 11, fase 1x1y1z e a fase 3 de custos da obra 2 toda a1", 50},
        {"12", "2 fase 1, fase 11, fase 1x1y1z e a fase 3 de custos da obra toda a1", -1},
        {"ção", "ação", 400},
        // The first character only far into the text, and the rest further still.
        {"q", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxq", 400},
        {"qz", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyqz", 400},
        {"qz", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxqxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxz", 50},
        {"qz", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxqxz", 242},
        {"qz",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxzq",
         -1},
        {"\xF0\x9F\x99\x82", "x\xF0\x9F\x99\x82", 400},
        {"\xF0\x9F\x99\x82", "x\xF0\x9F\x98\x82", -1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.termo);
        const QString texto = k.texto ? QString::fromUtf8(k.texto) : titulo;
        const std::optional<int> p = BuscaDoLancador::pontos(QString::fromUtf8(k.termo), texto);
        if (k.pontos < 0)
            EXPECT_FALSE(p) << *p;
        else
            EXPECT_EQ(p, k.pontos);
    }
}

TEST(BuscaDoLancador, AWordFoundOnlyInTheExtraWordsCountsHalfAndEveryWordMustMatch)
{
    ItemDoLancador link = itemDoLancador(QStringLiteral("l:1"),
                                         QStringLiteral("Planilha de custos"),
                                         TipoDoItem::link,
                                         QStringLiteral("orcamento"));
    EXPECT_EQ(BuscaDoLancador::pontos(QStringLiteral("orc"), link), 400);
    EXPECT_EQ(BuscaDoLancador::pontos(QStringLiteral("ORÇ"), link), 400);
    EXPECT_EQ(BuscaDoLancador::pontos(QStringLiteral("cus orc"), link), 1000);
    EXPECT_FALSE(BuscaDoLancador::pontos(QStringLiteral("cus xyz"), link));
    EXPECT_EQ(BuscaDoLancador::pontos(QStringLiteral("   "), link), 0);
    const ItemDoLancador acento = itemDoLancador(QStringLiteral("p:/a"), QStringLiteral("Ação Ｆ"));
    EXPECT_EQ(BuscaDoLancador::pontos(QStringLiteral("ACAO f"), acento), 800 + 600);
}

TEST(BuscaDoLancador, TheUsageBonusGrowsWithRecencyAndCountUpToItsCap)
{
    const double agora = double(kAgoraDoLancador.toSecsSinceEpoch());
    const struct
    {
        const char *nome;
        std::optional<UsoDoItem> uso;
        int bonus;
    } casos[] = {
        {"never", std::nullopt, 0},
        {"an hour ago, once", UsoDoItem{1, agora - 3600}, 65},
        {"in the future", UsoDoItem{2, agora + 100}, 70},
        {"three days ago", UsoDoItem{3, agora - 3 * 86400}, 50},
        {"ten days ago", UsoDoItem{1, agora - 10 * 86400}, 20},
        {"a month ago", UsoDoItem{4, agora - 30 * 86400}, 20},
        {"capped", UsoDoItem{100, agora}, 160},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(BuscaDoLancador::bonus(k.uso, kAgoraDoLancador), k.bonus);
    }
}

TEST(BuscaDoLancador, ItemsComeFromEachSourceOnceAndInTheirOrder)
{
    const QString casa = QDir::homePath();
    const QList<QJsonObject> registro{
        registroDoLancador(QStringLiteral("Site"), casa + QStringLiteral("/p/site")),
        registroDoLancador(QStringLiteral("Site de novo"), casa + QStringLiteral("/p/site")),
        registroDoLancador(QStringLiteral("Loja"),
                           QStringLiteral("/srv/loja/"),
                           {{QStringLiteral("icon"), QStringLiteral("★")},
                            {QStringLiteral("description"), QStringLiteral("A loja")}}),
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Sem pasta")}},
    };
    const QList<LinkDoLancador> links{
        {QStringLiteral("A"),
         QStringLiteral("Docs"),
         QStringLiteral("docs.example.com"),
         QStringLiteral("manual")},
        {QStringLiteral("B"), QString(), QStringLiteral("sem-nome.com"), QString()},
        {QStringLiteral("C"), QStringLiteral("Ruim"), QStringLiteral("nada disso"), QString()},
    };
    const QList<BuscaDoLancador::LinkDeReferencia> referencias{
        {QStringLiteral("Site"),
         QStringLiteral("Repete"),
         QStringLiteral("https://docs.example.com"),
         QString()},
        {QStringLiteral("Site"),
         QStringLiteral("Painel"),
         QStringLiteral("https://www.painel.io/x"),
         QStringLiteral("admin")},
        {QStringLiteral("Loja"),
         QStringLiteral("De novo"),
         QStringLiteral("www.painel.io/x"),
         QString()},
        {QStringLiteral("Loja"),
         QStringLiteral("Sem nome"),
         QStringLiteral("sem-nome.com"),
         QString()},
    };
    const QList<ItemDoLancador> itens
        = BuscaDoLancador::montar(registro, links, referencias, [](const QString &pasta) {
              return pasta.startsWith(u"/srv");
          });
    EXPECT_EQ(idsDoLancador(itens),
              (QStringList{QStringLiteral("p:") + casa + QStringLiteral("/p/site"),
                           QStringLiteral("p:/srv/loja/"),
                           QStringLiteral("l:A"),
                           QStringLiteral("r:https://www.painel.io/x")}));
    ASSERT_EQ(itens.size(), 4);
    const ItemDoLancador &site = itens.at(0);
    EXPECT_EQ(site.titulo, QStringLiteral("Site"));
    EXPECT_EQ(site.subtitulo, QStringLiteral("~/p/site"));
    // The palette is that of the registry read: its projects' icons first.
    EXPECT_EQ(site.icone, Glifos::sugerido(QStringLiteral("Site"), Glifos::palhetaDe(registro)));
    EXPECT_EQ(site.palavras, QStringLiteral("site"));
    EXPECT_FALSE(site.arquivado);
    const ItemDoLancador &loja = itens.at(1);
    EXPECT_EQ(loja.icone, QStringLiteral("★"));
    EXPECT_EQ(loja.subtitulo, QStringLiteral("A loja"));
    EXPECT_EQ(loja.palavras, QStringLiteral("loja"));
    EXPECT_TRUE(loja.arquivado);
    EXPECT_EQ(itens.at(2).subtitulo, QStringLiteral("docs.example.com"));
    EXPECT_EQ(itens.at(2).icone, QStringLiteral("link"));
    const ItemDoLancador &painel = itens.at(3);
    EXPECT_EQ(painel.subtitulo, QStringLiteral("Site · painel.io"));
    EXPECT_EQ(painel.destino, QStringLiteral("https://www.painel.io/x"));
    EXPECT_EQ(painel.palavras, QStringLiteral("Site admin painel.io"));
}

TEST(BuscaDoLancador, ReferenceLinksAreReadFromTheirListLines)
{
    const QList<ReferenciasLocais::Entrada> entradas{
        {QStringLiteral("1"),
         QStringLiteral("Site"),
         QStringLiteral("[  Guia ](https://g.io) - de estilo"),
         QStringLiteral("link"),
         {},
         std::nullopt},
        {QStringLiteral("2"),
         QStringLiteral("Site"),
         QStringLiteral("https://bare.io/x"),
         QStringLiteral("link"),
         {},
         std::nullopt},
        {QStringLiteral("3"),
         QStringLiteral("Site"),
         QStringLiteral("só texto"),
         QStringLiteral("link"),
         {},
         std::nullopt},
        {QStringLiteral("4"),
         QStringLiteral("Site"),
         QStringLiteral("https://n.io"),
         QStringLiteral("nota"),
         {},
         std::nullopt},
    };
    const QList<BuscaDoLancador::LinkDeReferencia> links
        = BuscaDoLancador::linksDasReferencias(entradas);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0).titulo, QStringLiteral("Guia"));
    EXPECT_EQ(links.at(0).endereco, QStringLiteral("https://g.io"));
    EXPECT_EQ(links.at(0).nota, QStringLiteral("de estilo"));
    EXPECT_EQ(links.at(1).endereco, QStringLiteral("https://bare.io/x"));
    EXPECT_FALSE(links.at(1).titulo.isEmpty());
}

TEST(BuscaDoLancador, RankingAddsUsageTakesOffForTheArchiveAndBreaksTiesByTitle)
{
    const QList<ItemDoLancador> itens{
        itemDoLancador(
            QStringLiteral("p:/velho"), QStringLiteral("Custos"), TipoDoItem::projeto, {}, true),
        itemDoLancador(QStringLiteral("p:/novo"), QStringLiteral("Planilha de custos")),
        itemDoLancador(QStringLiteral("p:/b"), QStringLiteral("Bcus")),
        itemDoLancador(QStringLiteral("p:/a"), QStringLiteral("Acus")),
        itemDoLancador(QStringLiteral("p:/usado"), QStringLiteral("Zcus")),
    };
    const UsoDoLancador::Tabela uso{
        {QStringLiteral("p:/usado"), UsoDoItem{1, double(kAgoraDoLancador.toSecsSinceEpoch())}}};
    // "Custos" archived: 800 − 300; "Planilha de custos": 600; the three "·cus": 400, one
    // of them with 65 of usage.
    EXPECT_EQ(idsDoLancador(BuscaDoLancador::resultados(
                  QStringLiteral(" cus "), itens, uso, kAgoraDoLancador, 40)),
              (QStringList{QStringLiteral("p:/novo"),
                           QStringLiteral("p:/velho"),
                           QStringLiteral("p:/usado"),
                           QStringLiteral("p:/a"),
                           QStringLiteral("p:/b")}));
    EXPECT_EQ(
        BuscaDoLancador::resultados(QStringLiteral("cus"), itens, uso, kAgoraDoLancador, 2).size(),
        2);
}

TEST(BuscaDoLancador, ATypedAddressComesFirstUnlessALinkPointsThereAndAnEmptyFieldListsTheLaunched)
{
    QList<ItemDoLancador> itens{
        itemDoLancador(QStringLiteral("p:/ex"), QStringLiteral("example")),
        itemDoLancador(QStringLiteral("p:/usado"), QStringLiteral("Usado")),
        itemDoLancador(
            QStringLiteral("p:/arq"), QStringLiteral("Arquivado"), TipoDoItem::projeto, {}, true),
        itemDoLancador(QStringLiteral("l:novo"), QStringLiteral("Novo"), TipoDoItem::link),
        itemDoLancador(QStringLiteral("r:https://r.io"), QStringLiteral("Ref"), TipoDoItem::link),
        itemDoLancador(
            QStringLiteral("r:https://q.io"), QStringLiteral("Ref lançada"), TipoDoItem::link),
    };
    const double agora = double(kAgoraDoLancador.toSecsSinceEpoch());
    const UsoDoLancador::Tabela uso{
        {QStringLiteral("p:/usado"), UsoDoItem{1, agora - 10 * 86400}},
        {QStringLiteral("r:https://q.io"), UsoDoItem{5, agora}},
        {QStringLiteral("p:/arq"), UsoDoItem{9, agora}},
    };
    QList<ItemDoLancador> achados = BuscaDoLancador::resultados(
        QStringLiteral("example.com"), itens, uso, kAgoraDoLancador, 1);
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.first().id, QStringLiteral("u:https://example.com"));
    EXPECT_EQ(achados.first().titulo,
              ::tr(QStringLiteral("Abrir %@"), QStringLiteral("example.com")));
    EXPECT_EQ(achados.first().tipo, TipoDoItem::endereco);
    EXPECT_EQ(achados.first().icone, QStringLiteral("globe"));
    EXPECT_EQ(achados.first().destino, QStringLiteral("https://example.com"));
    EXPECT_EQ(
        BuscaDoLancador::resultados(QStringLiteral("example"), itens, uso, kAgoraDoLancador, 40)
            .size(),
        1);
    EXPECT_EQ(
        BuscaDoLancador::resultados(QStringLiteral("example com"), itens, uso, kAgoraDoLancador, 40)
            .size(),
        0);

    ItemDoLancador jaTem
        = itemDoLancador(QStringLiteral("l:ex"), QStringLiteral("Exemplo"), TipoDoItem::link);
    jaTem.destino = QStringLiteral("example.com");
    jaTem.palavras = QStringLiteral("example.com");
    itens.append(jaTem);
    EXPECT_EQ(idsDoLancador(BuscaDoLancador::resultados(
                  QStringLiteral("example.com"), itens, uso, kAgoraDoLancador, 40)),
              QStringList{QStringLiteral("l:ex")});

    EXPECT_EQ(
        idsDoLancador(BuscaDoLancador::resultados(QString(), itens, uso, kAgoraDoLancador, 40)),
        (QStringList{QStringLiteral("r:https://q.io"),
                     QStringLiteral("p:/usado"),
                     QStringLiteral("l:novo"),
                     QStringLiteral("l:ex")}));
}

// The prepared ranking against the rule read straight: every item scored again by
// `pontos`, sorted stably by score and then by the localised title.
QStringList ranqueadosDeNovo(const QString &busca,
                             const QList<ItemDoLancador> &itens,
                             const UsoDoLancador::Tabela &uso)
{
    QList<QPair<int, ItemDoLancador>> pontuados;
    for (const ItemDoLancador &item : itens) {
        if (const std::optional<int> p = BuscaDoLancador::pontos(busca.trimmed(), item)) {
            const auto u = uso.constFind(item.id);
            pontuados.append(
                {*p
                     + BuscaDoLancador::bonus(u == uso.cend() ? std::nullopt
                                                              : std::optional<UsoDoItem>(*u),
                                              kAgoraDoLancador)
                     - (item.arquivado ? 300 : 0),
                 item});
        }
    }
    std::stable_sort(pontuados.begin(), pontuados.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return Utils::Strings::compareLocalizedCaseInsensitive(a.second.titulo, b.second.titulo)
               < 0;
    });
    QStringList out;
    for (const auto &par : std::as_const(pontuados))
        out.append(par.second.id);
    return out;
}

TEST(BuscaDoLancador, ThePreparedRankingKeepsEveryMatchAndTheOrderWhileTypingAndErasing)
{
    // Titles alike but for case and accents tie on the title and keep the items' order.
    const QStringList titulos{QStringLiteral("Ação social"),  QStringLiteral("acao social"),
                              QStringLiteral("Planilha"),     QStringLiteral("ACAO Social"),
                              QStringLiteral("Plano de ação"), QStringLiteral("Pomar"),
                              QStringLiteral("Praça"),        QStringLiteral("Casa da Ana"),
                              QStringLiteral("Ｐｌａｎｏ")};
    QList<ItemDoLancador> itens;
    for (int i = 0; i < 60; ++i) {
        ItemDoLancador item = itemDoLancador(
            QStringLiteral("p:/%1").arg(i),
            titulos.at(i % titulos.size()) + (i < titulos.size() ? QString() : QString::number(i)),
            i % 4 == 3 ? TipoDoItem::link : TipoDoItem::projeto,
            i % 3 ? QStringLiteral("orçamento social") : QStringLiteral("casa"),
            i % 7 == 0);
        item.subtitulo = QStringLiteral("~/p/%1/social").arg(i);
        itens.append(item);
    }
    const UsoDoLancador::Tabela uso{
        {QStringLiteral("p:/4"), UsoDoItem{3, double(kAgoraDoLancador.toSecsSinceEpoch())}},
        {QStringLiteral("p:/13"), UsoDoItem{1, double(kAgoraDoLancador.toSecsSinceEpoch())}}};
    BuscaDoLancador::Indice indice(itens);
    QStringList teclas;
    for (const QString &texto : {QStringLiteral("acao  soc"),
                                 QStringLiteral(" pla o"),
                                 QStringLiteral("PLANO"),
                                 QStringLiteral("sociais")}) {
        for (qsizetype n = 1; n <= texto.size(); ++n)
            teclas.append(texto.left(n));
        for (qsizetype n = texto.size() - 1; n >= 0; --n)
            teclas.append(texto.left(n));
    }
    // A launch between keys gives another table, and an equal one read again another copy:
    // each key ranks by the table it is given.
    UsoDoLancador::Tabela depois = uso;
    depois.remove(QStringLiteral("p:/4"));
    depois.insert(QStringLiteral("p:/22"),
                  UsoDoItem{5, double(kAgoraDoLancador.toSecsSinceEpoch())});
    UsoDoLancador::Tabela igual;
    for (auto it = uso.cbegin(); it != uso.cend(); ++it)
        igual.insert(it.key(), it.value());
    const std::array<const UsoDoLancador::Tabela *, 4> tabelas{&uso, &depois, &igual, &depois};
    for (qsizetype k = 0; k < teclas.size(); ++k) {
        const QString &tecla = teclas.at(k);
        const UsoDoLancador::Tabela &deste = *tabelas.at(size_t(k / 3) % tabelas.size());
        SCOPED_TRACE(tecla.toStdString());
        const QStringList esperados = ranqueadosDeNovo(tecla, itens, deste);
        if (!tecla.trimmed().isEmpty()) {
            EXPECT_EQ(idsDoLancador(indice.resultados(tecla, deste, kAgoraDoLancador, 100)),
                      esperados);
        }
        EXPECT_EQ(
            idsDoLancador(indice.resultados(tecla, deste, kAgoraDoLancador, 5)),
            idsDoLancador(BuscaDoLancador::resultados(tecla, itens, deste, kAgoraDoLancador, 5)));
    }
}

TEST(BuscaDoLancador, TheFirstKeyOfASearchRanksAsTheFullRankingForEveryCharacter)
{
    // Titles of one character, starting with a sign or a digit, with accents and repeated
    // letters; rests that hold characters the titles lack, at word starts and inside words,
    // one of them long.
    const struct
    {
        const char *titulo;
        const char *palavras;
        const char *subtitulo;
    } fontes[] = {
        {"x", "", ""},
        {"X", "xadrez", "~/p/x"},
        {"-plano", "", "~/p/-plano"},
        {"2024 plano", "a-b", "notas de 2024"},
        {"São Paulo", "viagem", "~/p/sao"},
        {"Casa da Ana", "", "Acompanhar o orçamento da obra, falar com o fornecedor de janelas "
                            "e revisar a planilha de custos da fase 12."},
        {"Pomar", "zebra", "~/p/pomar"},
        {"acao", "", "~/p/acao"},
        {"Ação", "Zé", "~/p/acao2"},
        {"", "quieto", "~/p/vazio"},
    };
    QList<ItemDoLancador> itens;
    for (int i = 0; i < 3 * int(std::size(fontes)); ++i) {
        const auto &f = fontes[size_t(i) % std::size(fontes)];
        ItemDoLancador item = itemDoLancador(QStringLiteral("p:/%1").arg(i),
                                             QString::fromUtf8(f.titulo),
                                             i % 4 == 1 ? TipoDoItem::link : TipoDoItem::projeto,
                                             QString::fromUtf8(f.palavras),
                                             i % 5 == 4);
        item.subtitulo = QString::fromUtf8(f.subtitulo);
        itens.append(item);
    }
    const UsoDoLancador::Tabela uso{
        {QStringLiteral("p:/3"), UsoDoItem{2, double(kAgoraDoLancador.toSecsSinceEpoch())}}};
    BuscaDoLancador::Indice seguido(itens);
    for (const QChar c : QStringLiteral("xX-2a ãçzqeopj1.~/!Z9")) {
        const QString tecla(c);
        SCOPED_TRACE(tecla.toStdString());
        const QStringList esperados = ranqueadosDeNovo(tecla, itens, uso);
        if (tecla.trimmed().isEmpty())
            continue;
        BuscaDoLancador::Indice novo(itens);
        EXPECT_EQ(idsDoLancador(novo.resultados(tecla, uso, kAgoraDoLancador, 1000)), esperados);
        // After a search it does not extend, as a key typed over a selected field.
        seguido.resultados(QStringLiteral("qq"), uso, kAgoraDoLancador, 1000);
        EXPECT_EQ(idsDoLancador(seguido.resultados(tecla, uso, kAgoraDoLancador, 1000)),
                  esperados);
        // The next key extends from its hits.
        EXPECT_EQ(idsDoLancador(seguido.resultados(tecla + QStringLiteral("a"), uso,
                                                   kAgoraDoLancador, 1000)),
                  ranqueadosDeNovo(tecla + QStringLiteral("a"), itens, uso));
    }
}

class LancadorModeloTest : public NavegacaoTest
{
protected:
    void TearDown() override
    {
        UsoDoLancador::restaurarPadrao();
        NavegacaoTest::TearDown();
    }
};

TEST_F(LancadorModeloTest, LoadingReadsEverySourceAndTheHighlightWrapsAndResets)
{
    registrar({{QStringLiteral("Planilha"), {}},
               {QStringLiteral("Pomar"), {{QStringLiteral("arquivado"), true}}},
               {QStringLiteral("Praça"), {}}});
    ASSERT_TRUE(LinksDoLancador::gravar(
        {{QStringLiteral("1"), QStringLiteral("Painel"), QStringLiteral("painel.io"), QString()}}));
    publicarReferencias({entrada(QStringLiteral("r1"),
                                 QStringLiteral("[Pauta](https://pauta.io)"),
                                 QStringLiteral("link"),
                                 home.file(QStringLiteral("p/Planilha/reference/links.md")),
                                 QStringLiteral("Planilha"))},
                        QDateTime::currentDateTimeUtc());
    LancadorModelo m;
    m.relogio = [] { return kAgoraDoLancador; };
    m.carregar();
    ASSERT_EQ(m.itens().size(), 5);
    EXPECT_TRUE(m.itens().at(1).arquivado);
    // Only the user's link shows with an empty field: nothing was launched yet.
    EXPECT_EQ(idsDoLancador(m.resultados()), QStringList{QStringLiteral("l:1")});

    m.setBusca(QStringLiteral("p"));
    ASSERT_EQ(m.resultados().size(), 5);
    EXPECT_EQ(m.resultados().last().id,
              QStringLiteral("p:") + home.file(QStringLiteral("p/Pomar")));
    m.mover(-1);
    EXPECT_EQ(m.selecionado(), 4);
    m.mover(+1);
    EXPECT_EQ(m.selecionado(), 0);
    m.mover(+1);
    EXPECT_EQ(m.atual(), m.resultados().at(1));
    m.setBusca(QStringLiteral("pa"));
    EXPECT_EQ(m.selecionado(), 0);
    m.setBusca(QStringLiteral("zzz"));
    EXPECT_FALSE(m.atual());
    m.mover(+1);
    EXPECT_EQ(m.selecionado(), 0);

    // A launch reaches the memory, and the table at the next opening.
    UsoDoLancador::lancou(QStringLiteral("p:") + home.file(QStringLiteral("p/Praça")),
                          kAgoraDoLancador);
    EXPECT_TRUE(m.uso().isEmpty());
    m.setBusca(QString());
    m.carregar();
    EXPECT_EQ(m.resultados().size(), 2);
    EXPECT_EQ(m.resultados().first().titulo, QStringLiteral("Praça"));
}

TEST_F(LancadorModeloTest, ASearchThatGrowsAfterTheItemsChangedFindsTheNewOnes)
{
    registrar({{QStringLiteral("Planilha"), {}}, {QStringLiteral("Pomar"), {}}});
    LancadorModelo m;
    m.relogio = [] { return kAgoraDoLancador; };
    m.carregar();
    m.setBusca(QStringLiteral("pla"));
    ASSERT_EQ(m.resultados().size(), 1);

    // Reopened over a new registry: the next letter ranks the new items, not the old hits.
    registrar({{QStringLiteral("Planeta"), {}}, {QStringLiteral("Planilha"), {}}});
    ASSERT_TRUE(LinksDoLancador::gravar({{QStringLiteral("1"),
                                          QStringLiteral("Plano"),
                                          QStringLiteral("plano.io"),
                                          QString()}}));
    m.carregar();
    m.setBusca(QStringLiteral("plan"));
    QStringList titulos;
    for (const ItemDoLancador &i : m.resultados())
        titulos.append(i.titulo);
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Planeta"),
                           QStringLiteral("Planilha"),
                           QStringLiteral("Plano")}));

    // And an item gone is gone from the next key too.
    registrar({{QStringLiteral("Planilha"), {}}});
    ASSERT_TRUE(LinksDoLancador::gravar({}));
    m.carregar();
    m.setBusca(QStringLiteral("plani"));
    ASSERT_EQ(m.resultados().size(), 1);
    EXPECT_EQ(m.resultados().first().titulo, QStringLiteral("Planilha"));
}

TEST_F(LancadorModeloTest, EveryChangeBetweenTwoOpeningsShowsAtTheNextAsInAFreshOne)
{
    const auto pasta = [this](const char *nome) {
        return home.file(QStringLiteral("p/") + QString::fromUtf8(nome));
    };
    const auto lerRegistro = [] { return ListaDeProjetos::lidos().objetos; };
    const auto linkDoPainel = [] {
        return LinkDoLancador{QStringLiteral("1"),
                              QStringLiteral("Painel"),
                              QStringLiteral("painel.io"),
                              QStringLiteral("projeto")};
    };
    const struct
    {
        const char *caso;
        std::function<void()> mudar;
    } casos[] = {
        {"a project added",
         [&] {
             registrar({{"Planilha"}, {"Pomar", {{"arquivado", true}}}, {"Praça"}, {"Pasto"}});
         }},
        {"a project removed",
         [&] {
             registrar({{"Pomar", {{"arquivado", true}}}, {"Praça"}});
         }},
        {"a project renamed in another window",
         [&] {
             ASSERT_FALSE(ListaDeProjetos::alterar([](QList<QJsonObject> &lista) {
                 lista[2].insert(QStringLiteral("name"), QStringLiteral("Praça Nova"));
                 return true;
             }));
         }},
        {"a project described",
         [&] {
             QList<QJsonObject> lista = lerRegistro();
             lista[0].insert(QStringLiteral("description"), QStringLiteral("Custos da obra"));
             ASSERT_FALSE(ListaDeProjetos::gravar(lista));
         }},
        {"a project archived in another window",
         [&] {
             MarcaDoProjeto marca;
             marca.arquivado = true;
             ASSERT_TRUE(marca.gravar(pasta("Praça")));
         }},
        {"a project brought back from the archive by hand",
         [&] { home.write(QStringLiteral("p/Pomar/.quenvar.json"), R"({"arquivado": false})"); }},
        {"a project's settings file removed",
         [&] { QFile::remove(pasta("Pomar") + "/.quenvar.json"); }},
        {"a link edited",
         [&] {
             LinkDoLancador link = linkDoPainel();
             link.url = QStringLiteral("painel.io/novo");
             link.nome = QStringLiteral("Painel novo");
             ASSERT_TRUE(LinksDoLancador::gravar({link}));
         }},
        {"the links file written by hand",
         [&] {
             home.write(QStringLiteral(".quenvar/links.json"),
                        R"([{"id": "2", "nome": "Pauta", "url": "pauta.io", "palavras": ""}])");
         }},
        {"a reference link published",
         [&] {
             publicarReferencias({entrada(QStringLiteral("r1"),
                                          QStringLiteral("[Plano](https://plano.io)"),
                                          QStringLiteral("link"),
                                          pasta("Planilha") + "/reference/links.md",
                                          QStringLiteral("Planilha"))},
                                 QDateTime::currentDateTimeUtc());
         }},
        {"the registry no longer reads",
         [&] {
             home.write(QStringLiteral(".config/quenvar/projects.json"), "[{\"name\": \"x\",}]");
         }},
        {"the links file no longer reads",
         [&] { home.write(QStringLiteral(".quenvar/links.json"), "[{\"id\": 1,}"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        registrar({{"Planilha"}, {"Pomar", {{"arquivado", true}}}, {"Praça"}});
        ASSERT_TRUE(LinksDoLancador::gravar({linkDoPainel()}));
        publicarReferencias({}, std::nullopt);
        // Launched before, so that the archived mark moves it in and out of the empty field's
        // list.
        UsoDoLancador::padrao().ler = [&](const QString &) {
            return QVariant(QVariantMap{
                {QStringLiteral("p:") + pasta("Praça"), QVariantList{1, 1'799'990'000}},
                {QStringLiteral("p:") + pasta("Pomar"), QVariantList{3, 1'799'990'000}}});
        };
        LancadorModelo m;
        m.relogio = [] { return kAgoraDoLancador; };
        m.carregar();
        m.setBusca(QStringLiteral("pa"));
        const QList<ItemDoLancador> antes = m.itens();
        m.setBusca(QString());
        // And one that made its items ahead, before the change, and was never opened.
        LancadorModelo adiantado;
        adiantado.relogio = m.relogio;
        adiantado.prepararAdiante();
        ASSERT_TRUE(ateQue([&] { return !adiantado.preparando(); }));
        EXPECT_TRUE(adiantado.preparado());

        c.mudar();
        m.carregar();
        adiantado.carregar();
        LancadorModelo fresco;
        fresco.relogio = m.relogio;
        fresco.carregar();
        EXPECT_NE(m.itens(), antes);
        EXPECT_EQ(m.itens(), fresco.itens());
        EXPECT_EQ(adiantado.itens(), fresco.itens());
        EXPECT_EQ(m.avisos(), fresco.avisos());
        EXPECT_EQ(adiantado.avisos(), fresco.avisos());
        // The ranking too, and the search the last opening left grows afresh.
        for (const char *busca : {"", "p", "pa", "pla"}) {
            SCOPED_TRACE(busca);
            m.setBusca(QString::fromUtf8(busca));
            fresco.setBusca(QString::fromUtf8(busca));
            EXPECT_EQ(m.resultados(), fresco.resultados());
        }
        // And again with nothing changed: the kept items stay the fresh ones.
        m.carregar();
        EXPECT_EQ(m.itens(), fresco.itens());
    }
}

TEST_F(LancadorModeloTest, AnOpeningTakesTheItemsMadeAheadWhileTheirSourcesStand)
{
    registrar({{"Planilha"}, {"Pomar", {{"arquivado", true}}}});
    ASSERT_TRUE(LinksDoLancador::gravar(
        {{QStringLiteral("1"), QStringLiteral("Painel"), QStringLiteral("painel.io"), QString()}}));
    LancadorModelo m;
    m.prepararAdiante();
    ASSERT_TRUE(ateQue([&] { return !m.preparando(); }));
    ASSERT_TRUE(m.preparado());
    m.carregar();
    EXPECT_FALSE(m.preparado());
    LancadorModelo fresco;
    fresco.carregar();
    EXPECT_EQ(m.itens(), fresco.itens());
    EXPECT_TRUE(m.itens().at(1).arquivado);
    m.setBusca(QStringLiteral("p"));
    fresco.setBusca(QStringLiteral("p"));
    EXPECT_EQ(m.resultados(), fresco.resultados());
}

} // namespace
