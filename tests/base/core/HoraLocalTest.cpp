#include "base/core/HoraLocal.h"

#include <ctime>

#include <gtest/gtest.h>

#include "base/tasks/DetalheDaTarefa.h"
#include "base/tasks/Tarefa.h"

namespace {

// Zones written as rules, so no test reads the machine's zone files: western Europe's summer
// time, a southern zone whose summer spans the new year, and one without transitions.
const char *const kEuropa = "WET0WEST,M3.5.0/1,M10.5.0";
const char *const kSul = "<-03>3<-02>,M10.1.0/0,M2.3.0/0";
const char *const kFixo = "<+0530>-5:30";

QDateTime instanteUtc(int ano, int mes, int dia, int h, int m, int ms = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(h, m), Qt::UTC).addMSecs(ms);
}

// Instants on both sides of each zone's changes, given out of order so that the span kept
// is left and entered again.
QList<QDateTime> instantes()
{
    return {instanteUtc(2026, 3, 29, 0, 59, 59999),
            instanteUtc(2026, 3, 29, 1, 0),
            instanteUtc(2026, 1, 10, 12, 0),
            instanteUtc(2026, 10, 25, 0, 59, 59999),
            instanteUtc(2026, 10, 25, 1, 0),
            instanteUtc(2026, 3, 29, 0, 30),
            instanteUtc(2026, 2, 15, 1, 59, 59999),
            instanteUtc(2026, 2, 15, 2, 0),
            instanteUtc(2026, 10, 4, 3, 0),
            instanteUtc(2026, 10, 4, 2, 59, 59999),
            instanteUtc(2027, 7, 1, 8, 0),
            instanteUtc(1999, 12, 31, 23, 59),
            instanteUtc(2026, 10, 25, 0, 30)};
}

class FusoDoProcesso
{
public:
    explicit FusoDoProcesso(const char *regra)
        : m_antes(qgetenv("TZ"))
        , m_tinha(qEnvironmentVariableIsSet("TZ"))
    {
        mudar(regra);
    }
    ~FusoDoProcesso()
    {
        if (m_tinha)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void mudar(const char *regra)
    {
        qputenv("TZ", regra);
        tzset();
    }

private:
    QByteArray m_antes;
    bool m_tinha;
};

} // namespace

TEST(HoraLocalTest, EachInstantShowsItsZonesWallClockAcrossTheChangesOfOffset)
{
    for (const char *regra : {kEuropa, kSul, kFixo}) {
        const QTimeZone fuso{QByteArray(regra)};
        ASSERT_TRUE(fuso.isValid()) << regra;
        HoraLocal hora(fuso);
        for (const QDateTime &instante : instantes()) {
            const QDateTime esperado = instante.toTimeZone(fuso);
            const QDateTime local = hora.local(instante);
            EXPECT_EQ(local.date(), esperado.date())
                << regra << ' ' << qPrintable(instante.toString(Qt::ISODateWithMs));
            EXPECT_EQ(local.time(), esperado.time())
                << regra << ' ' << qPrintable(instante.toString(Qt::ISODateWithMs));
        }
    }
}

TEST(HoraLocalTest, ABatchMadeAfterTheZoneChangedShowsTheNewZone)
{
    FusoDoProcesso processo(kEuropa);
    const QDateTime verao = instanteUtc(2026, 7, 1, 12, 0);
    HoraLocal antes;
    EXPECT_EQ(antes.local(verao).time(), QTime(13, 0));
    FusoDoProcesso::mudar(kFixo);
    HoraLocal depois;
    EXPECT_EQ(depois.local(verao).time(), QTime(17, 30));
    // A date already in local time is the wall clock it holds.
    const QDateTime naParede(QDate(2026, 7, 1), QTime(9, 15));
    EXPECT_EQ(depois.local(naParede), naParede);
}

TEST(HoraLocalTest, ARowsDetailReadThroughTheBatchIsTheOneReadAlone)
{
    FusoDoProcesso processo(kEuropa);
    HoraLocal hora;
    for (const QDateTime &instante : instantes()) {
        for (const bool comHora : {true, false}) {
            Tarefa t;
            t.id = QStringLiteral("tar-1");
            t.titulo = QStringLiteral("Regar");
            t.tags = QStringList{QStringLiteral("casa")};
            t.vence = instante;
            t.comHora = comHora;
            EXPECT_EQ(DetalheDaTarefa::detalhe(t, hora), DetalheDaTarefa::detalhe(t))
                << qPrintable(instante.toString(Qt::ISODateWithMs));
        }
    }
}
