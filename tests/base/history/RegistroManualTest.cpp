#include "base/history/RegistroManual.h"

#include <gtest/gtest.h>

TEST(RegistroManualTest, DetectarTellsNotesFromRequests)
{
    struct Case
    {
        const char *text;
        bool manual;
        const char *rest;
    };
    const Case cases[] = {
        {"/", true, ""},
        {"manual", true, ""},
        {"/nota comprar pão", true, "nota comprar pão"},
        {"  //  comprar pão", true, "comprar pão"},
        {"/Users/ana/notas.txt", false, "/Users/ana/notas.txt"},
        {"/tmp", true, "tmp"},
        {"Manual: ligar para o banco", true, "ligar para o banco"},
        {"MANUAL — ligar para o banco", true, "ligar para o banco"},
        {"(manual) ligar para o banco", true, "ligar para o banco"},
        {"MÂNUAL ligar", true, "ligar"},
        {"ligar banco manual", true, "ligar banco"},
        {"ligar para o banco manual", false, "ligar para o banco manual"},
        {"nota manual — ligar", true, "nota — ligar"},
        {"manualmente ligar", false, "manualmente ligar"},
        {"manual\nligar", false, "manual\nligar"},
        {"a   manual   b    c", true, "a b c"},
        {"  ligar   para  o banco  ", false, "ligar   para  o banco"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = RegistroManual::detectar(QString::fromUtf8(c.text));
        EXPECT_EQ(d.manual, c.manual);
        EXPECT_EQ(d.texto, QString::fromUtf8(c.rest));
    }
}

TEST(RegistroManualTest, ComecaComMarcaOnlyForASlashAndAOnePartWord)
{
    EXPECT_TRUE(RegistroManual::comecaComMarca(QStringLiteral("  /nota x")));
    EXPECT_TRUE(RegistroManual::comecaComMarca(QStringLiteral("///")));
    EXPECT_FALSE(RegistroManual::comecaComMarca(QStringLiteral("/a/b")));
    EXPECT_FALSE(RegistroManual::comecaComMarca(QStringLiteral("nota /x")));
    EXPECT_FALSE(RegistroManual::comecaComMarca(QString()));
}
