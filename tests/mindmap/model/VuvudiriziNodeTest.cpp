#include "mindmap/model/VuvudiriziNode.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "mindmap/model/ColorContrast.h"

namespace {

const QString kIdDoNo = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

QJsonObject objetoDoNo(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

VuvudiriziNode noLido(const QJsonObject &object)
{
    Result<VuvudiriziNode> r = VuvudiriziNode::fromJson(object, QStringLiteral("root"));
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    return r.ok() ? r.value() : VuvudiriziNode{};
}

VuvudiriziNode folhaComEstado(bool done)
{
    VuvudiriziNode n = VuvudiriziNode::root(QStringLiteral("leaf"));
    n.isTaskDone = done;
    return n;
}

} // namespace

TEST(VuvudiriziNodeTest, AMinimalNodeReadsWithDefaultsAndWritesOnlyIdAndTitle)
{
    const VuvudiriziNode n = noLido({{"id", kIdDoNo}, {"title", "x"}});
    EXPECT_TRUE(n.isExpanded);
    EXPECT_TRUE(n.children.isEmpty());
    EXPECT_TRUE(n.style.isDefault());
    EXPECT_EQ(n.media, NodeMedia::empty());
    EXPECT_FALSE(n.note.has_value());
    EXPECT_FALSE(n.offsetX || n.offsetY);
    EXPECT_FALSE(n.isTaskDone);
    EXPECT_EQ(n.toJson(), (QJsonObject{{"id", kIdDoNo}, {"title", "x"}}));
}

TEST(VuvudiriziNodeTest, FlagsAndOffsetsAreWrittenOnlyWhenTheyDifferFromTheDefault)
{
    VuvudiriziNode n = VuvudiriziNode::make(QUuid::fromString(kIdDoNo), QStringLiteral("x"));
    n.isExpanded = false;
    n.isTaskDone = true;
    n.offsetX = 0;
    const QJsonObject written = n.toJson();
    EXPECT_EQ(written.value("isExpanded"), QJsonValue(false));
    EXPECT_EQ(written.value("isTaskDone"), QJsonValue(true));
    EXPECT_EQ(written.value("offsetX"), QJsonValue(0));
    EXPECT_FALSE(written.contains("offsetY"));
    EXPECT_FALSE(n.hasManualPosition());
    EXPECT_EQ(n.manualOffset(), QSizeF(0, 0));

    n.isExpanded = true;
    n.isTaskDone = false;
    n.offsetY = -3.5;
    EXPECT_FALSE(n.toJson().contains("isExpanded"));
    EXPECT_FALSE(n.toJson().contains("isTaskDone"));
    EXPECT_TRUE(n.hasManualPosition());
    EXPECT_EQ(n.manualOffset(), QSizeF(0, -3.5));
}

TEST(VuvudiriziNodeTest, IdsAreTheHyphenatedFormInEitherCaseAndWrittenUpperCase)
{
    EXPECT_EQ(VuvudiriziNode::idText(*VuvudiriziNode::parseId(kIdDoNo.toLower())), kIdDoNo);
    for (const QString &bad : {QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"),
                               QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF"),
                               QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FG"),
                               kIdDoNo + QStringLiteral("\n"),
                               kIdDoNo + QStringLiteral("\nx"),
                               QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(VuvudiriziNode::parseId(bad));
        EXPECT_FALSE(VuvudiriziNode::fromJson({{"id", bad}, {"title", "x"}}, "root").ok());
    }
}

TEST(VuvudiriziNodeTest, AnyKeyOfTheWrongTypeOrARequiredKeyMissingFailsTheWholeRead)
{
    const char *cases[] = {
        R"({"title":"x"})",
        R"({"id":null,"title":"x"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":3})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","isExpanded":"false"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","offsetX":"1"})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","children":[{"title":"y"}]})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","style":{"shape":"oval"}})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","style":{"fontSize":"12"}})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","media":{"emoji":1}})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","note":{"visibility":"gone"}})",
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","note":{"attachments":[1]}})",
    };
    for (const char *json : cases) {
        SCOPED_TRACE(json);
        const Result<VuvudiriziNode> r = VuvudiriziNode::fromJson(objetoDoNo(json), "root");
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.message().isEmpty());
    }
    // Null is the default, not a wrong type.
    const VuvudiriziNode n = noLido(objetoDoNo(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","isExpanded":null,
            "style":{"shape":null},"offsetX":null,"unknown":[1,2]})"));
    EXPECT_TRUE(n.isExpanded);
    EXPECT_EQ(n.style.shape, NodeShape::roundedRect);
    EXPECT_FALSE(n.toJson().contains("unknown"));
}

TEST(VuvudiriziNodeTest, AStyleIsWrittenWhenAnyFieldDiffersEvenAnEmptyColour)
{
    NodeStyle style;
    style.fillHex = QString();
    EXPECT_FALSE(style.isDefault());
    EXPECT_EQ(style.toJson(), (QJsonObject{{"fillHex", ""}}));

    VuvudiriziNode n = VuvudiriziNode::make(QUuid::createUuid(), QStringLiteral("x"));
    n.style.shape = NodeShape::diamond;
    EXPECT_EQ(n.toJson().value("style").toObject(), (QJsonObject{{"shape", "diamond"}}));
    n.style.shape = NodeShape::roundedRect;
    EXPECT_FALSE(n.toJson().contains("style"));
}

TEST(VuvudiriziNodeTest, TheActiveMediumFollowsPriorityAndOnlyNonBlankMediaAreWritten)
{
    struct Caso
    {
        NodeMedia media;
        std::optional<NodeMedia::Kind> active;
        QJsonObject written;
    };
    using K = NodeMedia::Kind;
    const Caso cases[] = {
        {{QStringLiteral("  "), QStringLiteral("star.fill"), {}},
         K{K::Type::sticker, QStringLiteral("star.fill")},
         {{"sticker", "star.fill"}}},
        {{QStringLiteral("🙂"), QStringLiteral("star.fill"), {}},
         K{K::Type::emoji, QStringLiteral("🙂")},
         {{"emoji", "🙂"}, {"sticker", "star.fill"}}},
        {{{}, QStringLiteral("\n"), QStringLiteral(" ")},
         K{K::Type::image, QStringLiteral(" ")},
         {{"imageBase64", " "}}},
        {{{}, {}, QString()}, std::nullopt, {}},
    };
    for (const Caso &c : cases) {
        EXPECT_EQ(c.media.activeKind(), c.active);
        VuvudiriziNode n = VuvudiriziNode::make(QUuid::createUuid(), QStringLiteral("x"));
        n.media = c.media;
        EXPECT_EQ(n.toJson().value("media").toObject(), c.written);
        EXPECT_EQ(n.toJson().contains("media"), c.active.has_value());
    }
}

TEST(VuvudiriziNodeTest, ExclusiveSettersKeepOneMediumOrClearOnlyTheirOwn)
{
    const NodeMedia both{
        QStringLiteral("🙂"), QStringLiteral("star.fill"), QStringLiteral("AAAA")};
    NodeMedia m = both;
    m.setExclusiveSticker(std::nullopt);
    EXPECT_EQ(m, (NodeMedia{QStringLiteral("🙂"), {}, QStringLiteral("AAAA")}));
    m = both;
    m.setExclusiveSticker(QStringLiteral("heart.fill"));
    EXPECT_EQ(m, (NodeMedia{{}, QStringLiteral("heart.fill"), {}}));
    m = both;
    m.setExclusiveEmoji(QStringLiteral(" "));
    EXPECT_EQ(m, (NodeMedia{{}, QStringLiteral("star.fill"), QStringLiteral("AAAA")}));
    m = both;
    m.setExclusiveImageBase64(QStringLiteral(" "));
    EXPECT_EQ(m, (NodeMedia{{}, {}, QStringLiteral(" ")}));
    m.setExclusiveImageBase64(QString());
    EXPECT_EQ(m, NodeMedia::empty());
}

TEST(VuvudiriziNodeTest, TaskStateIsAggregatedFromTheChildrenUnlessAllAreUnchecked)
{
    const VuvudiriziNode done = folhaComEstado(true);
    const VuvudiriziNode open = folhaComEstado(false);
    VuvudiriziNode partialChild = folhaComEstado(false);
    partialChild.children = {done, open};

    struct Caso
    {
        QList<VuvudiriziNode> children;
        bool ownFlag;
        NodeTaskStatus expected;
    };
    const Caso cases[] = {
        {{}, true, NodeTaskStatus::checked},
        {{}, false, NodeTaskStatus::unchecked},
        {{done, open}, true, NodeTaskStatus::partial},
        {{partialChild}, false, NodeTaskStatus::partial},
        {{done, done}, false, NodeTaskStatus::checked},
        {{open, open}, true, NodeTaskStatus::checked},
        {{open, open}, false, NodeTaskStatus::unchecked},
        {{done}, false, NodeTaskStatus::checked},
    };
    for (const Caso &c : cases) {
        VuvudiriziNode parent = folhaComEstado(c.ownFlag);
        parent.children = c.children;
        EXPECT_EQ(parent.taskStatus(), c.expected)
            << c.children.size() << " children, own flag " << c.ownFlag;
    }

    VuvudiriziNode tree = folhaComEstado(false);
    tree.children = {partialChild, open};
    tree.setTaskDoneRecursively(true);
    EXPECT_EQ(tree.taskStatus(), NodeTaskStatus::checked);
    EXPECT_TRUE(tree.children[0].children[1].isTaskDone);
}

TEST(VuvudiriziNodeTest, ABlankNoteIsDroppedOnReadingAndNeverWritten)
{
    const VuvudiriziNode read = noLido(
        {{"id", kIdDoNo}, {"title", "x"}, {"note", QJsonObject{{"bodyMarkdown", " \n\t\r\n"}}}});
    EXPECT_FALSE(read.note.has_value());

    VuvudiriziNode n = VuvudiriziNode::make(QUuid::createUuid(), QStringLiteral("x"));
    n.note = NodeNote{NodeNoteVisibility::hidden, QStringLiteral("  \n"), {}};
    EXPECT_FALSE(n.toJson().contains("note"));
    EXPECT_FALSE(n.canonicalized().note.has_value());

    n.note = NodeNote{NodeNoteVisibility::hidden, QStringLiteral("a\r\r\nb"), {}};
    EXPECT_EQ(n.toJson().value("note").toObject(),
              (QJsonObject{{"visibility", "hidden"}, {"bodyMarkdown", "a\n\nb"}}));
    const VuvudiriziNode made = VuvudiriziNode::make(n.id, n.title, true, {}, {}, {}, n.note);
    EXPECT_EQ(made.note->bodyMarkdown, QStringLiteral("a\n\nb"));
}

TEST(ColorContrastTest, TextOnAFillIsLightOnlyWhenTheFillParsesAndIsDark)
{
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {QStringLiteral("#2C3E50"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("#FCF3CF"), QStringLiteral("#1C1C1E")},
        {QStringLiteral(" FF2C3E50\n"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("   "), std::nullopt},
        {std::nullopt, std::nullopt},
        {QStringLiteral("blue"), QStringLiteral("#1C1C1E")},
        {QStringLiteral("#FFF"), QStringLiteral("#1C1C1E")},
        {QStringLiteral("#000000"), QStringLiteral("#FFFFFF")},
    };
    for (const auto &[fill, text] : cases) {
        SCOPED_TRACE(fill.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(ColorContrast::contrastingTextHex(fill), text);
    }
    EXPECT_NEAR(*ColorContrast::relativeLuminance(QStringLiteral("#FFFFFF")), 1.0, 1e-9);
    EXPECT_FALSE(ColorContrast::prefersLightText(QStringLiteral("nonsense")));

    NodeStyle style;
    style.fillHex = QStringLiteral("#2C3E50");
    EXPECT_EQ(ColorContrast::effectiveTextHex(style), QStringLiteral("#FFFFFF"));
    style.textHex = QStringLiteral(" #123456");
    EXPECT_EQ(ColorContrast::effectiveTextHex(style), QStringLiteral(" #123456"));
}
