#include "base/settings/EdicaoDaHospedagem.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "support/TestHome.h"

namespace {

class EdicaoDaHospedagemTest : public HomeTest
{
protected:
    QJsonObject noArquivo() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/config.json"))).object();
    }
};

TEST_F(EdicaoDaHospedagemTest, TheFirstWriteStoresAWholeRecordAndKeepsHandEditsOfOtherKeys)
{
    home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": false})");
    Preferencias preferencias;
    EXPECT_EQ(EdicaoDaHospedagem::atual(preferencias.config()), Hospedagem::padrao());
    home.write(QStringLiteral(".quenvar/config.json"), R"({"vimMode": true})");

    ASSERT_FALSE(EdicaoDaHospedagem::gravar(
        preferencias, [](Hospedagem &h) { h.endereco = QStringLiteral("203.0.113.5"); }));
    const QJsonObject gravado = noArquivo();
    EXPECT_TRUE(gravado.value(QStringLiteral("vimMode")).toBool());
    const QJsonObject registro = gravado.value(QStringLiteral("hospedagem")).toObject();
    EXPECT_EQ(registro,
              (QJsonObject{{QStringLiteral("endereco"), QStringLiteral("203.0.113.5")},
                           {QStringLiteral("usuario"), QStringLiteral("root")},
                           {QStringLiteral("porta"), 22},
                           {QStringLiteral("autenticacao"), QStringLiteral("chave")},
                           {QStringLiteral("chave"), QStringLiteral("~/.ssh/id_ed25519")},
                           {QStringLiteral("dominio"), QString()},
                           {QStringLiteral("notas"), QString()}}));
    EXPECT_EQ(EdicaoDaHospedagem::atual(preferencias.config()).endereco,
              QStringLiteral("203.0.113.5"));

    // The switch writes its key explicitly, off as on.
    for (const bool ligada : {false, true}) {
        ASSERT_FALSE(EdicaoDaHospedagem::gravar(
            preferencias, [ligada](Hospedagem &h) { h.habilitada = ligada; }));
        EXPECT_EQ(noArquivo()
                      .value(QStringLiteral("hospedagem"))
                      .toObject()
                      .value(QStringLiteral("habilitada")),
                  QJsonValue(ligada));
    }
}

TEST_F(EdicaoDaHospedagemTest, ThePortStaysInRangeAndTheKeyPathBeginsWithTildeOnlyInsideHome)
{
    const std::pair<qint64, int> portas[]
        = {{0, 1}, {-5, 1}, {1, 1}, {22, 22}, {65535, 65535}, {70000, 65535}, {999999999, 65535}};
    for (const auto &[digitada, guardada] : portas)
        EXPECT_EQ(EdicaoDaHospedagem::portaLimitada(digitada), guardada) << digitada;

    const QString casa = QStringLiteral("/home/ana");
    const std::pair<QString, QString> caminhos[] = {
        {QStringLiteral("/home/ana/.ssh/id_ed25519"), QStringLiteral("~/.ssh/id_ed25519")},
        {QStringLiteral("/home/ana"), QStringLiteral("~")},
        {QStringLiteral("/home/ana2/k"), QStringLiteral("/home/ana2/k")},
        {QStringLiteral("/home/anabela/.ssh/k"), QStringLiteral("/home/anabela/.ssh/k")},
        {QStringLiteral("/etc/ssh/k"), QStringLiteral("/etc/ssh/k")},
    };
    for (const auto &[escolhido, guardado] : caminhos) {
        EXPECT_EQ(EdicaoDaHospedagem::caminhoDaChave(escolhido, casa), guardado);
        EXPECT_EQ(EdicaoDaHospedagem::caminhoDaChave(escolhido, casa + u'/'), guardado);
    }
    // A home of "/" would turn every path into "~...".
    EXPECT_EQ(EdicaoDaHospedagem::caminhoDaChave(QStringLiteral("/k"), QStringLiteral("/")),
              QStringLiteral("/k"));
}

TEST_F(EdicaoDaHospedagemTest, TheTestTakesTheTypedPasswordBeforeTheStoredOne)
{
    int lidas = 0;
    const auto guardada = [&lidas] {
        ++lidas;
        return std::optional<QString>(QStringLiteral("guardada"));
    };
    Hospedagem h = Hospedagem::padrao();
    EXPECT_EQ(EdicaoDaHospedagem::senhaDoTeste(h, QStringLiteral("digitada"), guardada),
              std::nullopt);
    h.autenticacao = QStringLiteral("senha");
    EXPECT_EQ(EdicaoDaHospedagem::senhaDoTeste(h, QStringLiteral("digitada"), guardada),
              QStringLiteral("digitada"));
    EXPECT_EQ(lidas, 0);
    EXPECT_EQ(EdicaoDaHospedagem::senhaDoTeste(h, QString(), guardada), QStringLiteral("guardada"));
    EXPECT_EQ(lidas, 1);

    h.endereco = QStringLiteral(" vps.exemplo ");
    h.usuario.clear();
    EXPECT_EQ(EdicaoDaHospedagem::linhaDoLog(h, true),
              QStringLiteral("hospedagem: teste em root@vps.exemplo — ok"));
    EXPECT_EQ(EdicaoDaHospedagem::linhaDoLog(h, false),
              QStringLiteral("hospedagem: teste em root@vps.exemplo — falhou"));
}

} // namespace
