#include <unistd.h>

#include <QRegularExpression>

#include "base/api/ServicosDoServidor.h"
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

TEST_F(ServicosPadraoTest, LinksAttachmentsAndThreadKeys)
{
    const auto servicos = servicosPadrao();
    EXPECT_EQ(servicos->linkDaThread("alfa-1a2b"), "quenvar://thread/alfa-1a2b");
    EXPECT_EQ(servicos->linkDaThread("a b/c"), "quenvar://thread/a%20b%2Fc");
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
        {"quenvar://outra/x", std::nullopt},
        {"http://thread/x", std::nullopt},
        {"quenvar://thread/", std::nullopt},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.url);
        EXPECT_EQ(servicos->alvoDoLink(QUrl(QString::fromLatin1(caso.url))), caso.alvo);
    }
}
