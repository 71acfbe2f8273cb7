#include "base/planner/PlanoDoDia.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/config/Idioma.h"
#include "base/planner/PlanosDoDia.h"
#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

namespace {

class PlanoDoDiaTest : public HomeTest
{
protected:
    FusoFixo fuso{"America/Sao_Paulo"};
};

std::optional<PlanoDoDia> planoDoTexto(const char *json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return PlanoDoDia::fromJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

BlocoPlanejado blocoDoArquivo(const char *tarefa, int inicio)
{
    BlocoPlanejado b;
    b.tarefa = QString::fromLatin1(tarefa);
    b.inicio = inicio;
    return b;
}

} // namespace

TEST_F(PlanoDoDiaTest, WrittenBlocksAreSortedStablyByStartWhileThePlanKeepsItsOrder)
{
    PlanoDoDia plano;
    plano.blocos = {blocoDoArquivo("a", 660),
                    blocoDoArquivo("b", 480),
                    blocoDoArquivo("c", 660),
                    blocoDoArquivo("d", 600)};
    const PlanoDoDia antes = plano;
    const QByteArray bytes = PlanosDoDia::codificado(plano);
    EXPECT_EQ(plano, antes);

    const PlanoDoDia lido = planoDoTexto(bytes.constData()).value();
    QStringList ordem;
    for (const BlocoPlanejado &b : lido.blocos)
        ordem << QStringLiteral("%1@%2").arg(b.tarefa).arg(b.inicio);
    EXPECT_EQ(ordem, (QStringList{"b@480", "d@600", "a@660", "c@660"}));
    // Pretty-printed with sorted keys; no adjustments and no failures write neither key.
    EXPECT_TRUE(bytes.startsWith("{\n    \"blocos\": [\n        {\n            \"duracao\": 30,"))
        << bytes.constData();
    EXPECT_FALSE(bytes.contains("eventosAjustados"));
    EXPECT_FALSE(bytes.contains("falhas"));
    EXPECT_FALSE(bytes.contains("null"));

    plano.eventosAjustados.emplace();
    plano.falhas.emplace();
    const QByteArray comMapas = PlanosDoDia::codificado(plano);
    EXPECT_TRUE(comMapas.contains("\"eventosAjustados\": {\n    }")) << comMapas.constData();
    EXPECT_TRUE(comMapas.contains("\"falhas\": {\n    }"));
}

TEST_F(PlanoDoDiaTest, EveryFieldSurvivesTheFileAndAbsentOnesStayAbsent)
{
    PlanoDoDia plano;
    BlocoPlanejado cheio = blocoDoArquivo("tar-1", 540);
    cheio.duracao = 45;
    cheio.naAgenda = QStringLiteral("ev9");
    cheio.sincronizado = AjusteDeEvento{540, 45, std::nullopt, std::nullopt};
    cheio.calendario = QStringLiteral("p");
    cheio.calendarioSincronizado = QString();
    cheio.privado = false;
    cheio.livre = true;
    cheio.alterado = true;
    BlocoPlanejado aEnviar = blocoDoArquivo("plano-0a1b2c3d", 600);
    aEnviar.naAgenda = QString();
    plano.blocos = {cheio, aEnviar, blocoDoArquivo("tar-2", 700)};
    plano.itens = {{QStringLiteral("plano-0a1b2c3d"), QStringLiteral("Ler")}};
    plano.foraDeHoje = {QStringLiteral("evento:x"), QStringLiteral("tar-3")};
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:x"), AjusteDeEvento{60, 15, QStringLiteral("Outro"), false}}};
    plano.falhas = QMap<QString, QString>{{QStringLiteral("tar-1"), QStringLiteral("recusado")}};

    const std::optional<PlanoDoDia> lido = planoDoTexto(PlanosDoDia::codificado(plano).constData());
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, plano);
    // An empty naAgenda is a block to create at the next sync; an absent livre is busy.
    EXPECT_EQ(lido->blocos[1].naAgenda, QString());
    EXPECT_FALSE(lido->blocos[2].naAgenda);
    EXPECT_FALSE(lido->blocos[2].livre);
}

TEST_F(PlanoDoDiaTest, ARecordWithAMissingOrMistypedRequiredKeyFailsTheWholePlan)
{
    const struct
    {
        const char *json;
        bool legivel;
    } casos[] = {
        {R"({"blocos":[],"itens":[],"foraDeHoje":[]})", true},
        {R"({"blocos":[],"itens":[],"foraDeHoje":[],"outra":1,"falhas":null})", true},
        {R"({"blocos":[{"tarefa":"a","inicio":60.0,"duracao":30,"livre":null}],"itens":[],)"
         R"("foraDeHoje":[]})",
         true},
        {R"([{"tarefa":"a","inicio":60,"duracao":30},{"tarefa":"b","inicio":0,"duracao":15}])",
         true},
        {R"({"blocos":[{"tarefa":"a","inicio":60}],"itens":[],"foraDeHoje":[]})", false},
        {R"({"blocos":[],"itens":[]})", false},
        {R"({"blocos":[{"tarefa":"a","inicio":60.5,"duracao":30}],"itens":[],"foraDeHoje":[]})",
         false},
        {R"({"blocos":[{"tarefa":"a","inicio":60,"duracao":30,"livre":"sim"}],"itens":[],)"
         R"("foraDeHoje":[]})",
         false},
        {R"({"blocos":[],"itens":[{"id":"plano-1"}],"foraDeHoje":[]})", false},
        {R"({"blocos":[],"itens":[],"foraDeHoje":[3]})", false},
        {R"({"blocos":[],"itens":[],"foraDeHoje":[],"eventosAjustados":{"evento:x":{"inicio":1}}})",
         false},
        {R"({"blocos":[],"itens":[],"foraDeHoje":[],"falhas":{"a":1}})", false},
        {R"([{"tarefa":"a","inicio":60}])", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(planoDoTexto(c.json).has_value(), c.legivel);
    }
    EXPECT_EQ(planoDoTexto(casos[3].json)->blocos.size(), 2);
}

TEST_F(PlanoDoDiaTest, TheFileNameIsTheLocalDayWhateverTheInterfaceLanguage)
{
    const QDateTime tardeDaNoite = local("2024-05-01 23:30");
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en-US")});
    const QString emIngles = PlanosDoDia::url(tardeDaNoite);
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(PlanosDoDia::url(tardeDaNoite), emIngles);
    EXPECT_EQ(emIngles, home.file(QStringLiteral(".quenvar/planejamento/2024-05-01.json")));
    // The same instant seen from UTC is already the next day; the name follows the user's zone.
    EXPECT_EQ(PlanosDoDia::nomeDoArquivo(tardeDaNoite.toUTC()), QStringLiteral("2024-05-01.json"));
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral(".quenvar/planejamento"))).isDir());
}

TEST_F(PlanoDoDiaTest, ReadingTellsAMissingOrEmptyFileFromOneThatHoldsNoPlan)
{
    const QDateTime dia = local("2024-05-01 00:00");
    const QString arquivo = QStringLiteral(".quenvar/planejamento/2024-05-01.json");
    EXPECT_FALSE(PlanosDoDia::ler(dia).falha);
    home.write(arquivo, "");
    EXPECT_FALSE(PlanosDoDia::ler(dia).falha);
    home.write(arquivo, R"({"blocos":[{"tarefa":"a","inicio":60}],"itens":[],"foraDeHoje":[]})");
    const PlanosDoDia::Leitura ruim = PlanosDoDia::ler(dia);
    ASSERT_TRUE(ruim.falha);
    EXPECT_EQ(ruim.falha->arquivo, home.file(arquivo));
    EXPECT_EQ(ruim.plano, PlanoDoDia());
    home.write(arquivo, "{\"blocos\":[");
    EXPECT_TRUE(PlanosDoDia::ler(dia).falha);
    // Nor is it written over.
    EXPECT_FALSE(PlanosDoDia::gravar(PlanoDoDia(), dia));
    EXPECT_EQ(home.read(arquivo), "{\"blocos\":[");
}
