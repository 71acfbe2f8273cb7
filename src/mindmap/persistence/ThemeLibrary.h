#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include "mindmap/model/AppTheme.h"
#include "mindmap/persistence/ZedThemeArchive.h"

class DefaultsTipados;

// One imported theme family: its file in the library folder and its visible variants, in
// file order (never none).
struct ImportedZedThemeFile
{
    QUrl sourceURL;
    QString familyName;
    QString author;
    QList<AppTheme> themes;

    QString id() const { return sourceURL.toLocalFile(); }
    bool operator==(const ImportedZedThemeFile &) const = default;
};

size_t qHash(const ImportedZedThemeFile &file, size_t seed = 0);

// The theme families imported from editor theme files, kept byte for byte in one folder,
// with the variants the user removed remembered in a hidden side file. Every visible variant
// is one more mind-map theme, listed after the built-in ones. Main thread only.
class ThemeLibrary final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeLibrary)

public:
    // A variant named apart from its id.
    struct ThemeVariantKey
    {
        QString name;
        bool isDark = false;

        ThemeVariantKey() = default;
        ThemeVariantKey(const QString &name, bool isDark)
            : name(name)
            , isDark(isDark)
        {}
        explicit ThemeVariantKey(const AppTheme &theme)
            : name(theme.name)
            , isDark(theme.isDark)
        {}
        bool operator==(const ThemeVariantKey &) const = default;
    };

    static inline const QString removedSubthemesFileName
        = QStringLiteral(".removed-subthemes.json");
    // A family file over this is not a theme file: it is refused before it is read whole.
    static constexpr qint64 maxThemeFileBytes = 16 * 1024 * 1024;

    // The library of the data home's folder; made again when that folder moves (tests).
    static ThemeLibrary &shared();
    // "Vuvudirizi/Zed Themes" in the data home.
    static QString defaultStorageDirectory();

    // Loads the folder at once. Without `defaults`, the preferred theme is the standard one.
    explicit ThemeLibrary(const QString &storageDirectory,
                          DefaultsTipados *defaults = nullptr,
                          QObject *parent = nullptr);

    QString storageDirectory() const { return m_storageDirectory; }
    // The visible families, in library order.
    const QList<ImportedZedThemeFile> &importedFiles() const { return m_importedFiles; }
    // Every family's variants, in library order; built once per change of `importedFiles`.
    const QList<AppTheme> &themes() const { return m_themes; }

    void reload();
    // Reads the file (a read failure is passed on) and imports it under its base name.
    ZedThemeResult<ImportedZedThemeFile> importNativeZedTheme(const QString &path);
    ZedThemeResult<ImportedZedThemeFile> importNativeZedTheme(const QByteArray &data,
                                                              const QString &sourceName);
    // What importing an extension's files would give; writes nothing.
    ZedThemeResult<QList<ImportedZedThemeFile>>
    previewZedThemeFiles(const QList<ZedNativeThemeFile> &files, const QString &extensionID) const;
    // Imports every file; with `onlyVariants` not empty, removes the variants it does not name.
    ZedThemeResult<QList<ImportedZedThemeFile>>
    importZedThemeFiles(const QList<ZedNativeThemeFile> &files,
                        const QString &extensionID,
                        const std::optional<QSet<ThemeVariantKey>> &onlyVariants = std::nullopt);
    // Hides one variant of a family; the last visible one takes the family with it.
    ZedThemeResult<void> remove(const AppTheme &theme, const ImportedZedThemeFile &family);
    // Deletes a family's file. Only a file directly inside the library folder is removed.
    ZedThemeResult<void> remove(const ImportedZedThemeFile &family);

    static QString slug(const QString &text);

signals:
    void importedFilesChanged();
    void removedThemeIDsBySourceChanged();

private:
    using RemovedIDs = QMap<QString, QSet<QString>>;

    QMap<QString, QSet<QString>> loadRemovedSubthemes() const;
    // The side file's map; nothing when it is not an object of arrays of texts.
    static std::optional<RemovedIDs> removedSubthemesDecoded(const QByteArray &bytes);
    ZedThemeResult<void> persistRemovedSubthemes() const;
    ZedThemeResult<ImportedZedThemeFile> parse(const QByteArray &data, const QUrl &sourceURL) const;
    std::optional<ImportedZedThemeFile>
    applyingRemovedSubthemes(const ImportedZedThemeFile &file) const;
    std::optional<ImportedZedThemeFile> family(const QUrl &sourceURL) const;
    void setImportedFiles(QList<ImportedZedThemeFile> files);
    void setRemovedThemeIDsBySource(const RemovedIDs &removed);
    DefaultsTipados &defaults() const;
    QString preferredThemeID() const;
    void resetPreferredTheme();

    QList<ImportedZedThemeFile> m_importedFiles;
    RemovedIDs m_removedThemeIDsBySource;
    QString m_storageDirectory;
    DefaultsTipados *m_defaults = nullptr;
    QList<AppTheme> m_themes;
};

size_t qHash(const ThemeLibrary::ThemeVariantKey &key, size_t seed = 0);
