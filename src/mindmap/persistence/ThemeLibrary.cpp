#include "mindmap/persistence/ThemeLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Collation.h"
#include "base/core/FileIO.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/persistence/Json5Reader.h"
#include "mindmap/persistence/ZedPaletteBuilder.h"
#include "platform/DefaultsTipados.h"

namespace {

ZedThemeFailure falhaDeArquivoDoTema(int code)
{
    return Error{code, QString::fromLocal8Bit(std::strerror(code))};
}

// The file's bytes, or nothing when it cannot be read or is too large to be a theme file.
std::optional<QByteArray> bytesDaFamilia(const QString &path)
{
    Result<QByteArray> bytes = Utils::IO::readFile(path, ThemeLibrary::maxThemeFileBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

void ordenarFamilias(QList<ImportedZedThemeFile> &files)
{
    std::stable_sort(
        files.begin(),
        files.end(),
        [](const ImportedZedThemeFile &a, const ImportedZedThemeFile &b) {
            return Utils::Strings::compareLocalizedCaseInsensitive(a.familyName, b.familyName) < 0;
        });
}

QString nomeDoArquivoDaFamilia(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).fileName();
}

} // namespace

size_t qHash(const ImportedZedThemeFile &file, size_t seed)
{
    // Equal values have equal ids, so hashing the ids of the variants is enough.
    QStringList ids;
    for (const AppTheme &theme : file.themes)
        ids.append(theme.id);
    return qHashMulti(seed, file.sourceURL, file.familyName, file.author, ids);
}

size_t qHash(const ThemeLibrary::ThemeVariantKey &key, size_t seed)
{
    return qHashMulti(seed, key.name, key.isDark);
}

QList<AppTheme> AppTheme::all()
{
    return all(ThemeLibrary::shared().themes());
}

AppTheme AppTheme::theme(const QString &id)
{
    return theme(id, ThemeLibrary::shared().themes());
}

ThemeLibrary &ThemeLibrary::shared()
{
    static std::unique_ptr<ThemeLibrary> instance;
    const QString folder = defaultStorageDirectory();
    if (!instance || instance->m_storageDirectory != folder)
        instance = std::make_unique<ThemeLibrary>(folder);
    return *instance;
}

QString ThemeLibrary::defaultStorageDirectory()
{
    return DocumentSession::defaultSupportDirectory() + QStringLiteral("/Zed Themes");
}

ThemeLibrary::ThemeLibrary(const QString &storageDirectory,
                           DefaultsTipados *defaults,
                           QObject *parent)
    : QObject(parent)
    , m_storageDirectory(storageDirectory)
    , m_defaults(defaults)
{
    reload();
}

QString ThemeLibrary::slug(const QString &text)
{
    QStringList pieces;
    QString piece;
    const QList<uint> scalars = text.toLower().toUcs4();
    for (const uint scalar : scalars) {
        if (QChar::isLetterOrNumber(char32_t(scalar))) {
            piece += QString::fromUcs4(reinterpret_cast<const char32_t *>(&scalar), 1);
        } else if (!piece.isEmpty()) {
            pieces.append(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces.isEmpty() ? QStringLiteral("theme") : pieces.join(QLatin1Char('-'));
}

void ThemeLibrary::reload()
{
    QDir().mkpath(m_storageDirectory);
    setRemovedThemeIDsBySource(loadRemovedSubthemes());
    QList<ImportedZedThemeFile> files;
    // Files only: a pipe or socket named like a family file would block the read.
    const QFileInfoList entries
        = QDir(m_storageDirectory)
              .entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')) || entry.suffix().toLower() != u"json")
            continue;
        const std::optional<QByteArray> bytes = bytesDaFamilia(entry.filePath());
        if (!bytes)
            continue;
        const auto parsed = parse(*bytes, QUrl::fromLocalFile(entry.filePath()));
        if (!parsed)
            continue;
        if (std::optional<ImportedZedThemeFile> visible = applyingRemovedSubthemes(parsed.value()))
            files.append(std::move(*visible));
    }
    ordenarFamilias(files);
    setImportedFiles(std::move(files));
}

ZedThemeResult<ImportedZedThemeFile> ThemeLibrary::parse(const QByteArray &data,
                                                         const QUrl &sourceURL) const
{
    const ZedThemeFailure invalid(ZedThemeImportError::invalidThemeFile);
    if (data.size() > maxThemeFileBytes)
        return invalid;
    const std::optional<QJsonValue> document = Json5Reader::read(data);
    if (!document || !document->isObject())
        return invalid;
    const QJsonObject top = document->toObject();
    const QJsonValue entries = top.value(QStringLiteral("themes"));
    if (!entries.isArray())
        return invalid;
    const QJsonArray array = entries.toArray();
    for (const QJsonValue &entry : array) {
        if (!entry.isObject())
            return invalid;
    }

    const QFileInfo source(sourceURL.toLocalFile());
    QString familyName = top.value(QStringLiteral("name")).toString().trimmed();
    if (familyName.isEmpty())
        familyName = source.completeBaseName();
    const QString author = top.value(QStringLiteral("author")).toString().trimmed();
    const QString subtitle = QStringLiteral("Zed · ") + (author.isEmpty() ? familyName : author);
    const QString fileSlug = slug(source.completeBaseName());

    ImportedZedThemeFile file{sourceURL, familyName, author, {}};
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonObject entry = array.at(index).toObject();
        const QJsonValue style = entry.value(QStringLiteral("style"));
        if (!style.isObject())
            continue;
        QString name = entry.value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            name = familyName;
        const bool isDark
            = entry.value(QStringLiteral("appearance")).toString().toLower() != u"light";
        const ZedPaletteBuilder::Palette palette
            = ZedPaletteBuilder::build(style.toObject(), isDark);
        AppTheme theme;
        theme.id = QStringLiteral("zed-%1-%2-%3").arg(fileSlug, QString::number(index), slug(name));
        theme.name = name;
        theme.subtitle = subtitle;
        theme.isDark = isDark;
        static_cast<ThemeColours &>(theme) = palette;
        file.themes.append(theme);
    }
    if (file.themes.isEmpty())
        return invalid;
    return file;
}

std::optional<ImportedZedThemeFile>
ThemeLibrary::applyingRemovedSubthemes(const ImportedZedThemeFile &file) const
{
    const QSet<QString> removed
        = m_removedThemeIDsBySource.value(nomeDoArquivoDaFamilia(file.sourceURL));
    if (removed.isEmpty())
        return file;
    ImportedZedThemeFile kept = file;
    kept.themes.clear();
    for (const AppTheme &theme : file.themes) {
        if (!removed.contains(theme.id))
            kept.themes.append(theme);
    }
    if (kept.themes.isEmpty())
        return std::nullopt;
    return kept;
}

QMap<QString, QSet<QString>> ThemeLibrary::loadRemovedSubthemes() const
{
    const Result<QByteArray> bytes = Utils::IO::readFile(
        m_storageDirectory + QLatin1Char('/') + removedSubthemesFileName, maxThemeFileBytes);
    if (!bytes)
        return {};
    return removedSubthemesDecoded(*bytes).value_or(RemovedIDs{});
}

std::optional<QMap<QString, QSet<QString>>>
ThemeLibrary::removedSubthemesDecoded(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return RemovedIDs{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    RemovedIDs removed;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QSet<QString> ids;
        const QJsonArray array = it.value().toArray();
        for (const QJsonValue &id : array) {
            if (!id.isString())
                return std::nullopt;
            ids.insert(id.toString());
        }
        removed.insert(it.key(), ids);
    }
    return removed;
}

ZedThemeResult<void> ThemeLibrary::persistRemovedSubthemes() const
{
    if (!QDir().mkpath(m_storageDirectory))
        return falhaDeArquivoDoTema(EACCES);
    // A side file that does not read holds removals this library never saw: kept as it is.
    const QString path = m_storageDirectory + QLatin1Char('/') + removedSubthemesFileName;
    if (const auto falha
        = ArquivoIlegivel::recusa(QStringLiteral("temas"), path, [](const QByteArray &bytes) {
              return removedSubthemesDecoded(bytes).has_value();
          }))
        return ZedThemeFailure(Error{0, ArquivoIlegivel::aviso(*falha)});
    QJsonObject object;
    for (auto it = m_removedThemeIDsBySource.begin(); it != m_removedThemeIDsBySource.end(); ++it) {
        QStringList ids(it.value().begin(), it.value().end());
        ids.sort();
        object.insert(it.key(), QJsonArray::fromStringList(ids));
    }
    const Result<void> written
        = Utils::IO::saveToFile(m_storageDirectory + QLatin1Char('/') + removedSubthemesFileName,
                                QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!written)
        return ZedThemeFailure(written.error());
    return {};
}

ZedThemeResult<ImportedZedThemeFile> ThemeLibrary::importNativeZedTheme(const QString &path)
{
    Result<QByteArray> bytes = Utils::IO::readFile(path, maxThemeFileBytes);
    if (!bytes) {
        if (bytes.code() == EFBIG)
            return ZedThemeFailure(ZedThemeImportError::invalidThemeFile);
        return ZedThemeFailure(bytes.error());
    }
    return importNativeZedTheme(bytes.value(), QFileInfo(path).completeBaseName());
}

ZedThemeResult<ImportedZedThemeFile> ThemeLibrary::importNativeZedTheme(const QByteArray &data,
                                                                        const QString &sourceName)
{
    const auto validated
        = parse(data, QUrl::fromLocalFile(m_storageDirectory + QStringLiteral("/validation.json")));
    if (!validated)
        return validated.error();
    if (!QDir().mkpath(m_storageDirectory))
        return falhaDeArquivoDoTema(EACCES);

    for (const ImportedZedThemeFile &existing : std::as_const(m_importedFiles)) {
        const std::optional<QByteArray> bytes = bytesDaFamilia(existing.sourceURL.toLocalFile());
        if (!bytes || *bytes != data)
            continue;
        const ImportedZedThemeFile duplicate = existing;
        const QString key = nomeDoArquivoDaFamilia(duplicate.sourceURL);
        if (!m_removedThemeIDsBySource.contains(key))
            return duplicate;
        const RemovedIDs before = m_removedThemeIDsBySource;
        RemovedIDs after = before;
        after.remove(key);
        setRemovedThemeIDsBySource(after);
        if (const auto persisted = persistRemovedSubthemes(); !persisted) {
            setRemovedThemeIDsBySource(before);
            return persisted.error();
        }
        reload();
        return family(duplicate.sourceURL).value_or(duplicate);
    }

    const QString path = m_storageDirectory + QLatin1Char('/') + slug(sourceName) + QLatin1Char('-')
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                         + QStringLiteral(".json");
    if (const Result<void> written = Utils::IO::saveToFile(path, data); !written)
        return ZedThemeFailure(written.error());
    const auto imported = parse(data, QUrl::fromLocalFile(path));
    if (!imported)
        return imported.error();
    QList<ImportedZedThemeFile> files = m_importedFiles;
    files.append(imported.value());
    ordenarFamilias(files);
    setImportedFiles(std::move(files));
    return imported.value();
}

ZedThemeResult<QList<ImportedZedThemeFile>>
ThemeLibrary::previewZedThemeFiles(const QList<ZedNativeThemeFile> &files,
                                   const QString &extensionID) const
{
    if (files.isEmpty())
        return ZedThemeFailure(ZedThemeImportError::extensionHasNoThemes);
    QList<ImportedZedThemeFile> previews;
    for (const ZedNativeThemeFile &file : files) {
        const QString name = QStringLiteral("/preview-") + slug(extensionID) + QLatin1Char('-')
                             + slug(file.path) + QStringLiteral(".json");
        const auto parsed = parse(file.data, QUrl::fromLocalFile(m_storageDirectory + name));
        if (!parsed)
            return parsed.error();
        previews.append(parsed.value());
    }
    return previews;
}

ZedThemeResult<QList<ImportedZedThemeFile>>
ThemeLibrary::importZedThemeFiles(const QList<ZedNativeThemeFile> &files,
                                  const QString &extensionID,
                                  const std::optional<QSet<ThemeVariantKey>> &onlyVariants)
{
    QList<QString> paths;
    for (const ZedNativeThemeFile &file : files) {
        const auto imported
            = importNativeZedTheme(file.data, extensionID + QLatin1Char('-') + file.path);
        if (!imported)
            return imported.error();
        if (!paths.contains(imported->id()))
            paths.append(imported->id());
    }
    if (files.isEmpty())
        return ZedThemeFailure(ZedThemeImportError::extensionHasNoThemes);

    if (onlyVariants && !onlyVariants->isEmpty()) {
        for (const QString &path : std::as_const(paths)) {
            const QUrl url = QUrl::fromLocalFile(path);
            const std::optional<ImportedZedThemeFile> current = family(url);
            if (!current)
                continue;
            QStringList unwanted;
            for (const AppTheme &theme : current->themes) {
                if (!onlyVariants->contains(ThemeVariantKey(theme)))
                    unwanted.append(theme.id);
            }
            for (const QString &id : std::as_const(unwanted)) {
                const std::optional<ImportedZedThemeFile> fresh = family(url);
                if (!fresh)
                    continue;
                const auto theme = std::find_if(fresh->themes.begin(),
                                                fresh->themes.end(),
                                                [&id](const AppTheme &t) { return t.id == id; });
                if (theme == fresh->themes.end())
                    continue;
                if (const auto removed = remove(*theme, *fresh); !removed)
                    return removed.error();
            }
        }
    }

    QList<ImportedZedThemeFile> result;
    for (const ImportedZedThemeFile &file : std::as_const(m_importedFiles)) {
        if (paths.contains(file.id()))
            result.append(file);
    }
    return result;
}

ZedThemeResult<void> ThemeLibrary::remove(const AppTheme &variant, const ImportedZedThemeFile &from)
{
    // Copies: the arguments may be the library's own values, which the removal replaces.
    const AppTheme theme = variant;
    const ImportedZedThemeFile given = from;
    const std::optional<ImportedZedThemeFile> current = family(given.sourceURL);
    if (!current)
        return {};
    const bool holds = std::any_of(current->themes.begin(),
                                   current->themes.end(),
                                   [&theme](const AppTheme &t) { return t.id == theme.id; });
    if (!holds)
        return {};
    if (current->themes.size() == 1)
        return remove(*current);

    const bool wasPreferred = preferredThemeID() == theme.id;
    const RemovedIDs before = m_removedThemeIDsBySource;
    RemovedIDs after = before;
    after[nomeDoArquivoDaFamilia(current->sourceURL)].insert(theme.id);
    setRemovedThemeIDsBySource(after);
    if (const auto persisted = persistRemovedSubthemes(); !persisted) {
        setRemovedThemeIDsBySource(before);
        return persisted.error();
    }
    reload();
    if (wasPreferred)
        resetPreferredTheme();
    return {};
}

ZedThemeResult<void> ThemeLibrary::remove(const ImportedZedThemeFile &target)
{
    const ImportedZedThemeFile given = target; // the argument may be one of `importedFiles`
    const QString preferred = preferredThemeID();
    const QList<AppTheme> themes = family(given.sourceURL).value_or(given).themes;

    // Only a family file directly inside the library folder is ever removed, whatever the
    // value names.
    const QFileInfo file(given.sourceURL.toLocalFile());
    if (!given.sourceURL.isLocalFile() || !file.exists())
        return falhaDeArquivoDoTema(ENOENT);
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!file.isFile() || parent.isEmpty()
        || parent != QFileInfo(m_storageDirectory).canonicalFilePath())
        return falhaDeArquivoDoTema(EPERM);
    QFile removing(file.absoluteFilePath());
    if (!removing.remove())
        return ZedThemeFailure(Error{EACCES, removing.errorString()});

    QList<ImportedZedThemeFile> files = m_importedFiles;
    files.removeIf(
        [&given](const ImportedZedThemeFile &f) { return f.sourceURL == given.sourceURL; });
    setImportedFiles(std::move(files));
    RemovedIDs removed = m_removedThemeIDsBySource;
    removed.remove(nomeDoArquivoDaFamilia(given.sourceURL));
    setRemovedThemeIDsBySource(removed);
    (void)persistRemovedSubthemes(); // the family is gone either way

    const bool wasPreferred
        = std::any_of(themes.begin(), themes.end(), [&preferred](const AppTheme &t) {
              return t.id == preferred;
          });
    if (wasPreferred)
        resetPreferredTheme();
    return {};
}

std::optional<ImportedZedThemeFile> ThemeLibrary::family(const QUrl &sourceURL) const
{
    for (const ImportedZedThemeFile &file : m_importedFiles) {
        if (file.sourceURL == sourceURL)
            return file;
    }
    return std::nullopt;
}

void ThemeLibrary::setImportedFiles(QList<ImportedZedThemeFile> files)
{
    if (files == m_importedFiles)
        return;
    m_importedFiles = std::move(files);
    m_themes.clear();
    for (const ImportedZedThemeFile &file : std::as_const(m_importedFiles))
        m_themes.append(file.themes);
    emit importedFilesChanged();
}

void ThemeLibrary::setRemovedThemeIDsBySource(const RemovedIDs &removed)
{
    if (removed == m_removedThemeIDsBySource)
        return;
    m_removedThemeIDsBySource = removed;
    emit removedThemeIDsBySourceChanged();
}

DefaultsTipados &ThemeLibrary::defaults() const
{
    return m_defaults ? *m_defaults : DefaultsTipados::standard();
}

QString ThemeLibrary::preferredThemeID() const
{
    // Resolved against this library's themes, which need not be the shared library's.
    const QString stored
        = defaults().string(AppTheme::preferredThemeKey).value_or(QStringLiteral("system"));
    return AppTheme::theme(stored, m_themes).id;
}

void ThemeLibrary::resetPreferredTheme()
{
    defaults().setString(AppTheme::preferredThemeKey, AppTheme::system().id);
}
