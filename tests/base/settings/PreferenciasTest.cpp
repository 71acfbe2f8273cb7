#include "base/settings/Preferencias.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"

namespace {

// What the model announced.
struct Anuncios
{
    explicit Anuncios(Preferencias &p)
    {
        QObject::connect(&p, &Preferencias::configMudou, &contexto, [this] { ++mudancas; });
        QObject::connect(
            &p, &Preferencias::gravacaoFalhou, &contexto, [this](auto falha) { falhas << falha; });
    }
    QObject contexto;
    int mudancas = 0;
    QList<Preferencias::Falha> falhas;
};

class PreferenciasTest : public HomeTest
{
protected:
    QJsonObject noArquivo() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/config.json"))).object();
    }
};

TEST_F(PreferenciasTest, AWriteStartsFromTheFileSoAHandEditSurvivesAndIsPublished)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": false})");
    Preferencias p;
    int gravacoes = 0;
    p.aoGravar = [&] { ++gravacoes; };
    Anuncios anuncios(p);

    // Edited by hand while the window is open: memory does not know it yet.
    home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": false, "model": "opus"})");
    EXPECT_EQ(p.config().model, QStringLiteral("haiku"));

    EXPECT_TRUE(p.ligado(&Config::vimMode).definir(true));
    const QJsonObject o = noArquivo();
    EXPECT_EQ(o.value(QStringLiteral("model")).toString(), QStringLiteral("opus"));
    EXPECT_TRUE(o.value(QStringLiteral("vimMode")).toBool());
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(anuncios.mudancas, 1);
    EXPECT_TRUE(p.config().vimMode);
    EXPECT_EQ(p.config().model, QStringLiteral("opus"));
}

TEST_F(PreferenciasTest, WithoutTheHookAChangeIsStillSavedAndPublished)
{
    Preferencias p;
    ASSERT_FALSE(p.aoGravar);
    EXPECT_TRUE(p.ligado(&Config::debugPort).definir(9001));
    EXPECT_EQ(noArquivo().value(QStringLiteral("debugPort")).toInt(), 9001);
    EXPECT_EQ(p.config().debugPort, 9001);
    EXPECT_EQ(p.ligado(&Config::debugPort).valor(), 9001);
}

TEST_F(PreferenciasTest, AnUnreadableFileKeepsItsBytesAndNothingIsPublished)
{
    const struct
    {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"cut short", "{"},
        {"not an object", "[1, 2]"},
        {"not JSON", "vimMode = true\n"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        home.write(QStringLiteral(".quenvar/config.json"), k.bytes);
        Preferencias p;
        int gravacoes = 0;
        p.aoGravar = [&] { ++gravacoes; };
        Anuncios anuncios(p);

        EXPECT_FALSE(p.ligado(&Config::vimMode).definir(true));
        EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), k.bytes);
        EXPECT_FALSE(p.config().vimMode);
        EXPECT_EQ(gravacoes, 0);
        EXPECT_EQ(anuncios.mudancas, 0);
        EXPECT_EQ(anuncios.falhas, QList<Preferencias::Falha>{Preferencias::Falha::ilegivel});
    }
    EXPECT_TRUE(home.linhasDoLog()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("config: arquivo ilegível — não gravei por cima (")
                              + Config::filePath()));
}

TEST_F(PreferenciasTest, AFailedWriteIsNotPublishedNorReportedAsSaved)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": false})");
    const QByteArray antes = home.read(QStringLiteral(".quenvar/config.json"));
    Preferencias p;
    int gravacoes = 0;
    p.aoGravar = [&] { ++gravacoes; };
    Anuncios anuncios(p);
    bool gravou = true;
    {
        // As on a full disk: the settings no longer fit.
        ArquivosPequenos pequenos(64);
        gravou = p.ligado(&Config::vimMode).definir(true);
    }
    EXPECT_FALSE(gravou);
    EXPECT_FALSE(p.config().vimMode);
    EXPECT_EQ(gravacoes, 0);
    EXPECT_EQ(anuncios.mudancas, 0);
    EXPECT_EQ(anuncios.falhas, QList<Preferencias::Falha>{Preferencias::Falha::escrita});
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/config.json")), antes);
}

} // namespace
