#include "base/agents/Interrupcao.h"

#include <gtest/gtest.h>

#include <QDir>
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
    EXPECT_EQ(r.usos, 28);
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
