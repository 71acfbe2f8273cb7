#include "base/core/EdicaoDeJson.h"

#include <gtest/gtest.h>

TEST(EdicaoDeJsonTest, OneMemberChangesAndEveryOtherByteStays)
{
    const QByteArray big = R"({ "n": 12345678901234567890, "z": 1, "a": {"x": [1, {"y": "\u00e9\/"}]},)"
                           "\n  \"b\": 0.10000000000000000555 }";
    const struct
    {
        QStringList caminho;
        QByteArray valor;
        QByteArray esperado;
    } casos[] = {
        // A new member goes after the last one, spacing untouched.
        {{"c"}, "true",
         R"({ "n": 12345678901234567890, "z": 1, "a": {"x": [1, {"y": "\u00e9\/"}]},)"
         "\n  \"b\": 0.10000000000000000555,\"c\":true }"},
        // An existing one is replaced in place.
        {{"z"}, "\"ok\"",
         R"({ "n": 12345678901234567890, "z": "ok", "a": {"x": [1, {"y": "\u00e9\/"}]},)"
         "\n  \"b\": 0.10000000000000000555 }"},
        // Down into an object, and objects made on the way.
        {{"a", "novo", "k"}, "1",
         R"({ "n": 12345678901234567890, "z": 1, "a": {"x": [1, {"y": "\u00e9\/"}],"novo":{"k":1}},)"
         "\n  \"b\": 0.10000000000000000555 }"},
        // A member on the way that is no object becomes one.
        {{"z", "k"}, "null",
         R"({ "n": 12345678901234567890, "z": {"k":null}, "a": {"x": [1, {"y": "\u00e9\/"}]},)"
         "\n  \"b\": 0.10000000000000000555 }"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho.join('/').toStdString());
        EXPECT_EQ(EdicaoDeJson::definir(big, c.caminho, c.valor), c.esperado);
    }
    EXPECT_EQ(EdicaoDeJson::definir("{}", {"/p/a b", "t"}, "true"), R"({"/p/a b":{"t":true}})");
    EXPECT_EQ(EdicaoDeJson::definir(" {\n} ", {"k"}, "2"), " {\"k\":2\n} ");
    // A key held twice changes where readers take it, the last one.
    EXPECT_EQ(EdicaoDeJson::definir(R"({"k":1,"k":2})", {"k"}, "3"), R"({"k":1,"k":3})");
    // An escaped key is the key it means.
    EXPECT_EQ(EdicaoDeJson::definir(R"({"caf\u00e9":1})", {"café"}, "2"), R"({"caf\u00e9":2})");
    for (const QByteArray &ruim : {QByteArray("[1]"), QByteArray("{\"a\":"), QByteArray()})
        EXPECT_EQ(EdicaoDeJson::definir(ruim, {"k"}, "1"), std::nullopt);
}

TEST(EdicaoDeJsonTest, AnElementGoesAtTheEndOfTheArrayAndEveryOtherByteStays)
{
    EXPECT_EQ(EdicaoDeJson::acrescentar("[ {\"n\": 12345678901234567890} ]\n", "{\"k\":1}", "  "),
              "[ {\"n\": 12345678901234567890},\n  {\"k\":1} ]\n");
    EXPECT_EQ(EdicaoDeJson::acrescentar("[\n]", "2", "  "), "[\n  2\n\n]");
    EXPECT_EQ(EdicaoDeJson::acrescentar("[]", "2", ""), "[\n2\n]");
    for (const QByteArray &ruim : {QByteArray("{}"), QByteArray("[1"), QByteArray()})
        EXPECT_EQ(EdicaoDeJson::acrescentar(ruim, "1"), std::nullopt);
}
