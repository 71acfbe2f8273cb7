// The agent API's view of a task, byte for byte: what it shows of a row and what a change's
// body does to one. Agents parse these answers; a field shown, renamed or dropped breaks them.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include "base/api/ApiDoAgente.h"
#include "base/tasks/Tarefa.h"

namespace {

std::string bytes(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

QDateTime momentoUtcDaTarefa(const char *texto)
{
    return *DatasDasTarefas::ler(QString::fromLatin1(texto));
}

// A day's midnight in the machine's zone: the day the API shows for an untimed due date.
QDateTime meiaNoite(int ano, int mes, int dia)
{
    return QDateTime(QDate(ano, mes, dia), QTime(0, 0), QTimeZone::systemTimeZone()).toUTC();
}

Tarefa minima()
{
    Tarefa t;
    t.id = QStringLiteral("tar-0001");
    t.titulo = QStringLiteral("Comprar pão");
    t.ordem = 4;
    t.criadaEm = momentoUtcDaTarefa("2026-01-02T03:04:05Z");
    return t;
}

// Every field set to a value the API shows.
Tarefa completa()
{
    Tarefa t = minima();
    t.tipo = Tarefa::Tipo::cabecalho;
    t.nivel = 2;
    t.concluidaEm = momentoUtcDaTarefa("2026-02-03T04:05:06Z");
    t.vence = momentoUtcDaTarefa("2026-03-04T05:06:07Z");
    t.comHora = true;
    t.repeticaoTipo = QStringLiteral("relative");
    t.repeticaoPadrao = QStringLiteral("{\"a\":1}");
    t.link = QStringLiteral("https://exemplo.org/x");
    t.notas = QStringLiteral("linha 1\nlinha 2");
    t.tags = QStringList{QStringLiteral("casa"), QStringLiteral("rua")};
    t.anexos = QStringList{QStringLiteral("/tmp/a.png")};
    t.migradaEm = momentoUtcDaTarefa("2026-04-05T06:07:08Z");
    t.thread = QStringLiteral("thr-9");
    return t;
}

TEST(TarefaNaApi, ShowsEachRowAsAgentsHaveAlwaysReadIt)
{
    Tarefa semHora = minima();
    semHora.vence = meiaNoite(2026, 11, 10);
    semHora.comHora = false;
    semHora.nivel = 0;
    semHora.notas = QString();
    semHora.link = QString();
    semHora.tags = QStringList();
    semHora.anexos = QStringList();
    semHora.repeticaoPadrao = QStringLiteral("{}");

    Tarefa alem = minima();
    alem.tipo = Tarefa::Tipo::tarefa;
    alem.nivel = 7;
    alem.repeticaoTipo = QStringLiteral("relative");
    alem.vence = meiaNoite(2026, 1, 31);

    const struct
    {
        const char *caso;
        Tarefa tarefa;
        const char *json;
    } casos[] = {
        {"every field set",
         completa(),
         R"({"anexos":["/tmp/a.png"],"concluidaEm":"2026-02-03T04:05:06Z","criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","link":"https://exemplo.org/x","nivel":2,"notas":"linha 1\nlinha 2","ordem":4,"repeticao":{"padrao":"{\"a\":1}","tipo":"relative"},"tags":["casa","rua"],"tipo":"cabecalho","titulo":"Comprar pão","vence":"2026-03-04T05:06:07Z"})"},
        {"only what a row needs",
         minima(),
         R"({"criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","ordem":4,"tipo":"tarefa","titulo":"Comprar pão"})"},
        {"empty and zero fields, an untimed day, a pattern with no kind",
         semHora,
         R"({"criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","ordem":4,"repeticao":{"padrao":"{}","tipo":"absolute"},"tipo":"tarefa","titulo":"Comprar pão","vence":"2026-11-10"})"},
        {"a level past the deepest, a kind with no pattern, a due day unsaid timed",
         alem,
         R"({"criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","nivel":3,"ordem":4,"tipo":"tarefa","titulo":"Comprar pão","vence":"2026-01-31"})"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(bytes(ApiDoAgente::json(c.tarefa)), c.json) << c.caso;
}

TEST(TarefaNaApi, AChangesBodyWritesOnlyWhatTheApiLetsAgentsWrite)
{
    const QString longo(10'001, u'x');
    const struct
    {
        const char *caso;
        Tarefa antes;
        QJsonObject corpo;
        // The row as the file holds it afterwards, or the refusal's body.
        std::string depois;
        const char *recusa = nullptr;
    } casos[] = {
        {"every field written; the rest of the body is not the agent's to write",
         minima(),
         QJsonObject{{"titulo", "  Novo título  "},
                     {"notas", " n "},
                     {"link", " https://a.b/c "},
                     {"tipo", "cabecalho"},
                     {"nivel", 2},
                     {"tags", QJsonArray{" #um ", "d#o#is", "#"}},
                     {"vence", "2026-11-10T15:30:00-03:00"},
                     {"id", "tar-outro"},
                     {"ordem", 99},
                     {"criadaEm", "2020-01-01T00:00:00Z"},
                     {"concluidaEm", "2020-01-01T00:00:00Z"},
                     {"migradaEm", "2020-01-01T00:00:00Z"},
                     {"thread", "thr-1"},
                     {"anexos", QJsonArray{"/x"}},
                     {"comHora", false},
                     {"repeticao", QJsonObject{{"tipo", "relative"}, {"padrao", "{}"}}},
                     {"repeticaoTipo", "relative"},
                     {"repeticaoPadrao", "{}"}},
         R"({"comHora":true,"criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","link":"https://a.b/c","nivel":2,"notas":"n","ordem":4,"tags":["um","dois"],"tipo":"cabecalho","titulo":"Novo título","vence":"2026-11-10T18:30:00Z"})"},
        {"null, blank and empty clear; an absent key changes nothing",
         completa(),
         QJsonObject{{"notas", QJsonValue::Null},
                     {"link", "   "},
                     {"nivel", QJsonValue::Null},
                     {"tags", QJsonArray{"#", " "}},
                     {"vence", ""}},
         R"({"anexos":["/tmp/a.png"],"concluidaEm":"2026-02-03T04:05:06Z","criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","migradaEm":"2026-04-05T06:07:08Z","ordem":4,"repeticaoPadrao":"{\"a\":1}","repeticaoTipo":"relative","thread":"thr-9","tipo":"cabecalho","titulo":"Comprar pão"})"},
        {"a day untimes; a level under one and null tags clear; an odd kind is a task",
         completa(),
         QJsonObject{{"vence", "2026-11-10"},
                     {"nivel", 0},
                     {"tags", QJsonValue::Null},
                     {"tipo", "outro"},
                     {"notas", 5}},
         R"({"anexos":["/tmp/a.png"],"concluidaEm":"2026-02-03T04:05:06Z","criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","link":"https://exemplo.org/x","migradaEm":"2026-04-05T06:07:08Z","ordem":4,"repeticaoPadrao":"{\"a\":1}","repeticaoTipo":"relative","thread":"thr-9","tipo":"tarefa","titulo":"Comprar pão","vence":")"
             + DatasDasTarefas::texto(meiaNoite(2026, 11, 10)).toStdString() + R"("})"},
        {"a non-text kind and a list with a non-text element change nothing",
         completa(),
         QJsonObject{{"tipo", 1}, {"tags", QJsonArray{"a", 2}}, {"nivel", 1.0}},
         R"({"anexos":["/tmp/a.png"],"comHora":true,"concluidaEm":"2026-02-03T04:05:06Z","criadaEm":"2026-01-02T03:04:05Z","id":"tar-0001","link":"https://exemplo.org/x","migradaEm":"2026-04-05T06:07:08Z","nivel":1,"notas":"linha 1\nlinha 2","ordem":4,"repeticaoPadrao":"{\"a\":1}","repeticaoTipo":"relative","tags":["casa","rua"],"thread":"thr-9","tipo":"cabecalho","titulo":"Comprar pão","vence":"2026-03-04T05:06:07Z"})"},
        {"a blank title", minima(), QJsonObject{{"titulo", " "}}, {},
         R"({"error":"titulo não pode ficar vazio"})"},
        {"a title too long", minima(), QJsonObject{{"titulo", longo}}, {},
         R"({"error":"titulo passa de 10000 caracteres"})"},
        {"a level that is no whole number", minima(), QJsonObject{{"nivel", 1.5}}, {},
         R"({"error":"nivel deve ser um número inteiro ou null: 1.5"})"},
        {"a level that is text", minima(), QJsonObject{{"nivel", "2"}}, {},
         R"({"error":"nivel deve ser um número inteiro ou null: \"2\""})"},
        {"a due date that is no date", minima(), QJsonObject{{"vence", "amanhã"}}, {},
         R"({"error":"vence não é uma data ISO 8601: amanhã"})"},
    };
    for (const auto &c : casos) {
        Tarefa t = c.antes;
        const auto recusa = ApiDoAgente::aplicar(c.corpo, t);
        if (c.recusa) {
            ASSERT_TRUE(recusa) << c.caso;
            EXPECT_EQ(recusa->status, "400 Bad Request") << c.caso;
            EXPECT_EQ(bytes(recusa->corpo.toObject()), c.recusa) << c.caso;
            continue;
        }
        ASSERT_FALSE(recusa) << c.caso << bytes(recusa->corpo.toObject());
        EXPECT_EQ(bytes(t.toJson()), c.depois) << c.caso;
    }
}

} // namespace
