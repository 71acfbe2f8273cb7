#include "base/projects/CriadorDeProjeto.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/projects/CabecalhoDoClaudeMD.h"
#include "base/projects/ConfiancaDoClaude.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/projects/ProjetoNovo.h"
#include "support/TestHome.h"

namespace {

const QString kRegistroDoCriador = QStringLiteral(".config/quenvar/projects.json");
const QString kRelvoDoCriador = QStringLiteral(".config/relvo/projects.json");

ProjetoNovo projetoDoCriador(const QString &titulo)
{
    ProjetoNovo p;
    p.titulo = titulo;
    return p;
}

class CriadorDeProjetoTest : public HomeTest
{
protected:
    CriadorDeProjetoTest()
    {
        ListaDeProjetos::redefinirParaTeste();
        Glifos::redefinirParaTeste();
        home.write(kRelvoDoCriador, "[]");
        home.write(QStringLiteral(".claude.json"), "{}");
    }

    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    QJsonArray lista(const QString &relativo) const
    {
        return QJsonDocument::fromJson(home.read(relativo)).array();
    }
    QStringList pastasDosProjetos() const
    {
        return QDir(home.file(QStringLiteral("projects")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(CriadorDeProjetoTest, RefusesWithTheTextOfTheFirstFailedCheck)
{
    QDir().mkpath(home.file(QStringLiteral("projects/cafe")));
    home.write(kRegistroDoCriador,
               R"([{"name": "café", "directory": "/elsewhere/cafe-antigo"},
                   {"name": "Horta", "directory": "/elsewhere/horta"}])");
    struct Caso
    {
        QString titulo;
        QString erro;
    };
    const Caso casos[] = {
        {QStringLiteral(" \n\t "), QStringLiteral("O projeto precisa de um nome.")},
        {QStringLiteral("!?—"),
         QStringLiteral("Esse nome não vira pasta — use letras ou números.")},
        {QStringLiteral("Café"), QStringLiteral("Já existe uma pasta em ~/projects/cafe.")},
        {QStringLiteral("Cafe"), QStringLiteral("Já existe uma pasta em ~/projects/cafe.")},
        {QStringLiteral("HORTA"), QStringLiteral("Já existe um projeto chamado HORTA.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(c.titulo)), c.erro);
    }
    EXPECT_EQ(pastasDosProjetos(), QStringList{"cafe"});
    EXPECT_EQ(lista(kRegistroDoCriador).size(), 2);

    QDir(home.file(QStringLiteral("projects/cafe"))).removeRecursively();
    EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("Café"))),
              QStringLiteral("Já existe um projeto chamado Café."));
    // Accents count: "Cafe" is another name.
    EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("Cafe"))), std::nullopt);
}

TEST_F(CriadorDeProjetoTest, PathLikeNamesMakeOneFolderDirectlyUnderProjects)
{
    EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("../x"))), std::nullopt);
    EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("a/b"))), std::nullopt);
    EXPECT_EQ(pastasDosProjetos(), (QStringList{"a-b", "x"}));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("x"))));
}

TEST_F(CriadorDeProjetoTest, MakesEveryPieceOfTheProject)
{
    ProjetoNovo p = projetoDoCriador(QStringLiteral("  Olá, Mundo 2 "));
    p.objetivo = QStringLiteral("tudo pronto\n\n");
    p.descricao = QStringLiteral(" uma linha ");
    p.repositorio = QStringLiteral("  git@example.com:eu/ola.git \n");
    p.etiquetas = {QStringLiteral("casa")};
    p.comIA = false;
    // Taken before: once registered, the new icon joins the palette and the hash may move.
    const QString icone = Glifos::sugerido(QStringLiteral("Olá, Mundo 2"));
    ASSERT_EQ(CriadorDeProjeto::criar(p), std::nullopt);

    const QString pasta = QDir::homePath() + QStringLiteral("/projects/ola-mundo-2");
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/reference")).isDir());
    EXPECT_EQ(QString::fromUtf8(home.read(QStringLiteral("projects/ola-mundo-2/CLAUDE.md"))),
              CriadorDeProjeto::claudeMD(p));
    EXPECT_TRUE(CriadorDeProjeto::claudeMD(p).endsWith(CabecalhoDoClaudeMD::secaoDeTrabalho));

    const auto marca = MarcaDoProjeto::ler(pasta);
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca->objetivo, p.objetivo);
    EXPECT_EQ(marca->descricao, p.descricao);
    EXPECT_EQ(marca->repositorio, QStringLiteral("git@example.com:eu/ola.git"));
    EXPECT_EQ(marca->revisao, 7);
    EXPECT_FALSE(marca->comIA);
    // Tags are a custom view's alone.
    EXPECT_TRUE(marca->etiquetas.isEmpty());
    EXPECT_TRUE(MarcaDoProjeto::lerData(marca->criadoEm));

    for (const QString &arquivo : {kRegistroDoCriador, kRelvoDoCriador}) {
        SCOPED_TRACE(arquivo.toStdString());
        const QJsonArray entradas = lista(arquivo);
        ASSERT_EQ(entradas.size(), 1);
        const QJsonObject o = entradas.at(0).toObject();
        EXPECT_EQ(o.value(QStringLiteral("name")), QStringLiteral("Olá, Mundo 2"));
        EXPECT_EQ(o.value(QStringLiteral("directory")), pasta);
        EXPECT_EQ(o.value(QStringLiteral("flags")),
                  QStringLiteral("--dangerously-skip-permissions"));
        EXPECT_EQ(o.value(QStringLiteral("icon")), icone);
    }
    const QJsonObject claude
        = QJsonDocument::fromJson(home.read(QStringLiteral(".claude.json"))).object();
    EXPECT_EQ(claude.value(QStringLiteral("projects"))
                  .toObject()
                  .value(pasta)
                  .toObject()
                  .value(QStringLiteral("hasTrustDialogAccepted")),
              true);
    EXPECT_TRUE(log().contains(("novo projeto: Olá, Mundo 2 em " + pasta).toUtf8()));
}

TEST_F(CriadorDeProjetoTest, ACustomViewKeepsItsTagsAndTheChosenIcon)
{
    ProjetoNovo p = projetoDoCriador(QStringLiteral("Visão"));
    p.tipo = MarcaDoProjeto::Tipo::customView;
    p.etiquetas = {QStringLiteral("casa"), QStringLiteral("urgente")};
    p.icone = QStringLiteral("☕");
    ASSERT_EQ(CriadorDeProjeto::criar(p), std::nullopt);
    const auto marca = MarcaDoProjeto::ler(QDir::homePath() + QStringLiteral("/projects/visao"));
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca->tipo, MarcaDoProjeto::Tipo::customView);
    EXPECT_EQ(marca->etiquetas, p.etiquetas);
    EXPECT_EQ(lista(kRegistroDoCriador).at(0).toObject().value(QStringLiteral("icon")),
              QStringLiteral("☕"));
}

TEST_F(CriadorDeProjetoTest, AnUndecodableDaemonListIsLeftUntouched)
{
    const QByteArray estragado = "[{\"name\": \"Velho\", \"directory\": \"/p/velho\"},";
    home.write(kRelvoDoCriador, estragado);
    EXPECT_EQ(CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("Novo"))), std::nullopt);
    EXPECT_EQ(home.read(kRelvoDoCriador), estragado);
    EXPECT_EQ(lista(kRegistroDoCriador).size(), 1);
    EXPECT_TRUE(
        log().contains("projetos: Novo entrou na nossa lista, mas não na do Relvo — a sessão "
                       "terá de ser aberta à mão"));
}

TEST_F(CriadorDeProjetoTest, AnUnreadableRegistryOrExcludedSetRefusesCreationAndIsKept)
{
    const QString excluidos = QStringLiteral(".config/quenvar/projetos-excluidos.json");
    const struct
    {
        const char *arquivo;
        QByteArray bytes; // empty: a folder where the file should be
    } casos[] = {
        {".config/quenvar/projects.json", R"([{"name": "Velho", "directory": "/p/v"},])"},
        {".config/quenvar/projects.json", {}},
        {".config/quenvar/projetos-excluidos.json", R"(["/p/x",])"},
        {".config/quenvar/projetos-excluidos.json", R"([1])"},
        {".config/quenvar/projetos-excluidos.json", {}},
    };
    for (const auto &c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        SCOPED_TRACE(c.arquivo + std::string(" ") + c.bytes.toStdString());
        TestHome caso;
        ListaDeProjetos::redefinirParaTeste();
        caso.write(kRelvoDoCriador, "[]");
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(caso.file(arquivo)));
        else
            caso.write(arquivo, c.bytes);

        const auto erro = CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("Horta")));
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->startsWith(caso.file(arquivo) + QStringLiteral(" está ilegível (")))
            << erro->toStdString();
        // Nothing made, nothing written over.
        EXPECT_FALSE(QFileInfo::exists(CriadorDeProjeto::pastaDe(QStringLiteral("Horta"))));
        if (c.bytes.isEmpty()) {
            EXPECT_TRUE(QFileInfo(caso.file(arquivo)).isDir());
        } else {
            EXPECT_EQ(caso.read(arquivo), c.bytes);
        }
        EXPECT_EQ(caso.read(kRelvoDoCriador), "[]");
        if (arquivo == excluidos) {
            EXPECT_TRUE(QJsonDocument::fromJson(caso.read(kRegistroDoCriador)).array().isEmpty());
        }

        // The store's own road is refused the same way.
        EXPECT_EQ(ListaDeProjetos::acrescentar(projetoDoCriador(QStringLiteral("Horta"))), erro);
        EXPECT_EQ(caso.read(kRelvoDoCriador), "[]");
    }
    ListaDeProjetos::redefinirParaTeste();
}

TEST_F(CriadorDeProjetoTest, FailuresAfterTheChecksKeepWhatWasMade)
{
    // ~/projects is a file: the folder cannot be made.
    home.write(QStringLiteral("projects"), "not a folder");
    const auto erro = CriadorDeProjeto::criar(projetoDoCriador(QStringLiteral("Horta")));
    ASSERT_TRUE(erro);
    EXPECT_TRUE(erro->startsWith(QStringLiteral("Não consegui criar a pasta: ")))
        << erro->toStdString();
    EXPECT_TRUE(lista(kRegistroDoCriador).isEmpty());
}
