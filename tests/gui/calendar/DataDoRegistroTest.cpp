#include "gui/calendar/DataDoRegistro.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "base/config/Idioma.h"
#include "support/TestHome.h"

namespace {

class DataDoRegistroTest : public HomeTest
{
protected:
    std::unique_ptr<DataDoRegistro> seletor(bool mudada)
    {
        return std::make_unique<DataDoRegistro>(
            inicial,
            mudada,
            [this](const std::optional<QDateTime> &d) { gravados.append(d); },
            [this] { ++cancelados; });
    }

    QDateTime inicial{QDate(2025, 3, 10), QTime(9, 30, 12)};
    QList<std::optional<QDateTime>> gravados;
    int cancelados = 0;
};

} // namespace

TEST_F(DataDoRegistroTest, SavingIsOfferedOnlyForAnotherDateOrTime)
{
    auto s = seletor(false);
    s->show();
    EXPECT_FALSE(s->voltar());
    EXPECT_FALSE(s->guardar()->isEnabled());
    EXPECT_EQ(s->calendario()->selectedDate(), QDate(2025, 3, 10));

    // The calendar moves the day and keeps the time; back to the start, nothing to save.
    s->calendario()->setSelectedDate(QDate(2025, 3, 12));
    EXPECT_EQ(s->data(), QDateTime(QDate(2025, 3, 12), QTime(9, 30, 12)));
    EXPECT_TRUE(s->guardar()->isEnabled());
    s->calendario()->setSelectedDate(QDate(2025, 3, 10));
    EXPECT_FALSE(s->guardar()->isEnabled());

    // The time field moves the hour and keeps the day.
    s->hora()->setTime(QTime(14, 5));
    EXPECT_EQ(s->data(), QDateTime(QDate(2025, 3, 10), QTime(14, 5, 12)));
    ASSERT_TRUE(s->guardar()->isEnabled());

    QTest::mouseClick(s->guardar(), Qt::LeftButton);
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_EQ(gravados.at(0), QDateTime(QDate(2025, 3, 10), QTime(14, 5, 12)));
    EXPECT_EQ(cancelados, 0);
}

TEST_F(DataDoRegistroTest, GoingBackIsOfferedAfterAnEarlierChangeAndKeysAnswer)
{
    auto s = seletor(true);
    s->show();
    ASSERT_TRUE(s->voltar());
    EXPECT_LT(s->voltar()->x(), s->cancelar()->x());
    QTest::mouseClick(s->voltar(), Qt::LeftButton);
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_FALSE(gravados.at(0).has_value());

    // Return saves only while saving is possible; Escape cancels.
    QTest::keyClick(s.get(), Qt::Key_Return);
    EXPECT_EQ(gravados.size(), 1);
    s->setData(inicial.addDays(1));
    QTest::keyClick(s.get(), Qt::Key_Return);
    ASSERT_EQ(gravados.size(), 2);
    EXPECT_EQ(gravados.at(1), inicial.addDays(1));
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_EQ(cancelados, 1);
    QTest::mouseClick(s->cancelar(), Qt::LeftButton);
    EXPECT_EQ(cancelados, 2);
}

TEST_F(DataDoRegistroTest, TheInterfaceLanguageNamesTheMonthsWhateverTheSystemSays)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    auto s = seletor(false);
    EXPECT_EQ(s->calendario()->locale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(s->guardar()->text(), QStringLiteral("Save"));
    EXPECT_EQ(s->width(), 260);
}
