#include "base/shell/Atualizacoes.h"

#include <gtest/gtest.h>

#include "base/config/Log.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

const QByteArray kFeed = R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:x="http://example.com/x">
  <channel>
    <item><title>1.2</title><enclosure url="https://example.com/tarvix-1.2.tar.gz" x:version="1.2"/></item>
    <item><title>1.10</title><x:shortVersionString>1.10.0</x:shortVersionString>
      <link>https://example.com/tarvix-1.10</link></item>
    <item><title>9</title><enclosure url="file:///etc/passwd" x:version="9.0"/></item>
  </channel>
</rss>)";

class AtualizacoesTest : public HomeTest
{
protected:
    ~AtualizacoesTest() override
    {
        Atualizacoes::encerrarParaTeste();
        Atualizacoes::definirLigadasParaTeste(std::nullopt);
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }
};

} // namespace

TEST_F(AtualizacoesTest, TheNewestWebDownloadOfTheFeedIsOfferedOnlyWhenNewer)
{
    const auto novidade = ControladorDeAtualizacoes::maisNova(kFeed, QStringLiteral("1.9"));
    ASSERT_TRUE(novidade);
    EXPECT_EQ(novidade->versao, QStringLiteral("1.10.0"));
    EXPECT_EQ(novidade->download, QUrl(QStringLiteral("https://example.com/tarvix-1.10")));
    EXPECT_FALSE(ControladorDeAtualizacoes::maisNova(kFeed, QStringLiteral("1.10")));
    EXPECT_FALSE(ControladorDeAtualizacoes::maisNova("<rss><item>", QStringLiteral("0.1")));
    EXPECT_GT(ControladorDeAtualizacoes::comparar(QStringLiteral("1.10"), QStringLiteral("1.9")),
              0);
    EXPECT_EQ(ControladorDeAtualizacoes::comparar(QStringLiteral("2.0"), QStringLiteral("2")), 0);
}

TEST_F(AtualizacoesTest, ABuildWithoutUpdatesHasNoControllerNoLineAndNoMenuItem)
{
    ASSERT_FALSE(Atualizacoes::ligadas()); // the build's default
    Atualizacoes::iniciar();
    EXPECT_FALSE(Atualizacoes::controlador());
    EXPECT_FALSE(Atualizacoes::itemDoMenu());
    Atualizacoes::verificarAtualizacoes();
    EXPECT_FALSE(log().contains("atualizações"));
}

TEST_F(AtualizacoesTest, WithUpdatesOnOneControllerStartsAndAUserCheckReportsTheNewVersion)
{
    Atualizacoes::definirLigadasParaTeste(true);
    QStringList visto;
    ControladorDeAtualizacoes::Pecas pecas;
    pecas.feed = QStringLiteral("https://example.com/feed.xml");
    pecas.versao = QStringLiteral("1.2");
    // The feed from memory; a new version is recorded instead of told.
    class AmbienteDeTeste final : public ControladorDeAtualizacoes::Ambiente
    {
    public:
        explicit AmbienteDeTeste(QStringList &visto)
            : m_visto(visto)
        {}
        std::optional<QByteArray> baixar(const QString &, QString &) override { return kFeed; }
        void aoAchar(const Novidade &n, bool pedida) override
        {
            m_visto << n.versao + (pedida ? QStringLiteral(" pedida") : QString());
        }
        void aoEstarEmDia(bool pedida) override { m_doSistema->aoEstarEmDia(pedida); }
        void aoFalhar(const QString &erro, bool pedida) override
        {
            m_doSistema->aoFalhar(erro, pedida);
        }

    private:
        QStringList &m_visto;
        std::shared_ptr<ControladorDeAtualizacoes::Ambiente> m_doSistema
            = ControladorDeAtualizacoes::Ambiente::doSistema();
    };
    pecas.ambiente = std::make_shared<AmbienteDeTeste>(visto);
    Atualizacoes::iniciar(pecas);
    ControladorDeAtualizacoes *primeiro = Atualizacoes::controlador();
    ASSERT_TRUE(primeiro);
    Atualizacoes::iniciar(pecas);
    EXPECT_EQ(Atualizacoes::controlador(), primeiro);
    EXPECT_EQ(log().count("atualizações: feed do Tarvix ligado (1.2)"), 1);
    ASSERT_TRUE(Atualizacoes::itemDoMenu());
    EXPECT_EQ(Atualizacoes::itemDoMenu()->titulo, QStringLiteral("Verificar atualizações…"));

    int verificacoes = 0;
    QObject::connect(
        primeiro, &ControladorDeAtualizacoes::verificado, primeiro, [&] { ++verificacoes; });
    ASSERT_TRUE(
        ateQue([&] { return verificacoes >= 1; })); // the check at start, off the main thread
    Atualizacoes::verificarAtualizacoes();
    ASSERT_TRUE(ateQue([&] { return verificacoes >= 2; }));
    EXPECT_EQ(visto, (QStringList{"1.10.0", "1.10.0 pedida"}));
}
