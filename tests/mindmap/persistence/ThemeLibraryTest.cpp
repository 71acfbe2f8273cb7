#include "mindmap/persistence/ThemeLibrary.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "platform/DefaultsTipados.h"
#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"
#include "support/IdiomaDosTestes.h"

namespace {

// A family file of the editor's theme format with one dark variant per name.
QByteArray familiaDeTemas(const QString &family, const QStringList &variants)
{
    QJsonArray themes;
    for (const QString &variant : variants)
        themes.append(QJsonObject{{"name", variant},
                                  {"appearance", "dark"},
                                  {"style", QJsonObject{{"editor.background", "#101820"}}}});
    return QJsonDocument(QJsonObject{{"name", family}, {"author", "Ann"}, {"themes", themes}})
        .toJson();
}

QStringList idsDosTemas(const QList<AppTheme> &themes)
{
    QStringList ids;
    for (const AppTheme &theme : themes)
        ids.append(theme.id);
    return ids;
}

QStringList nomesDasFamilias(const QList<ImportedZedThemeFile> &files)
{
    QStringList names;
    for (const ImportedZedThemeFile &file : files)
        names.append(file.familyName);
    return names;
}

class ThemeLibraryTest : public HomeTest
{
protected:
    QString pasta() const { return home.file(QStringLiteral("Zed Themes")); }
    void escrever(const QString &name, const QByteArray &data) const
    {
        QDir().mkpath(pasta());
        QFile file(pasta() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    std::unique_ptr<ThemeLibrary> abrir()
    {
        return std::make_unique<ThemeLibrary>(pasta(), &prefs);
    }
    QJsonObject ladoOculto() const
    {
        QFile file(pasta() + QStringLiteral("/.removed-subthemes.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    QStringList arquivosDaPasta() const
    {
        return QDir(pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    DefaultsTipados prefs{home.file(QStringLiteral("prefs"))};
};

} // namespace

TEST_F(ThemeLibraryTest, LoadsEveryJsonFileOfTheFolderButHiddenOnesInLibraryOrder)
{
    escrever("X.JSON", familiaDeTemas("Beta", {"One"}));
    escrever("y.json", familiaDeTemas("alpha", {"Two", "Three"}));
    escrever("notes.txt", familiaDeTemas("Gamma", {"Four"}));
    escrever(".hidden.json", familiaDeTemas("Delta", {"Five"}));
    escrever("broken.json", "{ not json");
    escrever(".removed-subthemes.json", "{}");

    const auto library = abrir();
    EXPECT_EQ(nomesDasFamilias(library->importedFiles()), QStringList({"alpha", "Beta"}));
    EXPECT_EQ(idsDosTemas(library->themes()),
              QStringList({"zed-y-0-two", "zed-y-1-three", "zed-x-0-one"}));
    const AppTheme &two = library->themes().at(0);
    EXPECT_EQ(two.subtitle, QStringLiteral("Zed · Ann"));
    EXPECT_TRUE(two.isDark);
    EXPECT_EQ(two.canvasBackground, QStringLiteral("#101820"));
    EXPECT_EQ(library->importedFiles().at(0).id(), pasta() + QStringLiteral("/y.json"));
}

TEST_F(ThemeLibraryTest, ReadsTheFieldsWithTheirFallbacksAndRefusesAnyBadEntry)
{
    const auto library = abrir();
    const QByteArray file = R"({
        // a comment, trailing commas, single quotes and bare keys
        name: '   ',
        themes: [
            {name: 'No style'},
            {appearance: 'LIGHT', style: {}},
            {name: ' Night ', appearance: 7, style: {},},
        ],
    })";
    const auto imported = library->importNativeZedTheme(file, QStringLiteral("My Pack"));
    ASSERT_TRUE(imported.ok()) << imported.error().errorDescription().toStdString();
    const QString base = QFileInfo(imported->sourceURL.toLocalFile()).completeBaseName();
    EXPECT_TRUE(base.startsWith(QStringLiteral("my-pack-")));
    EXPECT_EQ(imported->familyName, base);
    EXPECT_EQ(imported->author, QString());
    ASSERT_EQ(imported->themes.size(), 2);
    // The skipped entry still counts; a missing name is the family's.
    const QString slugDaBase = ThemeLibrary::slug(base);
    EXPECT_EQ(imported->themes.at(0).id, "zed-" + slugDaBase + "-1-" + slugDaBase);
    EXPECT_FALSE(imported->themes.at(0).isDark);
    EXPECT_EQ(imported->themes.at(1).id, "zed-" + slugDaBase + "-2-night");
    EXPECT_EQ(imported->themes.at(1).name, QStringLiteral("Night"));
    EXPECT_TRUE(imported->themes.at(1).isDark);
    EXPECT_EQ(imported->themes.at(1).subtitle, "Zed · " + base);

    const QList<QByteArray> invalid = {
        R"({"themes": [{"name": "ok", "style": {}}, "text"]})",
        R"({"themes": [{"name": "no style"}]})",
        R"({"themes": {}})",
        R"([])",
        "not json at all",
        QByteArray(100000, '[') + QByteArray(100000, ']'),
        "{\"themes\": [" + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}",
    };
    for (const QByteArray &bad : invalid) {
        const auto refused = library->importNativeZedTheme(bad, QStringLiteral("bad"));
        ASSERT_FALSE(refused.ok());
        EXPECT_TRUE(refused.error().is(ZedThemeImportError::invalidThemeFile));
        EXPECT_EQ(refused.error().errorDescription(),
                  QStringLiteral("This is not a valid Zed theme JSON file."));
    }
    EXPECT_EQ(library->importedFiles().size(), 1);
    EXPECT_EQ(arquivosDaPasta().size(), 1);
}

TEST_F(ThemeLibraryTest, ImportingTheSameBytesTwiceKeepsOneFileAndBringsRemovedVariantsBack)
{
    const auto library = abrir();
    const QByteArray data = familiaDeTemas("Pack", {"A", "B", "C"});
    const auto first = library->importNativeZedTheme(data, QStringLiteral("pack"));
    ASSERT_TRUE(first.ok());
    const auto again = library->importNativeZedTheme(data, QStringLiteral("other name"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), first.value());
    EXPECT_EQ(arquivosDaPasta().size(), 1);

    ASSERT_TRUE(library->remove(first->themes.at(1), first.value()).ok());
    EXPECT_EQ(library->themes().size(), 2);
    const auto restored = library->importNativeZedTheme(data, QStringLiteral("pack"));
    ASSERT_TRUE(restored.ok());
    EXPECT_EQ(restored->themes.size(), 3);
    EXPECT_EQ(library->themes().size(), 3);
    EXPECT_TRUE(ladoOculto().isEmpty());
    EXPECT_EQ(arquivosDaPasta().size(), 2); // the family and the side file
}

TEST_F(ThemeLibraryTest, RemovedVariantsAreListedByFileNameAndTheLastTakesTheFamily)
{
    const auto library = abrir();
    const auto family = library->importNativeZedTheme(familiaDeTemas("Pack", {"A", "B", "C"}),
                                                      QStringLiteral("pack"));
    ASSERT_TRUE(family.ok());
    const QString fileName = QFileInfo(family->sourceURL.toLocalFile()).fileName();
    const QStringList ids = idsDosTemas(family->themes);
    QSignalSpy changed(library.get(), &ThemeLibrary::importedFilesChanged);

    ASSERT_TRUE(library->remove(family->themes.at(1), family.value()).ok());
    ASSERT_TRUE(library->remove(family->themes.at(0), family.value()).ok());
    EXPECT_EQ(changed.count(), 2);
    const QJsonObject side = ladoOculto();
    EXPECT_EQ(side.keys(), QStringList{fileName});
    QStringList expected = {ids.at(0), ids.at(1)};
    expected.sort();
    EXPECT_EQ(side.value(fileName).toArray(), QJsonArray::fromStringList(expected));
    EXPECT_EQ(idsDosTemas(library->themes()), QStringList{ids.at(2)});
    // A fresh library hides the same variants.
    EXPECT_EQ(idsDosTemas(abrir()->themes()), QStringList{ids.at(2)});

    // A theme the family no longer holds, or a family not in the library: nothing happens.
    EXPECT_TRUE(library->remove(family->themes.at(0), family.value()).ok());
    ImportedZedThemeFile stranger = family.value();
    stranger.sourceURL = QUrl::fromLocalFile(pasta() + QStringLiteral("/none.json"));
    EXPECT_TRUE(library->remove(family->themes.at(2), stranger).ok());
    EXPECT_EQ(library->themes().size(), 1);

    ASSERT_TRUE(library->remove(family->themes.at(2), family.value()).ok());
    EXPECT_TRUE(library->importedFiles().isEmpty());
    EXPECT_TRUE(library->themes().isEmpty());
    EXPECT_FALSE(QFile::exists(family->sourceURL.toLocalFile()));
    EXPECT_TRUE(ladoOculto().isEmpty());
}

TEST_F(ThemeLibraryTest, DeletingThePreferredVariantResetsThePreferredThemeAndNoOtherDoes)
{
    const auto library = abrir();
    const auto family = library->importNativeZedTheme(familiaDeTemas("Pack", {"A", "B", "C"}),
                                                      QStringLiteral("pack"));
    ASSERT_TRUE(family.ok());
    prefs.setString(AppTheme::preferredThemeKey, family->themes.at(0).id);

    ASSERT_TRUE(library->remove(family->themes.at(1), family.value()).ok());
    EXPECT_EQ(prefs.string(AppTheme::preferredThemeKey), family->themes.at(0).id);
    {
        // A side file that cannot be written: the removal fails and changes nothing.
        ArquivosPequenos pequenos(4);
        const auto failed = library->remove(family->themes.at(0), family.value());
        EXPECT_FALSE(failed.ok());
        EXPECT_FALSE(failed.error().import);
    }
    EXPECT_EQ(library->themes().size(), 2);
    EXPECT_EQ(prefs.string(AppTheme::preferredThemeKey), family->themes.at(0).id);

    ASSERT_TRUE(library->remove(family->themes.at(0), family.value()).ok());
    EXPECT_EQ(prefs.string(AppTheme::preferredThemeKey), QStringLiteral("system"));

    // Deleting the whole family that holds the preferred variant resets it too.
    prefs.setString(AppTheme::preferredThemeKey, family->themes.at(2).id);
    ASSERT_TRUE(library->remove(library->importedFiles().at(0)).ok());
    EXPECT_EQ(prefs.string(AppTheme::preferredThemeKey), QStringLiteral("system"));
}

TEST_F(ThemeLibraryTest, DeletesOnlyAFileDirectlyInsideItsFolder)
{
    const auto library = abrir();
    const auto family
        = library->importNativeZedTheme(familiaDeTemas("Pack", {"A"}), QStringLiteral("pack"));
    ASSERT_TRUE(family.ok());
    home.write(QStringLiteral("outside.json"), familiaDeTemas("Other", {"B"}));
    QDir().mkpath(pasta() + QStringLiteral("/sub"));
    QFile::copy(home.file(QStringLiteral("outside.json")),
                pasta() + QStringLiteral("/sub/in.json"));

    for (const QString &path : {home.file(QStringLiteral("outside.json")),
                                pasta() + QStringLiteral("/../outside.json"),
                                pasta() + QStringLiteral("/sub/in.json"),
                                pasta() + QStringLiteral("/sub")}) {
        ImportedZedThemeFile target = family.value();
        target.sourceURL = QUrl::fromLocalFile(path);
        const auto refused = library->remove(target);
        EXPECT_FALSE(refused.ok()) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    ImportedZedThemeFile missing = family.value();
    missing.sourceURL = QUrl::fromLocalFile(pasta() + QStringLiteral("/gone.json"));
    EXPECT_FALSE(library->remove(missing).ok());
    EXPECT_EQ(library->importedFiles().size(), 1);

    ASSERT_TRUE(library->remove(family.value()).ok());
    EXPECT_TRUE(library->importedFiles().isEmpty());
}

TEST_F(ThemeLibraryTest, KeepsTheOrderOfFamiliesWhoseNamesDifferOnlyInCase)
{
    const auto library = abrir();
    for (const QString &name : QStringList{"zeta", "Nord", "NORD", "nord"})
        ASSERT_TRUE(library->importNativeZedTheme(familiaDeTemas(name, {name}), name).ok());
    EXPECT_EQ(nomesDasFamilias(library->importedFiles()),
              QStringList({"Nord", "NORD", "nord", "zeta"}));
}

TEST_F(ThemeLibraryTest, ATooLargeFileOnDiskIsNotAThemeFile)
{
    QByteArray big = familiaDeTemas("Big", {"A"});
    big.append(QByteArray(ThemeLibrary::maxThemeFileBytes, ' '));
    escrever("big.json", big);
    EXPECT_TRUE(abrir()->importedFiles().isEmpty());
    const auto refused = abrir()->importNativeZedTheme(pasta() + QStringLiteral("/big.json"));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().is(ZedThemeImportError::invalidThemeFile));
    const auto unreadable = abrir()->importNativeZedTheme(pasta() + QStringLiteral("/none.json"));
    ASSERT_FALSE(unreadable.ok());
    EXPECT_FALSE(unreadable.error().import);
}

TEST_F(ThemeLibraryTest, ExtensionFilesArePreviewedWithoutWritingAndImportedWithChosenVariants)
{
    const auto library = abrir();
    const QList<ZedNativeThemeFile> files = {
        {QStringLiteral("themes/one.json"), familiaDeTemas("One", {"Day", "Night"})},
        {QStringLiteral("themes/two.json"), familiaDeTemas("Two", {"Dusk"})},
    };
    const auto preview = library->previewZedThemeFiles(files, QStringLiteral("my-ext"));
    ASSERT_TRUE(preview.ok());
    EXPECT_EQ(preview->at(0).themes.at(0).id,
              QStringLiteral("zed-preview-my-ext-themes-one-json-0-day"));
    EXPECT_TRUE(arquivosDaPasta().isEmpty());
    EXPECT_TRUE(library->importedFiles().isEmpty());
    for (const auto &empty : {library->previewZedThemeFiles({}, QStringLiteral("x")),
                              library->importZedThemeFiles({}, QStringLiteral("x"))})
        EXPECT_TRUE(empty.error().is(ZedThemeImportError::extensionHasNoThemes));

    // Only "Night" is chosen: "Day" is hidden and the family "Two" is deleted.
    const auto imported = library->importZedThemeFiles(
        files, QStringLiteral("my-ext"), QSet<ThemeLibrary::ThemeVariantKey>{{"Night", true}});
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(nomesDasFamilias(imported.value()), QStringList{"One"});
    ASSERT_EQ(imported->at(0).themes.size(), 1);
    EXPECT_EQ(imported->at(0).themes.at(0).name, QStringLiteral("Night"));
    EXPECT_TRUE(QFileInfo(imported->at(0).sourceURL.toLocalFile())
                    .fileName()
                    .startsWith(QStringLiteral("my-ext-themes-one-json-")));
    EXPECT_EQ(library->importedFiles().size(), 1);

    // Without a choice every variant stays.
    const auto all = library->importZedThemeFiles(
        files, QStringLiteral("my-ext"), QSet<ThemeLibrary::ThemeVariantKey>{});
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(nomesDasFamilias(all.value()), QStringList({"One", "Two"}));
    EXPECT_EQ(library->themes().size(), 3);
}

TEST(ThemeLibrarySlugTest, JoinsRunsOfLettersAndNumbersWithHyphens)
{
    const QList<std::pair<QString, QString>> cases = {
        {"One Dark Pro", "one-dark-pro"},
        {"  --Café  au lait!! ", "café-au-lait"},
        {"Ünïcode_٣٤", "ünïcode-٣٤"},
        {"", "theme"},
        {"?!. -", "theme"},
        {"日本 テーマ", "日本-テーマ"},
    };
    for (const auto &[text, slug] : cases)
        EXPECT_EQ(ThemeLibrary::slug(text), slug) << text.toStdString();
}

TEST(ThemeLibrarySharedTest, TheThemeLookupFindsTheSharedLibrarysThemes)
{
    TestHome home;
    ThemeLibrary &shared = ThemeLibrary::shared();
    EXPECT_EQ(shared.storageDirectory(),
              home.file(QStringLiteral(".local/share/Vuvudirizi/Zed Themes")));
    EXPECT_TRUE(QFileInfo(shared.storageDirectory()).isDir());
    const auto imported
        = shared.importNativeZedTheme(familiaDeTemas("Pack", {"Deep"}), QStringLiteral("pack"));
    ASSERT_TRUE(imported.ok());
    const AppTheme &theme = imported->themes.at(0);
    EXPECT_EQ(AppTheme::theme(theme.id), theme);
    EXPECT_EQ(AppTheme::all().last(), theme);
    // The list is built once per change, not per read.
    EXPECT_EQ(&ThemeLibrary::shared().themes(), &shared.themes());
    AppTheme::setPreferredDefault(theme.id);
    EXPECT_EQ(AppTheme::preferredDefaultID(), theme.id);
}

TEST_F(ThemeLibraryTest, ASideFileThatDoesNotReadIsNeverWrittenOver)
{
    // The refusal notices are the application's own texts.
    const EmPortugues emPortugues;
    const auto library = abrir();
    const auto family
        = library->importNativeZedTheme(familiaDeTemas("Pack", {"A", "B"}), QStringLiteral("pack"));
    ASSERT_TRUE(family.ok());
    for (const QByteArray &bytes : {QByteArray(R"({"x.json":["a"],})"), QByteArray("[]")}) {
        SCOPED_TRACE(bytes.toStdString());
        escrever(".removed-subthemes.json", bytes);
        const auto removed = library->remove(family->themes.at(0), family.value());
        ASSERT_FALSE(removed.ok());
        EXPECT_TRUE(removed.error().errorDescription().contains(
            pasta() + QStringLiteral("/.removed-subthemes.json está ilegível (")))
            << removed.error().errorDescription().toStdString();
        EXPECT_EQ(library->themes().size(), 2);
        QFile side(pasta() + QStringLiteral("/.removed-subthemes.json"));
        ASSERT_TRUE(side.open(QIODevice::ReadOnly));
        EXPECT_EQ(side.readAll(), bytes);
    }
}
