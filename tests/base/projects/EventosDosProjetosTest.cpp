#include "base/projects/EventosDosProjetos.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "base/config/Log.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

namespace {

using Evento = AgendaDoGoogle::Evento;

Evento evento(const QString &id,
              const QString &resumo,
              const QString &inicio = QStringLiteral("2025-01-14T13:00:00Z"),
              const QString &fim = QStringLiteral("2025-01-14T14:00:00Z"))
{
    Evento e;
    e.id = id;
    e.summary = resumo;
    e.start = inicio;
    e.end = fim;
    e.allDay = inicio.size() == 10;
    return e;
}

QString utc(int dia, int hora, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(2025, 1, dia), QTime(hora, minuto, segundo), QTimeZone::utc())
        .toString(Qt::ISODate);
}

class EventosDosProjetosTest : public HomeTest
{
protected:
    // A registered project whose folder holds the given metadata (none: no file at all).
    QJsonObject projeto(const QString &nome, const std::optional<QByteArray> &marca)
    {
        const QString pasta = QStringLiteral("p/") + nome;
        QDir().mkpath(home.file(pasta));
        if (marca)
            home.write(pasta + QStringLiteral("/.quenvar.json"), *marca);
        return {{QStringLiteral("name"), nome}, {QStringLiteral("directory"), home.file(pasta)}};
    }

    // Metadata with keywords, former names and flags.
    static QByteArray
    marca(const QStringList &palavras, const QStringList &anteriores = {}, const char *extra = "")
    {
        QJsonObject o{{QStringLiteral("palavrasDaAgenda"), QJsonArray::fromStringList(palavras)},
                      {QStringLiteral("nomesAnteriores"), QJsonArray::fromStringList(anteriores)}};
        const QJsonObject mais = QJsonDocument::fromJson(extra).object();
        for (auto it = mais.begin(); it != mais.end(); ++it)
            o.insert(it.key(), it.value());
        return QJsonDocument(o).toJson();
    }

    QByteArray log() const
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    QByteArray arquivo() const
    {
        return home.read(QStringLiteral(".quenvar/eventos-dos-projetos.json"));
    }

    QDateTime agora = QDateTime(QDate(2025, 1, 14), QTime(12, 0), QTimeZone::utc());
    AgendaDoGoogle agenda{[this] { return agora; }};
};

} // namespace

TEST_F(EventosDosProjetosTest, PickersOfferOrdinaryProjectsInFileBrowserOrder)
{
    ASSERT_FALSE(ListaDeProjetos::gravar({
        projeto(QStringLiteral("projeto 10"), QByteArray("{}")),
        projeto(QStringLiteral("Projeto 2"), std::nullopt),
        projeto(QStringLiteral("alfa"), QByteArray("não é json")),
        projeto(QStringLiteral("Velho"), QByteArray(R"({"arquivado": true})")),
        projeto(QStringLiteral("Compras"), QByteArray(R"({"tipo": "checklist"})")),
        projeto(QStringLiteral("Painel"), QByteArray(R"({"tipo": "custom-view"})")),
    }));
    EXPECT_EQ(EventosDosProjetos::projetosParaEscolher(),
              (QStringList{QStringLiteral("alfa"),
                           QStringLiteral("Projeto 2"),
                           QStringLiteral("projeto 10")}));

    // Nothing is kept between calls.
    ASSERT_FALSE(ListaDeProjetos::gravar({projeto(QStringLiteral("Novo"), std::nullopt)}));
    EXPECT_EQ(EventosDosProjetos::projetosParaEscolher(), QStringList{QStringLiteral("Novo")});

    ASSERT_FALSE(ListaDeProjetos::gravar({
        projeto(QStringLiteral("item 10"), std::nullopt),
        projeto(QStringLiteral("Item 9"), std::nullopt),
        projeto(QStringLiteral("beta"), std::nullopt),
    }));
    EXPECT_EQ(
        EventosDosProjetos::projetosParaEscolher(),
        (QStringList{QStringLiteral("beta"), QStringLiteral("Item 9"), QStringLiteral("item 10")}));
}

TEST_F(EventosDosProjetosTest, KeywordFieldSplitsAtCommasAndRulesFoldTheirKeywords)
{
    EXPECT_EQ(EventosDosProjetos::separar(QStringLiteral(" x ,, y,")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(EventosDosProjetos::separar(QStringLiteral("daily, , 1:1")),
              (QStringList{QStringLiteral("daily"), QStringLiteral("1:1")}));
    EXPECT_EQ(EventosDosProjetos::separar(QStringLiteral(",,\n,")), QStringList{});
    EXPECT_EQ(EventosDosProjetos::palavras({QStringLiteral(" Reunião\n"),
                                            QStringLiteral("  "),
                                            QStringLiteral("a"),
                                            QStringLiteral("A")}),
              (QStringList{QStringLiteral("reuniao"), QStringLiteral("a"), QStringLiteral("a")}));
}

TEST_F(EventosDosProjetosTest, KeywordRulesPickTheFirstMatchingOrdinaryProject)
{
    ASSERT_FALSE(ListaDeProjetos::gravar({
        projeto(QStringLiteral("A"), marca({QStringLiteral("daily")})),
        projeto(QStringLiteral("B"), marca({QStringLiteral("Daily Sync"), QStringLiteral("nan")})),
        projeto(
            QStringLiteral("Velho"),
            marca({QStringLiteral("pauta")}, {QStringLiteral("Antigo")}, R"({"arquivado": true})")),
        projeto(QStringLiteral("Compras"),
                marca({QStringLiteral("mercado")},
                      {QStringLiteral("Feira")},
                      R"({"tipo": "checklist"})")),
        projeto(QStringLiteral("C"), marca({QStringLiteral("reuniao")})),
        projeto(QStringLiteral("Sem marca"), std::nullopt),
    }));
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    const struct
    {
        const char *titulo;
        std::optional<QString> projeto;
    } casos[] = {
        {"Daily sync — time", QStringLiteral("A")},
        {"Reunião de pauta", QStringLiteral("C")},
        {"Banana split", QStringLiteral("B")},
        {"", std::nullopt},
        {"ida ao mercado", std::nullopt},
        {"Almoço", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(ligacoes.projeto(evento(QStringLiteral("e"), QString::fromUtf8(c.titulo))),
                  c.projeto);
    }

    // Archived projects and checklists still translate the names they had.
    ligacoes.ligar(evento(QStringLiteral("x"), QStringLiteral("Sessão")), QStringLiteral("Antigo"));
    ligacoes.ligar(evento(QStringLiteral("y"), QStringLiteral("Lista")), QStringLiteral("Feira"));
    EXPECT_EQ(ligacoes.projeto(evento(QStringLiteral("x"), {})), QStringLiteral("Velho"));
    EXPECT_EQ(ligacoes.ligacaoManual(evento(QStringLiteral("y"), {})), QStringLiteral("Compras"));
    // A manual link beats the keywords, whatever the project has become.
    ligacoes.ligar(evento(QStringLiteral("z"), QStringLiteral("daily")), QStringLiteral("Sumido"));
    EXPECT_EQ(ligacoes.projeto(evento(QStringLiteral("z"), QStringLiteral("daily"))),
              QStringLiteral("Sumido"));
}

TEST_F(EventosDosProjetosTest, LinksFollowRenamesWithoutRewritingTheFile)
{
    ASSERT_FALSE(ListaDeProjetos::gravar({
        projeto(QStringLiteral("Jardim"),
                marca({}, {QStringLiteral("Horta"), QStringLiteral("Jardim")})),
        projeto(QStringLiteral("P1"), marca({}, {QStringLiteral("X")})),
        projeto(QStringLiteral("P2"), marca({}, {QStringLiteral("X")})),
    }));
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    const Evento rega
        = evento(QStringLiteral("rega_20250115"), QStringLiteral("Rega"), utc(15, 9), utc(15, 10));
    ligacoes.ligar(rega, QStringLiteral("Horta"));
    ligacoes.ligar(evento(QStringLiteral("x"), QStringLiteral("xis")), QStringLiteral("X"));

    // The rename table is read by the first lookup, not by the manual-link question.
    EXPECT_EQ(ligacoes.ligacaoManual(rega), QStringLiteral("Horta"));
    EXPECT_EQ(ligacoes.projeto(rega), QStringLiteral("Jardim"));
    EXPECT_EQ(ligacoes.ligacaoManual(rega), QStringLiteral("Jardim"));
    EXPECT_EQ(ligacoes.eventos(QStringLiteral("Jardim"), agora), QList<Evento>{rega});
    EXPECT_TRUE(ligacoes.eventos(QStringLiteral("Horta"), agora).isEmpty());
    EXPECT_TRUE(arquivo().contains("\"projeto\" : \"Horta\""));
    EXPECT_EQ(ligacoes.projeto(evento(QStringLiteral("x"), {})), QStringLiteral("P2"));
}

TEST_F(EventosDosProjetosTest, KeywordEditsOutsideTheEditorCountSixtySecondsAfterTheLastReading)
{
    const QJsonObject a = projeto(QStringLiteral("A"), marca({QStringLiteral("daily")}));
    ASSERT_FALSE(ListaDeProjetos::gravar({a}));
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    const Evento planning = evento(QStringLiteral("e"), QStringLiteral("Planning"));
    EXPECT_FALSE(ligacoes.projeto(planning));

    home.write(QStringLiteral("p/A/.quenvar.json"), marca({QStringLiteral("planning")}));
    agora = agora.addSecs(59);
    EXPECT_FALSE(ligacoes.projeto(planning));
    agora = agora.addSecs(1);
    EXPECT_EQ(ligacoes.projeto(planning), QStringLiteral("A"));

    // What the project editor does after a save: the next lookup reads at once.
    home.write(QStringLiteral("p/A/.quenvar.json"), marca({}));
    int mudou = 0;
    QObject::connect(&ligacoes, &EventosDosProjetos::mudou, [&] { ++mudou; });
    ligacoes.setRegrasLidasEm(std::nullopt);
    ligacoes.setVersaoDasRegras(ligacoes.versaoDasRegras() + 1);
    EXPECT_EQ(mudou, 1);
    EXPECT_EQ(ligacoes.versaoDasRegras(), 1);
    EXPECT_FALSE(ligacoes.projeto(planning));
}

TEST_F(EventosDosProjetosTest, LinkingWritesTheSortedPrettyFileAndLogs)
{
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    Evento e = evento(QStringLiteral("abc_20250114T130000Z"), QStringLiteral("Revisão"));
    e.htmlLink = QStringLiteral("https://cal.example/e?id=1");
    int mudou = 0;
    QObject::connect(&ligacoes, &EventosDosProjetos::mudou, [&] { ++mudou; });
    ligacoes.ligar(e, QStringLiteral("Obra/Casa"));
    EXPECT_EQ(mudou, 1);
    EXPECT_EQ(arquivo(), QByteArray(R"({
  "abc" : {
    "evento" : {
      "allDay" : false,
      "end" : "2025-01-14T14:00:00Z",
      "htmlLink" : "https:\/\/cal.example\/e?id=1",
      "id" : "abc_20250114T130000Z",
      "start" : "2025-01-14T13:00:00Z",
      "summary" : "Revisão"
    },
    "projeto" : "Obra\/Casa",
    "titulo" : "Revisão"
  }
})"));
    EXPECT_TRUE(log().contains("agenda: \"Revisão\" (série abc) ligado a Obra/Casa"));

    // The whole series goes with any occurrence, and the file reads back.
    EXPECT_EQ(ligacoes.ligacaoManual(evento(QStringLiteral("abc_20250121T130000Z"), {})),
              QStringLiteral("Obra/Casa"));
    EventosDosProjetos relido(agenda);
    EXPECT_EQ(relido.ligacoes(), ligacoes.ligacoes());

    ligacoes.desligar(evento(QStringLiteral("abc_20250128T130000Z"), QStringLiteral("Outra")));
    EXPECT_EQ(arquivo(), QByteArray("{}"));
    EXPECT_TRUE(log().contains("agenda: \"Outra\" (série abc) desligado de Obra/Casa"));
    EXPECT_EQ(mudou, 2);
}

TEST_F(EventosDosProjetosTest, UnlinkingAnUnlinkedEventWritesAndLogsNothing)
{
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    int mudou = 0;
    QObject::connect(&ligacoes, &EventosDosProjetos::mudou, [&] { ++mudou; });
    ligacoes.desligar(evento(QStringLiteral("solto"), QStringLiteral("Solto")));
    EXPECT_EQ(mudou, 0);
    EXPECT_FALSE(QFile::exists(EventosDosProjetos::caminho()));
    EXPECT_FALSE(log().contains("desligado"));
}

TEST_F(EventosDosProjetosTest, AnUnreadableLinksFileIsNeverWrittenOver)
{
    const QByteArray casos[] = {
        "{ quebrado",
        R"({"a": {"titulo": "sem projeto"}})",
        R"({"a": {"projeto": "P", "titulo": 3}})",
        R"({"a": {"projeto": "P", "evento": {"id": "a", "summary": "s"}}, "b": {"projeto": "Q"}})",
    };
    for (const QByteArray &ruim : casos) {
        SCOPED_TRACE(ruim.constData());
        home.write(QStringLiteral(".quenvar/eventos-dos-projetos.json"), ruim);
        EventosDosProjetos ligacoes(agenda, [this] { return agora; });
        EXPECT_TRUE(ligacoes.ligacoes().isEmpty());
        const Evento e = evento(QStringLiteral("e"), QStringLiteral("E"));
        ligacoes.ligar(e, QStringLiteral("P"));
        EXPECT_EQ(arquivo(), ruim);
        EXPECT_EQ(ligacoes.ligacaoManual(e), QStringLiteral("P"));
    }
    EXPECT_TRUE(log().contains("agenda: arquivo ilegível — não gravei por cima"));

    // Unknown members are ignored; a link without an event copy reads.
    home.write(QStringLiteral(".quenvar/eventos-dos-projetos.json"),
               R"({"s": {"projeto": "P", "novo": [1]}})");
    EventosDosProjetos ligacoes(agenda);
    EXPECT_EQ(ligacoes.ligacoes().value(QStringLiteral("s")),
              (EventosDosProjetos::Ligacao{QStringLiteral("P"), std::nullopt, std::nullopt}));
}

TEST_F(EventosDosProjetosTest, AProjectsEventsAreTheComingOnesOnceEachByStart)
{
    const FusoFixo fuso("America/Sao_Paulo");
    ASSERT_FALSE(
        ListaDeProjetos::gravar({projeto(QStringLiteral("A"), marca({QStringLiteral("obra")}))}));
    EventosDosProjetos ligacoes(agenda, [this] { return agora; });
    // agora is 2025-01-14 12:00 UTC.
    const Evento acabou = evento(
        QStringLiteral("acabou"), QStringLiteral("obra 1"), utc(14, 10), utc(14, 11, 59, 59));
    const Evento acabaAgora
        = evento(QStringLiteral("agora"), QStringLiteral("obra 2"), utc(14, 11), utc(14, 12));
    const Evento diaInteiro = evento(QStringLiteral("dia"),
                                     QStringLiteral("obra 3"),
                                     QStringLiteral("2025-01-14"),
                                     QStringLiteral("2025-01-15"));
    const Evento mesmaHora = evento(QStringLiteral("meia-noite"),
                                    QStringLiteral("obra 4"),
                                    QDate(2025, 1, 14).startOfDay().toUTC().toString(Qt::ISODate),
                                    utc(20, 1));
    const Evento semInicio = evento(QStringLiteral("sem-inicio"),
                                    QStringLiteral("obra 5"),
                                    QStringLiteral("?"),
                                    QStringLiteral("?"));
    const Evento amanha
        = evento(QStringLiteral("amanha"), QStringLiteral("obra 6"), utc(15, 9), utc(15, 10));
    const Evento outro
        = evento(QStringLiteral("outro"), QStringLiteral("almoço"), utc(15, 12), utc(15, 13));
    const Evento ontem
        = evento(QStringLiteral("ontem"), QStringLiteral("obra 7"), utc(13, 9), utc(20, 10));
    const Evento ligadoSoNaCopia = evento(
        QStringLiteral("copia_20250116"), QStringLiteral("Visita"), utc(16, 9), utc(16, 10));
    const Evento copiaAcabada
        = evento(QStringLiteral("velho"), QStringLiteral("Visita antiga"), utc(10, 9), utc(10, 10));

    agenda.receber(QStringLiteral("2025-01-13"), {ontem});
    agenda.receber(QStringLiteral("2025-01-15"), {amanha, outro, outro});
    agenda.receber(QStringLiteral("2025-01-14"),
                   {acabou, acabaAgora, mesmaHora, diaInteiro, semInicio});
    ligacoes.ligar(ligadoSoNaCopia, QStringLiteral("A"));
    ligacoes.ligar(amanha, QStringLiteral("A"));
    ligacoes.ligar(copiaAcabada, QStringLiteral("A"));
    ligacoes.ligar(outro, QStringLiteral("B"));

    EXPECT_EQ(
        ligacoes.eventos(QStringLiteral("A"), agora),
        (QList<Evento>{semInicio, diaInteiro, mesmaHora, acabaAgora, amanha, ligadoSoNaCopia}));
    EXPECT_EQ(ligacoes.eventos(QStringLiteral("B"), agora), QList<Evento>{outro});
    // An all-day event of today stays for the whole day.
    EXPECT_TRUE(
        ligacoes.eventos(QStringLiteral("A"), QDate(2025, 1, 14).endOfDay()).contains(diaInteiro));
}
