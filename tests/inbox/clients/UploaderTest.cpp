#include "inbox/clients/Uploader.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "ClienteDoInboxTest.h"

namespace {

const QByteArray kRotaDoUpload = "POST /api/items";

QJsonObject corpoJsonDoUpload(const FakeServicoHttp::Pedido &pedido)
{
    return QJsonDocument::fromJson(pedido.corpo).object();
}

// The form's parts as (head, content), in order, split on the request's boundary.
QList<QPair<QByteArray, QByteArray>> partesDoFormulario(const FakeServicoHttp::Pedido &pedido)
{
    const QByteArray tipo = pedido.cabecalhos.at("content-type");
    const QByteArray limite = tipo.mid(tipo.indexOf("boundary=") + 9);
    QList<QPair<QByteArray, QByteArray>> partes;
    const QByteArray separador = "--" + limite + "\r\n";
    qsizetype at = 0;
    while (pedido.corpo.mid(at, separador.size()) == separador) {
        at += separador.size();
        const qsizetype fimDaCabeca = pedido.corpo.indexOf("\r\n\r\n", at);
        const QByteArray cabeca = pedido.corpo.mid(at, fimDaCabeca - at);
        at = fimDaCabeca + 4;
        const qsizetype proximo = pedido.corpo.indexOf("\r\n--" + limite, at);
        partes.append({cabeca, pedido.corpo.mid(at, proximo - at)});
        at = proximo + 2;
    }
    EXPECT_EQ(pedido.corpo.mid(at), "--" + limite + "--\r\n");
    return partes;
}

} // namespace

class UploaderTest : public ClienteDoInboxTest
{
};

TEST_F(UploaderTest, TextsAreSentTrimmedAsUrlOrTextAndBlankOnesNotAtAll)
{
    servico.responder(kRotaDoUpload, {{201, {}}});
    EXPECT_TRUE(aguardar(Uploader::sendText(QStringLiteral("  https://a.b/c \n"))));
    EXPECT_TRUE(aguardar(Uploader::sendText(QStringLiteral("https://a.b/c d"))));
    EXPECT_TRUE(aguardar(Uploader::sendText(QStringLiteral("http://a.b/c\nlinha"))));
    EXPECT_FALSE(aguardar(Uploader::sendText(QStringLiteral(" \n\t "))));
    ASSERT_EQ(servico.pedidos().size(), 3u);

    const FakeServicoHttp::Pedido &primeiro = servico.pedidos()[0];
    EXPECT_EQ(primeiro.cabecalhos.at("authorization"), "Bearer tk");
    EXPECT_EQ(primeiro.cabecalhos.at("content-type"), "application/json");
    const QJsonObject esperado{{"kind", "url"},
                               {"text", "https://a.b/c"},
                               {"capturedAt", "2024-05-01T12:34:56Z"},
                               {"clientPlatform", "macos"},
                               {"clientVersion", "0.1.0"},
                               {"sourceApp", "tvx-inbox-mac"}};
    EXPECT_EQ(corpoJsonDoUpload(primeiro), esperado);
    EXPECT_EQ(corpoJsonDoUpload(servico.pedidos()[1])["kind"], "text");
    EXPECT_EQ(corpoJsonDoUpload(servico.pedidos()[2])["kind"], "text");
}

TEST_F(UploaderTest, OnlyA2xxAnswerIsSuccess)
{
    for (const auto &[status, aceito] :
         {std::pair{201, true}, {204, true}, {300, false}, {401, false}}) {
        servico.responder(kRotaDoUpload, {{status, {}}});
        EXPECT_EQ(aguardar(Uploader::sendText(QStringLiteral("x"))), aceito) << status;
    }
    // Nobody listening.
    AppSettings::shared().setApiUrl(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_FALSE(aguardar(Uploader::sendText(QStringLiteral("x"))));
}

TEST_F(UploaderTest, NoTokenOrATokenThatWouldTravelInTheClearSendsNothing)
{
    servico.responder(kRotaDoUpload, {{201, {}}});
    AppSettings::shared().setToken({});
    EXPECT_FALSE(aguardar(Uploader::sendText(QStringLiteral("x"))));
    EXPECT_FALSE(aguardar(Uploader::sendFile(home.file(QStringLiteral("nada")), QByteArray("a"))));

    AppSettings::shared().setToken(QStringLiteral("tk"));
    for (const char *endereco : {"http://exemplo.com.br", "ftp://127.0.0.1", "não é endereço"}) {
        AppSettings::shared().setApiUrl(QString::fromUtf8(endereco));
        EXPECT_FALSE(aguardar(Uploader::sendText(QStringLiteral("x")))) << endereco;
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(UploaderTest, AnAddressEndingInASlashKeepsTheDoubleSlash)
{
    servico.responder("POST //api/items", {{201, {}}});
    AppSettings::shared().setApiUrl(servico.endereco() + u'/');
    EXPECT_TRUE(aguardar(Uploader::sendText(QStringLiteral("x"))));
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].alvo, "//api/items");
}

TEST_F(UploaderTest, AFileGoesAsAFormWithItsFieldsInOrderAndItsType)
{
    servico.responder(kRotaDoUpload, {{200, {}}});
    const QString jpg = home.file(QStringLiteral("x.jpg"));
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xff\xd8\r\n--conteudo\0", 15));
    f.close();
    EXPECT_TRUE(aguardar(Uploader::sendFile(jpg, std::nullopt, QStringLiteral("  uma nota \n"))));
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const FakeServicoHttp::Pedido &pedido = servico.pedidos()[0];
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral(
                "^multipart/form-data; "
                "boundary=tvx-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(QString::fromLatin1(pedido.cabecalhos.at("content-type")))
            .hasMatch());
    const auto partes = partesDoFormulario(pedido);
    const QList<QPair<QByteArray, QByteArray>> campos{
        {"kind", "image"},
        {"displayName", "x.jpg"},
        {"capturedAt", "2024-05-01T12:34:56Z"},
        {"clientPlatform", "macos"},
        {"clientVersion", "0.1.0"},
        {"sourceApp", "tvx-inbox-mac"},
        {"text", "uma nota"},
    };
    ASSERT_EQ(partes.size(), campos.size() + 1);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        EXPECT_EQ(partes[i].first,
                  "Content-Disposition: form-data; name=\"" + campos[i].first + '"');
        EXPECT_EQ(partes[i].second, campos[i].second);
    }
    EXPECT_EQ(partes.last().first,
              "Content-Disposition: form-data; name=\"file\"; filename=\"x.jpg\"\r\n"
              "Content-Type: image/jpeg");
    EXPECT_EQ(partes.last().second, QByteArray("\xff\xd8\r\n--conteudo\0", 15));
}

TEST_F(UploaderTest, TheKindFollowsTheTypeOfTheExtension)
{
    servico.responder(kRotaDoUpload, {{200, {}}});
    const struct
    {
        const char *nome;
        const char *tipo;
        const char *kind;
    } casos[] = {{"x.wav", nullptr, "audio"},
                 {"x.mp4", "video/mp4", "video"},
                 {"x.png", "image/png", "image"},
                 {"x.pdf", "application/pdf", "file"},
                 {"x.qqz", "application/octet-stream", "file"},
                 {"Makefile", "application/octet-stream", "file"}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(aguardar(Uploader::sendFile(home.file(QString::fromLatin1(caso.nome)),
                                                QByteArray("dados"),
                                                QStringLiteral("   "))));
        const auto partes = partesDoFormulario(servico.pedidos().back());
        ASSERT_EQ(partes.size(), 7) << caso.nome; // a blank note sends no "text"
        EXPECT_EQ(partes[0].second, caso.kind) << caso.nome;
        if (caso.tipo) {
            EXPECT_TRUE(partes.last().first.endsWith(QByteArray("Content-Type: ") + caso.tipo))
                << caso.nome;
        }
    }
}

TEST_F(UploaderTest, QuotesAndLineBreaksInTheFileNameCannotBreakTheForm)
{
    servico.responder(kRotaDoUpload, {{200, {}}});
    EXPECT_TRUE(aguardar(
        Uploader::sendFile(home.file(QStringLiteral("a\"b\r\nX-Y: z.pdf")), QByteArray("d"))));
    const auto partes = partesDoFormulario(servico.pedidos().back());
    ASSERT_EQ(partes.size(), 7);
    EXPECT_EQ(partes[1].second, "a\"b\r\nX-Y: z.pdf"); // a value goes byte for byte
    EXPECT_TRUE(partes.last().first.startsWith(
        "Content-Disposition: form-data; name=\"file\"; filename=\"a%22b%0D%0AX-Y: z.pdf\"\r\n"));
}

TEST_F(UploaderTest, AnUnreadableFileSendsNothing)
{
    EXPECT_FALSE(aguardar(Uploader::sendFile(home.file(QStringLiteral("falta.pdf")))));
    EXPECT_FALSE(aguardar(Uploader::sendFile(home.path())));
    EXPECT_TRUE(servico.pedidos().empty());
}

namespace {

qint64 memoriaResidente()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

TEST_F(UploaderTest, AGreatFileIsStreamedFromDiskNotHeldInMemory)
{
    servico.responder(kRotaDoUpload, {{201, {}}});
    servico.limiteGuardado = 4096;
    const QString video = home.file(QStringLiteral("grande.mov"));
    constexpr qint64 kTamanho = qint64(1) << 30;
    {
        QFile f(video);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kTamanho - 3)); // sparse
        ASSERT_TRUE(f.seek(kTamanho - 3));
        f.write("fim");
    }
    const qint64 antes = memoriaResidente();
    EXPECT_TRUE(aguardar(Uploader::sendFile(video)));
    const qint64 depois = memoriaResidente();
    EXPECT_LT(depois - antes, 100 * 1024 * 1024);

    ASSERT_EQ(servico.pedidos().size(), 1u);
    const FakeServicoHttp::Pedido &pedido = servico.pedidos()[0];
    const QByteArray tipo = pedido.cabecalhos.at("content-type");
    const QByteArray limite = tipo.mid(tipo.indexOf("boundary=") + 9);
    EXPECT_EQ(pedido.tamanhoDoCorpo, pedido.cabecalhos.at("content-length").toLongLong());
    EXPECT_GT(pedido.tamanhoDoCorpo, kTamanho);
    EXPECT_TRUE(pedido.cauda.endsWith("fim\r\n--" + limite + "--\r\n"));
    EXPECT_TRUE(
        pedido.corpo.contains("filename=\"grande.mov\"\r\nContent-Type: video/quicktime\r\n\r\n"));
}
