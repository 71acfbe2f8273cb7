#include "base/projects/MarcaDoProjeto.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

MarcaDoProjeto decode(const char *json)
{
    const auto m = MarcaDoProjeto::fromJson(QByteArray(json));
    EXPECT_TRUE(m) << json;
    return m.value_or(MarcaDoProjeto{});
}

} // namespace

TEST(MarcaDoProjetoTest, EmptyObjectAndMistypedKeysGiveDefaults)
{
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-1);
    const MarcaDoProjeto m = decode(R"({"comIA":"yes","tipo":"kanban","revisao":"anual",
        "favorito":1,"etiquetas":"x","revisadoEm":5,"palavrasDaAgenda":[1]})");
    EXPECT_TRUE(m.comIA);
    EXPECT_EQ(m.tipo, MarcaDoProjeto::Tipo::projeto);
    EXPECT_EQ(m.revisao, 0);
    EXPECT_FALSE(m.proximaRevisao());
    EXPECT_FALSE(m.favorito);
    EXPECT_TRUE(m.etiquetas.isEmpty());
    EXPECT_FALSE(m.revisadoEm);
    EXPECT_FALSE(m.palavrasDaAgenda);
    EXPECT_FALSE(m.colunasDoKanban);
    // A record made here is created now; one read without a creation time was never reviewed.
    const auto criado = MarcaDoProjeto::lerData(MarcaDoProjeto{}.criadoEm);
    ASSERT_TRUE(criado);
    EXPECT_GE(*criado, antes);
    EXPECT_TRUE(m.criadoEm.isEmpty());

    EXPECT_FALSE(MarcaDoProjeto::fromJson("[1]"));
    EXPECT_FALSE(MarcaDoProjeto::fromJson("not json"));
}

TEST_F(HomeTest, LegacyFileSavesInTheCurrentLayout)
{
    const auto legado = MarcaDoProjeto::fromJson(R"({"revisao":"semanal","etiqueta":"casa",
        "objetivo":"Terminar","nomesAnteriores":["Velho"],"desconhecida":true})");
    ASSERT_TRUE(legado);
    EXPECT_EQ(legado->revisao, 7);
    EXPECT_EQ(legado->etiquetas, QStringList{QStringLiteral("casa")});

    const QString pasta = home.file(QStringLiteral("proj"));
    QDir().mkpath(pasta);
    ASSERT_TRUE(legado->gravar(pasta));
    const QByteArray bytes = home.read(QStringLiteral("proj/.quenvar.json"));
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(o.value(QStringLiteral("revisao")), 7);
    EXPECT_EQ(o.value(QStringLiteral("etiquetas")).toArray(), QJsonArray{QStringLiteral("casa")});
    EXPECT_FALSE(o.contains(QStringLiteral("etiqueta")));
    EXPECT_FALSE(o.contains(QStringLiteral("desconhecida")));
    // Every key but the three optional ones, pretty-printed in key order.
    EXPECT_EQ(o.keys(),
              (QStringList{"arquivado",
                           "comIA",
                           "criadoEm",
                           "descricao",
                           "etiquetas",
                           "favorito",
                           "nomesAnteriores",
                           "objetivo",
                           "pedeInformacoes",
                           "repositorio",
                           "revisao",
                           "tipo"}));
    EXPECT_TRUE(bytes.startsWith("{\n    \"arquivado\": false,"));
    EXPECT_EQ(MarcaDoProjeto::ler(pasta), legado);

    // The folder is not created.
    EXPECT_FALSE(legado->gravar(home.file(QStringLiteral("nada"))));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("nada"))));
}

TEST(MarcaDoProjetoTest, KanbanColumnsReadBothLayouts)
{
    const MarcaDoProjeto nomes
        = decode(R"({"colunasDoKanban":["A","B","C"],"colunaDasArquivadas":"B"})");
    ASSERT_TRUE(nomes.colunasDoKanban);
    ASSERT_EQ(nomes.colunasDoKanban->size(), 3);
    EXPECT_EQ((*nomes.colunasDoKanban)[1].tipo, ColunaDoKanban::Tipo::concluidas);
    EXPECT_EQ((*nomes.colunasDoKanban)[0].tipo, ColunaDoKanban::Tipo::execucao);

    const MarcaDoProjeto objetos = decode(
        R"({"colunasDoKanban":[{"nome":"A","tipo":"execucao","agente":"x"},{"nome":"B","tipo":"concluidas"}]})");
    ASSERT_TRUE(objetos.colunasDoKanban);
    EXPECT_EQ(objetos.colunasDoKanban->size(), 2);
    const auto volta = MarcaDoProjeto::fromJson(objetos.codificado());
    EXPECT_EQ(volta->colunasDoKanban, objetos.colunasDoKanban);

    // One malformed column drops the whole list.
    const MarcaDoProjeto ruim = decode(
        R"({"colunasDoKanban":[{"nome":"A","tipo":"execucao"},{"nome":"B","tipo":"kanban"}]})");
    EXPECT_FALSE(ruim.colunasDoKanban);
    EXPECT_FALSE(ruim.toJson().contains(QStringLiteral("colunasDoKanban")));
}

TEST(MarcaDoProjetoTest, NextReviewCountsFromTheLastReviewOrCreation)
{
    MarcaDoProjeto m;
    m.revisao = 7;
    m.criadoEm = QStringLiteral("2024-05-01T12:00:00Z");
    const QDateTime criado(QDate(2024, 5, 1), QTime(12, 0), QTimeZone::utc());
    const auto a = m.proximaRevisao();
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, criado.toLocalTime().addDays(7));
    EXPECT_EQ(a->toLocalTime().time(), criado.toLocalTime().time());

    m.revisadoEm = QStringLiteral("2024-05-10T09:00:00Z");
    EXPECT_EQ(m.proximaRevisao()->toUTC(),
              QDateTime(QDate(2024, 5, 17), QTime(9, 0), QTimeZone::utc()));

    // Fractional seconds do not parse: due at once.
    m.revisadoEm = QStringLiteral("2024-05-10T09:00:00.500Z");
    m.criadoEm = QStringLiteral("2024-05-01T12:00:00.000Z");
    EXPECT_LT(*m.proximaRevisao(), QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(HomeTest, KindAndArchivedStateByProjectName)
{
    EXPECT_EQ(MarcaDoProjeto::tipoDoProjeto(QStringLiteral("Sem projeto")),
              MarcaDoProjeto::Tipo::checklist);
    EXPECT_FALSE(QFileInfo::exists(ListaDeProjetos::caminho()));

    const QString pasta = home.file(QStringLiteral("projects/lista"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("projects/lista/.quenvar.json"),
               R"({"tipo":"custom-view","arquivado":true})");
    ASSERT_FALSE(ListaDeProjetos::gravar(
        {QJsonObject{{"name", "Lista"}, {"directory", pasta}},
         QJsonObject{{"name", "Solto"}, {"directory", home.file(QStringLiteral("solto"))}}}));
    EXPECT_EQ(MarcaDoProjeto::tipoDoProjeto(QStringLiteral("Lista")),
              MarcaDoProjeto::Tipo::customView);
    EXPECT_TRUE(MarcaDoProjeto::estaArquivado(QStringLiteral("Lista")));
    EXPECT_EQ(MarcaDoProjeto::tipoDoProjeto(QStringLiteral("Solto")),
              MarcaDoProjeto::Tipo::projeto);
    EXPECT_FALSE(MarcaDoProjeto::estaArquivado(QStringLiteral("Solto")));
    EXPECT_FALSE(MarcaDoProjeto::estaArquivado(QStringLiteral("Ninguém")));
}

TEST(MarcaDoProjetoTest, AMissingCreationTimeMeansNeverReviewedSoDueAtOnce)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const struct
    {
        const char *json;
        bool vencida;
    } casos[] = {
        {R"({"revisao":7})", true},
        {R"({"revisao":7,"criadoEm":5})", true},
        {R"({"revisao":7,"criadoEm":"ontem"})", true},
        {R"({"revisao":7,"criadoEm":"2999-01-01T00:00:00Z"})", false},
        {R"({"revisao":7,"revisadoEm":"2999-01-01T00:00:00Z"})", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.json);
        const auto m = MarcaDoProjeto::fromJson(c.json);
        ASSERT_TRUE(m);
        const auto proxima = m->proximaRevisao();
        ASSERT_TRUE(proxima);
        EXPECT_EQ(*proxima < agora, c.vencida);
        // Written back, the file still says nothing of when it was created.
        const auto relida = MarcaDoProjeto::fromJson(m->codificado());
        ASSERT_TRUE(relida);
        EXPECT_EQ(relida->proximaRevisao(), proxima);
    }
}
