#include "base/calendar/ListaDoDia.h"

#include "base/config/Idioma.h"
#include "base/tasks/FusoFixo.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using Evento = AgendaDoGoogle::Evento;

class ListaDoDiaTest : public HomeTest
{
protected:
    static QDateTime as(int hora, int minuto = 0, int segundo = 0)
    {
        return QDateTime(QDate(2025, 1, 14), QTime(hora, minuto, segundo));
    }
    static Evento evento(const QString &id, const QString &inicio, const QString &fim)
    {
        Evento e;
        e.id = id;
        e.summary = id;
        e.start = inicio;
        e.end = fim;
        return e;
    }
    static Evento marcado(const QString &id, const QDateTime &inicio, const QDateTime &fim)
    {
        return evento(id, inicio.toUTC().toString(Qt::ISODate), fim.toUTC().toString(Qt::ISODate));
    }
    static QStringList ids(const ListaDoDia::Conteudo &c)
    {
        QStringList out;
        for (const ListaDoDia::Linha &l : c.linhas)
            out.append(l.evento.id);
        return out;
    }

    FusoFixo fuso{"America/Sao_Paulo"};
};

} // namespace

TEST_F(ListaDoDiaTest, AtATickRowsAreMarkedDimmedOrHiddenByTheirEnd)
{
    Evento diaTodo = evento(
        QStringLiteral("feriado"), QStringLiteral("2025-01-14"), QStringLiteral("2025-01-15"));
    diaTodo.allDay = true;
    Evento recusado = marcado(QStringLiteral("recusado"), as(11, 30), as(12, 30));
    recusado.selfResponseStatus = QStringLiteral("declined");
    recusado.calendarIcon = QStringLiteral("🏠");
    recusado.calendarName = QStringLiteral("Casa");
    recusado.location = QStringLiteral("");
    const QList<Evento> eventos{
        marcado(QStringLiteral("depois"), as(15), as(16)),
        marcado(QStringLiteral("ha-uma-hora"), as(10), as(11)),
        marcado(QStringLiteral("ha-mais"), as(9), as(10, 59, 59)),
        recusado,
        marcado(QStringLiteral("agora"), as(11, 45), as(12, 15)),
        evento(QStringLiteral("sem-inicio"),
               QStringLiteral("?"),
               as(13).toUTC().toString(Qt::ISODate)),
        evento(QStringLiteral("ilegivel"), QStringLiteral("?"), QStringLiteral("?")),
        diaTodo,
    };
    const ListaDoDia::Conteudo c = ListaDoDia::montar(eventos, std::nullopt, as(12), false);
    ASSERT_TRUE(c.visivel);
    EXPECT_FALSE(c.aviso);
    EXPECT_EQ(c.passados, 1);
    EXPECT_EQ(
        ids(c),
        (QStringList{
            "feriado", "sem-inicio", "ilegivel", "ha-uma-hora", "recusado", "agora", "depois"}));

    const struct
    {
        const char *id;
        const char *hora;
        bool acontecendo;
        bool terminou;
        double opacidade;
    } casos[] = {
        {"feriado", "dia todo", false, false, 1.0},
        {"sem-inicio", "13:00", false, false, 1.0},
        {"ilegivel", "", false, false, 1.0},
        {"ha-uma-hora", "10:00–11:00", false, true, 0.45},
        {"recusado", "11:30–12:30", true, false, 0.45},
        {"agora", "11:45–12:15", true, false, 1.0},
        {"depois", "15:00–16:00", false, false, 1.0},
    };
    for (qsizetype i = 0; i < c.linhas.size(); ++i) {
        const ListaDoDia::Linha &l = c.linhas.at(i);
        SCOPED_TRACE(casos[i].id);
        EXPECT_EQ(l.hora, QString::fromUtf8(casos[i].hora));
        EXPECT_EQ(l.acontecendo, casos[i].acontecendo);
        EXPECT_EQ(l.terminou, casos[i].terminou);
        EXPECT_EQ(l.opacidade(), casos[i].opacidade);
    }
    EXPECT_TRUE(c.linhas.at(4).recusado);
    EXPECT_EQ(c.linhas.at(4).marca, QStringLiteral("🏠"));
    EXPECT_EQ(c.linhas.at(4).dica, QStringLiteral("Casa"));
    EXPECT_EQ(c.linhas.at(5).marca, QStringLiteral("•"));

    // At its end the current event loses its marks without being dimmed yet.
    const ListaDoDia::Linha noFim = ListaDoDia::linha(eventos.at(4), as(12, 15));
    EXPECT_FALSE(noFim.acontecendo);
    EXPECT_FALSE(noFim.terminou);
    EXPECT_TRUE(ListaDoDia::linha(eventos.at(4), as(12, 15, 1)).terminou);

    // Shown, the past come back; the count stays for the button.
    const ListaDoDia::Conteudo todos = ListaDoDia::montar(eventos, std::nullopt, as(12), true);
    EXPECT_EQ(todos.linhas.size(), 8);
    EXPECT_EQ(todos.passados, 1);

    // An all-day event goes once its end, a date, is more than an hour behind.
    EXPECT_EQ(
        ListaDoDia::montar(QList<Evento>{diaTodo}, std::nullopt, as(12).addDays(1), false).passados,
        1);
    EXPECT_EQ(ListaDoDia::montar(QList<Evento>{diaTodo}, std::nullopt, as(0, 59).addDays(1), false)
                  .passados,
              0);
}

TEST_F(ListaDoDiaTest, TheHeaderSaysWhenTheListComesFromTheCache)
{
    const QList<Evento> um{marcado(QStringLiteral("a"), as(15), as(16))};
    const QString falha = QStringLiteral("servidor respondeu 500");
    EXPECT_EQ(ListaDoDia::montar(um, falha, as(12), false).aviso,
              QStringLiteral("servidor respondeu 500 · mostrando o guardado"));
    const ListaDoDia::Conteudo so = ListaDoDia::montar(QList<Evento>{}, falha, as(12), false);
    EXPECT_TRUE(so.visivel);
    EXPECT_EQ(so.aviso, falha);
    EXPECT_TRUE(so.linhas.isEmpty());
    EXPECT_TRUE(ListaDoDia::montar(std::nullopt, falha, as(12), false).visivel);
    // No events and no failure: nothing at all, also before the first answer.
    EXPECT_FALSE(ListaDoDia::montar(QList<Evento>{}, std::nullopt, as(12), false).visivel);
    EXPECT_FALSE(ListaDoDia::montar(std::nullopt, std::nullopt, as(12), false).visivel);
    // Every event ended long ago: the header and its button, no rows.
    const ListaDoDia::Conteudo velho = ListaDoDia::montar(
        QList<Evento>{marcado(QStringLiteral("v"), as(8), as(9))}, std::nullopt, as(12), false);
    EXPECT_TRUE(velho.visivel);
    EXPECT_TRUE(velho.linhas.isEmpty());
    EXPECT_EQ(velho.passados, 1);
}

TEST_F(ListaDoDiaTest, TheButtonCountsThePastAndOneSwitchServesEveryList)
{
    EXPECT_EQ(ListaDoDia::textoDoBotao(1, false), QStringLiteral("1 passado"));
    EXPECT_EQ(ListaDoDia::textoDoBotao(3, false), QStringLiteral("3 passados"));
    EXPECT_EQ(ListaDoDia::textoDoBotao(3, true), QStringLiteral("ocultar passados"));
    EXPECT_EQ(ListaDoDia::dicaDoBotao(false),
              QStringLiteral("Mostrar o que terminou há mais de uma hora"));

    MostraPassados &p = MostraPassados::shared();
    EXPECT_FALSE(p.valor());
    int mudou = 0;
    const QMetaObject::Connection c
        = QObject::connect(&p, &MostraPassados::mudou, [&mudou] { ++mudou; });
    p.setValor(true);
    p.setValor(true);
    EXPECT_EQ(mudou, 1);
    EXPECT_TRUE(p.valor());
    EXPECT_EQ(UserDefaults::value(QStringLiteral("agendaMostraPassados")).toBool(), true);
    p.setValor(false);
    EXPECT_EQ(mudou, 2);
    QObject::disconnect(c);

    EXPECT_EQ(ListaDoDia::proximoMinuto(as(12, 0, 0)), as(12, 1));
    EXPECT_EQ(ListaDoDia::proximoMinuto(as(12, 0, 59).addMSecs(500)), as(12, 1));
}
