#include "base/sync/NucleoDaSincronia.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

using NucleoDaSincronia::Campos;
using NucleoDaSincronia::Entidades;
using NucleoDaSincronia::Mudanca;

// Change ids numbered in the order the diff asks for them.
struct IdsContados
{
    int n = 0;
    QString operator()() { return QStringLiteral("mud-%1").arg(++n); }
};

QDateTime instanteDoNucleo(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QString resumoDasMudancas(const QList<Mudanca> &mudancas)
{
    QStringList partes;
    for (const Mudanca &m : mudancas)
        partes << m.entidade + u'/' + m.entidadeId + (m.apagar ? QStringLiteral("-") : QString());
    return partes.join(u' ');
}

} // namespace

TEST(NucleoDaSincroniaTest, EqualMapsGiveNoChangeWhateverTheKeyOrderOrNumberForm)
{
    const Entidades base{
        {QStringLiteral("tarefa"),
         {{QStringLiteral("t1"),
           Campos{{QStringLiteral("ordem"), 3},
                  {QStringLiteral("tags"), QJsonArray{QStringLiteral("a")}},
                  {QStringLiteral("meta"), QJsonObject{{QStringLiteral("x"), 2}}}}}}}};
    const Entidades local{
        {QStringLiteral("tarefa"),
         {{QStringLiteral("t1"),
           Campos{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("x"), 2.0}}},
                  {QStringLiteral("tags"), QJsonArray{QStringLiteral("a")}},
                  {QStringLiteral("ordem"), 3.0}}}}}};
    IdsContados ids;
    EXPECT_TRUE(NucleoDaSincronia::diferenca(base, local, {}, std::ref(ids)).isEmpty());
    EXPECT_EQ(ids.n, 0);
    EXPECT_TRUE(NucleoDaSincronia::igual(QJsonValue(3), QJsonValue(3.0)));
    EXPECT_TRUE(NucleoDaSincronia::igual(std::nullopt, std::nullopt));
    EXPECT_FALSE(NucleoDaSincronia::igual(QJsonValue(QJsonValue::Null), std::nullopt));
    EXPECT_FALSE(NucleoDaSincronia::igual(QJsonValue(QStringLiteral("1")), QJsonValue(1)));
    EXPECT_FALSE(
        NucleoDaSincronia::igual(QJsonValue(QJsonArray{1, 2}), QJsonValue(QJsonArray{2, 1})));
}

TEST(NucleoDaSincroniaTest, DiffOrdersKindsAndIdsAndCarriesEachKindsTime)
{
    const Campos um{{QStringLiteral("nome"), QStringLiteral("um")}};
    const Entidades base{
        {QStringLiteral("tarefa"), {{QStringLiteral("t2"), um}, {QStringLiteral("t9"), um}}},
        {QStringLiteral("projeto"), {{QStringLiteral("prj-b"), um}}},
    };
    const Entidades local{
        {QStringLiteral("tarefa"), {{QStringLiteral("t2"), um}, {QStringLiteral("t1"), um}}},
        {QStringLiteral("referencia"), {{QStringLiteral("ref-1"), um}}},
        {QStringLiteral("etiqueta"),
         {{QStringLiteral("etq-2"), um}, {QStringLiteral("etq-1"), um}}},
        {QStringLiteral("projeto"), {{QStringLiteral("prj-a"), um}}},
    };
    const NucleoDaSincronia::Tempos em{{QStringLiteral("tarefa"), instanteDoNucleo(5000)},
                                       {QStringLiteral("projeto"), instanteDoNucleo(7000)}};
    int leiturasDoRelogio = 0;
    IdsContados ids;
    const QList<Mudanca> mudancas
        = NucleoDaSincronia::diferenca(base, local, em, std::ref(ids), [&] {
              return instanteDoNucleo(100000 * ++leiturasDoRelogio);
          });

    EXPECT_EQ(resumoDasMudancas(mudancas),
              QStringLiteral("etiqueta/etq-1 etiqueta/etq-2 projeto/prj-a projeto/prj-b- "
                             "referencia/ref-1 tarefa/t1 tarefa/t9-"));
    // Each kind missing from the time map reads the clock once, its changes share that time.
    EXPECT_EQ(leiturasDoRelogio, 2);
    EXPECT_EQ(mudancas[0].em, mudancas[1].em);
    EXPECT_NE(mudancas[0].em, mudancas[4].em);
    EXPECT_EQ(mudancas[2].em, instanteDoNucleo(7000));
    EXPECT_EQ(mudancas[6].em, instanteDoNucleo(5000));
    EXPECT_EQ(mudancas[0].id, QStringLiteral("mud-1"));
    EXPECT_EQ(mudancas[6].id, QStringLiteral("mud-7"));
    // A creation carries the whole entity, a deletion nothing.
    EXPECT_EQ(mudancas[2].campos, um);
    EXPECT_TRUE(mudancas[3].apagar);
    EXPECT_TRUE(mudancas[3].campos.isEmpty());
}

TEST(NucleoDaSincroniaTest, AChangedEntityCarriesOnlyItsChangedFieldsAndRemovalsAsNull)
{
    const Entidades base{{QStringLiteral("tarefa"),
                          {{QStringLiteral("t1"),
                            Campos{{QStringLiteral("titulo"), QStringLiteral("a")},
                                   {QStringLiteral("notas"), QStringLiteral("n")},
                                   {QStringLiteral("ordem"), 1}}}}}};
    const Entidades local{{QStringLiteral("tarefa"),
                           {{QStringLiteral("t1"),
                             Campos{{QStringLiteral("titulo"), QStringLiteral("b")},
                                    {QStringLiteral("ordem"), 1},
                                    {QStringLiteral("vence"), QStringLiteral("2026-12-17")}}}}}};
    const QList<Mudanca> mudancas = NucleoDaSincronia::diferenca(
        base, local, {{QStringLiteral("tarefa"), instanteDoNucleo(1250)}}, IdsContados());
    ASSERT_EQ(mudancas.size(), 1);
    EXPECT_EQ(mudancas[0].campos,
              (Campos{{QStringLiteral("titulo"), QStringLiteral("b")},
                      {QStringLiteral("notas"), QJsonValue::Null},
                      {QStringLiteral("vence"), QStringLiteral("2026-12-17")}}));

    const QJsonObject fio = mudancas[0].paraJson();
    EXPECT_EQ(QJsonDocument(fio).toJson(QJsonDocument::Compact),
              QByteArray(R"({"campos":{"notas":null,"titulo":"b","vence":"2026-12-17"},)"
                         R"("em":"1970-01-01T00:00:01.250Z","entidade":"tarefa","entidadeId":"t1",)"
                         R"("id":"mud-1"})"));
}

TEST(NucleoDaSincroniaTest, ADeletionsWireFormHasApagarAndNoCampos)
{
    const Mudanca apagar{QStringLiteral("mud-x"),
                         QStringLiteral("projeto"),
                         QStringLiteral("prj-1"),
                         {},
                         true,
                         QDateTime(QDate(2026, 12, 16), QTime(5, 40), QTimeZone(3600))};
    EXPECT_EQ(QJsonDocument(apagar.paraJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"apagar":true,"em":"2026-12-16T04:40:00.000Z","entidade":"projeto",)"
                         R"("entidadeId":"prj-1","id":"mud-x"})"));
    EXPECT_TRUE(NucleoDaSincronia::novoIdDeMudanca().contains(QRegularExpression(
        QStringLiteral("^mud-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))));
}

TEST(NucleoDaSincroniaTest, ApplyingSetsAndRemovesFieldsAndADeletionLeavesNothing)
{
    const Mudanca mudanca{QStringLiteral("m"),
                          QStringLiteral("tarefa"),
                          QStringLiteral("t"),
                          Campos{{QStringLiteral("a"), QJsonValue::Null}, {QStringLiteral("b"), 2}},
                          false,
                          {}};
    EXPECT_EQ(NucleoDaSincronia::aplicar(
                  mudanca, Campos{{QStringLiteral("a"), 1}, {QStringLiteral("c"), 3}}),
              (Campos{{QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}}));
    EXPECT_EQ(NucleoDaSincronia::aplicar(mudanca, std::nullopt),
              (Campos{{QStringLiteral("b"), 2}}));
    Mudanca apagar = mudanca;
    apagar.apagar = true;
    EXPECT_EQ(NucleoDaSincronia::aplicar(apagar, Campos{{QStringLiteral("a"), 1}}), std::nullopt);
}

TEST(NucleoDaSincroniaTest, MergeKeepsLocalEditsTakesRemoteOnesAndTheBaseBecomesTheRemote)
{
    const auto campos = [](std::initializer_list<std::pair<const char *, int>> pares) {
        Campos c;
        for (const auto &[nome, valor] : pares)
            c.insert(QString::fromLatin1(nome), valor);
        return c;
    };
    const struct
    {
        const char *nome;
        std::optional<Campos> local, base, remoto;
        std::optional<Campos> mesclado;
    } casos[] = {
        {"remote deleted wins over local edits",
         campos({{"a", 2}}),
         campos({{"a", 1}}),
         std::nullopt,
         std::nullopt},
        {"deleted here stays deleted",
         std::nullopt,
         campos({{"a", 1}}),
         campos({{"a", 5}}),
         std::nullopt},
        {"new from the server", std::nullopt, std::nullopt, campos({{"a", 5}}), campos({{"a", 5}})},
        // a: changed on both sides; b: only remotely; c: removed remotely; d: added here.
        {"field by field",
         campos({{"a", 2}, {"b", 1}, {"c", 1}, {"d", 9}}),
         campos({{"a", 1}, {"b", 1}, {"c", 1}}),
         campos({{"a", 3}, {"b", 4}}),
         campos({{"a", 2}, {"b", 4}, {"d", 9}})},
        {"both created the same id",
         campos({{"a", 1}, {"b", 2}}),
         std::nullopt,
         campos({{"b", 3}, {"c", 4}}),
         campos({{"a", 1}, {"b", 2}, {"c", 4}})},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto [mesclado, novaBase]
            = NucleoDaSincronia::mesclar(caso.local, caso.base, caso.remoto);
        EXPECT_EQ(mesclado, caso.mesclado);
        EXPECT_EQ(novaBase, caso.remoto);
    }
}
