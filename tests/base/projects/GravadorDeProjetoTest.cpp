#include "base/projects/GravadorDeProjeto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/projects/Glifos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "support/TestHome.h"

namespace {

const QString kRegistroDoGravador = QStringLiteral(".config/quenvar/projects.json");
const QString kExcluidosDoGravador = QStringLiteral(".config/quenvar/projetos-excluidos.json");

class GravadorDeProjetoTest : public HomeTest
{
protected:
    void SetUp() override
    {
        pasta = home.file(QStringLiteral("p/site"));
        QDir().mkpath(pasta);
        registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                         {QStringLiteral("directory"), pasta},
                                         {QStringLiteral("icon"), QStringLiteral("x")},
                                         {QStringLiteral("flags"), QStringLiteral("--f")}}});
        marcaInicial = R"({"criadoEm":"2024-01-02T03:04:05Z","pedeInformacoes":true,)"
                       R"("colunasDoKanban":[{"nome":"Feito","tipo":"concluidas"}],"outra":1})";
        home.write(QStringLiteral("p/site/.quenvar.json"), marcaInicial);
    }

    void registrar(const QJsonArray &lista)
    {
        home.write(kRegistroDoGravador, QJsonDocument(lista).toJson());
    }
    QJsonArray registro() const
    {
        return QJsonDocument::fromJson(home.read(kRegistroDoGravador)).array();
    }
    QJsonObject marca() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral("p/site/.quenvar.json"))).object();
    }
    EdicaoDeProjeto::Dados dados(const QString &nome = QStringLiteral("Site")) const
    {
        EdicaoDeProjeto::Dados d;
        d.nome = nome;
        d.pasta = pasta;
        d.icone = QStringLiteral("y");
        return d;
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    QString pasta;
    QByteArray marcaInicial;
};

TEST_F(GravadorDeProjetoTest, ASaveWithoutRenameRewritesEveryPlaceAndKeepsWhatTheEditorDoesNotCarry)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Site"), {Tarefa::nova(QStringLiteral("a"), 0, Tarefa::Tipo::tarefa)}}}));
    EdicaoDeProjeto::Dados d = dados();
    d.objetivo = QStringLiteral("  sair do ar \n");
    d.descricao = QStringLiteral("um site");
    d.repositorio = QStringLiteral("  https://x/y.git \n");
    d.revisao = 7;
    d.comIA = true;
    EXPECT_EQ(GravadorDeProjeto::guardar(d, QStringLiteral("Site")), std::nullopt);

    const QJsonObject m = marca();
    EXPECT_EQ(m.value(QStringLiteral("objetivo")).toString(), QStringLiteral("  sair do ar \n"));
    EXPECT_EQ(m.value(QStringLiteral("repositorio")).toString(), QStringLiteral("https://x/y.git"));
    EXPECT_EQ(m.value(QStringLiteral("revisao")).toInt(), 7);
    EXPECT_EQ(m.value(QStringLiteral("criadoEm")).toString(),
              QStringLiteral("2024-01-02T03:04:05Z"));
    EXPECT_TRUE(m.value(QStringLiteral("pedeInformacoes")).toBool());
    EXPECT_EQ(m.value(QStringLiteral("colunasDoKanban")).toArray().size(), 1);
    EXPECT_TRUE(m.value(QStringLiteral("nomesAnteriores")).toArray().isEmpty());
    const QJsonObject entrada = registro().at(0).toObject();
    EXPECT_EQ(entrada.value(QStringLiteral("icon")).toString(), QStringLiteral("y"));
    EXPECT_EQ(entrada.value(QStringLiteral("flags")).toString(), QStringLiteral("--f"));
    EXPECT_TRUE(QString::fromUtf8(home.read(QStringLiteral("p/site/CLAUDE.md")))
                    .contains(QStringLiteral("um site")));
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Site")).size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("projeto editado: Site → Site (IA=true)")));
    EXPECT_FALSE(log().contains(QStringLiteral("tarefas: ")));
}

TEST_F(GravadorDeProjetoTest, RenamesRecordEachFormerNameOnceAndMoveTheTaskList)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("site"), {Tarefa::nova(QStringLiteral("a"), 0, Tarefa::Tipo::tarefa)}}}));
    registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("site")},
                                     {QStringLiteral("directory"), pasta}}});
    // A letter case is a rename too.
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("Site")), QStringLiteral("site")),
              std::nullopt);
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Site")).size(), 1);
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("site")));
    EXPECT_TRUE(log().contains(QStringLiteral("tarefas: 1 foram de site para Site")));

    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("A")), QStringLiteral("Site")),
              std::nullopt);
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("B")), QStringLiteral("A")),
              std::nullopt);
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("A")), QStringLiteral("B")),
              std::nullopt);
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("B")), QStringLiteral("A")),
              std::nullopt);
    EXPECT_EQ(marca().value(QStringLiteral("nomesAnteriores")).toVariant().toStringList(),
              (QStringList{QStringLiteral("site"),
                           QStringLiteral("Site"),
                           QStringLiteral("A"),
                           QStringLiteral("B")}));
    EXPECT_EQ(registro().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("B"));
}

TEST_F(GravadorDeProjetoTest, StoresWhatEachKindKeepsOfTheForm)
{
    EdicaoDeProjeto::Dados d = dados();
    d.icone.clear();
    d.etiquetas = {QStringLiteral("casa")};
    d.tipo = MarcaDoProjeto::Tipo::checklist;
    d.palavrasDaAgenda = QStringLiteral(" daily, , 1:1 ,");
    // Taken before the save: the stored icon joins the palette the suggestion comes from.
    const QString sugerido = Glifos::sugerido(QStringLiteral("Site"));
    ASSERT_FALSE(sugerido.isEmpty());
    ASSERT_EQ(GravadorDeProjeto::guardar(d, QStringLiteral("Site")), std::nullopt);
    EXPECT_EQ(registro().at(0).toObject().value(QStringLiteral("icon")).toString(), sugerido);
    EXPECT_FALSE(marca().contains(QStringLiteral("icon")));
    EXPECT_TRUE(marca().value(QStringLiteral("etiquetas")).toArray().isEmpty());
    EXPECT_EQ(marca().value(QStringLiteral("palavrasDaAgenda")).toVariant().toStringList(),
              (QStringList{QStringLiteral("daily"), QStringLiteral("1:1")}));

    d.tipo = MarcaDoProjeto::Tipo::customView;
    d.palavrasDaAgenda = QStringLiteral(" , ,");
    ASSERT_EQ(GravadorDeProjeto::guardar(d, QStringLiteral("Site")), std::nullopt);
    EXPECT_EQ(marca().value(QStringLiteral("etiquetas")).toVariant().toStringList(),
              QStringList{QStringLiteral("casa")});
    EXPECT_FALSE(marca().contains(QStringLiteral("palavrasDaAgenda")));
}

TEST_F(GravadorDeProjetoTest, AnUnreadableMetadataFileIsNeverWrittenOver)
{
    home.write(QStringLiteral("p/site/.quenvar.json"), "{ quebrado");
    const QByteArray antes = home.read(kRegistroDoGravador);
    const QString arquivo = home.file(QStringLiteral("p/site/.quenvar.json"));
    const auto aviso
        = GravadorDeProjeto::guardar(dados(QStringLiteral("Novo")), QStringLiteral("Site"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->startsWith(arquivo + QStringLiteral(" está ilegível (")))
        << aviso->toStdString();
    EXPECT_EQ(home.read(QStringLiteral("p/site/.quenvar.json")), QByteArray("{ quebrado"));
    EXPECT_EQ(home.read(kRegistroDoGravador), antes);
    EXPECT_TRUE(log().contains(QStringLiteral("projeto: arquivo ilegível — não gravei por cima (")
                               + arquivo));

    // A missing file starts fresh.
    QFile::remove(home.file(QStringLiteral("p/site/.quenvar.json")));
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(), QStringLiteral("Site")), std::nullopt);
    EXPECT_TRUE(marca().value(QStringLiteral("comIA")).toBool());
    EXPECT_FALSE(marca().value(QStringLiteral("criadoEm")).toString().isEmpty());
}

TEST_F(GravadorDeProjetoTest, FindsTheEntryByFolderBeforeAnyOtherEntryWithTheOldName)
{
    const QString outra = home.file(QStringLiteral("p/outra"));
    registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                     {QStringLiteral("directory"), outra}},
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("Antigo")},
                                     {QStringLiteral("directory"), pasta}}});
    ASSERT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("Novo")), QStringLiteral("Site")),
              std::nullopt);
    EXPECT_EQ(registro().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Site"));
    EXPECT_EQ(registro().at(1).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Novo"));

    registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Outro")},
                                     {QStringLiteral("directory"), outra}}});
    EXPECT_EQ(GravadorDeProjeto::guardar(dados(QStringLiteral("Z")), QStringLiteral("Site")),
              QStringLiteral("Não achei este projeto na lista de projetos."));
    EXPECT_EQ(marca().value(QStringLiteral("nomesAnteriores")).toVariant().toStringList(),
              QStringList{QStringLiteral("Site")});
}

TEST_F(GravadorDeProjetoTest, RemovesByFolderEveryEntryAndRecordsTheFolderOnce)
{
    registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                     {QStringLiteral("directory"), pasta}},
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("Loja")},
                                     {QStringLiteral("directory"), QStringLiteral("/p/loja")}},
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("Outro nome")},
                                     {QStringLiteral("directory"), pasta}}});
    EXPECT_EQ(GravadorDeProjeto::excluir(QStringLiteral("Site"), pasta), std::nullopt);
    ASSERT_EQ(registro().size(), 1);
    EXPECT_EQ(registro().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Loja"));
    EXPECT_EQ(QJsonDocument::fromJson(home.read(kExcluidosDoGravador)).array(), QJsonArray{pasta});
    EXPECT_TRUE(log().contains(QStringLiteral("projeto excluído da lista: Site")));
}

TEST_F(GravadorDeProjetoTest, RemovesByExactNameWithoutAFolder)
{
    registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")}},
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("site")},
                                     {QStringLiteral("directory"), pasta}}});
    EXPECT_EQ(GravadorDeProjeto::excluir(QStringLiteral("Site"), std::nullopt), std::nullopt);
    ASSERT_EQ(registro().size(), 1);
    EXPECT_EQ(registro().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("site"));
    EXPECT_FALSE(QFile::exists(home.file(kExcluidosDoGravador)));

    const QByteArray antes = home.read(kRegistroDoGravador);
    EXPECT_EQ(GravadorDeProjeto::excluir(QStringLiteral("Nada"), std::nullopt),
              QStringLiteral("Não achei Nada na lista de projetos."));
    EXPECT_EQ(home.read(kRegistroDoGravador), antes);
    EXPECT_FALSE(QFile::exists(home.file(kExcluidosDoGravador)));
}

TEST_F(GravadorDeProjetoTest, LeavesTheExcludedListAloneWhenItHoldsTheFolderOrCannotBeRead)
{
    const struct
    {
        QByteArray excluidos;
        bool removido;
    } casos[] = {
        {QByteArray("[\n  \"") + pasta.toUtf8() + "\"\n]", true},
        // The removal is refused: the import would bring the project back.
        {QByteArray("[ quebrado"), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.excluidos.toStdString());
        registrar(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Site")},
                                         {QStringLiteral("directory"), pasta}}});
        const QByteArray antes = home.read(QStringLiteral(".config/quenvar/projects.json"));
        home.write(kExcluidosDoGravador, c.excluidos);
        const std::optional<QString> erro
            = GravadorDeProjeto::excluir(QStringLiteral("Site"), pasta);
        EXPECT_EQ(home.read(kExcluidosDoGravador), c.excluidos);
        if (c.removido) {
            EXPECT_EQ(erro, std::nullopt);
            EXPECT_TRUE(registro().isEmpty());
        } else {
            ASSERT_TRUE(erro.has_value());
            EXPECT_TRUE(erro->startsWith(home.file(kExcluidosDoGravador)
                                         + QStringLiteral(" está ilegível (")))
                << erro->toStdString();
            EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/projects.json")), antes);
        }
    }
    EXPECT_TRUE(log().contains(QStringLiteral("projetos: arquivo ilegível — não gravei por cima (")
                               + home.file(kExcluidosDoGravador)));
}

} // namespace
