#include "app/TesteDoAgente.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

class TesteDoAgenteTest : public HomeTest
{
protected:
    // The run leaves the launcher's stores pointed at its scratch home.
    void TearDown() override
    {
        LinksDoLancador::definirCasa(QString());
        UsoDoLancador::restaurarPadrao();
    }

    struct Rodada
    {
        int status = -1;
        QStringList linhas;
        QString erro;
    };

    Rodada rodar(const QString &casa,
                 const std::function<void(const QString &)> &antesDoGrupo = {}) const
    {
        QString saida;
        QString erro;
        QTextStream s(&saida);
        QTextStream e(&erro);
        Rodada r;
        r.status = TesteDoAgente::rodar(casa, s, e, antesDoGrupo);
        EXPECT_TRUE(saida.isEmpty() || saida.endsWith(QLatin1Char('\n')));
        r.linhas = saida.split(QLatin1Char('\n'));
        r.linhas.removeLast();
        r.erro = erro;
        return r;
    }

    static QStringList cabecalhos(const QStringList &linhas)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\S"))).mid(0, 12);
    }

    static const QStringList &grupos()
    {
        static const QStringList grupos{
            QStringLiteral("agente do TVX — instalação"),
            QStringLiteral("agente do TVX — projetos"),
            QStringLiteral("agente do TVX — tarefas"),
            QStringLiteral("arraste entre janelas (tar-392b)"),
            QStringLiteral("modal da tarefa sem redesenhar a janela (tar-3e42)"),
            QStringLiteral("thread manual vira thread de IA (quenvar-0f48)"),
            QStringLiteral("hospedagem (tar-c11f)"),
            QStringLiteral("visão dos projetos (tar-9a2e)"),
            QStringLiteral("lançador (quenvar-2c7f)"),
            QStringLiteral("nota pelo cadastro de anexos (quenvar-15d3)"),
            QStringLiteral("coluna 3 recolhível (quenvar-b7c3)"),
            QStringLiteral("agente do TVX — threads sem janela"),
        };
        return grupos;
    }
};

} // namespace

TEST_F(TesteDoAgenteTest, AWholeRunPassesEveryCheckAndEmptiesAnEarlierRunsFolder)
{
    const QString casa = home.file(QStringLiteral("rascunho"));
    home.write(QStringLiteral("rascunho/") + TesteDoAgente::marcador(), "de antes");
    home.write(QStringLiteral("rascunho/tarefas.json"), R"({"Velho": [{"id": "x"}]})");
    home.write(QStringLiteral("rascunho/sobra.txt"), "sobra");
    // The user's preferences, which the checked windows write while the run goes.
    UserDefaults::setString(QStringLiteral("daPessoa"), QStringLiteral("fica"));
    UserDefaults::setValue(QStringLiteral("tarefasRecolhidas"), false);
    UserDefaults::esperarGravacoes();
    QFile preferencias(UserDefaults::filePath());
    ASSERT_TRUE(preferencias.open(QIODevice::ReadOnly));
    const QByteArray antes = preferencias.readAll();
    preferencias.close();
    const Rodada r = rodar(casa);
    EXPECT_EQ(r.status, 0) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(cabecalhos(r.linhas), grupos());
    EXPECT_EQ(r.linhas.filter(QRegularExpression(QStringLiteral("^  ok    \\S"))).size(), 84);
    EXPECT_EQ(r.linhas.size(), 84 + 12 + 1);
    EXPECT_EQ(r.linhas.last(), QStringLiteral("tudo certo"));
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(casa + QStringLiteral("/sobra.txt")));
    EXPECT_TRUE(QFileInfo::exists(casa + QLatin1Char('/') + TesteDoAgente::marcador()));
    // The run's own files are left for a look after a failure.
    EXPECT_FALSE(home.read(QStringLiteral("rascunho/tarefas.json")).contains("Velho"));
    EXPECT_TRUE(QFileInfo::exists(casa + QStringLiteral("/.claude/agents/tarvix.md")));
    EXPECT_TRUE(home.read(QStringLiteral("rascunho/.quenvar/links.json")).contains("codeberg.org"));
    EXPECT_EQ(QDir(casa + QStringLiteral("/projects/beta/reference")).entryList(QDir::Files).size(),
              3);
    // The launch counts went to a suite of the run's own, not to the user's preferences.
    EXPECT_FALSE(UserDefaults::contains(UsoDoLancador::kChave));
    ASSERT_TRUE(preferencias.open(QIODevice::ReadOnly));
    EXPECT_EQ(preferencias.readAll(), antes);
    EXPECT_EQ(QDir(casa + QStringLiteral("/.config/quenvar/suites"))
                  .entryList({QStringLiteral("teste.lancador.*")}, QDir::Files)
                  .size(),
              1);
}

TEST_F(TesteDoAgenteTest, FailingChecksArePrintedAndCountedWhileTheOthersStillRun)
{
    const QString casa = home.file(QStringLiteral("rascunho"));
    // A folder where the agent definition file goes: nothing can be installed or read there;
    // and a file where the notes' folder goes: no note can be written.
    const Rodada r = rodar(casa, [&](const QString &cabecalho) {
        if (cabecalho == grupos().first())
            QDir().mkpath(casa + QStringLiteral("/.claude/agents/tarvix.md"));
        if (cabecalho == grupos().at(9))
            home.write(QStringLiteral("rascunho/projects/beta/reference"), "um arquivo");
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(cabecalhos(r.linhas), grupos());
    ASSERT_GE(r.linhas.size(), 3);
    // No detail: the separator is still printed, so the line ends in a blank.
    EXPECT_EQ(r.linhas.at(1), QStringLiteral("  FALHA instala em .claude/agents — "));
    EXPECT_TRUE(r.linhas.contains(
        QStringLiteral("  FALHA com a descrição que faz o Claude Code chamá-lo — nil")));
    EXPECT_TRUE(r.linhas.contains(
        QStringLiteral("  FALHA vira .md em reference/, com o título limpo no nome — nil")));
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("  FALHA nome repetido não sobrescreve — ")));
    // The notes group's checks that write nothing still pass.
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("  ok    ponto no começo não esconde a nota")));
    EXPECT_EQ(r.linhas.filter(QRegularExpression(QStringLiteral("^  FALHA "))).size(), 10);
    EXPECT_EQ(r.linhas.filter(QRegularExpression(QStringLiteral("^  ok    "))).size(), 74);
    EXPECT_EQ(r.linhas.last(), QStringLiteral("falhas: 10"));
    // Preferences there were none of before are none after.
    EXPECT_FALSE(QFileInfo::exists(UserDefaults::filePath()));
}

TEST_F(TesteDoAgenteTest, AFolderThatMayHoldTheUsersFilesIsRefusedAndLeftAlone)
{
    home.write(QStringLiteral("meus/nota.txt"), "minha");
    home.write(QStringLiteral("arquivo"), "meu");
    const struct
    {
        QString casa;
        const char *motivo;
    } casos[] = {
        {home.path(), "é a pasta pessoal"},
        {home.path() + QStringLiteral("/."), "é a pasta pessoal"},
        {QFileInfo(home.path()).absolutePath(), "contém a pasta pessoal"},
        {home.file(QStringLiteral("meus")), "não está vazia e não é de uma verificação anterior"},
        {home.file(QStringLiteral("arquivo")), "é um arquivo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.casa.toStdString());
        const Rodada r = rodar(c.casa);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.linhas.isEmpty());
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.endsWith(QStringLiteral("nada foi apagado\n")));
    }
    EXPECT_EQ(TesteDoAgente::recusa(QStringLiteral("/")), QStringLiteral("é a raiz do sistema"));
    EXPECT_EQ(home.read(QStringLiteral("meus/nota.txt")), QByteArray("minha"));
    EXPECT_EQ(home.read(QStringLiteral("arquivo")), QByteArray("meu"));
    // A folder that does not exist yet, or an empty one, is fine.
    EXPECT_FALSE(TesteDoAgente::recusa(home.file(QStringLiteral("nova/pasta"))).has_value());
    QDir().mkpath(home.file(QStringLiteral("vazia")));
    EXPECT_FALSE(TesteDoAgente::recusa(home.file(QStringLiteral("vazia"))).has_value());
}
