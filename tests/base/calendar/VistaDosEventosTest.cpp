#include "base/calendar/VistaDosEventos.h"

#include <QTimeZone>

#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

namespace {

using Evento = AgendaDoGoogle::Evento;
using namespace VistaDosEventos;

// A local moment in January 2025, as the calendar writes it (UTC).
QString em(int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(2025, 1, dia), QTime(hora, minuto)).toUTC().toString(Qt::ISODate);
}

Evento
eventoDaVista(const QString &id, const QString &resumo, const QString &inicio, const QString &fim)
{
    Evento e;
    e.id = id;
    e.summary = resumo;
    e.start = inicio;
    e.end = fim;
    e.allDay = inicio.size() == 10;
    return e;
}

class VistaDosEventosTest : public HomeTest
{
protected:
    FusoFixo fuso{"America/Sao_Paulo"};
    // Tuesday 14 January 2025, 10:00 local.
    QDateTime agora = QDateTime(QDate(2025, 1, 14), QTime(10, 0));
};

QStringList nomesDosEventos(const QList<std::optional<QString>> &opcoes)
{
    QStringList out;
    for (const auto &o : opcoes)
        out.append(o.value_or(QStringLiteral("<nenhum>")));
    return out;
}

QStringList idsDosEventos(const QList<Evento> &eventos)
{
    QStringList out;
    for (const Evento &e : eventos)
        out.append(e.id);
    return out;
}

} // namespace

TEST_F(VistaDosEventosTest, TimeLabelsSayTodayTomorrowOrTheDayAndTheTimeUnlessAllDay)
{
    EXPECT_EQ(quando(eventoDaVista("a", "", em(14, 14, 30), em(14, 15)), agora), "hoje 14:30");
    EXPECT_EQ(quando(eventoDaVista("a", "", "2025-01-15", "2025-01-16"), agora), "amanhã");
    EXPECT_EQ(quando(eventoDaVista("a", "", "2025-01-14", "2025-01-15"), agora), "hoje");
    EXPECT_EQ(quando(eventoDaVista("a", "", em(17, 9, 5), em(17, 10)), agora),
              dia(QDate(2025, 1, 17)) + " 09:05");
    EXPECT_EQ(quando(eventoDaVista("a", "", "quando?", ""), agora), "");
    EXPECT_TRUE(dia(QDate(2025, 1, 17)).contains("17/01")) << dia(QDate(2025, 1, 17)).toStdString();
}

TEST_F(VistaDosEventosTest, HelpTextAndPageOfAnEvent)
{
    Evento e;
    e.calendarName = QStringLiteral("Trabalho");
    e.location = QStringLiteral("");
    EXPECT_EQ(ajuda(e), "Trabalho");
    e.location = QStringLiteral("Sala 2");
    EXPECT_EQ(ajuda(e), "Trabalho · Sala 2");
    e.calendarName.reset();
    EXPECT_EQ(ajuda(e), "Sala 2");

    EXPECT_FALSE(recusado(e));
    e.selfResponseStatus = QStringLiteral("declined");
    EXPECT_TRUE(recusado(e));

    const struct
    {
        std::optional<QString> link;
        bool abre;
    } casos[] = {
        {QStringLiteral("https://calendar.example/event?eid=1"), true},
        {QStringLiteral("HTTP://calendar.example/e"), true},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("https://"), false},
        {QStringLiteral("não é endereço"), false},
        {std::nullopt, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.link.value_or("<none>").toStdString());
        e.htmlLink = c.link;
        EXPECT_EQ(endereco(e).has_value(), c.abre);
    }
}

TEST_F(VistaDosEventosTest, ProjectPickerOffersPrefixMatchesFirstAndNoneOnlyWithoutSearch)
{
    const QStringList projetos{"Beta Alfa", "Alfa", "Gama"};
    for (const char *busca : {"alf", "ALF", "álf", " alf\t"}) {
        SCOPED_TRACE(busca);
        EXPECT_EQ(nomesDosEventos(opcoes(QString::fromUtf8(busca), projetos)),
                  (QStringList{"Alfa", "Beta Alfa"}));
    }
    EXPECT_EQ(nomesDosEventos(opcoes("  ", projetos)),
              (QStringList{"<nenhum>", "Beta Alfa", "Alfa", "Gama"}));
    EXPECT_TRUE(opcoes("zzz", projetos).isEmpty());
    EXPECT_EQ(vazioDoSeletor(" zzz"), "Nenhum projeto com “ zzz”.");

    EXPECT_EQ(destaqueInicial({"A", "B", "C"}, QStringLiteral("C")), 3);
    EXPECT_EQ(destaqueInicial({"A", "B", "C"}, QStringLiteral("Arquivado")), 0);
    EXPECT_EQ(destaqueInicial({"A", "B", "C"}, std::nullopt), 0);

    EXPECT_EQ(escolha(std::nullopt, std::nullopt), Escolha::desligar);
    EXPECT_EQ(escolha(std::nullopt, QStringLiteral("A")), Escolha::desligar);
    EXPECT_EQ(escolha(QStringLiteral("A"), QStringLiteral("A")), Escolha::desligar);
    EXPECT_EQ(escolha(QStringLiteral("B"), QStringLiteral("A")), Escolha::ligar);
    EXPECT_EQ(escolha(QStringLiteral("B"), std::nullopt), Escolha::ligar);

    EXPECT_EQ(alcance(eventoDaVista("abc", "", "", "")), "Evento avulso");
    EXPECT_EQ(alcance(eventoDaVista("abc_20250114", "", "", "")),
              "Vale para todas as ocorrências da série");
}

TEST_F(VistaDosEventosTest, MenuOffersUnlinkingOnlyAManualLink)
{
    using T = ItemDoMenu::Tipo;
    EXPECT_EQ(menu(QStringLiteral("P"), QStringLiteral("P")),
              (QList<ItemDoMenu>{{T::ligar, "Ligar a projeto…"}, {T::desligar, "Desligar de P"}}));
    EXPECT_EQ(menu(std::nullopt, QStringLiteral("P")),
              (QList<ItemDoMenu>{{T::ligar, "Ligar a projeto…"},
                                 {T::pelasPalavras, "Em P pelas palavras do título"}}));
    EXPECT_EQ(menu(std::nullopt, std::nullopt),
              (QList<ItemDoMenu>{{T::ligar, "Ligar a projeto…"}}));
}

TEST_F(VistaDosEventosTest, EventWindowListsEachSeriesOnceAndSkipsWhatEndedToday)
{
    const QString kOntem = "2025-01-13", kHoje = "2025-01-14", kAmanha = "2025-01-15";
    QMap<QString, AgendaDoGoogle::Dia> dias;
    dias[kOntem].eventos = {eventoDaVista("stand_20250113", "Stand-up", em(13, 9), em(13, 9, 15))};
    dias[kHoje].eventos = {
        eventoDaVista("tarde", "Revisão", em(14, 15), em(14, 16)),
        eventoDaVista("stand_20250114", "Stand-up", em(14, 9), em(14, 9, 15)),
        eventoDaVista("acabou", "Café", em(14, 8), em(14, 8, 30)),
        eventoDaVista("par-1", "Par 1", em(14, 15), em(14, 16)),
        eventoDaVista("feriado", "Feriado", kHoje, kAmanha),
        eventoDaVista("sem-fim", "Sem fim", em(14, 7), "?"),
        eventoDaVista("sem-inicio", "Sem início", "?", em(14, 23)),
        eventoDaVista("reuniao", "Reunião semanal", em(14, 11), em(14, 12)),
    };
    dias[kHoje].eventos[7].location = QStringLiteral("Sala de reuniao");
    dias[kAmanha].eventos = {eventoDaVista("stand_20250115", "Stand-up", em(15, 9), em(15, 9, 15)),
                             eventoDaVista("local", "Almoço", em(15, 12), em(15, 13))};
    dias[kAmanha].eventos[1].location = QStringLiteral("reuniao");

    EXPECT_EQ(idsDosEventos(eventosDaJanela(dias, agora.date(), agora, "")),
              (QStringList{"sem-inicio",
                           "feriado",
                           "sem-fim",
                           "reuniao",
                           "tarde",
                           "par-1",
                           "stand_20250115",
                           "local"}));
    // Started yesterday, nothing is left out for having ended.
    EXPECT_EQ(idsDosEventos(eventosDaJanela(dias, agora.date().addDays(-1), agora, "")),
              (QStringList{"stand_20250113",
                           "sem-inicio",
                           "feriado",
                           "sem-fim",
                           "acabou",
                           "reuniao",
                           "tarde",
                           "par-1",
                           "local"}));
    EXPECT_EQ(idsDosEventos(eventosDaJanela(dias, agora.date(), agora, " reuniao ")),
              QStringList{"reuniao"});
    EXPECT_EQ(idsDosEventos(eventosDaJanela(dias, agora.date().addDays(2), agora, "")),
              QStringList{});

    EXPECT_EQ(vazioDaJanela(""), "Nenhum evento nesses dias (a agenda pode estar chegando).");
    EXPECT_EQ(vazioDaJanela("xyz"), "Nenhum evento com “xyz”.");
}

TEST_F(VistaDosEventosTest, TheWindowHasFourteenDaysAndItsHeaderNamesTheFirstAndTheLast)
{
    const QList<QDate> janela = diasDaJanela(QDate(2025, 1, 28));
    ASSERT_EQ(janela.size(), kDiasDaJanela);
    EXPECT_EQ(janela.first(), QDate(2025, 1, 28));
    EXPECT_EQ(janela.last(), QDate(2025, 2, 10));
    EXPECT_EQ(periodo(QDate(2025, 1, 28)),
              dia(QDate(2025, 1, 28)) + " a " + dia(QDate(2025, 2, 10))
                  + " · evento que se repete vai com a série inteira");
}
