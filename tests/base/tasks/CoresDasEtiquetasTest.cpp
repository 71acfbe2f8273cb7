#include "base/tasks/CoresDasEtiquetas.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

class CoresDasEtiquetasTest : public HomeTest
{
protected:
    QJsonObject arquivo() const
    {
        return QJsonDocument::fromJson(home.read(".quenvar/etiquetas-cores.json")).object();
    }
};

} // namespace

TEST_F(CoresDasEtiquetasTest, DerivedColourIsTheNamesFnvHashModuloTwelve)
{
    const struct
    {
        const char *tag;
        int indice;
        const char *cor;
    } cases[] = {
        {"casa", 1, "laranja"},
        {"trabalho", 8, "índigo"},
        {"urgente", 7, "azul"},
        {"", 5, "petróleo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const int at = CoresDasEtiquetas::indice(QString::fromUtf8(c.tag));
        EXPECT_EQ(at, c.indice);
        EXPECT_EQ(CoresDasEtiquetas::paleta().at(at).nome, QString::fromUtf8(c.cor));
    }
    EXPECT_FALSE(QFile::exists(home.file(".quenvar/etiquetas-cores.json")));
}

TEST_F(CoresDasEtiquetasTest, ChoosingWrapsTheIndexAndWritesTheColourName)
{
    ASSERT_TRUE(CoresDasEtiquetas::definir("a", -1));
    ASSERT_TRUE(CoresDasEtiquetas::definir("b", 12));
    ASSERT_TRUE(CoresDasEtiquetas::definir("casa", 1));
    EXPECT_EQ(arquivo(), (QJsonObject{{"a", "marrom"}, {"b", "vermelho"}, {"casa", "laranja"}}));
    EXPECT_EQ(CoresDasEtiquetas::indice("a"), 11);

    // The stored choice, not the name, now decides: it survives a rename.
    ASSERT_TRUE(CoresDasEtiquetas::mover("casa", QStringLiteral("lar")));
    EXPECT_EQ(CoresDasEtiquetas::indice("lar"), 1);
    EXPECT_FALSE(arquivo().contains("casa"));
}

TEST_F(CoresDasEtiquetasTest, AnUnknownStoredNameFallsBackAndStaysInTheFile)
{
    home.write(".quenvar/etiquetas-cores.json", R"({"casa": "azul-piscina", "x": "verde"})");
    EXPECT_EQ(CoresDasEtiquetas::indice("casa"), 1);
    EXPECT_EQ(CoresDasEtiquetas::indice("x"), 3);
    ASSERT_TRUE(CoresDasEtiquetas::definir("y", 0));
    EXPECT_EQ(arquivo().value("casa").toString(), "azul-piscina");
}

TEST_F(CoresDasEtiquetasTest, AnUnreadableFileIsKeptAndRefusesTheChoiceUntilMended)
{
    home.write(".quenvar/etiquetas-cores.json", "{\"casa\": ");
    const Result<void> definida = CoresDasEtiquetas::definir("casa", 4);
    ASSERT_FALSE(definida);
    EXPECT_TRUE(definida.message().startsWith(home.file(".quenvar/etiquetas-cores.json")
                                              + QStringLiteral(" está ilegível (")))
        << definida.message().toStdString();
    EXPECT_EQ(CoresDasEtiquetas::indice("casa"), CoresDasEtiquetas::derivado("casa"));
    EXPECT_EQ(home.read(".quenvar/etiquetas-cores.json"), "{\"casa\": ");
    // Mended by hand: what it holds is read and kept beside the next choice.
    home.write(".quenvar/etiquetas-cores.json", R"({"x": "verde"})");
    EXPECT_TRUE(CoresDasEtiquetas::definir("casa", 4));
    EXPECT_EQ(arquivo(), (QJsonObject{{"x", "verde"}, {"casa", "menta"}}));
    Log::flush();
    EXPECT_TRUE(home.read(".quenvar/quenvar.log")
                    .contains("cores: arquivo ilegível — não gravei por cima"));
}
