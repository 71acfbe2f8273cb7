#include "mindmap/persistence/ZedThemeRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include "base/core/Collation.h"
#include "base/core/FileIO.h"
#include "base/core/QuandoPronto.h"
#include "base/net/HttpExchange.h"

#ifndef QUENVAR_ZED_REGISTRY_PADRAO
#define QUENVAR_ZED_REGISTRY_PADRAO ""
#endif

namespace {

const int kTempoDaListaMs = 60 * 1000;
const int kTempoDoArquivoMs = 5 * 60 * 1000;
const int kRedirecionamentosDoRegistro = 5;

QMutex g_mutexDoEnderecoDoRegistro;
QString g_enderecoDoRegistro = QStringLiteral(QUENVAR_ZED_REGISTRY_PADRAO);

std::optional<QStringList> textosDaExtensao(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array) {
        if (!item.isString())
            return std::nullopt;
        texts.append(item.toString());
    }
    return texts;
}

HttpRequest pedidoDoRegistro(const QUrl &url, qint64 maxBody, int timeoutMs)
{
    HttpRequest request;
    request.url = url.toString(QUrl::FullyEncoded);
    request.allowedProtocols = QByteArrayLiteral("https");
    request.maxRedirects = kRedirecionamentosDoRegistro;
    request.maxBodyBytes = maxBody;
    request.timeoutMs = timeoutMs;
    return request;
}

bool statusDeSucesso(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

// --- ZedRegistryExtension ---------------------------------------------------------------------

bool ZedRegistryExtension::isTheme() const
{
    return std::any_of(provides.begin(), provides.end(), [](const QString &entry) {
        return entry.compare(QStringLiteral("themes"), Qt::CaseInsensitive) == 0;
    });
}

std::optional<ZedRegistryExtension> ZedRegistryExtension::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    ZedRegistryExtension e;
    for (const auto &[key, field] :
         {std::pair{"id", &ZedRegistryExtension::id},
          std::pair{"name", &ZedRegistryExtension::name},
          std::pair{"version", &ZedRegistryExtension::version},
          std::pair{"description", &ZedRegistryExtension::description}}) {
        const QJsonValue text = o.value(QLatin1String(key));
        if (!text.isString())
            return std::nullopt;
        e.*field = text.toString();
    }
    const std::optional<QStringList> authors = textosDaExtensao(o.value(QStringLiteral("authors")));
    const std::optional<QStringList> provides
        = textosDaExtensao(o.value(QStringLiteral("provides")));
    if (!authors || !provides)
        return std::nullopt;
    e.authors = *authors;
    e.provides = *provides;
    const QJsonValue repository = o.value(QStringLiteral("repository"));
    if (repository.isString())
        e.repository = repository.toString();
    else if (!repository.isNull() && !repository.isUndefined())
        return std::nullopt;
    const QJsonValue count = o.value(QStringLiteral("download_count"));
    if (count.isDouble()) {
        const double number = count.toDouble();
        // A 64-bit integer: whole and in range.
        if (number != std::floor(number) || number < -9.2e18 || number > 9.2e18)
            return std::nullopt;
        e.downloadCount = count.toInteger();
    } else if (!count.isNull() && !count.isUndefined()) {
        return std::nullopt;
    }
    return e;
}

QJsonObject ZedRegistryExtension::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("version"), version},
                  {QStringLiteral("description"), description},
                  {QStringLiteral("authors"), QJsonArray::fromStringList(authors)},
                  {QStringLiteral("provides"), QJsonArray::fromStringList(provides)}};
    if (repository)
        o.insert(QStringLiteral("repository"), *repository);
    if (downloadCount)
        o.insert(QStringLiteral("download_count"), *downloadCount);
    return o;
}

QString ZedRegistrySources::rawValue(ZedRegistrySource source)
{
    switch (source) {
    case ZedRegistrySource::network:
        return QStringLiteral("network");
    case ZedRegistrySource::freshCache:
        return QStringLiteral("freshCache");
    case ZedRegistrySource::staleCache:
        return QStringLiteral("staleCache");
    }
    return {};
}

// --- ZedThemeRegistryCache ----------------------------------------------------------------------

ZedThemeRegistryCache::ZedThemeRegistryCache(const std::optional<QString> &directory)
    : m_directory(directory.value_or(defaultDirectory()))
{}

QString ZedThemeRegistryCache::defaultDirectory()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/Vuvudirizi/Zed Theme Registry");
}

ZedThemeRegistryCache &ZedThemeRegistryCache::shared()
{
    static QMutex mutex;
    static std::unique_ptr<ZedThemeRegistryCache> instance;
    const QMutexLocker locker(&mutex);
    const QString folder = defaultDirectory();
    if (!instance || instance->m_directory != folder)
        instance = std::make_unique<ZedThemeRegistryCache>(folder);
    return *instance;
}

QString ZedThemeRegistryCache::registryPath() const
{
    return m_directory + QStringLiteral("/registry.json");
}

QString ZedThemeRegistryCache::archivePath(const QString &cacheKey) const
{
    QString name;
    const QList<uint> scalars = cacheKey.toUcs4();
    for (const uint scalar : scalars) {
        if (QChar::isLetterOrNumber(char32_t(scalar)) || scalar == '-' || scalar == '_')
            name += QString::fromUcs4(reinterpret_cast<const char32_t *>(&scalar), 1);
        else
            name += QLatin1Char('_');
    }
    return m_directory + QStringLiteral("/Archives/") + name + QStringLiteral(".tar.gz");
}

std::optional<QByteArray> ZedThemeRegistryCache::registryData(qint64 maxAgeSeconds,
                                                              const QDateTime &now) const
{
    const QMutexLocker locker(&m_mutex);
    const QFileInfo info(registryPath());
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    const qint64 ageMs = std::max<qint64>(modified.msecsTo(now), 0);
    if (ageMs > maxAgeSeconds * 1000)
        return std::nullopt;
    Result<QByteArray> bytes = Utils::IO::readFile(registryPath(), ZedThemeRegistry::maxListBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

std::optional<QByteArray> ZedThemeRegistryCache::staleRegistryData() const
{
    const QMutexLocker locker(&m_mutex);
    Result<QByteArray> bytes = Utils::IO::readFile(registryPath(), ZedThemeRegistry::maxListBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

Result<void> ZedThemeRegistryCache::prepareDirectory() const
{
    if (!QDir().mkpath(m_directory))
        return Result<void>::failure(
            QStringLiteral("Could not create the folder %1").arg(m_directory));
    return {};
}

Result<void> ZedThemeRegistryCache::storeRegistryData(const QByteArray &data)
{
    const QMutexLocker locker(&m_mutex);
    if (Result<void> prepared = prepareDirectory(); !prepared)
        return prepared;
    return Utils::IO::saveToFile(registryPath(), data);
}

std::optional<QByteArray> ZedThemeRegistryCache::archiveData(const QString &cacheKey) const
{
    const QMutexLocker locker(&m_mutex);
    Result<QByteArray> bytes
        = Utils::IO::readFile(archivePath(cacheKey), ZedThemeRegistry::maxArchiveBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

Result<void> ZedThemeRegistryCache::storeArchiveData(const QByteArray &data,
                                                     const QString &cacheKey)
{
    const QMutexLocker locker(&m_mutex);
    if (Result<void> prepared = prepareDirectory(); !prepared)
        return prepared;
    const QString archives = m_directory + QStringLiteral("/Archives");
    if (!QDir().mkpath(archives))
        return Result<void>::failure(
            QStringLiteral("Could not create the folder %1").arg(archives));
    return Utils::IO::saveToFile(archivePath(cacheKey), data);
}

void ZedThemeRegistryCache::removeArchive(const QString &cacheKey)
{
    const QMutexLocker locker(&m_mutex);
    QFile::remove(archivePath(cacheKey));
}

// --- ZedThemeRegistry ---------------------------------------------------------------------------

QString ZedThemeRegistry::baseAddress()
{
    const QMutexLocker locker(&g_mutexDoEnderecoDoRegistro);
    return g_enderecoDoRegistro;
}

void ZedThemeRegistry::setBaseAddress(const QString &address)
{
    const QMutexLocker locker(&g_mutexDoEnderecoDoRegistro);
    g_enderecoDoRegistro = address;
}

namespace {

QString origemDoRegistro()
{
    QString base = ZedThemeRegistry::baseAddress();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

QUrl ZedThemeRegistry::listURL()
{
    return QUrl(origemDoRegistro()
                + QStringLiteral("/extensions?max_schema_version=1&max_wasm_api_version=0.9.0"));
}

bool ZedThemeRegistry::isSafeExtensionID(const QString &id)
{
    if (id.isEmpty() || id == QStringLiteral(".") || id == QStringLiteral(".."))
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
               || u == u'.' || u == u'_' || u == u'-';
    });
}

std::optional<QUrl> ZedThemeRegistry::downloadURL(const QString &id)
{
    if (!isSafeExtensionID(id))
        return std::nullopt;
    const QUrl url(origemDoRegistro() + QStringLiteral("/extensions/") + id
                   + QStringLiteral("/download?min_schema_version=0&max_schema_version=1"
                                    "&min_wasm_api_version=0.0.1&max_wasm_api_version=0.9.0"));
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QList<ZedRegistryExtension>> ZedThemeRegistry::extensions(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue data = document.object().value(QStringLiteral("data"));
    if (!data.isArray())
        return std::nullopt;
    QList<ZedRegistryExtension> list;
    const QJsonArray array = data.toArray();
    for (const QJsonValue &item : array) {
        std::optional<ZedRegistryExtension> extension = ZedRegistryExtension::fromJson(item);
        if (!extension)
            return std::nullopt;
        list.append(std::move(*extension));
    }
    return list;
}

std::optional<QList<ZedRegistryExtension>> ZedThemeRegistry::sortedThemes(const QByteArray &body)
{
    std::optional<QList<ZedRegistryExtension>> all = extensions(body);
    if (!all)
        return std::nullopt;
    QList<ZedRegistryExtension> themes;
    for (const ZedRegistryExtension &extension : std::as_const(*all)) {
        if (extension.isTheme())
            themes.append(extension);
    }
    std::stable_sort(themes.begin(),
                     themes.end(),
                     [](const ZedRegistryExtension &a, const ZedRegistryExtension &b) {
                         const qint64 countA = a.downloadCount.value_or(0);
                         const qint64 countB = b.downloadCount.value_or(0);
                         if (countA != countB)
                             return countA > countB;
                         return Utils::Strings::compareLocalizedCaseInsensitive(a.name, b.name) < 0;
                     });
    return themes;
}

QString ZedThemeRegistry::archiveCacheKey(const ZedRegistryExtension &extension)
{
    return extension.id + QLatin1Char('@') + extension.version + QStringLiteral("@schema-")
           + QStringLiteral("1") + QStringLiteral("@wasm-") + QStringLiteral("0.9.0");
}

ZedThemeResult<ZedRegistrySnapshot> ZedThemeRegistry::fetchSnapshotNow(bool forceRefresh,
                                                                       ZedThemeRegistryCache &cache,
                                                                       HttpExchange &transport,
                                                                       const QDateTime &now)
{
    if (!forceRefresh) {
        if (const std::optional<QByteArray> fresh = cache.registryData(listFreshnessSeconds, now)) {
            if (std::optional<QList<ZedRegistryExtension>> themes = sortedThemes(*fresh))
                return ZedRegistrySnapshot{std::move(*themes), ZedRegistrySource::freshCache};
        }
    }

    const Result<HttpResponse> answer
        = transport.send(pedidoDoRegistro(listURL(), maxListBytes, kTempoDaListaMs));
    if (answer && answer->error.isEmpty() && statusDeSucesso(answer->status)) {
        if (std::optional<QList<ZedRegistryExtension>> themes = sortedThemes(answer->body)) {
            (void)cache.storeRegistryData(answer->body); // the list stands without its copy
            return ZedRegistrySnapshot{std::move(*themes), ZedRegistrySource::network};
        }
    }

    const std::optional<QByteArray> stale = cache.staleRegistryData();
    if (!stale)
        return ZedThemeFailure(ZedThemeImportError::registryUnavailable);
    std::optional<QList<ZedRegistryExtension>> themes = sortedThemes(*stale);
    if (!themes)
        return ZedThemeFailure(ZedThemeImportError::registryUnavailable);
    return ZedRegistrySnapshot{std::move(*themes), ZedRegistrySource::staleCache};
}

ZedThemeResult<QList<ZedNativeThemeFile>> ZedThemeRegistry::downloadThemeFilesNow(
    const ZedRegistryExtension &extension, ZedThemeRegistryCache &cache, HttpExchange &transport)
{
    // An id is put into the address as it is: one that could change the request gets none.
    const std::optional<QUrl> url = downloadURL(extension.id);
    if (!url)
        return ZedThemeFailure(ZedThemeImportError::downloadFailed);

    const QString key = archiveCacheKey(extension);
    if (const std::optional<QByteArray> cached = cache.archiveData(key)) {
        auto files = ZedThemeArchive::themeFiles(*cached);
        if (files)
            return std::move(files).value();
        cache.removeArchive(key);
    }

    const Result<HttpResponse> answer
        = transport.send(pedidoDoRegistro(*url, maxArchiveBytes, kTempoDoArquivoMs));
    if (!answer)
        return ZedThemeFailure(answer.error());
    if (answer->bodyTooLarge)
        return ZedThemeFailure(ZedThemeImportError::downloadFailed);
    if (!answer->error.isEmpty())
        return ZedThemeFailure(Error{0, answer->error});
    if (!statusDeSucesso(answer->status))
        return ZedThemeFailure(ZedThemeImportError::downloadFailed);

    auto files = ZedThemeArchive::themeFiles(answer->body);
    if (!files)
        return ZedThemeFailure(files.error());
    (void)cache.storeArchiveData(answer->body, key); // the files stand without their copy
    return std::move(files).value();
}

void ZedThemeRegistry::fetchSnapshot(
    bool forceRefresh,
    ZedThemeRegistryCache &cache,
    HttpExchange &transport,
    QObject *context,
    std::function<void(const ZedThemeResult<ZedRegistrySnapshot> &)> done)
{
    ZedThemeRegistryCache *cacheInUse = &cache;
    HttpExchange *transportInUse = &transport;
    Utils::Async::quandoPronto(context,
                               QtConcurrent::run([forceRefresh, cacheInUse, transportInUse] {
                                   return fetchSnapshotNow(forceRefresh,
                                                           *cacheInUse,
                                                           *transportInUse,
                                                           QDateTime::currentDateTimeUtc());
                               }),
                               std::move(done));
}

void ZedThemeRegistry::fetchThemes(
    QObject *context, std::function<void(const ZedThemeResult<QList<ZedRegistryExtension>> &)> done)
{
    fetchSnapshot(false,
                  ZedThemeRegistryCache::shared(),
                  HttpClientExchange::standard(),
                  context,
                  [done = std::move(done)](const ZedThemeResult<ZedRegistrySnapshot> &snapshot) {
                      if (snapshot)
                          done(snapshot->themes);
                      else
                          done(snapshot.error());
                  });
}

void ZedThemeRegistry::downloadThemeFiles(
    const ZedRegistryExtension &extension,
    ZedThemeRegistryCache &cache,
    HttpExchange &transport,
    QObject *context,
    std::function<void(const ZedThemeResult<QList<ZedNativeThemeFile>> &)> done)
{
    ZedThemeRegistryCache *cacheInUse = &cache;
    HttpExchange *transportInUse = &transport;
    Utils::Async::quandoPronto(context,
                               QtConcurrent::run([extension, cacheInUse, transportInUse] {
                                   return downloadThemeFilesNow(
                                       extension, *cacheInUse, *transportInUse);
                               }),
                               std::move(done));
}
