#include "base/api/DebugServer.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "ClienteDeTeste.h"
#include "base/api/ApiDoAgente.h"
#include "base/api/Http.h"
#include "base/api/RetornoDoAgente.h"
#include "base/config/Log.h"
#include "base/history/History.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TaskStoreSignals.h"
#include "support/ArquivosPequenos.h"
#include "support/TestHome.h"

namespace {

const QByteArray respostaOk
    = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
      "Cache-Control: no-store\r\nConnection: close\r\n\r\n{\"ok\":true}";

QByteArray status(const QByteArray &resposta)
{
    return resposta.left(resposta.indexOf("\r\n"));
}

QByteArray corpo(const QByteArray &resposta)
{
    return resposta.mid(resposta.indexOf("\r\n\r\n") + 4);
}

// A clock the test moves by hand; it counts how often it is read.
struct Relogio
{
    std::atomic<qint64> agora{1'000'000};
    std::atomic<int> leituras{0};
    std::function<qint64()> funcao()
    {
        return [this] {
            ++leituras;
            return agora.load();
        };
    }
};

// Runs the exchange while the main thread is busy (its events do not run) and time goes by:
// a second each time the server looks at the clock.
QByteArray comAPrincipalOcupada(Relogio &relogio, std::function<QByteArray()> troca)
{
    auto resposta = std::async(std::launch::async, std::move(troca));
    int vistas = relogio.leituras;
    while (resposta.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (relogio.leituras != vistas) {
            vistas = relogio.leituras;
            relogio.agora += 1'000;
        }
        std::this_thread::yield();
    }
    return resposta.get();
}

class DebugServerTest : public HomeTest
{
protected:
    std::unique_ptr<DebugServer> servidor(LimitesDoServidor limites = {})
    {
        auto s = std::make_unique<DebugServer>(nullptr, std::move(limites));
        s->start(0);
        EXPECT_NE(s->port(), 0);
        return s;
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
};

} // namespace

TEST_F(DebugServerTest, StartLogsItsAddressAndAPortInUseIsLogged)
{
    auto primeiro = servidor();
    DebugServer segundo;
    segundo.start(primeiro->port());
    EXPECT_EQ(segundo.port(), 0);
    const QByteArray texto = log();
    EXPECT_TRUE(
        texto.contains("debug em http://127.0.0.1:" + QByteArray::number(primeiro->port())));
    EXPECT_TRUE(
        texto.contains("debug não subiu na porta " + QByteArray::number(primeiro->port()) + ": "));

    // Starting again drops the old listener.
    const quint16 antiga = primeiro->port();
    primeiro->start(0);
    EXPECT_NE(primeiro->port(), antiga);
    EXPECT_FALSE(ClienteDeTeste(antiga).conectado());
    EXPECT_EQ(status(trocar(primeiro->port(), pedidoHttp("GET", "/nada"))),
              "HTTP/1.1 404 Not Found");
}

TEST_F(DebugServerTest, ByteAtATimeGetsTheSameAnswerAsWhole)
{
    auto s = servidor();
    const QByteArray pedido = pedidoHttp("POST", "/api/ui/filtro", R"({"demanda":"r-1"})");
    EXPECT_EQ(trocar(s->port(), pedido), respostaOk);
    auto aosBytes = std::async(std::launch::async, [&] {
        ClienteDeTeste cliente(s->port());
        cliente.enviarAosBytes(pedido);
        return cliente.lerAteFechar();
    });
    EXPECT_EQ(esperarPor(std::move(aosBytes)), respostaOk);
    // The body arriving in a later piece is waited for.
    ClienteDeTeste cliente(s->port());
    const qsizetype corte = pedido.indexOf("\r\n\r\n") + 4;
    ASSERT_TRUE(cliente.enviar(pedido.left(corte)));
    ASSERT_TRUE(cliente.enviar(pedido.mid(corte)));
    EXPECT_EQ(cliente.lerAteFechar(), respostaOk);
}

TEST_F(DebugServerTest, IncompleteOrOversizedRequestsAreAnsweredWhy)
{
    auto s = servidor();
    const auto pedidoDe = [](qsizetype total) {
        const QByteArray cabeca = pedidoHttp("POST", "/x", "", "Content-Length: 0000000\r\n");
        const qsizetype tamanhoDoCorpo = total - cabeca.size();
        QByteArray bytes = cabeca;
        bytes.replace("0000000", QByteArray::number(tamanhoDoCorpo).rightJustified(7, '0'));
        return bytes + QByteArray(tamanhoDoCorpo, ' ');
    };
    const QByteArray exato = pedidoDe(DebugHttp::limiteDoPedido);
    ASSERT_EQ(exato.size(), DebugHttp::limiteDoPedido);
    EXPECT_EQ(status(trocar(s->port(), exato)), "HTTP/1.1 404 Not Found");
    const QByteArray grande = trocar(s->port(), pedidoDe(DebugHttp::limiteDoPedido + 1));
    EXPECT_EQ(status(grande), "HTTP/1.1 413 Content Too Large");
    EXPECT_EQ(corpo(grande), R"({"error":"pedido maior que 4000000 bytes"})");

    // The client stops sending before the blank line, or before the body is whole.
    const QByteArray partes[]
        = {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n",
           pedidoHttp("POST", "/api/ui/filtro", "{}").replace("Length: 2", "Length: 9")};
    for (const QByteArray &parte : partes) {
        ClienteDeTeste cliente(s->port());
        ASSERT_TRUE(cliente.enviar(parte));
        cliente.terminarEnvio();
        const QByteArray resposta = cliente.lerAteFechar();
        EXPECT_EQ(status(resposta), "HTTP/1.1 400 Bad Request");
        EXPECT_TRUE(corpo(resposta).startsWith(R"({"error":"pedido incompleto)"))
            << resposta.data();
    }
    EXPECT_EQ(status(trocar(s->port(), "\r\n\r\n")), "HTTP/1.1 400 Bad Request");
    // A connection that sent nothing asked nothing.
    ClienteDeTeste mudo(s->port());
    mudo.terminarEnvio();
    EXPECT_EQ(mudo.lerAteFechar(), "");
}

TEST_F(DebugServerTest, SilentConnectionsCloseAfterTheIdleLimit)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::milliseconds(2);
    auto s = servidor(limites);

    ClienteDeTeste mudo(s->port());
    ClienteDeTeste pelaMetade(s->port());
    ASSERT_TRUE(pelaMetade.enviar("GET / HTTP/1.1\r\n"));
    // An exchange behind them: by its end the server has taken both in.
    EXPECT_EQ(status(trocar(s->port(), pedidoHttp("GET", "/nada"))), "HTTP/1.1 404 Not Found");
    relogio.agora += 59'000;
    ClienteDeTeste recente(s->port());
    ASSERT_TRUE(recente.enviar("GET /nada HTTP/1.1\r\n"));
    EXPECT_EQ(status(trocar(s->port(), pedidoHttp("GET", "/nada"))), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(mudo.fechadoAgora());
    relogio.agora += 1'000;
    processarAte([&] { return mudo.fechadoAgora() && pelaMetade.fechadoAgora(); });
    EXPECT_EQ(mudo.lerAteFechar(), "");
    EXPECT_EQ(pelaMetade.lerAteFechar(), "");
    // The one that spoke a second ago is still served.
    ASSERT_TRUE(recente.enviar("Host: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(status(recente.lerAteFechar()), "HTTP/1.1 404 Not Found");
}

TEST_F(DebugServerTest, AKeptConnectionCarriesRequestsInTurnAndInLine)
{
    auto s = servidor();
    QByteArray mantida = respostaOk;
    mantida.replace("Connection: close", "Connection: keep-alive");
    const QByteArray filtro = pedidoMantido("POST", "/api/ui/filtro", R"({"demanda":"r-1"})");

    ClienteDeTeste cliente(s->port());
    ASSERT_TRUE(cliente.enviar(filtro));
    EXPECT_EQ(cliente.lerResposta(), mantida);
    ASSERT_TRUE(cliente.enviar(filtro));
    EXPECT_EQ(cliente.lerResposta(), mantida);
    // Three in one piece, the body of each exactly its length, the last asking to close: three
    // answers in order, then the end.
    ASSERT_TRUE(cliente.enviar(filtro + pedidoMantido("GET", "/nada")
                               + pedidoHttp("POST", "/api/ui/filtro", "{}")));
    const QByteArray tres = cliente.lerAteFechar();
    const QByteArray naoEncontrado = trocar(s->port(), pedidoHttp("GET", "/nada"));
    EXPECT_EQ(tres,
              mantida
                  + QByteArray(naoEncontrado).replace("Connection: close", "Connection: keep-alive")
                  + respostaOk);
}

TEST_F(DebugServerTest, CloseHttp10AndMalformedLaterRequestsEndTheConnection)
{
    auto s = servidor();
    // Asked to close, or spoken in HTTP/1.0: answered as before and closed.
    for (const QByteArray &pedido : {pedidoHttp("POST", "/api/ui/filtro", R"({"demanda":"r-1"})"),
                                     pedidoMantido("POST", "/api/ui/filtro", R"({"demanda":"r-1"})")
                                         .replace("HTTP/1.1", "HTTP/1.0")}) {
        ClienteDeTeste cliente(s->port());
        ASSERT_TRUE(cliente.enviar(pedido));
        EXPECT_EQ(cliente.lerAteFechar(), respostaOk);
    }
    // After a kept answer, bytes that are no request are answered 400 and the connection ends;
    // a request cut short by the client's end is answered as on a fresh connection.
    const struct
    {
        QByteArray depois;
        bool terminar;
        const char *erro;
    } casos[] = {
        {"HELLO\r\n\r\n", false, R"({"error":"pedido malformado)"},
        {"GET /nada\r\nHost: 127.0.0.1\r\n\r\n", false, R"({"error":"pedido malformado)"},
        {"GET /nada HTTP/1.1\r\nHost: 127.0.0.1\r\n", true, R"({"error":"pedido incompleto)"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.depois.toStdString());
        ClienteDeTeste cliente(s->port());
        ASSERT_TRUE(cliente.enviar(pedidoMantido("GET", "/nada")));
        EXPECT_EQ(status(cliente.lerResposta()), "HTTP/1.1 404 Not Found");
        ASSERT_TRUE(cliente.enviar(caso.depois));
        if (caso.terminar)
            cliente.terminarEnvio();
        const QByteArray resposta = cliente.lerAteFechar();
        EXPECT_EQ(status(resposta), "HTTP/1.1 400 Bad Request");
        EXPECT_TRUE(resposta.contains("\r\nConnection: close\r\n"));
        EXPECT_TRUE(corpo(resposta).startsWith(caso.erro)) << resposta.data();
    }
}

TEST_F(DebugServerTest, AKeptConnectionClosesWhenIdleOrAtItsLimits)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::milliseconds(2);
    limites.pedidosPorConexao = 2;
    auto s = servidor(limites);

    ClienteDeTeste calado(s->port());
    ASSERT_TRUE(calado.enviar(pedidoMantido("GET", "/nada")));
    EXPECT_EQ(status(calado.lerResposta()), "HTTP/1.1 404 Not Found");
    ClienteDeTeste noMeio(s->port());
    ASSERT_TRUE(noMeio.enviar(pedidoMantido("GET", "/nada")));
    EXPECT_EQ(status(noMeio.lerResposta()), "HTTP/1.1 404 Not Found");
    ASSERT_TRUE(noMeio.enviar("GET /nada HTTP/1.1\r\n"));
    // An exchange behind them: by its end the server has read both.
    EXPECT_EQ(status(trocar(s->port(), pedidoHttp("GET", "/nada"))), "HTTP/1.1 404 Not Found");
    relogio.agora += 4'999;
    EXPECT_EQ(status(trocar(s->port(), pedidoHttp("GET", "/nada"))), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(calado.fechadoAgora());
    relogio.agora += 1;
    processarAte([&] { return calado.fechadoAgora(); });
    EXPECT_EQ(calado.lerAteFechar(), "");
    // One halfway through its next request has the longer limit of a silent client; its
    // answer is the connection's second, the last it may carry.
    EXPECT_FALSE(noMeio.fechadoAgora());
    ASSERT_TRUE(noMeio.enviar("Host: 127.0.0.1\r\n\r\n"));
    const QByteArray ultima = noMeio.lerAteFechar();
    EXPECT_EQ(status(ultima), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(ultima.contains("\r\nConnection: close\r\n"));
}

TEST_F(DebugServerTest, BeyondTheKeptConnectionsAnAnswerCloses)
{
    LimitesDoServidor limites;
    limites.conexoesMantidas = 1;
    auto s = servidor(limites);
    ClienteDeTeste sozinho(s->port());
    ASSERT_TRUE(sozinho.enviar(pedidoMantido("GET", "/nada")));
    EXPECT_TRUE(sozinho.lerResposta().contains("\r\nConnection: keep-alive\r\n"));
    ClienteDeTeste segundo(s->port());
    ASSERT_TRUE(segundo.enviar(pedidoMantido("GET", "/nada")));
    EXPECT_TRUE(segundo.lerAteFechar().contains("\r\nConnection: close\r\n"));
}

TEST_F(DebugServerTest, TimeSpentWaitingForTheMainThreadIsNotIdleTime)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::milliseconds(2);
    auto s = servidor(limites);
    // The main thread takes two minutes over a manual record.
    s->onRegistro = [&](const QString &, const QString &, auto, auto, auto) {
        relogio.agora += 120'000;
        return RespostaDoGancho{"200 OK", QJsonObject{{"ok", true}}};
    };
    ClienteDeTeste calado(s->port());
    auto registro = std::async(std::launch::async, [&] {
        return trocar(s->port(),
                      pedidoHttp("POST", "/api/registro", R"({"projeto":"p","texto":"t"})"));
    });
    EXPECT_EQ(status(esperarPor(std::move(registro))), "HTTP/1.1 200 OK");
    ASSERT_TRUE(calado.enviar(pedidoHttp("GET", "/nada")));
    EXPECT_EQ(status(calado.lerAteFechar()), "HTTP/1.1 404 Not Found");
}

TEST_F(DebugServerTest, SlowAndOversizedClientsDoNotHoldUpTheOthers)
{
    auto s = servidor();
    ClienteDeTeste lento(s->port());
    ASSERT_TRUE(lento.enviar("POST /api/ui/filtro HTTP/1.1\r\nHo"));
    std::atomic<bool> grandeTerminou = false;
    auto grande = std::async(std::launch::async, [&] {
        ClienteDeTeste cliente(s->port());
        cliente.enviar(pedidoHttp("POST", "/x", QByteArray(DebugHttp::limiteDoPedido + 1, ' ')));
        const QByteArray resposta = cliente.lerAteFechar();
        grandeTerminou = true;
        return resposta;
    });
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(trocar(s->port(), pedidoHttp("POST", "/api/ui/filtro", R"({"demanda":"r"})")),
                  respostaOk);
    EXPECT_EQ(status(esperarPor(std::move(grande))), "HTTP/1.1 413 Content Too Large");
    // The slow one finishes in its own time and is answered like anyone else.
    ASSERT_TRUE(
        lento.enviar("st: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n"));
    ASSERT_TRUE(lento.enviar("Content-Length: 15\r\n\r\n{\"demanda\":\"r\"}"));
    EXPECT_EQ(lento.lerAteFechar(), respostaOk);
}

TEST_F(DebugServerTest, AMainThreadTooBusyToStartInTimeGets504AndTheWriteNeverHappens)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    ApiDoAgente api;
    s->onAgente
        = [&](const QString &metodo,
              const QString &rota,
              const QMap<QString, QString> &consulta,
              const QJsonObject &corpo) { return api.atender(metodo, rota, consulta, corpo); };
    const auto anotar = [](const QString &texto) {
        return History::gravar(QJsonObject{{"transcript", texto}});
    };
    s->onRegistro = [&](const QString &, const QString &texto, auto, auto, auto) {
        anotar(texto);
        return RespostaDoGancho{"200 OK", QJsonObject{{"ok", true}}};
    };
    s->onApagarRegistro = [&](const QString &referencia) {
        anotar("apagado " + referencia);
        return Result<void>();
    };
    s->onReport = [&](const History::Relato &relato) { return anotar(relato.resumo); };

    const struct
    {
        const char *caminho;
        const char *corpo;
    } casos[] = {
        {"/api/tarefas", R"({"acao":"criar","projeto":"Sem projeto","titulo":"x"})"},
        {"/api/registro", R"({"projeto":"Casa","texto":"registro-1"})"},
        {"/api/registro/apagar", R"({"demanda":"casa-1.1"})"},
        {"/api/report", R"({"summary":"relato-1"})"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caminho);
        const qint64 inicio = relogio.agora;
        const QByteArray r = comAPrincipalOcupada(relogio, [&] {
            return trocar(s->port(), pedidoHttp("POST", caso.caminho, caso.corpo));
        });
        EXPECT_EQ(status(r), "HTTP/1.1 504 Gateway Timeout");
        EXPECT_EQ(corpo(r), R"({"error":"a interface não respondeu em 10 s"})");
        // Answered at the limit: the few seconds over it are the clock's reads before and
        // after the wait.
        EXPECT_LE(relogio.agora - inicio, 16'000);
    }
    // Once the main thread is free, nothing of what was answered 504 happens.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(CaixaDeTarefas::abertas("Sem projeto").isEmpty());
    EXPECT_FALSE(QFile::exists(History::caminho())) << home.read(".quenvar/history.jsonl").data();
}

TEST_F(DebugServerTest, AnAcknowledgementIsWrittenWhileTheMainThreadIsBusyAndTheWindowLearnsAfter)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    QObject principal;
    int recargas = 0;
    s->onAck = RetornoDoAgente::ganchoDeConfirmacao(&principal, [&] { ++recargas; });
    const QByteArray r = comAPrincipalOcupada(relogio, [&] {
        const QByteArray resposta = trocar(
            s->port(), pedidoHttp("POST", "/api/ack", R"({"demanda":"ack-1","project":"Alfa"})"));
        // Answered once its line is in the history.
        EXPECT_TRUE(home.read(".quenvar/history.jsonl").contains(R"("demanda":"ack-1")"));
        return resposta;
    });
    EXPECT_EQ(status(r), "HTTP/1.1 200 OK");
    EXPECT_EQ(recargas, 0) << "the reload belongs to the main thread";
    processarAte([&] { return recargas == 1; });
    EXPECT_EQ(recargas, 1);

    // A context gone by the time the main thread turns takes no reload.
    auto efemero = std::make_unique<QObject>();
    s->onAck = RetornoDoAgente::ganchoDeConfirmacao(efemero.get(), [&] { ++recargas; });
    const QByteArray segundo = comAPrincipalOcupada(relogio, [&] {
        return trocar(s->port(), pedidoHttp("POST", "/api/ack", R"({"demanda":"ack-2"})"));
    });
    EXPECT_EQ(status(segundo), "HTTP/1.1 200 OK");
    efemero.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 1);
    EXPECT_TRUE(home.read(".quenvar/history.jsonl").contains(R"("demanda":"ack-2")"));
}

TEST_F(DebugServerTest, TaskCallsAreWrittenWhileTheMainThreadIsBusyAndTheWindowLearnsAfter)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    ApiDoAgente api;
    int chamadasNaPrincipal = 0;
    s->onAgente = [&](const QString &metodo,
                      const QString &rota,
                      const QMap<QString, QString> &consulta,
                      const QJsonObject &corpo) {
        ++chamadasNaPrincipal;
        return api.atender(metodo, rota, consulta, corpo);
    };
    s->onTarefasDoAgente = &ApiDoAgente::tarefaNaFila;
    QObject janela;
    int avisos = 0;
    QObject::connect(TaskStoreSignals::instance(),
                     &TaskStoreSignals::mudaramDeFora,
                     &janela,
                     [&](const QObject *) { ++avisos; });
    const auto noDisco = [] {
        QFile f(CaixaDeTarefas::url());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };

    const QByteArray r = comAPrincipalOcupada(relogio, [&] {
        const QByteArray resposta
            = trocar(s->port(),
                     pedidoHttp("POST",
                                "/api/tarefas",
                                R"({"acao":"criar","projeto":"Sem projeto","titulo":"y"})"));
        // Answered once the row is in the file.
        const auto mapa = CaixaDeTarefas::decodificar(noDisco());
        EXPECT_TRUE(mapa && mapa->value("Sem projeto").size() == 1
                    && mapa->value("Sem projeto").first().titulo == "y");
        return resposta;
    });
    EXPECT_EQ(status(r), "HTTP/1.1 200 OK");
    EXPECT_TRUE(corpo(r).contains(R"("titulo":"y")")) << corpo(r).data();
    const QByteArray lista = comAPrincipalOcupada(relogio, [&] {
        return trocar(s->port(), pedidoHttp("GET", "/api/tarefas?projeto=Sem%20projeto"));
    });
    EXPECT_EQ(status(lista), "HTTP/1.1 200 OK");
    EXPECT_TRUE(corpo(lista).contains(R"("titulo":"y")")) << corpo(lista).data();
    EXPECT_EQ(chamadasNaPrincipal, 0);
    EXPECT_EQ(avisos, 0) << "the window hears of it on the main thread";
    processarAte([&] { return avisos == 1; });
    EXPECT_EQ(avisos, 1);

    // A file that is there and does not read is refused on this road too, and left alone.
    const QByteArray quebrado = R"({"Sem projeto":[{"id":"tar-1")";
    home.write(".quenvar/tarefas.json", quebrado);
    const QByteArray recusa = comAPrincipalOcupada(relogio, [&] {
        return trocar(s->port(),
                      pedidoHttp("POST",
                                 "/api/tarefas",
                                 R"({"acao":"criar","projeto":"Sem projeto","titulo":"z"})"));
    });
    EXPECT_EQ(status(recusa), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(corpo(recusa).contains("arquivo de tarefas ilegível (")) << corpo(recusa).data();
    EXPECT_EQ(noDisco(), quebrado);
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos, 1);
}

// A client that closes its sending side after the request (as `curl -T`, `nc -N` or a
// script's shutdown do) is answered all the same, on every road: beside the server, on the
// main thread, at once. Malformed requests are answered why, and write nothing.
TEST_F(DebugServerTest, AHalfClosedClientIsAnsweredAndAMalformedRequestWritesNothing)
{
    auto s = servidor();
    ApiDoAgente api;
    s->onAgente
        = [&](const QString &metodo,
              const QString &rota,
              const QMap<QString, QString> &consulta,
              const QJsonObject &corpo) { return api.atender(metodo, rota, consulta, corpo); };
    s->onTarefasDoAgente = &ApiDoAgente::tarefaNaFila;
    const auto noDisco = [] {
        QFile f(CaixaDeTarefas::url());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto meioFechado = [&](const QByteArray &pedido) {
        auto resposta = std::async(std::launch::async, [&] {
            ClienteDeTeste cliente(s->port());
            if (!cliente.enviar(pedido))
                return QByteArray();
            cliente.terminarEnvio();
            return cliente.lerAteFechar();
        });
        return esperarPor(std::move(resposta));
    };
    const auto criar = [](const QByteArray &campos) {
        return pedidoHttp("POST",
                          "/api/tarefas",
                          R"({"acao":"criar","projeto":"Sem projeto","titulo":"t")" + campos + "}");
    };

    const QByteArray feita = meioFechado(criar(""));
    EXPECT_EQ(status(feita), "HTTP/1.1 200 OK") << feita.data();
    const QByteArray depoisDaPrimeira = noDisco();
    const auto mapa = CaixaDeTarefas::decodificar(depoisDaPrimeira);
    ASSERT_TRUE(mapa && mapa->value("Sem projeto").size() == 1) << depoisDaPrimeira.data();
    EXPECT_EQ(status(meioFechado(pedidoHttp("GET", "/api/projetos"))), "HTTP/1.1 200 OK");
    EXPECT_EQ(status(meioFechado(pedidoHttp("GET", "/api/state"))), "HTTP/1.1 200 OK");

    QByteArray ids = "ids=";
    for (int i = 0; i < 10'000; ++i)
        ids += (i ? "," : "") + QByteArray::number(i);
    const struct
    {
        const char *nome;
        QByteArray pedido;
        const char *status;
    } casos[] = {
        {"DELETE",
         pedidoHttp("DELETE", "/api/tarefas?projeto=Sem%20projeto"),
         "405 Method Not Allowed"},
        {"DELETE da tabela", pedidoHttp("DELETE", "/api/registro"), "405 Method Not Allowed"},
        {"meio par", criar(R"(,"notas":"a\ud800b")"), "400 Bad Request"},
        {"título de 1 MB",
         pedidoHttp("POST",
                    "/api/tarefas",
                    R"({"acao":"criar","projeto":"Sem projeto","titulo":")"
                        + QByteArray(1'000'000, 'x') + "\"}"),
         "400 Bad Request"},
        {"nivel 1e308", criar(R"(,"nivel":1e308)"), "400 Bad Request"},
        {"vence sem data", criar(R"(,"vence":"amanhã")"), "400 Bad Request"},
        {"vence fora do calendário", criar(R"(,"vence":"2026-02-30")"), "400 Bad Request"},
        {"10 000 ids", pedidoHttp("GET", "/api/threads/status?" + ids), "200 OK"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray resposta = meioFechado(c.pedido);
        EXPECT_EQ(status(resposta), "HTTP/1.1 " + QByteArray(c.status))
            << corpo(resposta).left(300).data();
        EXPECT_EQ(noDisco(), depoisDaPrimeira);
    }
}

// A disk that takes no more: the acknowledgement is answered 500 with the history's file and
// the system's reason, and the file holds what it held, no part of the line.
TEST_F(DebugServerTest, AnAppendTheDiskRefusesIsAnsweredWithTheFileAndWhy)
{
    auto s = servidor();
    QObject principal;
    s->onAck = RetornoDoAgente::ganchoDeConfirmacao(&principal, [] {});
    home.write(".quenvar/history.jsonl", "{\"a\":1}\n");
    QByteArray r;
    {
        const ArquivosPequenos limite(20);
        r = esperarPor(std::async(std::launch::async, [&] {
            return trocar(s->port(), pedidoHttp("POST", "/api/ack", R"({"demanda":"ack-1"})"));
        }));
    }
    EXPECT_EQ(status(r), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(QJsonDocument::fromJson(corpo(r)).object().value("error").toString(),
              QStringLiteral("não consegui gravar no histórico (%1: %2)")
                  .arg(History::caminho(), QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(home.read(".quenvar/history.jsonl"), "{\"a\":1}\n");
}

TEST_F(DebugServerTest, ACallThatBeganInTimeIsWaitedForPastTheLimitAndAnswered)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    ApiDoAgente api;
    s->onAgente = [&](const QString &metodo,
                      const QString &rota,
                      const QMap<QString, QString> &consulta,
                      const QJsonObject &corpo) {
        // The change takes a minute: a server still watching its clock would see the limit
        // pass (it looks every 10 ms) and answer before the change is made.
        relogio.agora += 60'000;
        const int vistas = relogio.leituras;
        QElapsedTimer prazo;
        prazo.start();
        while (relogio.leituras < vistas + 2 && prazo.elapsed() < 200)
            std::this_thread::yield();
        return api.atender(metodo, rota, consulta, corpo);
    };
    auto resposta = std::async(std::launch::async, [&] {
        return trocar(s->port(),
                      pedidoHttp("POST",
                                 "/api/tarefas",
                                 R"({"acao":"criar","projeto":"Sem projeto","titulo":"y"})"));
    });
    const QByteArray r = esperarPor(std::move(resposta));
    EXPECT_EQ(status(r), "HTTP/1.1 200 OK");
    EXPECT_TRUE(corpo(r).contains(R"("titulo":"y")"));
    const QList<Tarefa> tarefas = CaixaDeTarefas::abertas("Sem projeto");
    ASSERT_EQ(tarefas.size(), 1);
    EXPECT_EQ(tarefas[0].titulo, "y");

    // In time, the hook's own answer goes out with slashes unescaped.
    s->onAgente = [](const QString &metodo,
                     const QString &rota,
                     const QMap<QString, QString> &consulta,
                     const QJsonObject &) {
        return RespostaDoAgente{"201 Created",
                                QJsonObject{{"rota", rota + "/" + metodo + consulta.value("q")}}};
    };
    auto emTempo = std::async(std::launch::async, [&] {
        return trocar(s->port(), pedidoHttp("DELETE", "/api/tarefas?q=a+b", "[1]"));
    });
    const QByteArray ok = esperarPor(std::move(emTempo));
    EXPECT_EQ(status(ok), "HTTP/1.1 201 Created");
    EXPECT_TRUE(ok.contains("Content-Type: application/json; charset=utf-8\r\n"));
    EXPECT_EQ(corpo(ok), R"({"rota":"/api/tarefas/DELETEa b"})");
}

TEST_F(DebugServerTest, WhileAnAgentCallWaitsForTheMainThreadTheServerAnswersOthers)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    int chamadas = 0;
    s->onAgente = [&](const QString &, const QString &rota, auto &&...) {
        ++chamadas;
        return RespostaDoAgente{"200 OK", QJsonObject{{"rota", rota}}};
    };
    auto agente = std::async(std::launch::async,
                             [&] { return trocar(s->port(), pedidoHttp("GET", "/api/projetos")); });
    // The clock stands still, so the call is never withdrawn; a request takes a handful of
    // reads, and only a wait for the main thread goes on reading it.
    QElapsedTimer prazo;
    prazo.start();
    while (relogio.leituras < 12 && prazo.elapsed() < 5'000)
        std::this_thread::yield();
    ASSERT_GE(relogio.leituras, 12);

    // The main thread has not turned since: the status is answered all the same.
    auto situacao = std::async(std::launch::async, [&] {
        return trocar(s->port(), pedidoHttp("GET", "/api/threads/status?ids=a-1"));
    });
    const bool respondida = situacao.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // A server held by the wait gives up once the limit has passed, so a failure ends.
    if (!respondida)
        relogio.agora += 60'000;
    ASSERT_TRUE(respondida);
    EXPECT_EQ(status(situacao.get()), "HTTP/1.1 200 OK");
    EXPECT_EQ(chamadas, 0);
    const QByteArray r = esperarPor(std::move(agente));
    EXPECT_EQ(status(r), "HTTP/1.1 200 OK");
    EXPECT_EQ(corpo(r), R"({"rota":"/api/projetos"})");
    EXPECT_EQ(chamadas, 1);
}

TEST_F(DebugServerTest, WhileAHistoryWriteWaitsOnTheDiskTheServerAnswersOthers)
{
    // Each write route is held in its hook in turn, as a slow disk holds it; the other routes
    // are asked meanwhile and answered, and the held one is answered once its write is done.
    struct Caso
    {
        const char *nome;
        QByteArray pedido;
    };
    const Caso casos[] = {
        {"ack", pedidoHttp("POST", "/api/ack", R"({"demanda":"r-1","thread":"a-1"})")},
        {"journal", pedidoHttp("POST", "/api/dia/registro", R"({"texto":"anotado"})")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto s = servidor();
        std::promise<void> soltar;
        std::shared_future<void> solta = soltar.get_future().share();
        std::atomic<int> entradas = 0;
        std::atomic<int> acks = 0;
        std::atomic<int> registros = 0;
        const bool segura = QByteArray(caso.nome) == "ack";
        s->onAck = [&, solta, segura](const QString &, auto, auto) {
            if (segura && entradas++ == 0)
                solta.wait();
            ++acks;
            return true;
        };
        s->onRegistroDoDia = [&, solta, segura](const QString &) {
            if (!segura && entradas++ == 0)
                solta.wait();
            ++registros;
            return true;
        };
        auto retida
            = std::async(std::launch::async, [&] { return trocar(s->port(), caso.pedido); });
        QElapsedTimer prazo;
        prazo.start();
        while (entradas == 0 && prazo.elapsed() < 30'000)
            std::this_thread::yield();
        ASSERT_EQ(entradas, 1);

        auto outras = std::async(std::launch::async, [&] {
            return QList<QByteArray>{
                trocar(s->port(), pedidoHttp("GET", "/api/threads/status?ids=a-1")),
                trocar(s->port(), caso.pedido),
            };
        });
        const bool respondidas
            = outras.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        soltar.set_value();
        ASSERT_TRUE(respondidas);
        for (const QByteArray &r : outras.get())
            EXPECT_EQ(status(r), "HTTP/1.1 200 OK") << r.constData();
        EXPECT_EQ(retida.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(retida.get(), respostaOk);
        EXPECT_EQ(segura ? acks.load() : registros.load(), 2);
    }
}

TEST_F(DebugServerTest, ReadsAreAnsweredWhileMoreWritesWaitThanTheMachineHasCores)
{
    // The routes' threads are kept for the next requests; a wait must still never leave a
    // request without one, however many wait.
    auto s = servidor();
    const int retidas = std::max(QThread::idealThreadCount(), 8) * 2 + 1;
    std::promise<void> soltar;
    std::shared_future<void> solta = soltar.get_future().share();
    std::atomic<int> entradas = 0;
    s->onRegistroDoDia = [&, solta](const QString &) {
        ++entradas;
        solta.wait();
        return true;
    };
    std::vector<std::future<QByteArray>> escritas;
    for (int i = 0; i < retidas; ++i)
        escritas.push_back(std::async(std::launch::async, [&] {
            return trocar(s->port(), pedidoHttp("POST", "/api/dia/registro", R"({"texto":"x"})"));
        }));
    QElapsedTimer prazo;
    prazo.start();
    while (entradas < retidas && prazo.elapsed() < 30'000)
        std::this_thread::yield();
    ASSERT_EQ(entradas, retidas);

    auto situacao = std::async(std::launch::async, [&] {
        return trocar(s->port(), pedidoHttp("GET", "/api/threads/status?ids=a-1"));
    });
    const bool respondida
        = situacao.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    soltar.set_value();
    ASSERT_TRUE(respondida);
    EXPECT_EQ(status(situacao.get()), "HTTP/1.1 200 OK");
    for (auto &escrita : escritas)
        EXPECT_EQ(esperarPor(std::move(escrita)), respostaOk);
}

TEST_F(DebugServerTest, EightClientsAtOnceAreAllAnswered)
{
    auto s = servidor();
    s->onAck = [](const QString &, auto, auto) { return true; };
    std::atomic<int> respondidos = 0;
    std::atomic<int> falhas = 0;
    std::vector<std::thread> clientes;
    for (int c = 0; c < 8; ++c)
        clientes.emplace_back([&, c] {
            for (int i = 0; i < 40; ++i) {
                const QByteArray pedido
                    = (i + c) % 2 ? pedidoHttp("GET", "/api/threads/status?ids=a-1,b-2")
                                  : pedidoHttp("POST", "/api/ack", R"({"demanda":"r-1"})");
                const QByteArray resposta = trocar(s->port(), pedido);
                (status(resposta) == "HTTP/1.1 200 OK" ? respondidos : falhas)++;
            }
        });
    processarAte([&] { return respondidos + falhas == 8 * 40; });
    for (auto &t : clientes)
        t.join();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(respondidos, 320);
}

TEST_F(DebugServerTest, BusyMainThreadMakesTheWindowSnapshotAnswer503)
{
    Relogio relogio;
    LimitesDoServidor limites;
    limites.relogio = relogio.funcao();
    limites.varredura = std::chrono::hours(1);
    auto s = servidor(limites);
    int retratos = 0;
    s->estadoDaLista = [&] {
        ++retratos;
        return QJsonObject{{"filtro", "Alfa"}};
    };
    const QByteArray ocupada = comAPrincipalOcupada(
        relogio, [&] { return trocar(s->port(), pedidoHttp("GET", "/api/ui")); });
    EXPECT_EQ(status(ocupada), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(corpo(ocupada), R"({"error":"interface ocupada"})");
    // The call was withdrawn before it began: it never runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(retratos, 0);
    // With the clock still, the call is in time however long the main thread takes to it.
    auto livre = std::async(std::launch::async,
                            [&] { return trocar(s->port(), pedidoHttp("GET", "/api/ui")); });
    EXPECT_EQ(corpo(esperarPor(std::move(livre))), R"({"filtro":"Alfa"})");
}

TEST_F(DebugServerTest, ConfiguredPortOutOfRangeFallsBackToTheDefault)
{
    EXPECT_EQ(DebugServer::portaDaConfig(9000), 9000);
    EXPECT_EQ(DebugServer::portaDaConfig(65535), 65535);
    EXPECT_EQ(DebugServer::portaDaConfig(70000), 8765);
    EXPECT_EQ(DebugServer::portaDaConfig(-1), 8765);
    EXPECT_TRUE(log().contains("debug: porta 70000 fora do intervalo, uso 8765\n"));
}
