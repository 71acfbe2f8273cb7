#include "base/settings/ChavePropriaDaOpenAI.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"

namespace {

class ChavePropriaDaOpenAITest : public HomeTest
{
protected:
    unsigned modo() const
    {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(home.file(QStringLiteral(".quenvar/openai.key"))).constData(),
                   &st)
            != 0)
            return 0;
        return st.st_mode & 0777;
    }
};

TEST_F(ChavePropriaDaOpenAITest, AKeyIsStoredTrimmedForTheOwnerOnlyAndASecondOneReplacesIt)
{
    ChavePropriaDaOpenAI c;
    EXPECT_FALSE(c.guardada());
    EXPECT_EQ(c.dica(), QStringLiteral("sk-…"));

    // A blank key cannot be stored.
    c.setChave(QStringLiteral(" \n\t "));
    EXPECT_FALSE(c.podeGuardar());
    c.guardar();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".quenvar/openai.key"))));
    EXPECT_FALSE(c.guardada());

    c.setChave(QStringLiteral("  sk-x \n"));
    EXPECT_TRUE(c.podeGuardar());
    c.guardar();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/openai.key")), "sk-x");
    EXPECT_EQ(modo(), 0600u);
    EXPECT_TRUE(c.guardada());
    EXPECT_TRUE(c.chave().isEmpty());
    EXPECT_FALSE(c.podeGuardar());
    EXPECT_EQ(c.dica(), QStringLiteral("Chave guardada — cole outra para trocar"));
    EXPECT_TRUE(
        home.linhasDoLog().contains(QStringLiteral("chave da OpenAI: guardada pelo Ajustes")));

    // A file that others could read is replaced by one they cannot.
    QFile::setPermissions(home.file(QStringLiteral(".quenvar/openai.key")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                              | QFile::ReadOther);
    c.setChave(QStringLiteral("sk-segunda"));
    c.guardar();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/openai.key")), "sk-segunda");
    EXPECT_EQ(modo(), 0600u);

    // The card made again finds the key stored.
    EXPECT_TRUE(ChavePropriaDaOpenAI().guardada());
}

TEST_F(ChavePropriaDaOpenAITest, AFailedWriteKeepsTheTypedKeyAndSaysWhy)
{
    ChavePropriaDaOpenAI c;
    c.setChave(QStringLiteral("sk-longa-demais"));
    {
        const ArquivosPequenos limite(4);
        c.guardar();
    }
    EXPECT_FALSE(c.guardada());
    EXPECT_EQ(c.chave(), QStringLiteral("sk-longa-demais"));
    ASSERT_TRUE(c.erro().has_value());
    EXPECT_TRUE(c.erro()->startsWith(QStringLiteral("Não consegui guardar a chave: ")));
    EXPECT_GT(c.erro()->size(), QStringLiteral("Não consegui guardar a chave: ").size());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".quenvar/openai.key"))));
    EXPECT_EQ(c.dica(), QStringLiteral("sk-…"));

    // The next store that works clears the message.
    c.guardar();
    EXPECT_TRUE(c.guardada());
    EXPECT_FALSE(c.erro().has_value());
}

} // namespace
