#include "base/report/NoNoVim.h"

#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "fakes/VimFalso.h"
#include "support/TestHome.h"

namespace {

class NoNoVimTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        NoNoVim::definirRelogioParaTeste([this] { return agora; });
    }
    void TearDown() override
    {
        NoNoVim::definirRelogioParaTeste({});
        Bipe::definir({});
    }

    QString abrir(const QString &chave, const QString &texto, const QString &bloco = {})
    {
        return NoNoVim::abrir(chave, texto, bloco, [this](const QString &t) { gravados << t; });
    }

    QString logDoVim() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    static QString aberto()
    {
        return QStringLiteral("Aberto no Vim — ao sair (:wq), o texto volta para o nó.");
    }

    VimFalso falso{home};
    double agora = 100;
    int bipes = 0;
    QStringList gravados;
};

} // namespace

TEST_F(NoNoVimTest, TheFilesUseTheStemAndTheScriptIsFiveQuotedLines)
{
    EXPECT_EQ(NoNoVim::radical(QStringLiteral("a/b:c")), QStringLiteral("a-b-c"));
    EXPECT_EQ(NoNoVim::roteiro(QStringLiteral("th\n1"),
                               QStringLiteral("/o'p/vim"),
                               QStringLiteral("/v/a b.md"),
                               QStringLiteral("/v/$x.fim")),
              QStringLiteral("#!/bin/sh\n"
                             "# Nó th 1 do Tarvix. Ao sair do Vim o texto volta para o nó;\n"
                             "# :q! sem gravar deixa como estava.\n"
                             "'/o'\\''p/vim' '/v/a b.md'\n"
                             "touch '/v/$x.fim'"));

    falso.pararOTerminal();
    ASSERT_EQ(abrir(QStringLiteral("th-x/1:2"), QStringLiteral("texto")), aberto());
    const QString md = falso.arquivo(QStringLiteral("th-x-1-2"), QStringLiteral(".md"));
    const QString script = falso.arquivo(QStringLiteral("th-x-1-2"), QStringLiteral(".command"));
    QFile lido(script);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lido.readAll()),
              NoNoVim::roteiro(QStringLiteral("th-x/1:2"),
                               falso.vim,
                               md,
                               falso.arquivo(QStringLiteral("th-x-1-2"), QStringLiteral(".fim"))));
    EXPECT_EQ(QFile::permissions(script) & 0x0777, QFileDevice::Permissions(0x0755));
    EXPECT_EQ(QFile::permissions(home.dataFolder() + QStringLiteral("/vim")) & 0x0077,
              QFileDevice::Permissions());
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/vim/th-x-1-2.md")), QByteArray("texto"));
    EXPECT_TRUE(NoNoVim::vigiando(QStringLiteral("th-x/1:2")));
}

TEST_F(NoNoVimTest, AKeyOpenOrSharingItsStemIsRefusedWithoutASecondTerminal)
{
    ASSERT_EQ(abrir(QStringLiteral("th:1"), QStringLiteral("um")), aberto());
    EXPECT_EQ(abrir(QStringLiteral("th:1"), QStringLiteral("outro")),
              QStringLiteral("th:1 já está aberto no Vim — feche lá para o texto voltar."));
    // Same files, another node: its text must not land in the first one.
    EXPECT_EQ(abrir(QStringLiteral("th/1"), QStringLiteral("outro")),
              QStringLiteral("th/1 já está aberto no Vim — feche lá para o texto voltar."));
    ASSERT_TRUE(falso.esperarOFim(QStringLiteral("th-1")));
    EXPECT_EQ(falso.terminaisAbertos(), 1);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/vim/th-1.md")), QByteArray("um"));
}

TEST_F(NoNoVimTest, WhatComesBackIsSavedOnceWithTheBlockOrLoggedAsNoChange)
{
    const struct
    {
        const char *escrito;
        const char *bloco;
        std::optional<QString> gravado;
        const char *linha;
    } casos[] = {
        {"o texto\n\n\n", "", std::nullopt, "vim: K fechado sem mudança"},
        {"  novo texto\n",
         "\n\n[anexo]",
         QStringLiteral("novo texto\n\n[anexo]"),
         "vim: K reescrito (10 chars)"},
        {"\n", "\n\n[anexo]", QStringLiteral("[anexo]"), "vim: K reescrito (0 chars)"},
        {"", "", std::nullopt, "vim: K voltou vazio; nada gravado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        gravados.clear();
        falso.escrever(c.escrito);
        ASSERT_EQ(abrir(QStringLiteral("K"), QStringLiteral("o texto"), QString::fromUtf8(c.bloco)),
                  aberto());
        ASSERT_TRUE(falso.esperarOFim(QStringLiteral("K")));
        NoNoVim::conferirParaTeste();
        NoNoVim::conferirParaTeste();
        EXPECT_EQ(gravados,
                  c.gravado ? QStringList{*c.gravado} : QStringList()); // saved at most once
        EXPECT_TRUE(logDoVim().contains(QString::fromUtf8(c.linha)));
        EXPECT_FALSE(NoNoVim::vigiando(QStringLiteral("K")));
        for (const char *ext : {".md", ".command", ".fim"})
            EXPECT_FALSE(QFileInfo::exists(falso.arquivo(QStringLiteral("K"), QLatin1String(ext))));
    }
}

TEST_F(NoNoVimTest, ACandidateWhoseVersionRunFailsIsLoggedAndTheNextOneIsUsed)
{
    const QString quebrado = falso.candidato(QStringLiteral("a/vim"), 1);
    NoNoVim::definirCandidatosParaTeste(
        {home.file(QStringLiteral("nada/vim")), quebrado, falso.vim});
    EXPECT_EQ(NoNoVim::vim(), falso.vim);
    EXPECT_TRUE(logDoVim().contains(QStringLiteral("vim: ") + quebrado
                                    + QStringLiteral(" não roda (saiu 1)")));
    // The one found is kept while it stays executable.
    EXPECT_EQ(NoNoVim::vim(), falso.vim);
    EXPECT_EQ(logDoVim().count(QStringLiteral("não roda")), 1);
    EXPECT_EQ(bipes, 0);
}

TEST_F(NoNoVimTest, WithoutAVimItBeepsAndWritesNothing)
{
    NoNoVim::definirCandidatosParaTeste({falso.candidato(QStringLiteral("a/vim"), 2)});
    EXPECT_EQ(abrir(QStringLiteral("K"), QStringLiteral("t")),
              QStringLiteral("Não achei o Vim neste computador."));
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(QFileInfo::exists(home.dataFolder() + QStringLiteral("/vim")));
    EXPECT_EQ(falso.terminaisAbertos(), 0);
}

TEST_F(NoNoVimTest, AfterTwelveHoursTheWatchGivesUpAndKeepsTheText)
{
    falso.pararOTerminal();
    ASSERT_EQ(abrir(QStringLiteral("K"), QStringLiteral("texto")), aberto());
    agora += 43200;
    NoNoVim::conferirParaTeste();
    EXPECT_TRUE(NoNoVim::vigiando(QStringLiteral("K")));
    agora += 0.5;
    NoNoVim::conferirParaTeste();
    EXPECT_FALSE(NoNoVim::vigiando(QStringLiteral("K")));
    const QString md = falso.arquivo(QStringLiteral("K"), QStringLiteral(".md"));
    EXPECT_TRUE(QFileInfo::exists(md));
    EXPECT_FALSE(QFileInfo::exists(falso.arquivo(QStringLiteral("K"), QStringLiteral(".command"))));
    EXPECT_TRUE(logDoVim().contains(QStringLiteral("vim: desisti de vigiar K (") + md
                                    + QStringLiteral(" ficou)")));
    EXPECT_TRUE(gravados.isEmpty());
}
