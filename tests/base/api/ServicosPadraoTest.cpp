#include <unistd.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "base/api/RetornoDoAgente.h"
#include "base/api/ServicosDoServidor.h"
#include "base/config/Notifier.h"
#include "base/history/History.h"
#include "support/TestHome.h"

using ServicosPadraoTest = HomeTest;

TEST_F(ServicosPadraoTest, LiveSessionsComeFromTheAgentsSessionFiles)
{
    home.write(
        ".claude/sessions/a.json",
        QStringLiteral(
            R"({"name":"alfa","cwd":"/p/alfa","kind":"interactive","status":"busy","pid":%1})")
            .arg(::getpid())
            .toUtf8());
    home.write(".claude/sessions/b.json", R"({"cwd":"/p/sem-nome"})");
    const auto servicos = servicosPadrao();
    EXPECT_EQ(servicos->sessoesVivas(),
              (QList<SessaoViva>{{"alfa", "/p/alfa", "interactive", "busy"}}));
    EXPECT_TRUE(servicos->estadoDoCanal().isEmpty());
}

TEST_F(ServicosPadraoTest, DestinationsAndStartableProjectsComeFromTheRegistryAndSessions)
{
    home.write(".config/quenvar/projects.json",
               QStringLiteral(R"([{"name":"Site","directory":"%1/site"},)"
                              R"({"name":"Livre","directory":"%1/livre"}])")
                   .arg(home.path())
                   .toUtf8());
    home.write(".claude/sessions/a.json",
               QStringLiteral(R"({"name":"alfa","cwd":"%1/site","kind":"interactive"})")
                   .arg(home.path())
                   .toUtf8());
    const auto servicos = servicosPadrao();
    EXPECT_EQ(servicos->destinos({}),
              (QList<Destination>{{"alfa", "Site · ~/site", QStringLiteral("Site")}}));
    EXPECT_EQ(servicos->destinos({{"alfa", "minha", std::nullopt}}),
              (QList<Destination>{{"alfa", "minha", std::nullopt}}));
    EXPECT_EQ(servicos->projetosIniciaveis(), QStringList{"Livre"});
}

TEST_F(ServicosPadraoTest, LinksAttachmentsAndThreadKeys)
{
    const auto servicos = servicosPadrao();
    EXPECT_EQ(servicos->linkDaThread("alfa-1a2b"), "quenvar://thread/alfa-1a2b");
    EXPECT_EQ(servicos->linkDaThread("a b/c"), "quenvar://thread/a%20b/c");
    EXPECT_EQ(servicos->blocoDeAnexos({"/tmp/a.txt"}),
              "\n\nArquivos anexados (leia-os antes de responder):\n- /tmp/a.txt");
    EXPECT_EQ(servicos->blocoDeAnexos({}), "");
    EXPECT_TRUE(
        QRegularExpression("^th-[0-9a-f]{4}$").match(servicos->novaThread("th")).hasMatch());

    const struct
    {
        const char *url;
        std::optional<AlvoDoLink> alvo;
    } casos[] = {
        {"quenvar://thread/alfa-1", AlvoDoLink{AlvoDoLink::Tipo::Thread, "alfa-1"}},
        {"QUENVAR://p/Meu%20Projeto", AlvoDoLink{AlvoDoLink::Tipo::Projeto, "Meu Projeto"}},
        {"quenvar://pedido/r-1", AlvoDoLink{AlvoDoLink::Tipo::Demanda, "r-1"}},
        {"quenvar://dia/Amanh%C3%A3", AlvoDoLink{AlvoDoLink::Tipo::Dia, "amanha"}},
        {"quenvar://contato/ctt-1", AlvoDoLink{AlvoDoLink::Tipo::Contato, "ctt-1"}},
        {"quenvar://outra/x", AlvoDoLink{AlvoDoLink::Tipo::Thread, "outra/x"}},
        {"quenvar://dia/amanhã-cedo", std::nullopt},
        {"http://thread/x", std::nullopt},
        {"quenvar://thread/", std::nullopt},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.url);
        EXPECT_EQ(servicos->alvoDoLink(QUrl(QString::fromLatin1(caso.url))), caso.alvo);
    }
}

TEST_F(ServicosPadraoTest, ThreadStatusFollowsTheAgentsReport)
{
    History::Pedido pedido;
    pedido.transcript = QStringLiteral("arrumar o site");
    pedido.session = pedido.title = QStringLiteral("site");
    pedido.delivered = true;
    pedido.source = QStringLiteral("texto");
    pedido.at = QDateTime(QDate(2026, 1, 31), QTime(9, 0), Qt::UTC);
    pedido.thread = QStringLiteral("site-0001");
    pedido.demandaId = QStringLiteral("site-0001.1");
    ASSERT_TRUE(History::append(pedido));
    const auto servicos = servicosPadrao();
    EXPECT_EQ(
        servicos->situacao({"site-0001"})->value("site-0001").toObject().value("state").toString(),
        "aguardando");
    RetornoDoAgente::relatar({.projeto = "site",
                              .resumo = "pronto",
                              .ok = true,
                              .demanda = QStringLiteral("site-0001.1"),
                              .thread = QStringLiteral("site-0001")});
    const QJsonObject situacao = servicos->situacao({"site-0001", "nada-0000"}).value();
    const QJsonObject site = situacao.value("site-0001").toObject();
    EXPECT_EQ(site.value("state").toString(), "concluido");
    EXPECT_EQ(site.value("summary").toString(), "pronto");
    EXPECT_EQ(situacao.value("nada-0000").toObject().value("state").toString(), "desconhecida");
    Notifier::esperar();
}
