#include "mindmap/persistence/ZedThemeArchive.h"

#include <gtest/gtest.h>

#include "support/ArquivoTar.h"

namespace {

QStringList caminhosDoArquivo(const QList<ZedNativeThemeFile> &files)
{
    QStringList paths;
    for (const ZedNativeThemeFile &file : files)
        paths.append(file.path);
    return paths;
}

ArquivoTar::Entrada temaNoTar(const QByteArray &name,
                              const QByteArray &data = QByteArrayLiteral("{}"))
{
    return ArquivoTar::Entrada{name, data, '0', {}, std::nullopt};
}

} // namespace

TEST(ZedThemeArchiveTest, TakesOnlyPlainJsonFilesUnderThemesInArchiveOrder)
{
    const QByteArray tar = ArquivoTar::tar({
        ArquivoTar::Entrada{"themes/", {}, '5', {}, std::nullopt},
        temaNoTar("themes/a.json", "A"),
        temaNoTar("themes/readme.md"),
        temaNoTar("extension.toml"),
        temaNoTar("themes/b.JSON", "B"),
        // Passed over: wrong case of the folder, escapes, no folder, links.
        temaNoTar("Themes/c.json"),
        temaNoTar("themes/../d.json"),
        temaNoTar("themes/./e.json"),
        temaNoTar("f.json"),
        ArquivoTar::Entrada{"themes/link.json", {}, '2', {}, std::nullopt},
        ArquivoTar::Entrada{"themes/hard.json", {}, '1', {}, std::nullopt},
        // Normalised: a leading "./", doubled slashes, the ustar prefix; deeper folders kept.
        temaNoTar("./themes//g.json", "G"),
        ArquivoTar::Entrada{"h.json", "H", '\0', "themes", std::nullopt},
        temaNoTar("themes/dark/i.json", "I"),
    });
    const auto files = ZedThemeArchive::themeFiles(ArquivoTar::gzip(tar));
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(caminhosDoArquivo(files.value()),
              QStringList({"themes/a.json",
                           "themes/b.JSON",
                           "themes/g.json",
                           "themes/h.json",
                           "themes/dark/i.json"}));
    EXPECT_EQ(files->at(0).data, QByteArray("A"));
    EXPECT_EQ(files->at(1).data, QByteArray("B"));
    EXPECT_EQ(files->at(3).data, QByteArray("H"));
}

TEST(ZedThemeArchiveTest, ReadsTheSizeFieldAsTrimmedOctalOrFails)
{
    struct Caso
    {
        QByteArray campo;
        qsizetype tamanho; // -1: invalidArchive
    };
    const QList<Caso> casos = {
        {QByteArray("00000001750") + '\0', 1000},
        {QByteArray(12, '\0'), 0},
        {QByteArray("     000017") + '\0', 15},
        {QByteArray(4, '\0') + "17" + QByteArray(6, '\0'), 15},
        {QByteArray("12 34") + QByteArray(7, '\0'), -1},
        {QByteArray("0000000019") + QByteArray(2, '\0'), -1},
        {QByteArray("\x80\0\0\0\0\0\0\0\0\0\x03\xe8", 12), -1}, // base-256
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo.toHex().toStdString());
        const QByteArray data(qMax<qsizetype>(caso.tamanho, 0), 'x');
        const QByteArray tar
            = ArquivoTar::tar({ArquivoTar::Entrada{"themes/a.json", data, '0', {}, caso.campo}});
        const auto files = ZedThemeArchive::themeFilesFromTar(tar);
        if (caso.tamanho < 0) {
            ASSERT_FALSE(files.ok());
            EXPECT_EQ(files.error(), ZedThemeImportError::invalidArchive);
        } else {
            ASSERT_TRUE(files.ok());
            EXPECT_EQ(files->at(0).data.size(), caso.tamanho);
        }
    }
}

TEST(ZedThemeArchiveTest, EndsAtAZeroBlockOrTheLastWholeEntryAndFailsOnDataPastTheEnd)
{
    const QByteArray one = ArquivoTar::tar({temaNoTar("themes/a.json", "A")}, 0);
    for (const QByteArray &tar :
         {one,
          one + QByteArray(512, '\0'),
          one + QByteArray(100, 'z'),
          one + QByteArray(512, '\0') + ArquivoTar::tar({temaNoTar("themes/b.json")})}) {
        const auto files = ZedThemeArchive::themeFilesFromTar(tar);
        ASSERT_TRUE(files.ok());
        EXPECT_EQ(caminhosDoArquivo(files.value()), QStringList{"themes/a.json"});
    }
    // An entry whose data runs past the end drops the entries found before it.
    QByteArray cut = one + ArquivoTar::tar({temaNoTar("themes/b.json", QByteArray(2000, 'b'))}, 0);
    cut.chop(1000);
    EXPECT_EQ(ZedThemeArchive::themeFilesFromTar(cut).error(), ZedThemeImportError::invalidArchive);
}

TEST(ZedThemeArchiveTest, RefusesWhatIsNotOneGzipMemberOfAnArchiveWithThemes)
{
    const QByteArray tar = ArquivoTar::tar({temaNoTar("themes/a.json", "A")});
    for (const QByteArray &bad : {QByteArray(), tar, ArquivoTar::gzip(tar).chopped(10)}) {
        const auto files = ZedThemeArchive::themeFiles(bad);
        ASSERT_FALSE(files.ok());
        EXPECT_EQ(files.error(), ZedThemeImportError::invalidArchive);
        EXPECT_EQ(ZedThemeImportErrors::errorDescription(files.error()),
                  QStringLiteral("The downloaded Zed extension archive is invalid."));
    }

    const auto noThemes = ZedThemeArchive::themeFiles(
        ArquivoTar::gzip(ArquivoTar::tar({temaNoTar("extension.toml"), temaNoTar("themes/x.md")})));
    ASSERT_FALSE(noThemes.ok());
    EXPECT_EQ(ZedThemeImportErrors::errorDescription(noThemes.error()),
              QStringLiteral("This Zed extension does not contain any theme JSON files."));

    // Of two members back to back only the first is read.
    const QByteArray second = ArquivoTar::tar({temaNoTar("themes/b.json", "B")});
    const auto first
        = ZedThemeArchive::themeFiles(ArquivoTar::gzip(tar) + ArquivoTar::gzip(second));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(caminhosDoArquivo(first.value()), QStringList{"themes/a.json"});
}

TEST(ZedThemeArchiveTest, CutsTheOutputOffAtSixteenMebibytesWithoutAnError)
{
    // A 17 MiB entry: the cut splits its data, which the tar reader then refuses.
    const QByteArray big(17 * 1024 * 1024, 'x');
    const QByteArray tar
        = ArquivoTar::tar({temaNoTar("themes/a.json", "A"), temaNoTar("themes/big.json", big)});
    const auto out = ZedThemeArchive::gunzip(ArquivoTar::gzip(tar));
    ASSERT_TRUE(out.ok());
    EXPECT_LE(out->size(), ZedThemeArchive::maxDecompressedBytes);
    EXPECT_GT(out->size(), ZedThemeArchive::maxDecompressedBytes - 65536);
    EXPECT_EQ(ZedThemeArchive::themeFilesFromTar(out.value()).error(),
              ZedThemeImportError::invalidArchive);
}
