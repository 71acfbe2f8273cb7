#include "base/assistant/RoteiroDoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "base/agents/Sessoes.h"
#include "base/core/PastaPrivada.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

constexpr QFileDevice::Permissions kSoODono
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Permissions as the file system has them, without Qt's "user" mirror of the owner bits.
QFileDevice::Permissions modo(const QString &caminho)
{
    return QFileInfo(caminho).permissions()
           & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

TEST(RoteiroDoTerminal, EachScriptIsNewAndPrivateAndTheyAllGoAtTheEnd)
{
    TestHome home;
    const Result<QString> um = RoteiroDoTerminal::escrever(QStringLiteral("'/x/claude'"));
    const Result<QString> dois = RoteiroDoTerminal::escrever(QStringLiteral("'/x/claude'"));
    ASSERT_TRUE(um && dois);
    EXPECT_NE(um.value(), dois.value());
    const QString pasta = PastaPrivada::caminho();
    EXPECT_TRUE(pasta.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    EXPECT_EQ(modo(pasta), kSoODono);
    for (const QString &roteiro : {um.value(), dois.value()}) {
        EXPECT_EQ(QFileInfo(roteiro).absolutePath(), pasta);
        EXPECT_TRUE(QFileInfo(roteiro).fileName().startsWith(QLatin1String("quenvar-")));
        EXPECT_TRUE(roteiro.endsWith(QLatin1String(".command")));
        EXPECT_EQ(modo(roteiro), kSoODono);
    }
    QFile arquivo(um.value());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("#!/bin/bash -l\nclear\n'/x/claude'\n"));

    // Something else in the folder stays.
    QFile outro(pasta + QStringLiteral("/instancia-teste"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    RoteiroDoTerminal::removerTodos();
    EXPECT_FALSE(QFile::exists(um.value()));
    EXPECT_FALSE(QFile::exists(dois.value()));
    EXPECT_TRUE(QFile::exists(outro.fileName()));
    QFile::remove(outro.fileName());
}

TEST(RoteiroDoTerminal, APathWithBlanksAndQuotesRunsAsOneWord)
{
    TestHome home;
    const QString marca = home.file(QStringLiteral("rodou"));
    const QString programa
        = home.makeExecutable(QStringLiteral("pasta com 'aspas' e espaço/claude"),
                              QByteArray("#!/bin/sh\necho \"$#\" > '") + marca.toUtf8() + "'\n");
    const Result<QString> roteiro = RoteiroDoTerminal::escrever(Sessoes::citar(programa));
    ASSERT_TRUE(roteiro);
    QProcess bash;
    bash.setProgram(roteiro.value());
    bash.start();
    ASSERT_TRUE(bash.waitForFinished(kPrazoDeTesteMs));
    QFile saida(marca);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly)) << "the program did not run";
    EXPECT_EQ(saida.readAll().trimmed(), QByteArray("0"));
    RoteiroDoTerminal::removerTodos();
}
