#include "base/projects/ListaDeProjetos.h"

#include <atomic>
#include <functional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "base/config/Log.h"
#include "base/projects/CriadorDeProjeto.h"
#include "base/projects/GravadorDeProjeto.h"
#include "base/projects/ProjetoNovo.h"
#include "base/sync/ArquivosLocais.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/TestHome.h"

namespace {

const QString kRegistro = QStringLiteral(".config/quenvar/projects.json");
const QString kRelvo = QStringLiteral(".config/relvo/projects.json");
const QString kExcluidos = QStringLiteral(".config/quenvar/projetos-excluidos.json");

QJsonObject projeto(const QString &nome, const QString &pasta)
{
    return {{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}};
}

QByteArray lista(const QList<QJsonObject> &objetos)
{
    QJsonArray a;
    for (const QJsonObject &o : objetos)
        a.append(o);
    return QJsonDocument(a).toJson();
}

QStringList nomesDosProjetos()
{
    QStringList out;
    for (const auto &r : ListaDeProjetos::todos())
        out.append(r.nome);
    return out;
}

class ListaDeProjetosTest : public HomeTest
{
protected:
    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
};

} // namespace

TEST_F(ListaDeProjetosTest, FirstReadSeedsFromTheDaemonList)
{
    QJsonObject extra = projeto(QStringLiteral("C"), QStringLiteral("/p/c"));
    extra.insert(QStringLiteral("about"), QStringLiteral("coisa"));
    home.write(kRelvo,
               lista({projeto(QStringLiteral("B"), QStringLiteral("/p/b")),
                      projeto(QStringLiteral("A"), QStringLiteral("/p/a")),
                      extra}));
    EXPECT_EQ(nomesDosProjetos(), (QStringList{"B", "A", "C"}));
    EXPECT_TRUE(log().contains("projetos: primeira lista da Quenvar, copiada do Relvo (3)\n"));
    const auto escrito = QJsonDocument::fromJson(home.read(kRegistro)).array();
    ASSERT_EQ(escrito.size(), 3);
    EXPECT_EQ(escrito[2].toObject().value(QStringLiteral("about")), QStringLiteral("coisa"));
    // Slashes are not escaped.
    EXPECT_TRUE(home.read(kRegistro).contains("\"/p/b\""));
}

TEST_F(ListaDeProjetosTest, NoDaemonListSeedsAnEmptyRegistry)
{
    EXPECT_TRUE(ListaDeProjetos::brutos().isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(home.read(kRegistro)).array(), QJsonArray{});
    EXPECT_TRUE(log().contains("copiada do Relvo (0)"));
}

TEST_F(ListaDeProjetosTest, MalformedObjectsAreNotListedYetSurviveRewrites)
{
    const QJsonObject semPasta{{QStringLiteral("name"), QStringLiteral("X")}};
    const QJsonObject nomeNumero{{QStringLiteral("name"), 3}, {QStringLiteral("directory"), "/n"}};
    QJsonObject bom = projeto(QStringLiteral("Bom"), QStringLiteral("/p/bom"));
    bom.insert(QStringLiteral("icon"), QStringLiteral("★"));
    bom.insert(QStringLiteral("id"), QStringLiteral("abc"));
    home.write(kRegistro, lista({semPasta, nomeNumero, bom}));

    const auto todos = ListaDeProjetos::todos();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos[0], (ListaDeProjetos::Resumo{"Bom", "/p/bom", QStringLiteral("★")}));

    home.write(kRelvo, lista({projeto(QStringLiteral("Novo"), QStringLiteral("/p/novo"))}));
    EXPECT_EQ(ListaDeProjetos::trazerDoRelvo().valueOr(-1), 1);
    // Rewritten, every entry keeps what it had and the ones without an id get one.
    QList<QJsonObject> brutos = ListaDeProjetos::brutos();
    ASSERT_EQ(brutos.size(), 4);
    for (QJsonObject &o : brutos) {
        EXPECT_TRUE(o.value(QStringLiteral("id")).isString());
        if (o.value(QStringLiteral("id")) != QStringLiteral("abc"))
            o.remove(QStringLiteral("id"));
    }
    EXPECT_EQ(brutos[0], semPasta);
    EXPECT_EQ(brutos[1], nomeNumero);
    EXPECT_EQ(brutos[2].value(QStringLiteral("id")), QStringLiteral("abc"));
}

// Whatever writes the registry (the seeding copy, an import, any change) gives the entries
// without an id one, the same for one folder; the pickers that know projects by id then
// list them.
TEST_F(ListaDeProjetosTest, EveryWriteGivesTheEntriesWithoutAnIdOne)
{
    home.write(kRelvo,
               lista({projeto(QStringLiteral("A"), QStringLiteral("/p/a")),
                      projeto(QStringLiteral("A de novo"), QStringLiteral("/p/a"))}));
    const auto ids = [this] {
        QStringList out;
        for (const QJsonValue v : QJsonDocument::fromJson(home.read(kRegistro)).array())
            out.append(v.toObject().value(QStringLiteral("id")).toString());
        return out;
    };
    ASSERT_EQ(ListaDeProjetos::brutos().size(), 2);
    QStringList semeados = ids();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^prj-[a-z0-9]{10}$")).match(semeados[0]).hasMatch());
    EXPECT_EQ(semeados[1], semeados[0]);

    QJsonObject comId = projeto(QStringLiteral("B"), QStringLiteral("/p/b"));
    comId.insert(QStringLiteral("id"), QStringLiteral("prj-bbbbbbbbbb"));
    EXPECT_FALSE(ListaDeProjetos::gravar({comId,
                                          projeto(QStringLiteral("B2"), QStringLiteral("/p/b")),
                                          projeto(QStringLiteral("C"), QStringLiteral("/p/c"))}));
    const QStringList gravados = ids();
    EXPECT_EQ(gravados[0], QStringLiteral("prj-bbbbbbbbbb"));
    EXPECT_EQ(gravados[1], QStringLiteral("prj-bbbbbbbbbb"));
    EXPECT_TRUE(gravados[2].startsWith(QStringLiteral("prj-")));
    EXPECT_NE(gravados[2], gravados[0]);

    // A registry edited by hand gets them when a reader asks, and only then is it written.
    home.write(kRegistro, lista({comId, projeto(QStringLiteral("D"), QStringLiteral("/p/d"))}));
    int gravacoes = 0;
    ListaDeProjetos::aoGravar = [&gravacoes] { ++gravacoes; };
    EXPECT_FALSE(ListaDeProjetos::darIdsQueFaltam());
    EXPECT_EQ(gravacoes, 1);
    EXPECT_TRUE(ids()[1].startsWith(QStringLiteral("prj-")));
    EXPECT_FALSE(ListaDeProjetos::darIdsQueFaltam());
    EXPECT_EQ(gravacoes, 1);
}

TEST_F(ListaDeProjetosTest, CacheFollowsTheFile)
{
    home.write(kRegistro, lista({projeto(QStringLiteral("A"), QStringLiteral("/a"))}));
    EXPECT_EQ(nomesDosProjetos(), QStringList{"A"});
    home.write(kRegistro,
               lista({projeto(QStringLiteral("A"), QStringLiteral("/a")),
                      projeto(QStringLiteral("B"), QStringLiteral("/b"))}));
    EXPECT_EQ(nomesDosProjetos(), (QStringList{"A", "B"}));
    ASSERT_TRUE(ListaDeProjetos::registro(QStringLiteral("B")));
    EXPECT_EQ(ListaDeProjetos::registro(QStringLiteral("B"))->pasta, QStringLiteral("/b"));

    // Another program renames a project in place, to a name of the same length, a moment
    // later: the names and the lookups follow.
    const QDateTime antes = QFileInfo(home.file(kRegistro)).lastModified();
    home.write(kRegistro,
               lista({projeto(QStringLiteral("A"), QStringLiteral("/a")),
                      projeto(QStringLiteral("C"), QStringLiteral("/c"))}));
    {
        QFile f(home.file(kRegistro));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(antes.addSecs(2), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(nomesDosProjetos(), (QStringList{"A", "C"}));
    EXPECT_FALSE(ListaDeProjetos::registro(QStringLiteral("B")));
    ASSERT_TRUE(ListaDeProjetos::registro(QStringLiteral("C")));

    // An unreadable file reads as no projects, and says why; not as the projects of before.
    home.write(kRegistro, "[{]");
    EXPECT_TRUE(nomesDosProjetos().isEmpty());
    EXPECT_FALSE(ListaDeProjetos::registro(QStringLiteral("A")));
    EXPECT_TRUE(ListaDeProjetos::lidos().falha);
    home.write(kRegistro, lista({projeto(QStringLiteral("A"), QStringLiteral("/a"))}));
    EXPECT_EQ(nomesDosProjetos(), QStringList{"A"});
    EXPECT_FALSE(ListaDeProjetos::lidos().falha);
}

TEST_F(ListaDeProjetosTest, LookupPasses)
{
    const QString antigo = home.file(QStringLiteral("projects/renomeado"));
    QDir().mkpath(antigo);
    home.write(QStringLiteral("projects/renomeado/.quenvar.json"),
               R"({"nomesAnteriores":["Outro","Antigo"]})");
    home.write(kRegistro,
               lista({projeto(QString::fromUtf8("Café"), QStringLiteral("/p/cafe-x")),
                      projeto(QStringLiteral("Pasta"), QStringLiteral("/home/u/meu-projeto/")),
                      projeto(QStringLiteral("Atual"), antigo),
                      projeto(QStringLiteral("cafe"), QStringLiteral("/p/cafe2"))}));
    struct Case
    {
        const char *consulta;
        const char *nome; // nullptr: nothing found
    };
    const Case cases[] = {
        {"cafe", "cafe"}, // exact beats loose
        {"CAFÉ", "Café"},
        {" \tCafé  ", "Café"},
        {"meu projeto", "Pasta"},
        {"Meu_Projeto", "Pasta"},
        {"antigo", "Atual"},
        {"renomeado", "Atual"},
        {"Café\n", nullptr}, // the loose pass trims blanks and tabs, not line breaks
        {"!!!", nullptr},
        {"ninguém", nullptr},
    };
    // One name at a time, and every name over one read of the registry.
    QSet<QString> consultas;
    for (const Case &c : cases)
        consultas.insert(QString::fromUtf8(c.consulta));
    const auto juntos = ListaDeProjetos::registros(consultas);
    EXPECT_EQ(juntos.size(), consultas.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.consulta);
        const QString consulta = QString::fromUtf8(c.consulta);
        const auto achado = ListaDeProjetos::registro(consulta);
        EXPECT_EQ(juntos.value(consulta), achado);
        if (!c.nome) {
            EXPECT_FALSE(achado);
            continue;
        }
        ASSERT_TRUE(achado);
        EXPECT_EQ(achado->nome, QString::fromUtf8(c.nome));
    }
}

TEST_F(ListaDeProjetosTest, PunctuationQuerySkipsTheFolderPassForFormerNames)
{
    const QString pasta = home.file(QStringLiteral("p/x"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("p/x/.quenvar.json"), R"({"nomesAnteriores":["??"]})");
    // A folder named only punctuation would match an empty key if the pass ran.
    home.write(kRegistro,
               lista({projeto(QStringLiteral("Vazio"), QStringLiteral("/p/--")),
                      projeto(QStringLiteral("X"), pasta)}));
    EXPECT_EQ(ListaDeProjetos::registro(QStringLiteral("??"))->nome, QStringLiteral("X"));
}

TEST_F(ListaDeProjetosTest, ImportSkipsKnownAndExcludedFolders)
{
    home.write(kRegistro, lista({projeto(QStringLiteral("A"), QStringLiteral("/p/a"))}));
    home.write(kExcluidos, R"(["\/p\/fora"])");
    home.write(kRelvo,
               lista({projeto(QStringLiteral("A2"), QStringLiteral("/p/a")),
                      projeto(QStringLiteral("Fora"), QStringLiteral("/p/fora")),
                      QJsonObject{{QStringLiteral("name"), QStringLiteral("SemPasta")}},
                      projeto(QStringLiteral("N1"), QStringLiteral("/p/n")),
                      projeto(QStringLiteral("N2"), QStringLiteral("/p/n"))}));
    int gravacoes = 0;
    ListaDeProjetos::aoGravar = [&gravacoes] { ++gravacoes; };
    EXPECT_EQ(ListaDeProjetos::trazerDoRelvo().valueOr(-1), 2);
    EXPECT_EQ(nomesDosProjetos(), (QStringList{"A", "N1", "N2"}));
    EXPECT_EQ(gravacoes, 1);
    EXPECT_TRUE(log().contains("projetos vindos do Relvo: 2\n"));

    const QByteArray antes = home.read(kRegistro);
    EXPECT_EQ(ListaDeProjetos::trazerDoRelvo().valueOr(-1), 0);
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(home.read(kRegistro), antes);
}

TEST_F(ListaDeProjetosTest, ExcludedSetIsCompactSortedAndTakesBackCreatedFolders)
{
    ListaDeProjetos::excluirPasta(QStringLiteral("/p/z"));
    ListaDeProjetos::excluirPasta(QStringLiteral("/p/a"));
    ListaDeProjetos::excluirPasta(QStringLiteral("/p/z"));
    EXPECT_EQ(home.read(kExcluidos), R"(["/p/a","/p/z"])");

    const QString criada = QDir::homePath() + QStringLiteral("/projects/cafe-cia");
    ListaDeProjetos::excluirPasta(criada);
    // The daemon's own entry, with a number past a double, its key order and a key of its own.
    const QByteArray doDaemon = "[\n  {\"name\": \"Velho\", \"directory\": \"/p/velho\", "
                                "\"lastActivity\": 12345678901234567890, \"zeta\": {\"b\": 1.50}, "
                                "\"alfa\": true}\n]\n";
    home.write(kRelvo, doDaemon);
    QFile::setPermissions(home.file(kRelvo), QFile::ReadOwner | QFile::WriteOwner);
    const auto modo = QFile::permissions(home.file(kRelvo));
    ProjetoNovo cafe;
    cafe.titulo = QStringLiteral(" Café & Cia ");
    cafe.icone = QStringLiteral("☕");
    EXPECT_FALSE(ListaDeProjetos::acrescentar(cafe));
    EXPECT_FALSE(ListaDeProjetos::excluidos().contains(criada));

    const auto registro = ListaDeProjetos::registro(QStringLiteral("Café & Cia"));
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->pasta, criada);
    // The new entry has its sync id, which the inbox's project picker needs, and the daemon's
    // list gets the same object; what the daemon had stays byte for byte.
    QString id;
    for (const QJsonObject &p : ListaDeProjetos::brutos())
        if (p.value(QStringLiteral("name")) == QStringLiteral("Café & Cia"))
            id = p.value(QStringLiteral("id")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^prj-[a-z0-9]{10}$")).match(id).hasMatch())
        << id.toStdString();
    const QByteArray depois = home.read(kRelvo);
    EXPECT_TRUE(depois.startsWith(doDaemon.left(doDaemon.lastIndexOf('}') + 1)))
        << depois.toStdString();
    const QJsonArray relvo = QJsonDocument::fromJson(depois).array();
    ASSERT_EQ(relvo.size(), 2);
    const QJsonObject o = relvo[1].toObject();
    EXPECT_EQ(o.value(QStringLiteral("flags")), QStringLiteral("--dangerously-skip-permissions"));
    EXPECT_EQ(o.value(QStringLiteral("category")), QStringLiteral("personal"));
    EXPECT_EQ(o.value(QStringLiteral("open")), false);
    EXPECT_EQ(o.value(QStringLiteral("icon")), QStringLiteral("☕"));
    EXPECT_EQ(o.value(QStringLiteral("id")), id);
    // The daemon's file keeps its owner's mode.
    EXPECT_EQ(QFile::permissions(home.file(kRelvo)), modo);
}

TEST_F(ListaDeProjetosTest, AppendWithoutTheDaemonFolderOnlyLogs)
{
    ProjetoNovo novo;
    novo.titulo = QStringLiteral("Novo");
    EXPECT_FALSE(ListaDeProjetos::acrescentar(novo));
    EXPECT_EQ(nomesDosProjetos(), QStringList{"Novo"});
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".config/relvo"))));
    EXPECT_TRUE(log().contains("projetos: Novo entrou na nossa lista, mas não na do Relvo"));
}

TEST_F(ListaDeProjetosTest, WriteFailureReportsTheTextAndKeepsTheFile)
{
    home.write(QStringLiteral(".config/quenvar"), "a file where the folder should be");
    int gravacoes = 0;
    ListaDeProjetos::aoGravar = [&gravacoes] { ++gravacoes; };
    const auto erro = ListaDeProjetos::gravar({projeto(QStringLiteral("A"), QStringLiteral("/a"))});
    ASSERT_TRUE(erro);
    EXPECT_EQ(*erro, QStringLiteral("Não consegui criar a pasta da lista de projetos."));
    EXPECT_EQ(gravacoes, 0);
}

TEST_F(ListaDeProjetosTest, ConcurrentChangesAreNotLost)
{
    home.write(kRegistro, "[]");
    constexpr int kPorThread = 15;
    auto escrever = [](const QString &prefixo) {
        for (int i = 0; i < kPorThread; ++i) {
            (void)ListaDeProjetos::alterar([&](QList<QJsonObject> &l) {
                l.append(projeto(prefixo + QString::number(i), QStringLiteral("/x")));
                return true;
            });
        }
    };
    std::thread a(escrever, QStringLiteral("a"));
    std::thread b(escrever, QStringLiteral("b"));
    a.join();
    b.join();
    EXPECT_EQ(ListaDeProjetos::todos().size(), 2 * kPorThread);
}

TEST(ProjetosTest, SlugFoldsAndJoins)
{
    const std::pair<const char *, const char *> cases[] = {
        {"  Café & Cia  ", "cafe-cia"},
        {"Ação—Rápida 2", "acao-rapida-2"},
        {"ＡＢＣ", "abc"},
        {"...", ""},
        {"meu_projeto", "meu-projeto"},
    };
    for (const auto &[nome, slug] : cases) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Projetos::slug(QString::fromUtf8(nome)), QString::fromUtf8(slug));
    }
}

TEST_F(ListaDeProjetosTest, OrphanedTaskListsMoveToTheCurrentName)
{
    const QString pasta = home.file(QStringLiteral("p/novo"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("p/novo/.quenvar.json"), R"({"nomesAnteriores":["Antigo"]})");
    home.write(kRegistro, lista({projeto(QStringLiteral("Novo"), pasta)}));
    CaixaDeTarefas::acrescentar(
        QStringLiteral("própria"), QStringLiteral("Novo"), Tarefa::Tipo::tarefa);
    CaixaDeTarefas::acrescentar(
        QStringLiteral("um"), QStringLiteral("Antigo"), Tarefa::Tipo::tarefa);
    CaixaDeTarefas::acrescentar(
        QStringLiteral("dois"), QStringLiteral("Antigo"), Tarefa::Tipo::tarefa);
    CaixaDeTarefas::acrescentar(
        QStringLiteral("solta"), QStringLiteral("Ninguém"), Tarefa::Tipo::tarefa);

    const auto titulosDe = [](const QList<Tarefa> &linhas) {
        QStringList out;
        for (const Tarefa &t : linhas)
            out.append(t.titulo);
        return out;
    };
    const QStringList antes = titulosDe(CaixaDeTarefas::lido()->value(QStringLiteral("Antigo")));
    ASSERT_EQ(antes.size(), 2);

    EXPECT_EQ(CaixaDeTarefas::juntarChavesOrfas(), 2);
    const auto mapa = CaixaDeTarefas::lido();
    ASSERT_TRUE(mapa);
    EXPECT_FALSE(mapa->contains(QStringLiteral("Antigo")));
    EXPECT_TRUE(mapa->contains(QString::fromUtf8("Ninguém")));
    // Appended after Novo's own rows, in their order.
    EXPECT_EQ(titulosDe(mapa->value(QStringLiteral("Novo"))),
              QStringList{QString::fromUtf8("própria")} + antes);
    EXPECT_TRUE(log().contains("tarefas: 2 foram de Antigo para Novo (chave de nome antigo)\n"));
    EXPECT_EQ(CaixaDeTarefas::juntarChavesOrfas(), 0);
}

TEST_F(ListaDeProjetosTest, AnUndecodableRegistryIsKeptByEveryRoadAndTheNoticeSaysWhy)
{
    // One stray trailing comma: the file still holds the person's projects.
    const QByteArray ruim = "[\n  {\"name\": \"A\", \"directory\": \"/p/a\"},\n]\n";
    home.write(kRegistro, ruim);
    home.write(kRelvo, lista({projeto(QStringLiteral("Relvo"), QStringLiteral("/p/r"))}));
    const QString caminho = home.file(kRegistro);
    int gravacoes = 0;
    ListaDeProjetos::aoGravar = [&gravacoes] { ++gravacoes; };

    struct Caso
    {
        const char *estrada;
        std::function<std::optional<QString>()> tentar; // the notice the road gives
    };
    const Caso casos[] = {
        {"start-up import",
         [] {
             const Result<int> r = ListaDeProjetos::trazerDoRelvo();
             return r ? std::nullopt : std::optional<QString>(r.message());
         }},
        {"creation",
         [] {
             ProjetoNovo novo;
             novo.titulo = QStringLiteral("Novo");
             return CriadorDeProjeto::criar(novo);
         }},
        {"edit",
         [] {
             EdicaoDeProjeto::Dados dados;
             dados.nome = QStringLiteral("B");
             dados.pasta = QStringLiteral("/p/a");
             return GravadorDeProjeto::guardar(dados, QStringLiteral("A"));
         }},
        {"removal", [] { return GravadorDeProjeto::excluir(QStringLiteral("A"), std::nullopt); }},
        {"change",
         [] {
             return ListaDeProjetos::alterar([](QList<QJsonObject> &l) {
                 l.clear();
                 return true;
             });
         }},
        {"whole write", [] { return ListaDeProjetos::gravar({}); }},
        {"sync read",
         [] {
             const Result<ArquivosLocais> r = ArquivosLocais::ler();
             return r ? std::nullopt : std::optional<QString>(r.message());
         }},
        {"sync write",
         [] {
             ArquivosLocais a;
             a.projetosMudaram = true;
             EXPECT_TRUE(a.gravar().contains(QStringLiteral("projeto")));
             return std::optional<QString>(ListaDeProjetos::recusa());
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estrada);
        const std::optional<QString> aviso = c.tentar();
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->contains(caminho)) << aviso->toStdString();
        // Where the decoder stopped: just past the stray "]".
        EXPECT_TRUE(aviso->contains(QStringLiteral("na linha 3, coluna 2")))
            << aviso->toStdString();
        EXPECT_EQ(home.read(kRegistro), ruim);
    }
    EXPECT_EQ(gravacoes, 0);
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("projects/novo"))));
    EXPECT_TRUE(ListaDeProjetos::brutos().isEmpty());
    // Said once, however many times it was refused.
    EXPECT_EQ(log().count("projetos: arquivo ilegível — não gravei por cima (" + caminho.toUtf8()),
              1);

    // Mended, the file takes writes again.
    home.write(kRegistro, lista({projeto(QStringLiteral("A"), QStringLiteral("/p/a"))}));
    EXPECT_EQ(ListaDeProjetos::trazerDoRelvo().valueOr(-1), 1);
    EXPECT_EQ(nomesDosProjetos(), (QStringList{"A", "Relvo"}));
}

TEST_F(ListaDeProjetosTest, AnUnreadableExcludedSetStopsTheImportAndIsKept)
{
    home.write(kRegistro, lista({projeto(QStringLiteral("A"), QStringLiteral("/p/a"))}));
    home.write(kExcluidos, "[\"/p/fora\",");
    home.write(kRelvo, lista({projeto(QStringLiteral("Fora"), QStringLiteral("/p/fora"))}));
    const QByteArray antes = home.read(kRegistro);
    const Result<int> trazidos = ListaDeProjetos::trazerDoRelvo();
    ASSERT_FALSE(trazidos);
    EXPECT_TRUE(trazidos.message().contains(home.file(kExcluidos)));
    ListaDeProjetos::excluirPasta(QStringLiteral("/p/outra"));
    EXPECT_EQ(home.read(kExcluidos), "[\"/p/fora\",");
    EXPECT_EQ(home.read(kRegistro), antes);
}
