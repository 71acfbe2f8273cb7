#include "base/config/DataRelativa.h"

#include "base/config/OrdemDaData.h"
#include "support/TestHome.h"

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

} // namespace

class DataRelativaTest : public HomeTest
{
protected:
    // Wednesday, 12 November 2025, 10:00.
    const QDateTime agora = local(2025, 11, 12, 10, 0);

    void SetUp() override
    {
        HomeTest::SetUp();
        OrdemDaData::definirParaTeste(false);
    }
    void TearDown() override
    {
        OrdemDaData::definirParaTeste(std::nullopt);
        HomeTest::TearDown();
    }
};

TEST_F(DataRelativaTest, ReadsTheTextsItKnows)
{
    struct Case
    {
        const char *texto;
        QDateTime dia;
        bool comHora;
    } cases[] = {
        {"3h", local(2025, 11, 12, 13), true},
        {"24h", local(2025, 11, 13, 10), true},
        {"+3h", local(2025, 11, 12, 13), true},
        {"14h", local(2025, 11, 13, 0), true},
        {"hoje 14h", local(2025, 11, 12, 14), true},
        {"às 14h", local(2025, 11, 12, 14), true},
        {"14:30", local(2025, 11, 12, 14, 30), true},
        {"14h30", local(2025, 11, 12, 14, 30), true},
        {"9", local(2025, 11, 12, 9), true},
        {"amanhã 9h30", local(2025, 11, 13, 9, 30), true},
        {"sex 9h", local(2025, 11, 14, 9), true},
        {"sex às 9", local(2025, 11, 14, 9), true},
        {"  AMANHÃ \n", local(2025, 11, 13), false},
        {"hj", local(2025, 11, 12), false},
        {"ontem", local(2025, 11, 11), false},
        {"qua", local(2025, 11, 19), false},
        {"seg", local(2025, 11, 17), false},
        {"+3d", local(2025, 11, 15), false},
        {"3d", local(2025, 11, 15), false},
        {"-1d", local(2025, 11, 11), false},
        {"0d", local(2025, 11, 12), false},
        {"2w", local(2025, 11, 26), false},
        {"3m", local(2026, 2, 12), false},
        {"1y", local(2026, 11, 12), false},
        {"15/11/25", local(2025, 11, 15), false},
        {"15/11/125", local(125, 11, 15), false},
        {"1/3", local(2025, 3, 1), false},
        {"2025-11-15", local(2025, 11, 15), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texto);
        const auto r = DataRelativa::interpretar(QString::fromUtf8(c.texto), agora);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->dia, c.dia);
        EXPECT_EQ(r->comHora, c.comHora);
    }
}

TEST_F(DataRelativaTest, RefusesWhatItDoesNotKnow)
{
    for (const char *texto : {"",        "   ",           "0h",          "25h",
                              "-3h",     "3h 14h",        "14:",         "14:5",
                              "24:00",   "9h amanhã",     "sexta-feira", "+3",
                              "d",       "31/02",         "29/02",       "32/01",
                              "15/13",   "15-11-2025",    "2025-02-30",  "15/11/99999999999",
                              "1/2/3/4", "amanhã amanhã", "+1:30",       "１５/11"}) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(DataRelativa::interpretar(QString::fromUtf8(texto), agora).has_value());
    }
}

TEST_F(DataRelativaTest, MonthFirstSwapsTheNumericFields)
{
    OrdemDaData::definirParaTeste(true);
    const auto r = DataRelativa::interpretar("11/15", agora);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->dia, local(2025, 11, 15));
    EXPECT_FALSE(DataRelativa::interpretar("15/11", agora).has_value());
}

TEST_F(DataRelativaTest, FormatsWithTheCalendarsWeekday)
{
    // The 15th of November 2025 is a Saturday.
    EXPECT_EQ(DataRelativa::formatar(local(2025, 11, 15)), QString::fromUtf8("15/11/25 - Sáb"));
    EXPECT_EQ(DataRelativa::formatar(local(2025, 11, 14, 9), {}, true), "11/14/25 - Sex");
    EXPECT_EQ(DataRelativa::formatar(local(2009, 3, 5)), "05/03/09 - Qui");
    EXPECT_EQ(DataRelativa::formatar(local(2000, 1, 2)), "02/01/00 - Dom");
    EXPECT_EQ(DataRelativa::formatar(
                  local(2025, 11, 17), [](const QString &s) { return "<" + s + ">"; }, false),
              "17/11/25 - <Seg>");
}
