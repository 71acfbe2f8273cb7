#include "base/projects/CabecalhoDoClaudeMD.h"

#include <QDir>
#include <QFile>

#include "base/config/Log.h"
#include "support/TestHome.h"

namespace {

using CabecalhoDoClaudeMD::Resultado;

const QString kAntiga
    = QStringLiteral("## Como trabalhar aqui\n\n"
                     "- O `todo.md` é a fonte do trabalho — as instruções do Relvo estão lá.\n"
                     "- `reference/` guarda o material de apoio: documento, print, planilha, "
                     "contrato.\n"
                     "- Anote aqui o que você descobrir e que valha para as próximas conversas.\n");

class CabecalhoDoClaudeMDTest : public HomeTest
{
protected:
    CabecalhoDoClaudeMDTest() { QDir().mkpath(pasta()); }

    QString pasta() const { return home.file(QStringLiteral("projects/horta")); }
    void escrever(const QByteArray &bytes) const
    {
        home.write(QStringLiteral("projects/horta/CLAUDE.md"), bytes);
    }
    QString lido() const
    {
        return QString::fromUtf8(home.read(QStringLiteral("projects/horta/CLAUDE.md")));
    }
    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    std::optional<Resultado> atualizar(const QString &objetivo = {}) const
    {
        return CabecalhoDoClaudeMD::atualizar(
            pasta(), QStringLiteral("Horta"), QString(), objetivo, 7);
    }
};

} // namespace

TEST_F(CabecalhoDoClaudeMDTest, BlockLinesFollowTheFieldsGiven)
{
    const QString &a = CabecalhoDoClaudeMD::abre;
    const QString &f = CabecalhoDoClaudeMD::fecha;
    struct Caso
    {
        QString descricao;
        QString objetivo;
        int revisao;
        QString esperado;
    };
    const Caso casos[] = {
        {{}, {}, 14, a + "\n# Horta\n\n## Revisão\nRevisar a cada 14 dias.\n" + f},
        {{}, {}, 1, a + "\n# Horta\n\n## Revisão\nRevisar todo dia.\n" + f},
        {{}, {}, 0, a + "\n# Horta\n" + f},
        {QStringLiteral("  Uma horta.\n\nNo quintal.\n\n"),
         QStringLiteral(" colher \n"),
         0,
         a + "\n# Horta\n\nUma horta.\n\nNo quintal.\n\n## Objetivo\ncolher\n" + f},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.revisao);
        EXPECT_EQ(
            CabecalhoDoClaudeMD::bloco(QStringLiteral("Horta"), c.descricao, c.objetivo, c.revisao),
            c.esperado);
    }
}

TEST_F(CabecalhoDoClaudeMDTest, MissingOrEmptyFileIsCreated)
{
    const QString bloco = CabecalhoDoClaudeMD::bloco(QStringLiteral("Horta"), {}, {}, 7);
    EXPECT_EQ(atualizar(), Resultado::criado);
    EXPECT_EQ(lido(), bloco + "\n");
    escrever("");
    EXPECT_EQ(atualizar(), Resultado::criado);
    EXPECT_TRUE(log().contains("CLAUDE.md de Horta: cabeçalho criado"));
}

TEST_F(CabecalhoDoClaudeMDTest, CurrentBlockWritesAndLogsNothingAndTheTextAroundSurvives)
{
    const QString velho = CabecalhoDoClaudeMD::bloco(QStringLiteral("Horta"), {}, {}, 7);
    const QByteArray antes = "antes\r\n\t";
    const QByteArray depois = "\n\n## Notas\n  do agente \n\n";
    escrever(antes + velho.toUtf8() + depois);
    EXPECT_EQ(atualizar(), Resultado::inalterado);
    EXPECT_FALSE(log().contains("CLAUDE.md de Horta"));

    EXPECT_EQ(atualizar(QStringLiteral("colher")), Resultado::regravado);
    const QString novo
        = CabecalhoDoClaudeMD::bloco(QStringLiteral("Horta"), {}, QStringLiteral("colher"), 7);
    EXPECT_EQ(home.read(QStringLiteral("projects/horta/CLAUDE.md")),
              antes + novo.toUtf8() + depois);
    EXPECT_TRUE(log().contains("CLAUDE.md de Horta: cabeçalho regravado"));
}

TEST_F(CabecalhoDoClaudeMDTest, OlderFilesAreMigratedOrGetTheBlockOnTop)
{
    const QString bloco = CabecalhoDoClaudeMD::bloco(QStringLiteral("Horta"), {}, {}, 7);
    const QString trabalho = CabecalhoDoClaudeMD::secaoDeTrabalho;
    struct Caso
    {
        QString texto;
        Resultado resultado;
        QString esperado;
    };
    const QString antigo
        = QStringLiteral("# Horta\n\nUma horta.\n\n## Objetivo\ncolher\n\n## Revisão\n"
                         "Revisar a cada 7 dias.\n\n")
          + kAntiga + QStringLiteral("\n## Notas\nregar de manhã\n");
    const QString semMarcas = QStringLiteral("Minhas notas\n");
    const QString outroTitulo = QStringLiteral("# Horta\n\n## Outra\n\n") + kAntiga;
    const QString abertoSemFecho = CabecalhoDoClaudeMD::abre + QStringLiteral("\n# Horta\n");
    const Caso casos[] = {
        {antigo, Resultado::migrado, bloco + "\n\n" + trabalho + "\n## Notas\nregar de manhã\n"},
        {QStringLiteral("# Horta\n\n") + trabalho, Resultado::migrado, bloco + "\n\n" + trabalho},
        {semMarcas, Resultado::acrescentado, bloco + "\n\n" + semMarcas},
        {outroTitulo, Resultado::acrescentado, bloco + "\n\n" + outroTitulo},
        {abertoSemFecho, Resultado::acrescentado, bloco + "\n\n" + abertoSemFecho},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        escrever(c.texto.toUtf8());
        EXPECT_EQ(atualizar(), c.resultado);
        EXPECT_EQ(lido(), c.esperado);
    }
}

TEST_F(CabecalhoDoClaudeMDTest, AFileThatDoesNotReadIsLeftAlone)
{
    const QByteArray latin1 = "# Horta\n\xe7\xe3o do usu\xe1rio\n";
    escrever(latin1);
    EXPECT_EQ(atualizar(), std::nullopt);
    EXPECT_EQ(home.read(QStringLiteral("projects/horta/CLAUDE.md")), latin1);
    EXPECT_TRUE(log().contains("CLAUDE.md de Horta: não consegui ler — não gravei por cima"));

    // A folder where the file should be: nothing read, nothing written.
    QFile::remove(pasta() + QStringLiteral("/CLAUDE.md"));
    QDir().mkpath(pasta() + QStringLiteral("/CLAUDE.md"));
    EXPECT_EQ(atualizar(), std::nullopt);
}

TEST_F(CabecalhoDoClaudeMDTest, AFailedWriteIsLoggedAndGivesNothing)
{
    const QString semPasta = home.file(QStringLiteral("nao/existe"));
    EXPECT_EQ(CabecalhoDoClaudeMD::atualizar(semPasta, QStringLiteral("Horta"), {}, {}, 7),
              std::nullopt);
    EXPECT_TRUE(log().contains("CLAUDE.md de Horta: não consegui gravar — "));
}
