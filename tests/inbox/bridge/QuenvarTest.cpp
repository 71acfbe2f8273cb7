#include "inbox/bridge/Quenvar.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/TestHome.h"

namespace {

QStringList nomesDosProjetosDoInbox(const QList<Quenvar::Projeto> &projetos)
{
    QStringList nomes;
    for (const Quenvar::Projeto &p : projetos)
        nomes.append(p.nome);
    return nomes;
}

} // namespace

class QuenvarTest : public HomeTest
{
protected:
    // A registry entry with its folder; `favorito` writes the folder's metadata file.
    QJsonObject projeto(const QString &id, const QString &nome, bool favorito = false)
    {
        const QString pasta = home.file(QStringLiteral("proj/") + id);
        QDir().mkpath(pasta);
        if (favorito)
            home.write(QStringLiteral("proj/") + id + QStringLiteral("/.quenvar.json"),
                       R"({"favorito": true, "icone": "x"})");
        return {{QStringLiteral("id"), id},
                {QStringLiteral("name"), nome},
                {QStringLiteral("directory"), pasta},
                {QStringLiteral("open"), true}};
    }

    void registro(const QJsonArray &entradas)
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(entradas).toJson());
    }
};

// An entry without an id gets one, written to the registry, and is listed under it; an id
// that is no string is not replaced, and leaves its entry out.
TEST_F(QuenvarTest, ProjectsNeedAStringIdAndTheFirstOfARepeatedIdCounts)
{
    QJsonObject semId = projeto(QStringLiteral("x"), QStringLiteral("Sem id"));
    semId.remove(QStringLiteral("id"));
    QJsonObject idNumerico = projeto(QStringLiteral("y"), QStringLiteral("Id numérico"));
    idNumerico[QStringLiteral("id")] = 7;
    QJsonObject semPasta = projeto(QStringLiteral("z"), QStringLiteral("Sem pasta"));
    semPasta.remove(QStringLiteral("directory"));
    QJsonObject repetido = projeto(QStringLiteral("b"), QStringLiteral("Repetido"));
    registro({projeto(QStringLiteral("b"), QStringLiteral("Beta"), true),
              semId,
              idNumerico,
              semPasta,
              repetido,
              projeto(QStringLiteral("a"), QStringLiteral("Alpha"))});
    const QList<Quenvar::Projeto> lista = Quenvar::projetos();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0),
              (Quenvar::Projeto{QStringLiteral("b"),
                                QStringLiteral("Beta"),
                                home.file(QStringLiteral("proj/b")),
                                true}));
    EXPECT_EQ(lista.at(1).nome, QStringLiteral("Sem id"));
    EXPECT_TRUE(lista.at(1).id.startsWith(QStringLiteral("prj-"))) << lista.at(1).id.toStdString();
    EXPECT_EQ(lista.at(2).nome, QStringLiteral("Alpha"));
    EXPECT_FALSE(lista.at(2).favorito);
    const QJsonArray escrito
        = QJsonDocument::fromJson(home.read(QStringLiteral(".config/quenvar/projects.json")))
              .array();
    EXPECT_EQ(escrito.at(1).toObject().value(QStringLiteral("id")), lista.at(1).id);
    EXPECT_EQ(escrito.at(2).toObject().value(QStringLiteral("id")), 7);
    EXPECT_EQ(Quenvar::projetos(), lista);
}

TEST_F(QuenvarTest, AnUnreadableRegistryOrFavouriteMarkCountsAsNothing)
{
    EXPECT_TRUE(Quenvar::projetos().isEmpty());
    home.write(QStringLiteral(".config/quenvar/projects.json"), "[{\"id\":\"a\"");
    EXPECT_TRUE(Quenvar::projetos().isEmpty());
    // One entry that is not an object spoils the registry.
    registro({projeto(QStringLiteral("a"), QStringLiteral("Alpha")), 3});
    EXPECT_TRUE(Quenvar::projetos().isEmpty());

    registro({projeto(QStringLiteral("a"), QStringLiteral("Alpha")),
              projeto(QStringLiteral("b"), QStringLiteral("Beta"))});
    home.write(QStringLiteral("proj/a/.quenvar.json"), R"({"favorito": "sim"})");
    home.write(QStringLiteral("proj/b/.quenvar.json"), "{");
    const QList<Quenvar::Projeto> lista = Quenvar::projetos();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_FALSE(lista.at(0).favorito);
    EXPECT_FALSE(lista.at(1).favorito);
}

TEST_F(QuenvarTest, SearchPutsFavouritesFirstThenNamesInTheFileBrowsersOrder)
{
    registro({projeto(QStringLiteral("p10"), QStringLiteral("Projeto 10")),
              projeto(QStringLiteral("p1"), QStringLiteral("Projeto 1")),
              projeto(QStringLiteral("z"), QStringLiteral("Zeta"), true),
              projeto(QStringLiteral("p2"), QStringLiteral("Projeto 2")),
              projeto(QStringLiteral("e"), QStringLiteral("épico")),
              projeto(QStringLiteral("b"), QStringLiteral("beta"), true),
              projeto(QStringLiteral("c"), QStringLiteral("Casa"))});
    EXPECT_EQ(nomesDosProjetosDoInbox(Quenvar::buscar(QString(), 5)),
              (QStringList{QStringLiteral("beta"),
                           QStringLiteral("Zeta"),
                           QStringLiteral("Casa"),
                           QStringLiteral("épico"),
                           QStringLiteral("Projeto 1")}));
    EXPECT_EQ(nomesDosProjetosDoInbox(Quenvar::buscar(QStringLiteral("  proj "), 10)),
              (QStringList{QStringLiteral("Projeto 1"),
                           QStringLiteral("Projeto 2"),
                           QStringLiteral("Projeto 10")}));
    EXPECT_EQ(nomesDosProjetosDoInbox(Quenvar::buscar(QStringLiteral("projéto 1"), 1)),
              QStringList{QStringLiteral("Projeto 1")});
    EXPECT_EQ(nomesDosProjetosDoInbox(Quenvar::buscar(QStringLiteral("EPI"), 10)),
              QStringList{QStringLiteral("épico")});
    EXPECT_EQ(Quenvar::buscar(QStringLiteral(" \t "), 10).size(), 7);
    EXPECT_TRUE(Quenvar::buscar(QString(), 0).isEmpty());
    EXPECT_TRUE(Quenvar::buscar(QStringLiteral("nada assim"), 10).isEmpty());
}

TEST_F(QuenvarTest, LookupByNameIgnoresCaseButNotAccentsOrSpaces)
{
    registro({projeto(QStringLiteral("a"), QStringLiteral("Alpha")),
              projeto(QStringLiteral("c"), QStringLiteral("Café"))});
    ASSERT_TRUE(Quenvar::projeto(QStringLiteral("alpha")).has_value());
    EXPECT_EQ(Quenvar::projeto(QStringLiteral("alpha"))->id, QStringLiteral("a"));
    EXPECT_FALSE(Quenvar::projeto(QStringLiteral("alpha ")).has_value());
    EXPECT_TRUE(Quenvar::projeto(QStringLiteral("CAFÉ")).has_value());
    EXPECT_FALSE(Quenvar::projeto(QStringLiteral("cafe")).has_value());
}

TEST_F(QuenvarTest, TagsJoinTheRegistryAndTheTaskFileKeepingEveryName)
{
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["t10", "Casa", "Ágil"])");
    home.write(QStringLiteral(".quenvar/tarefas.json"),
               R"({"Alpha": [{"id": "tar-1", "tags": ["casa", "t2"]}, {"id": "tar-2"},
                             {"id": "tar-3", "tags": ["so-na-tarefa", 5]}],
                   "Beta": [{"id": "tar-4", "tags": ["t10"]}]})");
    EXPECT_EQ(Quenvar::etiquetas(),
              (QStringList{QStringLiteral("Ágil"),
                           QStringLiteral("Casa"),
                           QStringLiteral("casa"),
                           QStringLiteral("t2"),
                           QStringLiteral("t10")}));

    // A task file of another shape adds nothing; the registry still counts.
    home.write(QStringLiteral(".quenvar/tarefas.json"),
               R"({"Alpha": [{"tags": ["x"]}], "versao": 2})");
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["a", 1])");
    EXPECT_TRUE(Quenvar::etiquetas().isEmpty());
}

TEST_F(QuenvarTest, ReferenceFoldersAreListedRelativeAndHiddenOnesSkipped)
{
    registro({projeto(QStringLiteral("a"), QStringLiteral("Alpha"))});
    const Quenvar::Projeto p = Quenvar::projetos().value(0);
    EXPECT_TRUE(Quenvar::pastas(p).isEmpty());
    const QString ref = p.pasta + QStringLiteral("/reference");
    for (const char *pasta : {"a/b", "B", ".oculta/dentro", "a/.git"})
        QDir().mkpath(ref + QLatin1Char('/') + QString::fromLatin1(pasta));
    home.write(QStringLiteral("proj/a/reference/a/nota.md"), "# nota\n");
    EXPECT_EQ(Quenvar::pastas(p),
              (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("a/b")}));
}
