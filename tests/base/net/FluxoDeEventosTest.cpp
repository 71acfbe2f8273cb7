#include "base/net/FluxoDeEventos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "fakes/FakeInbox.h"
#include "support/AteQue.h"

namespace {

using EventoDoFluxo = LeitorDeEventos::Evento;

QList<EventoDoFluxo> lerEmPedacos(const QList<QByteArray> &pedacos)
{
    LeitorDeEventos leitor;
    QList<EventoDoFluxo> eventos;
    for (const QByteArray &p : pedacos)
        eventos += leitor.receber(p);
    return eventos;
}

TEST(LeitorDeEventosTest, BlocksBecomeNamedEvents)
{
    const struct
    {
        const char *bloco;
        std::optional<EventoDoFluxo> evento;
    } casos[] = {
        {"event: mudou\ndata: {\"n\":1}\n\n", EventoDoFluxo{"mudou", "{\"n\":1}"}},
        {"event: novo\ndata: {}\n\n", EventoDoFluxo{"novo", "{}"}},
        {"data: x\n\n", EventoDoFluxo{"message", "x"}},
        {"data:   x \t\n\n", EventoDoFluxo{"message", "x"}},
        {"data: a\ndata: b\n\n", EventoDoFluxo{"message", "a\nb"}},
        {"event:  fim \n\n", EventoDoFluxo{"fim", ""}},
        {"id: 7\n\n", std::nullopt},
        {"retry: 10\n\n", std::nullopt},
        {": comentário\n\n", std::nullopt},
        {"event: a\r\ndata: 1\r\n\r\n", EventoDoFluxo{"a", "1"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.bloco);
        const QList<EventoDoFluxo> eventos = lerEmPedacos({caso.bloco});
        if (caso.evento) {
            ASSERT_EQ(eventos.size(), 1);
            EXPECT_EQ(eventos[0].nome, caso.evento->nome);
            EXPECT_EQ(eventos[0].dados, caso.evento->dados);
        } else {
            EXPECT_TRUE(eventos.isEmpty());
        }
    }
}

TEST(LeitorDeEventosTest, ChunksSplitAnywhereGiveEachEventOnceAndWhole)
{
    // Two CRLF blocks in one chunk, and a block whose boundary falls inside "ã".
    EXPECT_EQ(lerEmPedacos({"event: a\r\ndata: 1\r\n\r\nevent: b\r\ndata: 2\r\n\r\n"}),
              (QList<EventoDoFluxo>{{"a", "1"}, {"b", "2"}}));
    const QByteArray texto = "event: av\ndata: manh\xc3\xa3\n\n";
    const qsizetype meio = texto.indexOf('\xc3') + 1;
    LeitorDeEventos leitor;
    EXPECT_TRUE(leitor.receber(texto.left(meio)).isEmpty());
    EXPECT_EQ(leitor.receber(texto.mid(meio)),
              (QList<EventoDoFluxo>{{"av", QStringLiteral("manhã")}}));

    // Bytes that are not UTF-8 drop their chunk alone.
    EXPECT_EQ(lerEmPedacos({"data: \xff\xfe\n\n", "data: ok\n\n"}),
              (QList<EventoDoFluxo>{{"message", "ok"}}));
}

TEST(LeitorDeEventosTest, AnEventThatNeverEndsIsDiscardedAndTheNextStillArrives)
{
    LeitorDeEventos leitor;
    EXPECT_TRUE(leitor.receber("data: " + QByteArray(63995, 'x')).isEmpty());
    EXPECT_TRUE(leitor.receber("x").isEmpty()); // 64,001 characters: emptied
    EXPECT_EQ(leitor.receber("\n\nevent: novo\ndata: {}\n\n"),
              (QList<EventoDoFluxo>{{"novo", "{}"}}));
}

class FluxoDeEventosTest : public ::testing::Test
{
protected:
    struct Agendado
    {
        std::chrono::milliseconds espera;
        std::function<void()> fazer;
    };

    std::unique_ptr<FluxoDeEventos> fluxo()
    {
        auto f = std::make_unique<FluxoDeEventos>(
            QUrl(servidor.base() + QStringLiteral("/api/events")),
            QStringLiteral("tok-poll"),
            [this](std::chrono::milliseconds espera, std::function<void()> fazer) {
                agendados.push_back({espera, std::move(fazer)});
            });
        QObject::connect(f.get(), &FluxoDeEventos::abriu, [this] { ++aberturas; });
        QObject::connect(
            f.get(), &FluxoDeEventos::chegou, [this](const QString &nome, const QString &dados) {
                eventos.append({nome, dados});
            });
        QObject::connect(f.get(), &FluxoDeEventos::caiu, [this](const QString &motivo) {
            fechamentos << motivo;
        });
        return f;
    }

    // Runs the scheduled reconnection, as the timer would.
    void reconectar()
    {
        ASSERT_FALSE(agendados.empty());
        auto fazer = std::move(agendados.back().fazer);
        fazer();
    }

    FakeInbox servidor;
    int aberturas = 0;
    QList<EventoDoFluxo> eventos;
    QStringList fechamentos;
    std::vector<Agendado> agendados;
};

TEST_F(FluxoDeEventosTest, EventsArriveInTheChunksTheServerWrites)
{
    auto f = fluxo();
    f->abrir();
    ASSERT_TRUE(servidor.esperarFluxo());
    ASSERT_TRUE(ateQue([this] { return aberturas == 1; }));
    const auto pedido = servidor.pedidos("events").at(0);
    EXPECT_EQ(pedido.cabecalhos.at("authorization"), "Bearer tok-poll");
    EXPECT_EQ(pedido.cabecalhos.at("accept"), "text/event-stream");

    ASSERT_TRUE(servidor.escreverNoFluxo("event: mudou\nda"));
    ASSERT_TRUE(servidor.escreverNoFluxo("ta: {\"n\":1}\n\nevent: novo\ndata: {}\n\n"));
    ASSERT_TRUE(ateQue([this] { return eventos.size() == 2; }));
    EXPECT_EQ(eventos, (QList<EventoDoFluxo>{{"mudou", "{\"n\":1}"}, {"novo", "{}"}}));

    // The server closing the stream is a loss, and a reconnection follows.
    servidor.fecharFluxo();
    ASSERT_TRUE(ateQue([this] { return !fechamentos.isEmpty(); }));
    EXPECT_EQ(fechamentos, QStringList{QStringLiteral("conexão encerrada")});
    ASSERT_EQ(agendados.size(), 1u);
    EXPECT_EQ(agendados[0].espera, std::chrono::seconds(2));
    reconectar();
    ASSERT_TRUE(ateQue([this] { return servidor.conexoesDoFluxo() == 2 && aberturas == 2; }));
}

TEST_F(FluxoDeEventosTest, RefusalsWaitLongerEachTimeUntilAnAcceptedConnection)
{
    servidor.roteirizar("events",
                        {{401, {}}, {401, {}}, {401, {}}, {401, {}}, {401, {}}, {401, {}}});
    auto f = fluxo();
    f->abrir();
    std::vector<int> esperas;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(ateQue([&] { return agendados.size() == size_t(i + 1); })) << i;
        esperas.push_back(
            int(std::chrono::duration_cast<std::chrono::seconds>(agendados.back().espera).count()));
        reconectar();
    }
    EXPECT_EQ(esperas, (std::vector<int>{2, 4, 8, 16, 30, 30}));
    EXPECT_EQ(fechamentos.value(0), QStringLiteral("HTTP 401"));
    EXPECT_EQ(fechamentos.size(), 6);

    // The seventh attempt is accepted; the next loss waits 2 s again.
    ASSERT_TRUE(servidor.esperarFluxo());
    ASSERT_TRUE(ateQue([this] { return aberturas == 1; }));
    servidor.fecharFluxo();
    ASSERT_TRUE(ateQue([this] { return agendados.size() == 7; }));
    EXPECT_EQ(agendados.back().espera, std::chrono::seconds(2));
}

TEST_F(FluxoDeEventosTest, AfterClosingNothingConnectsEvenWithAReconnectionScheduled)
{
    servidor.roteirizar("events", {{503, {}}});
    auto f = fluxo();
    f->abrir();
    ASSERT_TRUE(ateQue([this] { return agendados.size() == 1; }));
    f->fechar();
    reconectar();
    QCoreApplication::processEvents();
    EXPECT_EQ(servidor.pedidos("events").size(), 1u);

    // Closing an open stream ends its connection without a report.
    f->abrir();
    ASSERT_TRUE(servidor.esperarFluxo());
    ASSERT_TRUE(ateQue([this] { return aberturas == 1; }));
    // However slowly a stray reconnection would have gone out, it had the whole wait above.
    EXPECT_EQ(servidor.pedidos("events").size(), 2u);
    f->fechar();
    f.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(fechamentos, QStringList{QStringLiteral("HTTP 503")});
    EXPECT_EQ(agendados.size(), 1u);
}

} // namespace
