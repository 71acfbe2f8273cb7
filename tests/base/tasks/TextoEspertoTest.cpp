#include "base/tasks/TextoEsperto.h"

#include "FusoFixo.h"
#include "base/config/OrdemDaData.h"
#include "support/TestHome.h"

namespace {

// Wednesday 11 March 2026, 15:00 local time.
const char *const kAgora = "2026-03-11 15:00";

} // namespace

class TextoEspertoTest : public HomeTest
{
protected:
    void SetUp() override { OrdemDaData::definirParaTeste(false); }

    FusoFixo zone{"America/Sao_Paulo"};
};

struct CasoDeData
{
    const char *texto;
    const char *vence; // "" for no date
    bool comHora;
    const char *resto;
};

static void conferirDatas(const std::vector<CasoDeData> &cases)
{
    for (const CasoDeData &c : cases) {
        SCOPED_TRACE(c.texto);
        TextoEsperto::Resultado result;
        const QString rest
            = TextoEsperto::extrairData(QString::fromUtf8(c.texto), local(kAgora), result);
        EXPECT_EQ(emTexto(result.vence), QString::fromLatin1(c.vence));
        EXPECT_EQ(result.comHora, c.comHora);
        EXPECT_EQ(rest, QString::fromUtf8(c.resto));
    }
}

TEST_F(TextoEspertoTest, DayWords)
{
    conferirDatas({
        {"hoje", "2026-03-11 00:00", false, ""},
        {"amanhã", "2026-03-12 00:00", false, ""},
        {"Tomorrow,", "2026-03-12 00:00", false, ""},
        {"sexta", "2026-03-13 00:00", false, ""},
        {"próxima sexta", "2026-03-13 00:00", false, ""},
        {"sexta que vem", "2026-03-13 00:00", false, ""},
        {"sexta-feira que vier", "2026-03-13 00:00", false, ""},
        {"next friday", "2026-03-13 00:00", false, ""},
        {"!sexta", "2026-03-13 00:00", false, ""},
        {"quarta", "2026-03-18 00:00", false, ""},
        {"sáb.", "2026-03-14 00:00", false, ""},
        {"semana que vem", "2026-03-16 00:00", false, ""},
        {"next week", "2026-03-16 00:00", false, ""},
        {"próximo mês", "2026-04-01 00:00", false, ""},
        {"mês que vem", "2026-04-01 00:00", false, ""},
        {"ano que vem", "2027-01-01 00:00", false, ""},
        {"próxima semana que vem", "2026-03-16 00:00", false, "que vem"},
        {"semana", "", false, "semana"},
        {"hoje sexta", "2026-03-11 00:00", false, "sexta"},
    });
}

TEST_F(TextoEspertoTest, RelativeShortcutsAndCounts)
{
    conferirDatas({
        {"2d", "2026-03-13 00:00", false, ""},
        {"+3s", "2026-04-01 00:00", false, ""},
        {"3w", "2026-04-01 00:00", false, ""},
        {"1m", "2026-04-11 00:00", false, ""},
        {"1a", "2027-03-11 00:00", false, ""},
        {"1y", "2027-03-11 00:00", false, ""},
        {"0d", "", false, "0d"},
        {"1000d", "", false, "1000d"},
        {"-2d", "", false, "-2d"},
        {"2x", "", false, "2x"},
        {"em 10 dias", "2026-03-21 00:00", false, ""},
        {"in 2 weeks", "2026-03-25 00:00", false, ""},
        {"em 1 mês", "2026-04-11 00:00", false, ""},
        {"em 2 anos", "", false, "em 2 anos"},
        {"em 0 dias", "2026-03-11 00:00", false, ""},
        {"dia 20", "2026-03-20 00:00", false, ""},
        {"dia 11", "2026-03-11 00:00", false, ""},
        {"dia 5", "2026-04-05 00:00", false, ""},
        {"dia 32", "", false, "dia 32"},
        {"dia 15,", "", false, "dia 15,"},
    });
}

TEST_F(TextoEspertoTest, NumericDatesAndMonthNames)
{
    conferirDatas({
        {"15/11", "2026-11-15 00:00", false, ""},
        {"10/02", "2027-02-10 00:00", false, ""},
        {"10/02/26", "2026-02-10 00:00", false, ""},
        {"2026-04-01", "2026-04-01 00:00", false, ""},
        {"2026/4/1", "2026-04-01 00:00", false, ""},
        {"31/13", "", false, "31/13"},
        {"31/04", "", false, "31/04"},
        {"1/2/3/4", "2026-02-01 00:00", false, ""},
        {"março 20", "2026-03-20 00:00", false, ""},
        {"20 mar", "2026-03-20 00:00", false, ""},
        {"5 mar", "2027-03-05 00:00", false, ""},
        {"dez 25,", "2026-12-25 00:00", false, ""},
        {"jan 1º", "2027-01-01 00:00", false, ""},
        {"15 de março", "", false, "15 de março"},
        {"9", "", false, "9"},
        {"15", "", false, "15"},
    });
}

TEST_F(TextoEspertoTest, NumericDatesFollowTheMonthFirstOrder)
{
    OrdemDaData::definirParaTeste(true);
    conferirDatas({
        {"11/15", "2026-11-15 00:00", false, ""},
        {"15/11", "", false, "15/11"},
        {"2026-04-01", "2026-04-01 00:00", false, ""},
    });
}

TEST_F(TextoEspertoTest, TimesAndLinkingWords)
{
    conferirDatas({
        {"10h", "2026-03-11 10:00", true, ""},
        {"15:30", "2026-03-11 15:30", true, ""},
        {"15h30", "2026-03-11 15:30", true, ""},
        {"10:00h", "2026-03-11 10:00", true, ""},
        {"3pm", "2026-03-11 15:00", true, ""},
        {"12am", "2026-03-11 00:00", true, ""},
        {"12pm", "2026-03-11 12:00", true, ""},
        {"7:45am", "2026-03-11 07:45", true, ""},
        {"amanhã 14:30", "2026-03-12 14:30", true, ""},
        {"3pm sexta", "2026-03-13 15:00", true, ""},
        {"amanhã 10h 11h", "2026-03-12 10:00", true, "11h"},
        {"reunião na sexta às 10h", "2026-03-13 10:00", true, "reunião"},
        {"ligar às 10h", "2026-03-11 10:00", true, "ligar às"},
        {"entregar no dia 15/12", "2026-12-15 00:00", false, "entregar no"},
        {"amanhã 9:75", "2026-03-12 00:00", true, ""},
        {"24h", "", true, ""},
    });
}

TEST_F(TextoEspertoTest, DaylightSavingChangesPickTheNextOrFirstMoment)
{
    const FusoFixo berlin("Europe/Berlin");
    TextoEsperto::Resultado result;
    TextoEsperto::extrairData(QStringLiteral("amanhã 2:30"), local("2026-03-28 12:00"), result);
    EXPECT_EQ(emTexto(result.vence), QStringLiteral("2026-03-29 03:00"));

    // A time that occurs twice is the first of the two (still summer time).
    TextoEsperto::Resultado twice;
    TextoEsperto::extrairData(QStringLiteral("amanhã 2:30"), local("2026-10-24 12:00"), twice);
    ASSERT_TRUE(twice.vence);
    EXPECT_EQ(twice.vence->toUTC(), QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC));
}

struct CasoDeLinha
{
    const char *linha;
    const char *titulo;
    const char *vence = "";
    bool comHora = false;
    const char *repeticaoTipo = nullptr;
    const char *repeticaoPadrao = nullptr;
    const char *link = nullptr;
    const char *notas = nullptr;
    QStringList tags = {};
};

static std::optional<QString> opcional(const char *text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

TEST_F(TextoEspertoTest, WholeLines)
{
    const std::vector<CasoDeLinha> cases{
        {"Ligar amanhã #casa",
         "Ligar",
         "2026-03-12 00:00",
         false,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {"casa"}},
        {"Revisar contrato amanhã 9h #trabalho *semanal //ver cláusula 3",
         "Revisar contrato",
         "2026-03-12 09:00",
         true,
         "absolute",
         R"({"type":"weekly","dayOfWeek":4})",
         nullptr,
         "ver cláusula 3",
         {"trabalho"}},
        {"pagar aluguel *mensal",
         "pagar aluguel",
         "",
         false,
         "relative",
         R"({"type":"days","interval":30})"},
        {"pagar aluguel dia 5 *mensal",
         "pagar aluguel",
         "2026-04-05 00:00",
         false,
         "absolute",
         R"({"type":"monthly","dayOfMonth":5})"},
        {"aniversário do casamento 25/12 *anual",
         "aniversário do casamento",
         "2026-12-25 00:00",
         false,
         "absolute",
         R"({"type":"yearly","dayOfMonth":25,"month":11})"},
        {"ir *anual", "ir", "", false, "relative", R"({"type":"days","interval":365})"},
        {"ir *quinzenal", "ir", "", false, "relative", R"({"type":"days","interval":15})"},
        {"ir *semanal", "ir", "", false, "relative", R"({"type":"days","interval":7})"},
        {"regar plantas *3d",
         "regar plantas",
         "",
         false,
         "relative",
         R"({"type":"days","interval":3})"},
        {"*3dias regar plantas",
         "regar plantas",
         "",
         false,
         "relative",
         R"({"type":"days","interval":3})"},
        {"regar *3", "regar", "", false, "relative", R"({"type":"days","interval":3})"},
        {"regar *2sem", "regar", "", false, "relative", R"({"type":"days","interval":14})"},
        {"regar *2w", "regar", "", false, "relative", R"({"type":"days","interval":14})"},
        {"regar *2semanas", "regar", "", false, "relative", R"({"type":"days","interval":14})"},
        {"regar *2m", "regar", "", false, "relative", R"({"type":"days","interval":2})"},
        {"comprar pão *Diário",
         "comprar pão",
         "",
         false,
         "relative",
         R"({"type":"days","interval":1})"},
        {"*úteis", "", "", false, "absolute", R"({"type":"weekdays"})"},
        {"*ÚTEIS, amanhã", "", "2026-03-12 00:00", false, "absolute", R"({"type":"weekdays"})"},
        {"*semanal *mensal tarefa",
         "tarefa",
         "",
         false,
         "relative",
         R"({"type":"days","interval":30})"},
        {"*foo tarefa", "*foo tarefa"},
        {"*0d tarefa", "*0d tarefa"},
        {"* tarefa", "* tarefa"},
        {"*2000000000000000000w tarefa", "*2000000000000000000w tarefa"},
        {"estudar =2h #curso", "estudar", "", false, nullptr, nullptr, nullptr, nullptr, {"curso"}},
        {"ler =30min = 2 h =1h30", "ler  30"},
        {"=3d", ""},
        {"ler file:///tmp/plano.pdf depois",
         "ler depois",
         "",
         false,
         nullptr,
         nullptr,
         "file:///tmp/plano.pdf"},
        {"ver https://a.b/c e http://d.e",
         "ver e http://d.e",
         "",
         false,
         nullptr,
         nullptr,
         "https://a.b/c"},
        {"ver ://x", "ver ://x"},
        {"//só uma nota", "", "", false, nullptr, nullptr, nullptr, "só uma nota"},
        {"tarefa //", "tarefa"},
        {"tarefa ///nota//", "tarefa", "", false, nullptr, nullptr, nullptr, "nota"},
        {"ler //ver https://x.y/z amanhã #t",
         "ler",
         "",
         false,
         nullptr,
         nullptr,
         "https://x.y/z",
         "ver  amanhã #t"},
        {"#a #b #a @b", "", "", false, nullptr, nullptr, nullptr, nullptr, {"a", "b"}},
        {"#Casa #casa, ##casa #! # @",
         "# @",
         "",
         false,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {"Casa", "casa"}},
        {"#amanhã", "", "", false, nullptr, nullptr, nullptr, nullptr, {"amanhã"}},
        {"a   b", "a b"},
        {"  só  texto  ", "só texto"},
        {"ligar às 10h", "ligar às", "2026-03-11 10:00", true},
    };
    for (const CasoDeLinha &c : cases) {
        SCOPED_TRACE(c.linha);
        const auto result = TextoEsperto::interpretar(QString::fromUtf8(c.linha), local(kAgora));
        EXPECT_EQ(result.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(emTexto(result.vence), QString::fromLatin1(c.vence));
        EXPECT_EQ(result.comHora, c.comHora);
        EXPECT_EQ(result.repeticaoTipo, opcional(c.repeticaoTipo));
        EXPECT_EQ(result.repeticaoPadrao, opcional(c.repeticaoPadrao));
        EXPECT_EQ(result.link, opcional(c.link));
        EXPECT_EQ(result.notas, opcional(c.notas));
        EXPECT_EQ(result.tags, c.tags);
    }
}
