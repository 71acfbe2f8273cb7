#include "mindmap/persistence/Json5Reader.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The value as compact JSON text, for comparing with what plain JSON would give.
QByteArray json5ComoJson(const QByteArray &text)
{
    const std::optional<QJsonValue> value = Json5Reader::read(text);
    if (!value)
        return "<nothing>";
    if (value->isObject())
        return QJsonDocument(value->toObject()).toJson(QJsonDocument::Compact);
    if (value->isArray())
        return QJsonDocument(value->toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(QJsonArray{*value}).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(Json5ReaderTest, ReadsJsonAndTheJson5Forms)
{
    const QList<std::pair<QByteArray, QByteArray>> cases = {
        {R"({"a": [1, 2.5, -3e2, true, false, null, "x\u00e9\n"]})",
         R"({"a":[1,2.5,-300,true,false,null,"xé\n"]})"},
        {"// lead\n{ /* in */ \"a\": 1, // tail\n }", R"({"a":1})"},
        {"[1, 2, ]", "[1,2]"},
        {"{a: 1, $b_2: 'two', ünï: 3,}", R"({"$b_2":"two","a":1,"ünï":3})"},
        {R"(['it\'s', "say \"hi\"", 'a\x41\u0042'])", R"(["it's","say \"hi\"","aAB"])"},
        {"[0x1F, -0XfF, .5, 5., +1, 1.e2]", "[31,-255,0.5,5,1,100]"},
        {"'one \\\ntwo'", R"(["one two"])"},
        {"{\"k\": 1, \"k\": 2}", R"({"k":2})"},
        {"\xEF\xBB\xBF {\"bom\": 1}", R"({"bom":1})"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(json5ComoJson(text), expected) << text.toStdString();

    const std::optional<QJsonValue> special = Json5Reader::read("[Infinity, -Infinity, NaN]");
    ASSERT_TRUE(special && special->isArray());
    EXPECT_TRUE(std::isinf(special->toArray().at(0).toDouble()));
    EXPECT_LT(special->toArray().at(1).toDouble(), 0);
    EXPECT_TRUE(std::isnan(special->toArray().at(2).toDouble()));

    // Each escape of one control character stands for its own; another letter for itself.
    const std::optional<QJsonValue> escapes = Json5Reader::read(R"(['\b\f\n\r\t\v\q'])");
    ASSERT_TRUE(escapes && escapes->isArray());
    EXPECT_EQ(escapes->toArray().at(0).toString(), QStringLiteral("\b\f\n\r\t\vq"));
}

TEST(Json5ReaderTest, RefusesWhatIsNeitherJsonNorJson5)
{
    for (const char *bad : {"",
                            "{",
                            "[1 2]",
                            "{a 1}",
                            "{1a: 2}",
                            "[01]",
                            "[0x]",
                            "'open",
                            "\"line\nbreak\"",
                            "/* never closed",
                            "[1] 2",
                            "[.]",
                            "[1e]",
                            "[tru]",
                            "{,}",
                            "[,1]",
                            "{'a': }",
                            "[\"\\1\"]",
                            "[Infinit]"}) {
        EXPECT_FALSE(Json5Reader::read(bad)) << bad;
    }
    EXPECT_FALSE(Json5Reader::read(QByteArray("[\"\xff\"]")));
}

TEST(Json5ReaderTest, StopsAtTheNestingLimitWithoutDescendingFurther)
{
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_TRUE(Json5Reader::read(nested(Json5Reader::maxDepth)));
    EXPECT_FALSE(Json5Reader::read(nested(Json5Reader::maxDepth + 1)));
    EXPECT_FALSE(Json5Reader::read(QByteArray(100000, '[') + QByteArray(100000, ']')));
    EXPECT_FALSE(Json5Reader::read(QByteArray(50000, '{').replace("{", "{a:")));
}
