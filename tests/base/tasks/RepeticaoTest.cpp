#include "base/tasks/Repeticao.h"

#include <gtest/gtest.h>

#include "FusoFixo.h"

using Padrao = Repeticao::Padrao;

TEST(RepeticaoTest, PatternTextsParseLeniently)
{
    const struct
    {
        const char *text;
        std::optional<Padrao> expected;
    } cases[] = {
        {R"({"type":"days","interval":3})", Padrao::dias(3)},
        {R"({ "interval" : 3, "type" : "days" })", Padrao::dias(3)},
        {R"(x {"type": "weekly", "dayOfWeek": 6} y)", Padrao::semanal(6)},
        {R"({"month":11,"dayOfMonth":25,"type":"yearly"})", Padrao::anual(25, 11)},
        {R"({"type":"monthly","dayOfMonth":31})", Padrao::mensal(31)},
        {R"({"type":"weekdays"})", Padrao::diasUteis()},
        {R"({"type":"days","interval":-3})", std::nullopt},
        {R"({"type":"days","interval":3.5})", Padrao::dias(3)},
        {R"({"type":"days","interval":99999999999999999999})", std::nullopt},
        {R"({"type":"weekly"})", std::nullopt},
        {R"({"type":"yearly","dayOfMonth":25})", std::nullopt},
        {R"({"type":"hourly","interval":1})", std::nullopt},
        {R"({"interval":1})", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Padrao::fromJson(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(RepeticaoTest, EachPatternHasOneTextThatReadsBack)
{
    const struct
    {
        Padrao padrao;
        const char *json;
    } cases[] = {
        {Padrao::dias(1), R"({"type":"days","interval":1})"},
        {Padrao::dias(-2), R"({"type":"days","interval":-2})"},
        {Padrao::semanal(0), R"({"type":"weekly","dayOfWeek":0})"},
        {Padrao::mensal(5), R"({"type":"monthly","dayOfMonth":5})"},
        {Padrao::anual(29, 1), R"({"type":"yearly","dayOfMonth":29,"month":1})"},
        {Padrao::diasUteis(), R"({"type":"weekdays"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.padrao.json(), QString::fromUtf8(c.json));
        if (c.padrao.numero >= 0) {
            EXPECT_EQ(Padrao::fromJson(c.padrao.json()), c.padrao);
        }
    }
}

TEST(RepeticaoTest, DescriptionsInPortuguese)
{
    const struct
    {
        Padrao padrao;
        const char *text;
    } cases[] = {
        {Padrao::dias(1), "todo dia"},
        {Padrao::dias(2), "a cada 2 dias"},
        {Padrao::dias(0), "a cada 0 dias"},
        {Padrao::semanal(0), "todo domingo"},
        {Padrao::semanal(1), "toda segunda"},
        {Padrao::semanal(3), "toda quarta"},
        {Padrao::semanal(6), "todo sábado"},
        {Padrao::semanal(-4), "todo domingo"},
        {Padrao::semanal(9), "todo sábado"},
        {Padrao::mensal(15), "todo dia 15"},
        {Padrao::anual(25, 11), "todo 25 de dezembro"},
        {Padrao::anual(1, 2), "todo 1 de março"},
        {Padrao::anual(1, 40), "todo 1 de dezembro"},
        {Padrao::diasUteis(), "dias úteis"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ((Repeticao{Repeticao::Tipo::relativa, c.padrao}.descricao()),
                  QString::fromUtf8(c.text));
    }
}

TEST(RepeticaoTest, NextDateIsMidnightOfTheFollowingMatchingDay)
{
    const FusoFixo zone("America/Sao_Paulo");
    using T = Repeticao::Tipo;
    const struct
    {
        const char *name;
        T tipo;
        Padrao padrao;
        const char *vence; // empty: no due date
        const char *concluida;
        const char *expected;
    } cases[] = {
        {"every 0 days is the next day",
         T::relativa,
         Padrao::dias(0),
         "",
         "2026-03-09 22:00",
         "2026-03-10 00:00"},
        {"relative counts from completion",
         T::relativa,
         Padrao::dias(3),
         "2026-03-01 10:00",
         "2026-03-09 22:00",
         "2026-03-12 00:00"},
        {"absolute counts from the due date",
         T::absoluta,
         Padrao::dias(3),
         "2026-03-01 10:00",
         "2026-03-09 22:00",
         "2026-03-04 00:00"},
        {"absolute without due date",
         T::absoluta,
         Padrao::dias(1),
         "",
         "2026-03-09 22:00",
         "2026-03-10 00:00"},
        {"weekly never the same day",
         T::absoluta,
         Padrao::semanal(1),
         "2026-03-09 09:00",
         "2026-03-09 10:00",
         "2026-03-16 00:00"},
        {"weekly to the next saturday",
         T::absoluta,
         Padrao::semanal(6),
         "2026-03-09 09:00",
         "2026-03-09 10:00",
         "2026-03-14 00:00"},
        {"weekly out of range",
         T::absoluta,
         Padrao::semanal(9),
         "2026-03-09 09:00",
         "2026-03-09 10:00",
         "2026-03-17 00:00"},
        {"monthly 31 in a leap february",
         T::absoluta,
         Padrao::mensal(31),
         "2028-01-31 08:00",
         "2028-01-31 09:00",
         "2028-02-29 00:00"},
        {"monthly 31 in a common february",
         T::absoluta,
         Padrao::mensal(31),
         "2027-01-31 08:00",
         "2027-01-31 09:00",
         "2027-02-28 00:00"},
        {"monthly always the next month",
         T::absoluta,
         Padrao::mensal(20),
         "2026-01-05 08:00",
         "2026-01-05 09:00",
         "2026-02-20 00:00"},
        {"yearly 29 feb into a common year",
         T::absoluta,
         Padrao::anual(29, 1),
         "2026-05-01 08:00",
         "2026-05-01 09:00",
         "2027-02-28 00:00"},
        {"yearly 29 feb into a leap year",
         T::absoluta,
         Padrao::anual(29, 1),
         "2027-05-01 08:00",
         "2027-05-01 09:00",
         "2028-02-29 00:00"},
        {"yearly always the next year",
         T::absoluta,
         Padrao::anual(25, 11),
         "2026-03-01 08:00",
         "2026-03-01 09:00",
         "2027-12-25 00:00"},
        {"weekdays from friday",
         T::absoluta,
         Padrao::diasUteis(),
         "2026-03-13 18:00",
         "2026-03-13 19:00",
         "2026-03-16 00:00"},
        {"weekdays from saturday",
         T::absoluta,
         Padrao::diasUteis(),
         "2026-03-14 18:00",
         "2026-03-14 19:00",
         "2026-03-16 00:00"},
        {"weekdays from tuesday",
         T::absoluta,
         Padrao::diasUteis(),
         "2026-03-10 18:00",
         "2026-03-10 19:00",
         "2026-03-11 00:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QDateTime> vence
            = *c.vence ? std::optional(local(c.vence)) : std::nullopt;
        const Repeticao repeticao{c.tipo, c.padrao};
        EXPECT_EQ(emTexto(repeticao.proxima(vence, local(c.concluida))),
                  QString::fromLatin1(c.expected));
    }
}

TEST(RepeticaoTest, NextDateWithoutAPossibleDateIsNothing)
{
    const FusoFixo zone("America/Sao_Paulo");
    const QDateTime done = local("2026-03-09 10:00");
    EXPECT_FALSE(
        (Repeticao{Repeticao::Tipo::relativa, Padrao::mensal(0)}.proxima(std::nullopt, done)));
    EXPECT_FALSE(
        (Repeticao{Repeticao::Tipo::relativa, Padrao::anual(10, 12)}.proxima(std::nullopt, done)));
    EXPECT_FALSE(
        (Repeticao{Repeticao::Tipo::relativa, Padrao::dias(std::numeric_limits<qint64>::max())}
             .proxima(std::nullopt, done)));
}
