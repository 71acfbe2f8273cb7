#include "base/agents/Interrupcao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "support/TestHome.h"

namespace {

class InterrupcaoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        pasta = home.file(QStringLiteral("meu app"));
        QDir().mkpath(pasta);
        QDir().mkpath(home.file(QStringLiteral(".claude/projects/") + codificada()));
    }

    QString codificada() const
    {
        QString c = pasta;
        for (QChar &ch : c) {
            if (!ch.isLetterOrNumber())
                ch = QLatin1Char('-');
        }
        return c;
    }

    static QByteArray linha(const QString &quando, const QJsonArray &conteudo)
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("assistant")},
                                         {QStringLiteral("timestamp"), quando},
                                         {QStringLiteral("message"),
                                          QJsonObject{{QStringLiteral("content"), conteudo}}}})
                   .toJson(QJsonDocument::Compact)
               + '\n';
    }

    static QJsonObject ferramenta(const QString &nome, const QJsonObject &entrada)
    {
        return {{QStringLiteral("type"), QStringLiteral("tool_use")},
                {QStringLiteral("name"), nome},
                {QStringLiteral("input"), entrada}};
    }

    static QJsonObject fala(const QString &texto)
    {
        return {{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), texto}};
    }

    void transcrever(const QByteArray &conteudo)
    {
        home.write(QStringLiteral(".claude/projects/") + codificada() + QStringLiteral("/s.jsonl"),
                   conteudo);
    }

    void git(const QStringList &argumentos)
    {
        QProcess git;
        git.setWorkingDirectory(pasta);
        git.start(QStringLiteral("/usr/bin/git"),
                  QStringList{QStringLiteral("-c"),
                              QStringLiteral("user.name=T"),
                              QStringLiteral("-c"),
                              QStringLiteral("user.email=t@t")}
                      + argumentos);
        ASSERT_TRUE(git.waitForFinished());
        ASSERT_EQ(git.exitCode(), 0) << git.readAllStandardError().toStdString();
    }

    // A file in the project; an old one was last changed before the request.
    void arquivo(const QString &nome, bool antigo, const QByteArray &conteudo = "x")
    {
        home.write(QStringLiteral("meu app/") + nome, conteudo);
        if (antigo) {
            QFile f(pasta + QLatin1Char('/') + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(pedido.addDays(-3), QFileDevice::FileModificationTime));
        }
    }

    QString pasta;
    const QDateTime pedido = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
};

} // namespace

TEST_F(InterrupcaoTest, TheTraceCountsOnlyWhatCameAfterTheRequest)
{
    QJsonArray edicoes;
    for (int i = 0; i < 25; ++i) {
        edicoes.append(
            ferramenta(QStringLiteral("Edit"),
                       {{QStringLiteral("file_path"), pasta + QStringLiteral("/f%1.txt").arg(i)}}));
    }
    edicoes.append(ferramenta(QStringLiteral("Write"),
                              {{QStringLiteral("file_path"), pasta + QStringLiteral("/f0.txt")}}));
    edicoes.append(ferramenta(QStringLiteral("MultiEdit"),
                              {{QStringLiteral("file_path"), pasta + QStringLiteral("/f0.txt")}}));
    QByteArray t = linha(QStringLiteral("2025-03-01T09:59:00.000Z"),
                         {ferramenta(QStringLiteral("Bash"),
                                     {{QStringLiteral("command"), QStringLiteral("antes")}})});
    t += "não é json\n";
    t += linha(QStringLiteral("2025-03-01T10:01:00Z"), edicoes);
    t += linha(
        QStringLiteral("2025-03-01T10:02:00.123Z"),
        {ferramenta(QStringLiteral("Bash"),
                    {{QStringLiteral("command"), QStringLiteral("\n\nls -la\nmais")}}),
         ferramenta(QStringLiteral("Bash"), {{QStringLiteral("command"), QString(200, u'x')}}),
         fala(QStringLiteral("pronto, feito")),
         fala(QStringLiteral("   "))});
    transcrever(t);

    const auto arquivo = Interrupcao::transcrito(pasta);
    ASSERT_TRUE(arquivo);
    const Interrupcao::Rastro r = Interrupcao::rastro(*arquivo, pedido);
    EXPECT_EQ(r.usos, 29);
    EXPECT_EQ(r.arquivos.size(), 25);
    EXPECT_EQ(r.arquivos.first(), pasta + QStringLiteral("/f0.txt"));
    EXPECT_EQ(r.comandos, (QStringList{QStringLiteral("ls -la"), QString(140, u'x')}));
    EXPECT_EQ(r.ultimaFala, QStringLiteral("pronto, feito"));

    const QString relato = Interrupcao::relato(pasta, QStringLiteral("meu-app"), pedido);
    EXPECT_TRUE(relato.startsWith(QStringLiteral("**Interrompido às ")));
    EXPECT_TRUE(relato.contains(QStringLiteral("- **Arquivos editados (25):** `f0.txt`, ")));
    EXPECT_TRUE(relato.contains(QStringLiteral("`f19.txt`…\n")));
    EXPECT_TRUE(
        relato.contains(QStringLiteral("- **Últimos comandos (2 no total):**\n  - `ls -la`")));
    EXPECT_TRUE(relato.contains(QStringLiteral("- **Última fala do agente:** “pronto, feito”")));
    EXPECT_EQ(relato.count(QStringLiteral("Git")) + relato.count(QStringLiteral("git")), 1);
    EXPECT_TRUE(relato.contains(QStringLiteral("- A pasta do projeto não é um repositório git.")));
    EXPECT_TRUE(relato.endsWith(
        QStringLiteral("\n\nPara seguir: `r` diz o que corrigir, `O` acrescenta ao pedido.")));
}

TEST_F(InterrupcaoTest, WithoutATranscriptTheReportStillTellsGit)
{
    QProcess git;
    git.start(QStringLiteral("/usr/bin/git"),
              {QStringLiteral("init"), QStringLiteral("-q"), pasta});
    ASSERT_TRUE(git.waitForFinished());
    home.write(QStringLiteral("meu app/novo.txt"), "x");
    const QString relato = Interrupcao::relato(pasta, QStringLiteral("meu-app"), pedido);
    EXPECT_TRUE(relato.contains(
        QStringLiteral("- Não achei o transcrito da sessão para ver as ferramentas usadas.")));
    EXPECT_TRUE(relato.contains(
        QStringLiteral("- **Git — mudou desde o pedido, sem commit (1):**\n  - `?? novo.txt`")));
}

TEST_F(InterrupcaoTest, NoSessionMeansNothingIsSent)
{
    EXPECT_EQ(Interrupcao::interromper(home.file(QStringLiteral("sem sessao aqui"))), std::nullopt);
}

TEST_F(InterrupcaoTest, GitListsTheFilesChangedSinceTheRequestByTheNamesGitQuotes)
{
    git({QStringLiteral("init"), QStringLiteral("-q")});
    for (const char *nome : {"velho.txt", "apagado.txt", "antes.txt", "de la.txt"})
        arquivo(QString::fromUtf8(nome), true);
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("primeiro")});
    // Old changes: edited before the request, and deleted since (nothing left to examine).
    arquivo(QStringLiteral("velho.txt"), true, "mudou");
    QFile::remove(pasta + QStringLiteral("/apagado.txt"));
    // Renames are judged by the new name, bare or quoted.
    git({QStringLiteral("mv"), QStringLiteral("antes.txt"), QStringLiteral("depois.txt")});
    git({QStringLiteral("mv"), QStringLiteral("de la.txt"), QStringLiteral("para cá.txt")});
    arquivo(QStringLiteral("depois.txt"), false);
    arquivo(QStringLiteral("para cá.txt"), false);
    arquivo(QStringLiteral("a b.txt"), false);
    arquivo(QStringLiteral("ação.md"), false);
    arquivo(QStringLiteral("aspas \"x\".txt"), false);
    for (int i = 0; i < 11; ++i)
        arquivo(QStringLiteral("n%1.txt").arg(i, 2, 10, QLatin1Char('0')), false);

    const QString relato = Interrupcao::relato(pasta, QStringLiteral("meu-app"), pedido);
    const QStringList linhas = relato.split(QLatin1Char('\n'));
    const qsizetype inicio
        = linhas.indexOf(QStringLiteral("- **Git — mudou desde o pedido, sem commit (16):**"));
    ASSERT_GE(inicio, 0) << relato.toStdString();
    for (int i = 1; i <= 15; ++i)
        EXPECT_TRUE(linhas.at(inicio + i).startsWith(QStringLiteral("  - `"))) << i;
    EXPECT_EQ(linhas.at(inicio + 16), QStringLiteral("  - …"));
    EXPECT_EQ(linhas.at(inicio + 17), QStringLiteral("  - e mais 2 mudanças antigas sem commit"));
    EXPECT_TRUE(relato.contains(QStringLiteral("  - `?? \"a b.txt\"`")));
    EXPECT_FALSE(relato.contains(QStringLiteral("velho.txt")));
    EXPECT_EQ(linhas.at(inicio + 18), QStringLiteral("- **Commits desde o pedido (1):**"));
    EXPECT_TRUE(linhas.at(inicio + 19).endsWith(QStringLiteral(" primeiro`")));
}

TEST_F(InterrupcaoTest, OnlyOldChangesGiveTheNoChangeLineWithTheirCount)
{
    git({QStringLiteral("init"), QStringLiteral("-q")});
    for (const char *nome : {"um.txt", "dois.txt", "três.txt"})
        arquivo(QString::fromUtf8(nome), true);
    const QString relato = Interrupcao::relato(pasta, QStringLiteral("meu-app"), pedido);
    EXPECT_TRUE(relato.contains(QStringLiteral(
        "\n- **Git:** nenhum arquivo mudou desde o pedido (3 mudanças antigas sem commit)\n\n")))
        << relato.toStdString();
    EXPECT_FALSE(relato.contains(QStringLiteral("Commits")));
}
