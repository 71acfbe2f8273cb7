#include "mindmap/persistence/VuvudiriziCodec.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "mindmap/notes/ImagensDeNota.h"
#include "mindmap/notes/NodeNoteValidator.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

namespace {

const QByteArray kIdDaRaiz = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

QByteArray documentoComVersao(const QByteArray &version)
{
    return R"({"version":)" + version + R"(,"root":{"id":")" + kIdDaRaiz + R"(","title":"Idea"}})";
}

VuvudiriziFile documentoCompleto()
{
    VuvudiriziNode child = VuvudiriziNode::make(
        QUuid::fromString(QStringLiteral("0E3A5C9B-1111-4222-8333-444455556666")),
        QStringLiteral("child"));
    VuvudiriziNode root = VuvudiriziNode::make(QUuid::fromString(QString::fromLatin1(kIdDaRaiz)),
                                               QStringLiteral("root"));
    root.children = {child};
    root.isExpanded = false;
    root.isTaskDone = true;
    root.media.sticker = QStringLiteral("star.fill");
    root.note = NodeNote{NodeNoteVisibility::shown, QStringLiteral("body"), {}};
    root.offsetX = 1.5;
    root.offsetY = -2;
    root.style.fillHex = QStringLiteral("#FFFFFF");
    return VuvudiriziFile{2, root, QStringLiteral("nord")};
}

// A real PNG of that many bytes, as an attachment with a fresh id.
QJsonObject imagemGrande(qsizetype bytes)
{
    const NodeNoteAttachment a = ImagensDeNota::imagemDaNota(
        ImagensDeNota::pngComTamanho(bytes), 1, 1, QStringLiteral("x"));
    return a.toJson();
}

// A chain of nodes whose deepest one is at `depth` (the root is 0).
QByteArray cadeiaDeNos(int depth)
{
    QByteArray out = R"({"version":3,"root":)";
    for (int i = 0; i <= depth; ++i) {
        out += R"({"id":")" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()
               + R"(","title":"n")";
        if (i < depth)
            out += R"(,"children":[)";
    }
    for (int i = 0; i <= depth; ++i)
        out += i < depth ? "}]" : "}";
    return out + "}";
}

} // namespace

TEST(VuvudiriziCodecTest, EncodingWritesSortedMembersPrettyPrintedAtVersionThree)
{
    const Expected<QByteArray, VuvudiriziCodecError> encoded
        = VuvudiriziCodec::encode(documentoCompleto());
    ASSERT_TRUE(encoded.ok()) << encoded.error().errorDescription().toStdString();
    const QByteArray text = encoded.value();
    EXPECT_TRUE(text.contains("\n    \"root\": {")) << text.constData();

    auto emOrdem = [&](const QList<QByteArray> &keys, qsizetype from) {
        qsizetype at = from;
        for (const QByteArray &key : keys) {
            const qsizetype next = text.indexOf("\"" + key + "\":", at);
            ASSERT_GT(next, at) << key.constData();
            at = next;
        }
    };
    emOrdem({"root", "themeID", "version"}, 0);
    emOrdem({"children",
             "id",
             "isExpanded",
             "isTaskDone",
             "media",
             "note",
             "offsetX",
             "offsetY",
             "style",
             "title"},
            text.indexOf("\"root\""));
    EXPECT_TRUE(text.contains("\"version\": 3"));

    const Expected<VuvudiriziFile, VuvudiriziCodecError> back = VuvudiriziCodec::decode(text);
    ASSERT_TRUE(back.ok());
    VuvudiriziFile expected = documentoCompleto();
    expected.version = 3;
    EXPECT_EQ(back.value(), expected);
}

TEST(VuvudiriziCodecTest, OlderVersionsReadAsTheyAreAndOthersAreRefusedBeforeAnythingElse)
{
    for (const QByteArray v : {"1", "2", "3"}) {
        const auto read = VuvudiriziCodec::decode(documentoComVersao(v));
        ASSERT_TRUE(read.ok()) << v.constData();
        EXPECT_EQ(read->version, v.toInt());
    }
    const std::pair<QByteArray, QString> refused[] = {
        {"4", QStringLiteral("Unsupported mind map version 4.")},
        {"-1", QStringLiteral("Unsupported mind map version -1.")},
        {"0", QStringLiteral("Unsupported mind map version 0.")},
    };
    for (const auto &[v, message] : refused) {
        const auto read = VuvudiriziCodec::decode(documentoComVersao(v));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().kind(), VuvudiriziCodecError::Kind::unsupportedVersion);
        EXPECT_EQ(read.error().errorDescription(), message);
    }
    // The version decides even when the rest would not read.
    EXPECT_EQ(VuvudiriziCodec::decode(R"({"version":9,"root":7})").error().kind(),
              VuvudiriziCodecError::Kind::unsupportedVersion);
}

TEST(VuvudiriziCodecTest, BytesThatAreNoDocumentFailAsDecodingErrors)
{
    const QByteArray cases[] = {
        documentoComVersao("\"3\""),
        documentoComVersao("3.5"),
        documentoComVersao("null"),
        R"({"root":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x"}})",
        R"({"version":3})",
        R"({"version":3,"root":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"}})",
        R"({"version":3,"root":{"id":"x","title":"x"}})",
        R"({"version":3,"root":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"x","style":{"shape":"oval"}}})",
        R"([3])",
        "",
        "{\"version\":3,",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.constData());
        const auto read = VuvudiriziCodec::decode(bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().kind(), VuvudiriziCodecError::Kind::decodingFailed);
        EXPECT_TRUE(read.error().errorDescription().startsWith(
            QStringLiteral("Failed to decode mind map: ")));
        EXPECT_GT(read.error().errorDescription().size(), 28);
    }
}

TEST(VuvudiriziCodecTest, UnknownKeysAndAnAbsentThemeAreNotWrittenBack)
{
    const auto read = VuvudiriziCodec::decode(
        R"({"version":3,"extra":1,"root":{"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","title":"x",
            "more":{"a":1},"media":{"emoji":" ","other":2}}})");
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->themeID);
    const QJsonObject written
        = QJsonDocument::fromJson(VuvudiriziCodec::encode(read.value()).value()).object();
    EXPECT_EQ(written,
              (QJsonObject{
                  {"version", 3},
                  {"root", QJsonObject{{"id", QString::fromLatin1(kIdDaRaiz)}, {"title", "x"}}}}));
}

TEST(VuvudiriziCodecTest, ANumberJsonCannotHoldFailsTheEncodingAndTheValueStaysAsItWas)
{
    VuvudiriziFile file = documentoCompleto();
    file.root.children[0].offsetY = std::nan("");
    const VuvudiriziFile before = file;
    const auto encoded = VuvudiriziCodec::encode(file);
    ASSERT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.error().kind(), VuvudiriziCodecError::Kind::encodingFailed);
    EXPECT_EQ(encoded.error().errorDescription(), QStringLiteral("Failed to encode mind map."));
    file.root.style.borderWidth = INFINITY;
    EXPECT_FALSE(VuvudiriziCodec::encode(file).ok());
    EXPECT_EQ(before.version, 2);
}

TEST(VuvudiriziCodecTest, EmbeddedImagesOverTheBudgetFailBothWays)
{
    const QString expected
        = QStringLiteral("Embedded note images exceed the 20000000-byte document budget. "
                         "[note.document_image_budget at $.root]");
    // 20000001 decoded bytes, spread over two nodes.
    const QJsonObject child{
        {"id", "0E3A5C9B-1111-4222-8333-444455556666"},
        {"title", "y"},
        {"note",
         QJsonObject{
             {"attachments",
              QJsonArray{imagemGrande(4000000), imagemGrande(4000000), imagemGrande(4000001)}}}}};
    QJsonObject root{
        {"id", QString::fromLatin1(kIdDaRaiz)},
        {"title", "x"},
        {"note",
         QJsonObject{{"attachments", QJsonArray{imagemGrande(4000000), imagemGrande(4000000)}}}},
        {"children", QJsonArray{child}}};
    const QByteArray written = QJsonDocument(QJsonObject{{"version", 3}, {"root", root}}).toJson();
    const auto read = VuvudiriziCodec::decode(written);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind(), VuvudiriziCodecError::Kind::validationFailed);
    EXPECT_EQ(read.error().errorDescription(), expected);

    Result<VuvudiriziNode> tree = VuvudiriziNode::fromJson(root, QStringLiteral("root"));
    ASSERT_TRUE(tree.ok()) << tree.message().toStdString();
    VuvudiriziFile file{3, tree.value(), std::nullopt};
    const auto encoded = VuvudiriziCodec::encode(file);
    ASSERT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.error().kind(), VuvudiriziCodecError::Kind::validationFailed);
    EXPECT_EQ(encoded.error().errorDescription(), expected);

    // One byte fewer is exactly the budget.
    file.root.children[0].note->attachments.removeLast();
    file.root.children[0].note->attachments.append(
        NodeNoteAttachment::fromJson(imagemGrande(4000000), QStringLiteral("a")).value());
    EXPECT_TRUE(VuvudiriziCodec::encode(file).ok());
}

TEST(VuvudiriziCodecTest, NestingBeyondTheReadersLimitIsADecodingErrorNotACrash)
{
    EXPECT_TRUE(VuvudiriziCodec::decode(cadeiaDeNos(VuvudiriziNode::maxReadableDepth)).ok());
    const auto tooDeep = VuvudiriziCodec::decode(cadeiaDeNos(VuvudiriziNode::maxReadableDepth + 1));
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.error().kind(), VuvudiriziCodecError::Kind::decodingFailed);
    EXPECT_FALSE(VuvudiriziCodec::decode(cadeiaDeNos(5000)).ok());

    // A tree built deeper than a file can hold is not written as one that cannot be read.
    VuvudiriziNode leaf = VuvudiriziNode::root(QStringLiteral("n"));
    for (int i = 0; i < VuvudiriziNode::maxReadableDepth + 1; ++i) {
        VuvudiriziNode parent = VuvudiriziNode::root(QStringLiteral("n"));
        parent.children = {leaf};
        leaf = parent;
    }
    const auto encoded = VuvudiriziCodec::encode(VuvudiriziFile{3, leaf, std::nullopt});
    ASSERT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.error().kind(), VuvudiriziCodecError::Kind::encodingFailed);
    EXPECT_TRUE(VuvudiriziCodec::encode(VuvudiriziFile{3, leaf.children[0], std::nullopt}).ok());
}

TEST(VuvudiriziCodecTest, FilesAreSavedAndLoadedWholeWithFileErrorsPassedOn)
{
    TestHome home;
    const QString path = home.file(QStringLiteral("map.bs"));
    ASSERT_TRUE(VuvudiriziCodec::save(documentoCompleto(), path).ok());
    const auto loaded = VuvudiriziCodec::load(path);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->root, documentoCompleto().root);
    EXPECT_EQ(loaded->version, 3);

    const auto missing = VuvudiriziCodec::load(home.file(QStringLiteral("none.bs")));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().file);
    EXPECT_FALSE(missing.error().codec);

    home.write(QStringLiteral("bad.bs"), R"({"version":4})");
    const auto bad = VuvudiriziCodec::load(home.file(QStringLiteral("bad.bs")));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().errorDescription(), QStringLiteral("Unsupported mind map version 4."));

    // A failed encoding leaves the file as it was.
    VuvudiriziFile broken = documentoCompleto();
    broken.root.offsetX = INFINITY;
    const auto failed = VuvudiriziCodec::save(broken, path);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().codec);
    EXPECT_TRUE(VuvudiriziCodec::load(path).ok());

    const auto unwritable = VuvudiriziCodec::save(documentoCompleto(),
                                                  home.file(QStringLiteral("no/such/dir/map.bs")));
    ASSERT_FALSE(unwritable.ok());
    EXPECT_TRUE(unwritable.error().file);
}

// The process's MIME database reads the desktop's folders once and looks again only five
// seconds later, so whether an earlier test of this process already used it decides what it
// sees; the checks therefore run in a fresh process of this test binary.
TEST(VuvudiriziCodecTest, TheDocumentTypeIsTheDeclaredOneOnceTheDesktopKnowsIt)
{
    if (qEnvironmentVariableIsSet("QUENVAR_MIME_CHILD")) {
        TestHome home;
        const QString packages = home.file(QStringLiteral(".local/share/mime/packages"));
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUENVAR_RESOURCES "/mime/vuvudirizi.xml"),
                                packages + QStringLiteral("/vuvudirizi.xml")));
        const QMimeType type = VuvudiriziCodec::contentType();
        EXPECT_EQ(type.name(), VuvudiriziCodec::mimeTypeName);
        EXPECT_EQ(type.comment(), VuvudiriziCodec::contentTypeIdentifier);
        EXPECT_TRUE(type.inherits(QStringLiteral("application/json")));
        EXPECT_TRUE(type.globPatterns().contains(QStringLiteral("*.bs")));
        EXPECT_EQ(VuvudiriziCodec::openContentTypes(), QList<QMimeType>{type});
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUENVAR_MIME_CHILD"), QStringLiteral("1"));
    const ServidorXDeTeste::Rodada r = ServidorXDeTeste::rodarNumFilho(
        env,
        QStringLiteral(
            "VuvudiriziCodecTest.TheDocumentTypeIsTheDeclaredOneOnceTheDesktopKnowsIt"));
    ASSERT_TRUE(r.terminou) << r.saida.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(u"[  PASSED  ] 1 test")) << r.saida.toStdString();
}
