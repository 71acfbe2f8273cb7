#include "base/tasks/TagsDaTarefa.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "support/TestHome.h"

namespace {

class TagsDaTarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override { Bipe::definir({}); }

    // A task "t1" in the list "Varnel" and a registry of tags.
    void preparar(const QStringList &registradas, const std::optional<QStringList> &daTarefa)
    {
        home.write(".quenvar/etiquetas.json",
                   QJsonDocument(QJsonArray::fromStringList(registradas)).toJson());
        tarefa.id = "t1";
        tarefa.titulo = "Comprar pão";
        tarefa.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        tarefa.tags = daTarefa;
        CaixaDeTarefas::gravar({{"Varnel", {tarefa}}});
        tags.aoMudar = [this] { ++mudancas; };
        tags.abrir(tarefa, "Varnel", false);
    }
    std::optional<QStringList> guardadas() const
    {
        return CaixaDeTarefas::lido()->value("Varnel").value(0).tags;
    }
    QStringList linhas() const
    {
        QStringList out;
        for (const Etiquetas::Etiqueta &tag : tags.linhas())
            out.append(tag.nome);
        return out;
    }

    TagsDaTarefa tags;
    Tarefa tarefa;
    int bipes = 0;
    int mudancas = 0;
};

} // namespace

TEST_F(TagsDaTarefaTest, SearchFiltersLooselyAndOffersTheNormalisedNewName)
{
    preparar({"foo", "café", "@anais", "banana"}, std::nullopt);
    const struct
    {
        const char *busca;
        QStringList linhas;
        std::optional<QString> novo;
    } cases[] = {
        {"#Foo ", {"foo"}, std::nullopt},
        {"cafe", {"café"}, QStringLiteral("cafe")},
        {"fazer compras", {}, QStringLiteral("fazer-compras")},
        {"@ana", {"@anais"}, QStringLiteral("ana")},
        {"###", {"@anais", "banana", "café", "foo"}, std::nullopt},
        {"   ", {"@anais", "banana", "café", "foo"}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.busca);
        tags.setBusca(QString::fromUtf8(c.busca));
        EXPECT_EQ(linhas(), c.linhas);
        EXPECT_EQ(tags.nomeNovo(), c.novo);
    }
}

TEST_F(TagsDaTarefaTest, TogglingWritesAtOnceAndTheLastRemovalStoresNoTags)
{
    preparar({"a", "b"}, QStringList{"b"});
    EXPECT_EQ(linhas(), (QStringList{"b", "a"}));
    EXPECT_EQ(tags.titulo(), "Comprar pão");

    tags.confirmar(); // row 0 is "b", ticked: off
    EXPECT_EQ(guardadas(), std::nullopt);
    EXPECT_EQ(tags.marcadas(), QStringList());
    EXPECT_FALSE(home.read(".quenvar/tarefas.json").contains("\"tags\""));

    tags.mover(1);
    tags.confirmar(); // row 1 is "a": on, and it moves up into the ticked group
    EXPECT_EQ(guardadas(), QStringList{"a"});
    EXPECT_EQ(linhas(), (QStringList{"a", "b"}));
    EXPECT_EQ(tags.emFoco(), 1);
    EXPECT_EQ(mudancas, 2);
    EXPECT_TRUE(tags.aberta());
    EXPECT_EQ(bipes, 0);
}

TEST_F(TagsDaTarefaTest, ReturnOnTheCreateRowRegistersTicksAndClearsTheSearch)
{
    preparar({"z"}, std::nullopt);
    tags.setBusca("fazer compras");
    tags.confirmar();
    EXPECT_EQ(guardadas(), QStringList{"fazer-compras"});
    EXPECT_TRUE(tags.busca().isEmpty());
    EXPECT_EQ(tags.emFoco(), 0);
    EXPECT_EQ(linhas(), (QStringList{"fazer-compras", "z"}));
}

TEST_F(TagsDaTarefaTest, FocusStopsAtBothEndsAndAnEmptyListBeeps)
{
    preparar({}, std::nullopt);
    tags.mover(1);
    EXPECT_EQ(tags.emFoco(), 0);
    tags.confirmar();
    EXPECT_EQ(bipes, 1);

    preparar({"a", "b"}, std::nullopt);
    tags.mover(-1);
    EXPECT_EQ(tags.emFoco(), 0);
    tags.mover(5);
    EXPECT_EQ(tags.emFoco(), 1);
    tags.setBusca("x");
    EXPECT_EQ(tags.emFoco(), 0);
}

TEST_F(TagsDaTarefaTest, AVanishedTaskBeepsAndWritesNothing)
{
    preparar({"a"}, std::nullopt);
    CaixaDeTarefas::gravar({{"Varnel", {}}});
    const QByteArray antes = home.read(".quenvar/tarefas.json");
    tags.confirmar();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(home.read(".quenvar/tarefas.json"), antes);
}

TEST_F(TagsDaTarefaTest, ClosingFromAPanelClearsThePanelFlag)
{
    preparar({"a"}, std::nullopt);
    tags.abrir(tarefa, "Varnel", true);
    EXPECT_TRUE(tags.noPainel());
    tags.fechar();
    EXPECT_FALSE(tags.aberta());
    EXPECT_FALSE(tags.noPainel());
}
