#include "mindmap/persistence/ZedThemeRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include "base/net/HttpExchange.h"
#include "fakes/FakeHttpTransport.h"
#include "fakes/FakeThemeRegistry.h"
#include "support/ArquivoTar.h"
#include "support/EsperasDoTeste.h"
#include "support/TestHome.h"

namespace {

QJsonObject extensaoDoRegistro(const QString &id,
                               std::optional<qint64> count,
                               const QStringList &provides = {QStringLiteral("themes")})
{
    QJsonObject o{{"id", id},
                  {"name", id},
                  {"version", "1.2.0"},
                  {"description", "d"},
                  {"authors", QJsonArray{"Ann"}},
                  {"provides", QJsonArray::fromStringList(provides)}};
    if (count)
        o.insert(QStringLiteral("download_count"), *count);
    return o;
}

QByteArray listaDoRegistro(const QJsonArray &extensions)
{
    return QJsonDocument(QJsonObject{{"data", extensions}, {"meta", 1}}).toJson();
}

QStringList idsDoRegistro(const QList<ZedRegistryExtension> &list)
{
    QStringList ids;
    for (const ZedRegistryExtension &e : list)
        ids.append(e.id);
    return ids;
}

QByteArray arquivoDeTemas(const QByteArray &content = QByteArrayLiteral("{\"themes\": []}"))
{
    return ArquivoTar::gzip(ArquivoTar::tar({{"themes/a.json", content, '0', {}, std::nullopt}}));
}

class ZedThemeRegistryTest : public HomeTest
{
protected:
    ZedThemeRegistryTest()
        : m_enderecoAntes(ZedThemeRegistry::baseAddress())
    {
        ZedThemeRegistry::setBaseAddress(QStringLiteral("https://registry.test/"));
    }
    ~ZedThemeRegistryTest() override { ZedThemeRegistry::setBaseAddress(m_enderecoAntes); }

    QString pasta() const { return home.file(QStringLiteral("cache")); }
    void gravarListaComIdade(const QByteArray &body, qint64 ageSeconds)
    {
        ASSERT_TRUE(cache.storeRegistryData(body).ok());
        QFile file(pasta() + QStringLiteral("/registry.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(agora.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    ZedThemeResult<ZedRegistrySnapshot> buscar(bool force = false)
    {
        return ZedThemeRegistry::fetchSnapshotNow(force, cache, transport, agora);
    }

    const QDateTime agora = QDateTime::currentDateTimeUtc();
    ZedThemeRegistryCache cache{pasta()};
    FakeHttpTransport transport;
    ZedRegistryExtension oneDark{QStringLiteral("one-dark"),
                                 QStringLiteral("One Dark"),
                                 QStringLiteral("1.2.0"),
                                 {},
                                 {},
                                 {},
                                 {QStringLiteral("themes")},
                                 5};

private:
    QString m_enderecoAntes;
};

} // namespace

TEST_F(ZedThemeRegistryTest, ListsThemeExtensionsByDownloadsThenNameAndKeepsTheRawBody)
{
    const QByteArray body = listaDoRegistro({
        extensaoDoRegistro("d", 3),
        extensaoDoRegistro("e", std::nullopt),
        extensaoDoRegistro("lang", 100, {"language", "THEMES"}),
        extensaoDoRegistro("icons", 50, {"icon-themes"}),
        extensaoDoRegistro("none", 40, {}),
        extensaoDoRegistro("C", 3),
        extensaoDoRegistro("f", 7),
    });
    transport.responder(QStringLiteral("/extensions"), {200, body, {}});
    const auto snapshot = buscar();
    ASSERT_TRUE(snapshot.ok());
    EXPECT_EQ(snapshot->source, ZedRegistrySource::network);
    EXPECT_EQ(idsDoRegistro(snapshot->themes), QStringList({"lang", "f", "C", "d", "e"}));
    EXPECT_EQ(ZedRegistrySources::rawValue(snapshot->source), QStringLiteral("network"));

    const HttpRequest sent = transport.pedidos().at(0);
    EXPECT_EQ(
        sent.url,
        QStringLiteral(
            "https://registry.test/extensions?max_schema_version=1&max_wasm_api_version=0.9.0"));
    EXPECT_EQ(sent.allowedProtocols, QByteArray("https"));
    EXPECT_EQ(sent.maxBodyBytes, ZedThemeRegistry::maxListBytes);
    EXPECT_GT(sent.timeoutMs, 0);
    EXPECT_EQ(cache.staleRegistryData(), body);
    EXPECT_EQ(ZedThemeRegistry::extensions(body)->size(), 7);
}

TEST_F(ZedThemeRegistryTest, DecodesExtensionsStrictly)
{
    QJsonObject bare = extensaoDoRegistro("bare", std::nullopt);
    bare.insert(QStringLiteral("repository"), QJsonValue::Null);
    const auto decoded = ZedThemeRegistry::extensions(listaDoRegistro({bare}));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->at(0).repository);
    EXPECT_FALSE(decoded->at(0).downloadCount);
    EXPECT_EQ(ZedRegistryExtension::fromJson(decoded->at(0).toJson()), decoded->at(0));

    QJsonObject noProvides = extensaoDoRegistro("x", 1);
    noProvides.remove(QStringLiteral("provides"));
    QJsonObject fractional = extensaoDoRegistro("y", 1);
    fractional.insert(QStringLiteral("download_count"), 1.5);
    QJsonObject numberName = extensaoDoRegistro("z", 1);
    numberName.insert(QStringLiteral("name"), 3);
    for (const QJsonObject &bad : {noProvides, fractional, numberName})
        EXPECT_FALSE(
            ZedThemeRegistry::extensions(listaDoRegistro({extensaoDoRegistro("ok", 1), bad})));
    EXPECT_FALSE(ZedThemeRegistry::extensions("[]"));
    EXPECT_FALSE(ZedThemeRegistry::extensions("{\"data\": {}}"));
}

TEST_F(ZedThemeRegistryTest, AFreshCachedListSpendsNoRequestAndAStaleOneGoesToTheNetwork)
{
    const QByteArray cached = listaDoRegistro({extensaoDoRegistro("cached", 1)});
    const QByteArray served = listaDoRegistro({extensaoDoRegistro("served", 1)});
    transport.responder(QStringLiteral("/extensions"), {200, served, {}});

    gravarListaComIdade(cached, 5 * 3600 + 59 * 60);
    const auto fresh = buscar();
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(fresh->source, ZedRegistrySource::freshCache);
    EXPECT_EQ(idsDoRegistro(fresh->themes), QStringList{"cached"});
    EXPECT_TRUE(transport.pedidos().empty());

    // Forced, the network is asked even with a fresh copy.
    EXPECT_EQ(buscar(true)->source, ZedRegistrySource::network);
    EXPECT_EQ(transport.pedidos().size(), 1u);

    gravarListaComIdade(cached, 6 * 3600 + 60);
    const auto old = buscar();
    EXPECT_EQ(old->source, ZedRegistrySource::network);
    EXPECT_EQ(idsDoRegistro(old->themes), QStringList{"served"});
    EXPECT_EQ(transport.pedidos().size(), 2u);

    // A fresh copy that does not decode is passed over.
    gravarListaComIdade("garbage", 10);
    EXPECT_EQ(buscar()->source, ZedRegistrySource::network);
}

TEST_F(ZedThemeRegistryTest, AFailedListFallsBackToTheCachedOneWhateverItsAge)
{
    const QByteArray cached = listaDoRegistro({extensaoDoRegistro("cached", 1)});
    const QList<FakeHttpTransport::Resposta> failures = {
        {500, listaDoRegistro({extensaoDoRegistro("served", 1)}), {}},
        {200, "not json", {}},
        {0, {}, QStringLiteral("Could not resolve host")},
    };
    for (const FakeHttpTransport::Resposta &failure : failures) {
        transport.responder(QStringLiteral("/extensions"), failure);
        QFile::remove(pasta() + QStringLiteral("/registry.json"));
        const auto none = buscar();
        ASSERT_FALSE(none.ok());
        EXPECT_EQ(none.error().errorDescription(),
                  QStringLiteral("The Zed theme registry could not be loaded."));

        gravarListaComIdade(cached, 30 * 24 * 3600);
        const auto stale = buscar();
        ASSERT_TRUE(stale.ok());
        EXPECT_EQ(stale->source, ZedRegistrySource::staleCache);
        EXPECT_EQ(idsDoRegistro(stale->themes), QStringList{"cached"});
        EXPECT_EQ(cache.staleRegistryData(), cached);
    }
    gravarListaComIdade("garbage", 30 * 24 * 3600);
    EXPECT_TRUE(buscar().error().is(ZedThemeImportError::registryUnavailable));
}

TEST_F(ZedThemeRegistryTest, DownloadsAnArchiveOncePerVersionAndReplacesABrokenCopy)
{
    const QString path = QStringLiteral("/extensions/one-dark/download");
    transport.responder(path, {200, arquivoDeTemas(), {}});
    const auto first = ZedThemeRegistry::downloadThemeFilesNow(oneDark, cache, transport);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->at(0).path, QStringLiteral("themes/a.json"));
    const auto second = ZedThemeRegistry::downloadThemeFilesNow(oneDark, cache, transport);
    EXPECT_EQ(second.value(), first.value());
    ASSERT_EQ(transport.pedidos().size(), 1u);
    const HttpRequest sent = transport.pedidos().at(0);
    EXPECT_EQ(sent.url,
              QStringLiteral(
                  "https://registry.test/extensions/one-dark/download?min_schema_version=0"
                  "&max_schema_version=1&min_wasm_api_version=0.0.1&max_wasm_api_version=0.9.0"));
    EXPECT_EQ(sent.maxBodyBytes, ZedThemeRegistry::maxArchiveBytes);
    const QString file
        = pasta() + QStringLiteral("/Archives/one-dark_1_2_0_schema-1_wasm-0_9_0.tar.gz");
    EXPECT_EQ(cache.archivePath(ZedThemeRegistry::archiveCacheKey(oneDark)), file);
    EXPECT_TRUE(QFileInfo::exists(file));

    // A new version is another download and another file; the old one stays.
    ZedRegistryExtension newer = oneDark;
    newer.version = QStringLiteral("1.3.0");
    ASSERT_TRUE(ZedThemeRegistry::downloadThemeFilesNow(newer, cache, transport).ok());
    EXPECT_EQ(transport.pedidos().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(file));

    // A cached copy that no longer opens is removed and downloaded again.
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("corrupted");
    broken.close();
    ASSERT_TRUE(ZedThemeRegistry::downloadThemeFilesNow(oneDark, cache, transport).ok());
    EXPECT_EQ(transport.pedidos().size(), 3u);
    EXPECT_EQ(cache.archiveData(ZedThemeRegistry::archiveCacheKey(oneDark)), arquivoDeTemas());
}

TEST_F(ZedThemeRegistryTest, AFailedDownloadCachesNothing)
{
    const QString path = QStringLiteral("/extensions/one-dark/download");
    const QString file = cache.archivePath(ZedThemeRegistry::archiveCacheKey(oneDark));
    struct Caso
    {
        FakeHttpTransport::Resposta resposta;
        std::optional<ZedThemeImportError> erro; // none: the transport's own error
    };
    const QByteArray noThemes
        = ArquivoTar::gzip(ArquivoTar::tar({{"extension.toml", "x", '0', {}, std::nullopt}}));
    const QList<Caso> casos = {
        {{404, arquivoDeTemas(), {}}, ZedThemeImportError::downloadFailed},
        {{200, noThemes, {}}, ZedThemeImportError::extensionHasNoThemes},
        {{200, "plain bytes", {}}, ZedThemeImportError::invalidArchive},
        {{200, QByteArray(ZedThemeRegistry::maxArchiveBytes + 1, 'x'), {}},
         ZedThemeImportError::downloadFailed},
        {{0, {}, QStringLiteral("Connection refused")}, std::nullopt},
    };
    for (const Caso &caso : casos) {
        transport.responder(path, caso.resposta);
        const auto failed = ZedThemeRegistry::downloadThemeFilesNow(oneDark, cache, transport);
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().import, caso.erro);
        if (!caso.erro) {
            EXPECT_EQ(failed.error().errorDescription(), QStringLiteral("Connection refused"));
        }
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    transport.responder(path, {404, {}, {}});
    EXPECT_EQ(ZedThemeRegistry::downloadThemeFilesNow(oneDark, cache, transport)
                  .error()
                  .errorDescription(),
              QStringLiteral("The selected Zed theme extension could not be downloaded."));
}

TEST_F(ZedThemeRegistryTest, AnIdThatWouldChangeTheAddressIsRefusedWithoutARequest)
{
    for (const char *id : {"../x", "..", ".", "a/b", "a?b", "a#b", "a b", "", "é"}) {
        ZedRegistryExtension odd = oneDark;
        odd.id = QString::fromUtf8(id);
        const auto refused = ZedThemeRegistry::downloadThemeFilesNow(odd, cache, transport);
        ASSERT_FALSE(refused.ok());
        EXPECT_TRUE(refused.error().is(ZedThemeImportError::downloadFailed)) << id;
    }
    EXPECT_TRUE(transport.pedidos().empty());
    EXPECT_TRUE(ZedThemeRegistry::downloadURL(QStringLiteral("Some_ext-1.0")));
}

TEST_F(ZedThemeRegistryTest, HandsTheListToItsContextOnTheMainThread)
{
    transport.responder(QStringLiteral("/extensions"),
                        {200, listaDoRegistro({extensaoDoRegistro("a", 1)}), {}});
    QObject context;
    std::optional<ZedThemeResult<ZedRegistrySnapshot>> got;
    QThread *thread = nullptr;
    ZedThemeRegistry::fetchSnapshot(false, cache, transport, &context, [&](const auto &result) {
        got = result;
        thread = QThread::currentThread();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, kPrazoDeTesteMs));
    EXPECT_EQ(thread, QThread::currentThread());
    ASSERT_TRUE(got->ok());
    EXPECT_EQ(idsDoRegistro(got->value().themes), QStringList{"a"});
}

TEST_F(ZedThemeRegistryTest, TheRealTransportSpeaksHttpsOnlyAndStopsAtTheBodyCap)
{
    FakeThemeRegistry registry;
    registry.servirLista("0123456789");
    const auto sendRunningEvents = [](HttpClientExchange &real, const HttpRequest &request) {
        QFuture<Result<HttpResponse>> future
            = QtConcurrent::run([&real, request] { return real.send(request); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, kPrazoDeTesteMs));
        return future.result();
    };
    HttpRequest request;
    request.url = registry.endereco() + QStringLiteral("/extensions");
    request.timeoutMs = 20000;

    HttpClientExchange testOnly({true});
    const Result<HttpResponse> answer = sendRunningEvents(testOnly, request);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, QByteArray("0123456789"));
    EXPECT_FALSE(answer->bodyTooLarge);

    request.maxBodyBytes = 4;
    const Result<HttpResponse> capped = sendRunningEvents(testOnly, request);
    EXPECT_TRUE(capped->bodyTooLarge);
    EXPECT_FALSE(capped->error.isEmpty());
    EXPECT_LE(capped->body.size(), 4);
    EXPECT_EQ(registry.pedidos().size(), 2u);

    HttpClientExchange standard;
    request.maxBodyBytes = -1;
    const Result<HttpResponse> refused = sendRunningEvents(standard, request);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.isEmpty());
    // The exchange blocks until its answer: a request it had made would have been served.
    EXPECT_EQ(registry.pedidos().size(), 2u);
}

TEST_F(ZedThemeRegistryTest, AListBodyOverTheCapFromTheLoopbackFallsBackToTheCachedList)
{
    FakeThemeRegistry registry;
    ZedThemeRegistry::setBaseAddress(registry.endereco());
    QByteArray huge = listaDoRegistro({extensaoDoRegistro("served", 1)});
    huge.append(QByteArray(ZedThemeRegistry::maxListBytes, ' '));
    registry.servirLista(huge);
    gravarListaComIdade(listaDoRegistro({extensaoDoRegistro("cached", 1)}), 7 * 3600);

    HttpClientExchange testOnly({true});
    QFuture<ZedThemeResult<ZedRegistrySnapshot>> future = QtConcurrent::run(
        [&] { return ZedThemeRegistry::fetchSnapshotNow(false, cache, testOnly, agora); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, kPrazoDeTesteMs));
    const auto snapshot = future.result();
    ASSERT_TRUE(snapshot.ok());
    EXPECT_EQ(snapshot->source, ZedRegistrySource::staleCache);
    EXPECT_EQ(idsDoRegistro(snapshot->themes), QStringList{"cached"});
}
