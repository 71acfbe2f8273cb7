#include "base/navigation/MarcasDoLancador.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "base/projects/MarcaDoProjeto.h"
#include "support/TestHome.h"

namespace {

class MarcasDoLancadorTest : public HomeTest
{
protected:
    QString pasta(const QString &nome) const { return home.file(QStringLiteral("p/") + nome); }

    // Written in place, as an editor that truncates the file does: the inode stays.
    void escrever(const QString &nome, const QByteArray &conteudo) const
    {
        QDir().mkpath(pasta(nome));
        QFile f(pasta(nome) + QStringLiteral("/.quenvar.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(conteudo), conteudo.size());
    }

    std::vector<char> arquivados(MarcasDoLancador &marcas) const
    {
        return marcas.arquivados({pasta(QStringLiteral("A")),
                                  pasta(QStringLiteral("B")),
                                  pasta(QStringLiteral("C")),
                                  pasta(QStringLiteral("D"))});
    }
};

// Each folder's answer is what MarcaDoProjeto::ler tells, after every kind of change, also
// when every status looks long settled (a clock far ahead) and is trusted.
TEST_F(MarcasDoLancadorTest, EachChangeOfASettingsFileIsSeenAtTheNextAsk)
{
    MarcasDoLancador marcas;
    marcas.relogioNs
        = [] { return QDateTime::currentDateTimeUtc().addDays(1).toMSecsSinceEpoch() * 1'000'000; };
    escrever(QStringLiteral("A"), R"({"arquivado": true})");
    escrever(QStringLiteral("B"), R"({"arquivado": false, "objetivo": "x"})");
    escrever(QStringLiteral("C"), "not json");
    // D has no folder at all.
    EXPECT_EQ(arquivados(marcas), (std::vector<char>{1, 0, 0, 0}));
    EXPECT_EQ(arquivados(marcas), (std::vector<char>{1, 0, 0, 0}));

    const struct
    {
        const char *caso;
        std::function<void()> mudar;
        std::vector<char> esperados;
    } casos[] = {
        {"rewritten in place, another size",
         [&] { escrever(QStringLiteral("B"), R"({"arquivado": true})"); },
         {1, 1, 0, 0}},
        {"replaced by the store's own write",
         [&] {
             MarcaDoProjeto m;
             m.arquivado = false;
             ASSERT_TRUE(m.gravar(pasta(QStringLiteral("A"))));
         },
         {0, 1, 0, 0}},
        {"mended", [&] { escrever(QStringLiteral("C"), R"({"arquivado": true})"); }, {0, 1, 1, 0}},
        {"made where there was none",
         [&] { escrever(QStringLiteral("D"), R"({"arquivado": true})"); },
         {0, 1, 1, 1}},
        {"removed",
         [&] { ASSERT_TRUE(QFile::remove(pasta(QStringLiteral("B")) + "/.quenvar.json")); },
         {0, 0, 1, 1}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.mudar();
        EXPECT_EQ(arquivados(marcas), c.esperados);
    }
}

// A file changed again within the file system clock's tick keeps its size and times: a read
// that recent is not trusted, so the next ask reads the file again.
TEST_F(MarcasDoLancadorTest, AChangeOfTheSameSizeRightAfterARead)
{
    MarcasDoLancador marcas;
    escrever(QStringLiteral("A"), R"({"arquivado":true })");
    EXPECT_EQ(marcas.arquivados({pasta(QStringLiteral("A"))}), std::vector<char>{1});
    escrever(QStringLiteral("A"), R"({"arquivado":false})");
    EXPECT_EQ(marcas.arquivados({pasta(QStringLiteral("A"))}), std::vector<char>{0});
}

} // namespace
