#pragma once

#include <memory>

#include <QCoreApplication>
#include <QJsonDocument>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Log.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/planner/PlanosDoDia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/FusoFixo.h"
#include "fakes/FakeAgenda.h"
#include "platform/UserDefaults.h"
#include "support/AmbienteDoPlanoDeTeste.h"
#include "support/TestHome.h"

// A planner model of 2024-05-01 in São Paulo over a scratch home: its own calendar client
// (no key, so nothing reaches a network; days arrive through `receber`), the real task store,
// a clock the test sets and a beep counter.
class PlanoDeTeste : public HomeTest
{
protected:
    using Evento = AgendaDoGoogle::Evento;

    void SetUp() override
    {
        Tarefa::definirRelogio([this] { return agora; });
    }
    void TearDown() override
    {
        modelo.reset();
        agenda.reset();
    }

    AgendaDoGoogle &cliente()
    {
        if (!agenda)
            agenda = std::make_unique<AgendaDoGoogle>(AgendaDoGoogle::Pecas{
                [this] { return agora; },
                QStringLiteral("https://127.0.0.1:9"),
                [](const HttpRequest &) {
                    return Result<HttpResponse>(Error{-1, QStringLiteral("sem rede no teste")});
                }});
        return *agenda;
    }

    PlanejamentoModelo &abrir(const QDateTime &dia = local("2024-05-01 15:20"))
    {
        modelo.reset();
        modelo = std::make_unique<PlanejamentoModelo>(
            dia,
            PlanejamentoModelo::Pecas{
                &cliente(),
                {},
                std::make_shared<AmbienteDoPlanoDeTeste>(AmbienteDoPlanoDeTeste::Ganchos{
                    [this] { return agora; }, [this] { ++bipes; }})});
        QCoreApplication::processEvents();
        return *modelo;
    }

    // From now on the models' client speaks to `servico` with a key; its day has no events.
    void falarCom(FakeAgenda &servico)
    {
        home.write(QStringLiteral(".quenvar/agenda.key"), "K\n");
        servico.responder("/api/events/day", {{200, R"({"events":[]})"}});
        agenda = std::make_unique<AgendaDoGoogle>(
            AgendaDoGoogle::Pecas{[this] { return agora; }, servico.endereco(), {}});
    }

    // The model of a day with this plan, once its first fetch of the day is over.
    PlanejamentoModelo &abrirDepoisDaBusca(const PlanoDoDia &plano,
                                           const QDateTime &dia = local("2024-05-01 00:00"))
    {
        EXPECT_TRUE(PlanosDoDia::gravar(plano, dia));
        PlanejamentoModelo &m = abrir(dia);
        EXPECT_TRUE(FakeAgenda::esperar([this] { return cliente().buscando().isEmpty(); }));
        return m;
    }

    // Publishes the day's events as a fetch would, and lets the models follow.
    void naAgenda(const QList<Evento> &eventos, const QString &dia = QStringLiteral("2024-05-01"))
    {
        cliente().receber(dia, eventos);
        QCoreApplication::processEvents();
    }

    // Writable calendars as the client keeps them between runs; read when it is created.
    static void calendariosGravaveis(const char *json)
    {
        UserDefaults::setString(QStringLiteral("agendaCalendarios"), QString::fromUtf8(json));
    }

    // A timed event of 2024-05-01 between two local times "HH:mm".
    static Evento eventoAs(const QString &id, const char *de, const char *ate)
    {
        Evento e;
        e.id = id;
        e.summary = QStringLiteral("Evento ") + id;
        e.start = QStringLiteral("2024-05-01T%1:00-03:00").arg(QLatin1String(de));
        e.end = QStringLiteral("2024-05-01T%1:00-03:00").arg(QLatin1String(ate));
        return e;
    }

    static BlocoPlanejado blocoEm(const QString &tarefa, int inicio, int duracao = 30)
    {
        BlocoPlanejado b;
        b.tarefa = tarefa;
        b.inicio = inicio;
        b.duracao = duracao;
        return b;
    }

    static Tarefa tarefaDoDia(const QString &id, const QDateTime &vence)
    {
        Tarefa t;
        t.id = id;
        t.titulo = QStringLiteral("Tarefa ") + id;
        t.criadaEm = local("2024-04-01 09:00");
        t.vence = vence;
        return t;
    }

    void escreverPlano(const PlanoDoDia &plano)
    {
        ASSERT_TRUE(PlanosDoDia::gravar(plano, local("2024-05-01 00:00")));
    }
    PlanoDoDia planoNoDisco() const
    {
        return PlanoDoDia::fromJson(QJsonDocument::fromJson(home.read(arquivoDoPlano)).object())
            .value_or(PlanoDoDia());
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    const QString arquivoDoPlano = QStringLiteral(".quenvar/planejamento/2024-05-01.json");
    FusoFixo fuso{"America/Sao_Paulo"};
    QDateTime agora = local("2024-05-01 10:10");
    int bipes = 0;
    std::unique_ptr<AgendaDoGoogle> agenda;
    std::unique_ptr<PlanejamentoModelo> modelo;
};
