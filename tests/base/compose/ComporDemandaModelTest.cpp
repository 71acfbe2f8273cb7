#include "base/compose/ComporDemandaModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/core/Bipe.h"
#include "base/core/PonteDoInbox.h"
#include "support/TestHome.h"

namespace {

struct Envio
{
    QString titulo;
    QString texto;
    std::optional<Destinations::Pick> destino;
    QList<QUrl> anexos;
};

class ComporDemandaModelTest : public HomeTest
{
protected:
    ComporDemandaModelTest()
    {
        home.write(QStringLiteral(".quenvar/config.json"), R"({"session":""})");
        QJsonArray registro;
        const auto projeto = [&](const QString &nome, const QString &pasta, const QString &icone) {
            QDir().mkpath(home.file(pasta));
            QJsonObject o{{QStringLiteral("name"), nome},
                          {QStringLiteral("directory"), home.file(pasta)}};
            if (!icone.isEmpty())
                o.insert(QStringLiteral("icon"), icone);
            registro.append(o);
        };
        projeto(QStringLiteral("Web"), QStringLiteral("p/web"), QStringLiteral("\uf0ac"));
        projeto(QStringLiteral("api"), QStringLiteral("p/api"), QString());
        projeto(QStringLiteral("Outro"), QStringLiteral("p/web"), QStringLiteral("X"));
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(registro).toJson());
        home.write(
            QStringLiteral(".claude/sessions/s.json"),
            QJsonDocument(QJsonObject{{QStringLiteral("name"), QStringLiteral("web-1")},
                                      {QStringLiteral("cwd"), home.file("p/api")},
                                      {QStringLiteral("kind"), QStringLiteral("interactive")}})
                .toJson());

        Bipe::definir([this] { ++bipes; });
        modelo.aoEnviar = [this](const QString &t,
                                 const QString &x,
                                 const std::optional<Destinations::Pick> &d,
                                 const QList<QUrl> &a) {
            envios.append({t, x, d, a});
        };
    }
    ~ComporDemandaModelTest() override { Bipe::definir({}); }

    ComporDemandaModel modelo;
    QList<Envio> envios;
    int bipes = 0;
};

QStringList nomes(const QList<Destinations::Pick> &picks)
{
    QStringList out;
    for (const Destinations::Pick &p : picks)
        out.append(p.name);
    return out;
}

} // namespace

TEST_F(ComporDemandaModelTest, PrepareReadsDestinationsGlyphsAndTheSuggestedProject)
{
    modelo.setTitulo(QStringLiteral("fica"));
    modelo.colar({QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    modelo.setTexto(QStringLiteral("antigo"));

    modelo.preparar(QString(), std::nullopt, QStringLiteral("WEB"));
    EXPECT_EQ(nomes(modelo.abertas()), QStringList{QStringLiteral("api")});
    EXPECT_EQ(
        nomes(modelo.paradas()),
        (QStringList{QStringLiteral("Outro"), QStringLiteral("Web"), QStringLiteral("Diário")}));
    ASSERT_TRUE(modelo.destino());
    EXPECT_EQ(modelo.destino()->name, QStringLiteral("Web"));
    EXPECT_EQ(modelo.texto(), QString());
    EXPECT_EQ(modelo.titulo(), QStringLiteral("fica"));
    EXPECT_EQ(modelo.anexos().size(), 1);

    // The first entry of a shared folder gives the glyph; a project without one has none.
    EXPECT_EQ(modelo.glifo(*modelo.destino()), QStringLiteral("\uf0ac"));
    EXPECT_EQ(modelo.glifo(modelo.abertas().first()), QString());

    modelo.preparar(QStringLiteral("do painel"), std::nullopt, QStringLiteral("nenhum"));
    EXPECT_FALSE(modelo.destino());
    EXPECT_EQ(modelo.texto(), QStringLiteral("do painel"));
    const Destinations::Pick dado = modelo.abertas().first();
    modelo.preparar(QStringLiteral("x"), dado, QStringLiteral("Web"));
    EXPECT_EQ(modelo.destino(), dado);
}

TEST_F(ComporDemandaModelTest, FocusGoesToTheTitleUntilItHoldsText)
{
    modelo.pedirFocoAoAbrir();
    ASSERT_TRUE(modelo.pedidoDeFoco());
    EXPECT_EQ(*modelo.pedidoDeFoco(),
              (ComporDemandaModel::PedidoDeFoco{ComporDemandaModel::Campo::titulo, 1}));
    modelo.pedirFocoAoAbrir();
    EXPECT_EQ(modelo.pedidoDeFoco()->selo, 2);
    modelo.setTitulo(QStringLiteral("Assunto"));
    modelo.pedirFocoAoAbrir();
    EXPECT_EQ(modelo.pedidoDeFoco()->campo, ComporDemandaModel::Campo::texto);
}

TEST_F(ComporDemandaModelTest, SendNeedsTwoCharactersAndTrimsTitleAndText)
{
    const struct
    {
        const char *texto;
        bool envia;
    } cases[]
        = {{"", false}, {" x \n\t", false}, {"é", false}, {"ok", true}, {"\n 👍🏽x  ", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        envios.clear();
        bipes = 0;
        modelo.setTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(modelo.podeEnviar(), c.envia);
        modelo.enviar();
        EXPECT_EQ(envios.size(), c.envia ? 1 : 0);
        EXPECT_EQ(bipes, c.envia ? 0 : 1);
    }

    modelo.setTitulo(QStringLiteral("  \n "));
    modelo.setTexto(QStringLiteral("  faz isso \n"));
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a"));
    modelo.colar({a});
    modelo.enviar();
    ASSERT_FALSE(envios.isEmpty());
    EXPECT_EQ(envios.last().titulo, QString());
    EXPECT_EQ(envios.last().texto, QStringLiteral("faz isso"));
    EXPECT_EQ(envios.last().anexos, QList<QUrl>{a});
    // The model clears nothing itself; its window does after the hook.
    EXPECT_EQ(modelo.texto(), QStringLiteral("  faz isso \n"));

    modelo.aoEnviar = nullptr;
    modelo.enviar();
    EXPECT_EQ(bipes, 0);
}

TEST_F(ComporDemandaModelTest, FilesAreKeptOnceAndWatchedOnesCopied)
{
    const QString inbox = home.file(QStringLiteral("Inbox"));
    home.write(QStringLiteral("Inbox/foto.jpg"), "jpg");
    PonteDoInbox::definirPastaMonitorada([inbox] { return inbox; });
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b"));

    modelo.colar({a, b, a});
    modelo.colar({b});
    modelo.colar({QUrl::fromLocalFile(inbox + QStringLiteral("/foto.jpg"))});
    ASSERT_EQ(modelo.anexos().size(), 3);
    EXPECT_EQ(modelo.anexos().mid(0, 2), (QList<QUrl>{a, b}));
    EXPECT_TRUE(modelo.anexos()[2].toLocalFile().startsWith(home.dataFolder()
                                                            + QStringLiteral("/anexos/")));

    modelo.tirar(a);
    EXPECT_EQ(modelo.anexos().first(), b);

    // The chooser's answer lands in the attachments; a cancelled one adds nothing.
    std::function<void(const QList<QUrl> &)> devolver;
    modelo.aoEscolherArquivos = [&](std::function<void(const QList<QUrl> &)> f) { devolver = f; };
    modelo.escolherAnexos();
    ASSERT_TRUE(devolver);
    devolver({a});
    EXPECT_EQ(modelo.anexos().last(), a);
}

TEST_F(ComporDemandaModelTest, ClearKeepsDestinationsAndTokens)
{
    modelo.preparar(QStringLiteral("texto"), std::nullopt, QStringLiteral("api"));
    modelo.setTitulo(QStringLiteral("t"));
    modelo.colar({QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    modelo.focarNoTexto();
    modelo.pedirFocoAoAbrir();
    modelo.limpar();
    EXPECT_EQ(modelo.titulo(), QString());
    EXPECT_EQ(modelo.texto(), QString());
    EXPECT_FALSE(modelo.destino());
    EXPECT_FALSE(modelo.pedidoDeFoco());
    EXPECT_TRUE(modelo.anexos().isEmpty());
    EXPECT_EQ(modelo.opcoes().size(), 4);
    EXPECT_EQ(modelo.tokenDoTexto(), 1);
    EXPECT_EQ(modelo.selo(), 1);
}
