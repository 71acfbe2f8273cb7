#include "base/api/Http.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

using namespace DebugHttp;

namespace {

Leitura lerInteiro(const QByteArray &bytes, Leitor &leitor)
{
    return leitor.acrescentar(bytes);
}

Leitura lerAosBytes(const QByteArray &bytes, Leitor &leitor)
{
    Leitura ultima = Leitura::Incompleto;
    for (const char c : bytes) {
        ultima = leitor.acrescentar(QByteArray(1, c));
        if (ultima != Leitura::Incompleto)
            break;
    }
    return ultima;
}

} // namespace

TEST(HttpLeitor, OneByteAtATimeReadsTheSameRequestAsWhole)
{
    const QByteArray pedidos[] = {
        "POST /api/ack?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\ncontent-LENGTH: 5\r\n\r\nhello",
        "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n",
        "GET\r\n\r\n",
    };
    for (const QByteArray &bytes : pedidos) {
        SCOPED_TRACE(bytes.toStdString());
        Leitor inteiro, aosBytes;
        ASSERT_EQ(lerInteiro(bytes, inteiro), Leitura::Pronto);
        ASSERT_EQ(lerAosBytes(bytes, aosBytes), Leitura::Pronto);
        EXPECT_EQ(inteiro.pedido(), aosBytes.pedido());
    }
}

TEST(HttpLeitor, RequestLineAndTargetSplit)
{
    Leitor leitor;
    ASSERT_EQ(leitor.acrescentar("GET\r\n\r\n"), Leitura::Pronto);
    EXPECT_EQ(leitor.pedido().metodo, "GET");
    EXPECT_EQ(leitor.pedido().alvo, "/");

    Leitor comConsulta;
    ASSERT_EQ(comConsulta.acrescentar("delete  /api/tarefas?id=tar-1?x HTTP/1.1\r\n\r\n"),
              Leitura::Pronto);
    EXPECT_EQ(comConsulta.pedido().metodo, "delete");
    EXPECT_EQ(comConsulta.pedido().alvo, "/api/tarefas?id=tar-1?x");
    EXPECT_EQ(comConsulta.pedido().caminho, "/api/tarefas");

    // Only a bare blank line: no request line at all, answered as cut short.
    Leitor vazio;
    EXPECT_EQ(vazio.acrescentar("\r\n\r\n"), Leitura::Interrompido);
    // Nothing at all asks nothing.
    Leitor nada;
    EXPECT_EQ(nada.terminou(), Leitura::Fechar);
}

TEST(HttpLeitor, BodyWaitsForContentLengthAndKeepsExtraBytes)
{
    // A request that closes its connection keeps every byte after the head as its body.
    Leitor leitor;
    EXPECT_EQ(
        leitor.acrescentar("POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: 4\r\n\r\nab"),
        Leitura::Incompleto);
    EXPECT_EQ(leitor.acrescentar("cdEXTRA"), Leitura::Pronto);
    EXPECT_EQ(leitor.pedido().corpo, "abcdEXTRA");
    EXPECT_FALSE(leitor.pedido().manter);

    // On a kept connection the bytes past Content-Length are the next request's.
    Leitor mantido;
    EXPECT_EQ(mantido.acrescentar("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab"),
              Leitura::Incompleto);
    EXPECT_EQ(mantido.acrescentar("cdGET /b HTTP/1.1\r\n"), Leitura::Pronto);
    EXPECT_TRUE(mantido.pedido().manter);
    EXPECT_EQ(mantido.pedido().corpo, "abcd");
    Leitor seguinte(mantido.restante());
    EXPECT_EQ(seguinte.acrescentar("\r\n"), Leitura::Pronto);
    EXPECT_EQ(seguinte.pedido().alvo, "/b");

    Leitor curto;
    EXPECT_EQ(curto.acrescentar("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab"),
              Leitura::Incompleto);
    EXPECT_EQ(curto.terminou(), Leitura::Interrompido);

    Leitor semCabecalho;
    EXPECT_EQ(semCabecalho.acrescentar("GET / HTTP/1.1\r\nHost: x\r\n"), Leitura::Incompleto);
    EXPECT_EQ(semCabecalho.terminou(), Leitura::Interrompido);
}

TEST(HttpLeitor, OnlyAnHttp11RequestWithAKnownEndKeepsItsConnection)
{
    const struct
    {
        const char *pedido;
        bool manter;
    } casos[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\n{}", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nconnection: Keep-Alive, CLOSE\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", false},
        {"GET /\r\n\r\n", false},
        // A HEAD answer carries its body, which the client would take for the next answer.
        {"HEAD / HTTP/1.1\r\n\r\n", false},
        // Where the body ends is not certain.
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false},
        {"POST / HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}", false},
        {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\n{}", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pedido);
        Leitor leitor;
        ASSERT_EQ(leitor.acrescentar(caso.pedido), Leitura::Pronto);
        EXPECT_EQ(leitor.pedido().manter, caso.manter);
    }
}

TEST(HttpLeitor, ALaterRequestSkipsBlankLinesAndMustBeARequest)
{
    Leitor depoisDeBrancos("\r\n");
    EXPECT_EQ(depoisDeBrancos.acrescentar("\r\n"), Leitura::Incompleto);
    EXPECT_EQ(depoisDeBrancos.acrescentar("GET /a HTTP/1.1\r\n\r\n"), Leitura::Pronto);
    EXPECT_EQ(depoisDeBrancos.pedido().alvo, "/a");
    // Only blank lines and then the end: nothing was asked.
    Leitor soBrancos("\r\n\r\n");
    EXPECT_EQ(soBrancos.terminou(), Leitura::Fechar);

    for (const char *lixo : {"HELLO\r\n\r\n",
                             "GET /a\r\n\r\n",
                             "GET a HTTP/1.1\r\n\r\n",
                             "GET /a HTTP/1.1 x\r\n\r\n",
                             "GET /a FTP/1.1\r\n\r\n"}) {
        SCOPED_TRACE(lixo);
        Leitor leitor{QByteArray(lixo)};
        EXPECT_EQ(leitor.acrescentar({}), Leitura::Malformado);
    }
}

TEST(HttpLeitor, FourMillionBytesAreTheLimit)
{
    const QByteArray cabeca = "POST /x HTTP/1.1\r\nContent-Length: ";
    const auto pedidoDe = [&](qsizetype total) {
        // The body fills the request up to `total` bytes; the length names the whole body.
        qsizetype corpo = total - cabeca.size() - 4;
        for (int i = 0; i < 3; ++i)
            corpo = total - cabeca.size() - QByteArray::number(corpo).size() - 4;
        QByteArray bytes = cabeca + QByteArray::number(corpo) + "\r\n\r\n";
        bytes += QByteArray(corpo, 'x');
        return bytes;
    };
    const QByteArray exato = pedidoDe(limiteDoPedido);
    ASSERT_EQ(exato.size(), limiteDoPedido);
    Leitor cabe;
    for (qsizetype at = 0; at < exato.size(); at += maximoPorLeitura) {
        const Leitura leitura = cabe.acrescentar(exato.mid(at, maximoPorLeitura));
        if (at + maximoPorLeitura < exato.size())
            ASSERT_EQ(leitura, Leitura::Incompleto);
        else
            EXPECT_EQ(leitura, Leitura::Pronto);
    }
    const QByteArray demais = pedidoDe(limiteDoPedido + 1);
    ASSERT_EQ(demais.size(), limiteDoPedido + 1);
    Leitor naoCabe;
    EXPECT_EQ(naoCabe.acrescentar(demais), Leitura::GrandeDemais);
}

TEST(Http, ContentLengthReadsTheFirstMatchingLine)
{
    const struct
    {
        const char *cabeca;
        qint64 esperado;
    } casos[] = {
        {"POST / HTTP/1.1\r\nContent-Length: 12", 12},
        {"POST / HTTP/1.1\r\nCONTENT-length:\t7 ", 7},
        {"POST / HTTP/1.1\r\nContent-Length: abc", 0},
        {"POST / HTTP/1.1\r\nContent-Length: +3", 3},
        {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 9", 2},
        {"POST / HTTP/1.1\r\nContent-Length:", 0},
        {"POST / HTTP/1.1\r\nHost: x", 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cabeca);
        EXPECT_EQ(contentLength(QString::fromLatin1(caso.cabeca)), caso.esperado);
    }
}

TEST(Http, ResponseHeadIsByteExact)
{
    const QByteArray bytes = escrever({QStringLiteral("200 OK"), "{\"ok\":true}", tipoJson});
    EXPECT_EQ(bytes,
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
              "Cache-Control: no-store\r\nConnection: close\r\n\r\n{\"ok\":true}");
    // A time to ask again goes in its own header.
    EXPECT_EQ(escrever({QStringLiteral("503 Service Unavailable"), "{}", tipoJson, 1}),
              "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
              "Content-Length: 2\r\nRetry-After: 1\r\nCache-Control: no-store\r\n"
              "Connection: close\r\n\r\n{}");
    // A kept connection says so in the same place.
    EXPECT_EQ(escrever({QStringLiteral("200 OK"), "{}", tipoJson}, true),
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
              "Cache-Control: no-store\r\nConnection: keep-alive\r\n\r\n{}");
    // The length counts bytes, not characters.
    EXPECT_TRUE(
        escrever({QStringLiteral("404 Not Found"), QStringLiteral("não").toUtf8(), "text/plain"})
            .contains("Content-Length: 4\r\n"));
}

TEST(Http, HostMustNameTheLocalMachine)
{
    const struct
    {
        const char *host;
        bool aceito;
    } casos[] = {
        {"Host: 127.0.0.1", true},
        {"Host: 127.0.0.1:8765", true},
        {"host: LocalHost:1", true},
        {"Host: [::1]:8765", false},
        {"Host: minha-maquina.local", false},
        {"Host: localhost.evil.com", false},
        {"", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.host);
        const QString cabeca
            = QStringLiteral("GET / HTTP/1.1\r\n") + QString::fromLatin1(caso.host);
        EXPECT_EQ(hostLocal(cabeca), caso.aceito);
    }
    // The request line is not a header.
    EXPECT_FALSE(hostLocal(QStringLiteral("Host: localhost\r\nX: y")));
}

TEST(Http, ForeignOriginsMayNotChangeAnything)
{
    const struct
    {
        const char *metodo;
        const char *origem;
        bool aceito;
    } casos[] = {
        {"POST", nullptr, true},
        {"POST", "http://127.0.0.1:8765", true},
        {"POST", "http://localhost:8765", true},
        {"POST", "https://example.com", false},
        {"POST", "http://127.0.0.1:9999", false},
        {"POST", "null", false},
        {"DELETE", "https://example.com", false},
        {"GET", "https://example.com", true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.metodo) + " " + (caso.origem ? caso.origem : "-"));
        QString cabeca = QStringLiteral("%1 / HTTP/1.1\r\nHost: 127.0.0.1").arg(caso.metodo);
        if (caso.origem)
            cabeca += QStringLiteral("\r\nOrigin: ") + QString::fromLatin1(caso.origem);
        EXPECT_EQ(origemAceita(QString::fromLatin1(caso.metodo), cabeca, 8765), caso.aceito);
    }
}

TEST(Http, QueryOfTheAgentGate)
{
    const QMap<QString, QString> consultaLida
        = consulta(QStringLiteral("/api/tarefas?q=a+b&nome=Jo%C3%A3o&x=1&x=2&vazio&=&mal=%zz+1"));
    EXPECT_EQ(consultaLida.value("q"), "a b");
    EXPECT_EQ(consultaLida.value("nome"), QStringLiteral("João"));
    EXPECT_EQ(consultaLida.value("x"), "2");
    EXPECT_TRUE(consultaLida.contains("vazio"));
    EXPECT_EQ(consultaLida.value("vazio"), "");
    EXPECT_EQ(consultaLida.value("mal"), "%zz+1");
    EXPECT_EQ(consultaLida.size(), 5);
    EXPECT_TRUE(consulta(QStringLiteral("/api/tarefas")).isEmpty());
}

TEST(Http, IdsOfTheStatusQuery)
{
    const struct
    {
        const char *alvo;
        QStringList ids;
    } casos[] = {
        {"/api/threads/status?x=1&ids=a-1,%20b-2,,", {"a-1", "b-2"}},
        {"/api/threads/status?ids=", {}},
        {"/api/threads/status", {}},
        {"/api/threads/status?ids=a%zz", {}},
        {"/api/threads/status?ids=a?b,c", {"a?b", "c"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.alvo);
        EXPECT_EQ(idsDaConsulta(QString::fromLatin1(caso.alvo)), caso.ids);
    }
}

TEST(Http, BodyValueRules)
{
    EXPECT_EQ(listaDeTextos(QJsonArray{" a ", 1, "", "b\n"}), (QStringList{"a", "b"}));
    EXPECT_EQ(listaDeTextos(QJsonValue(" só ")), QStringList{QStringLiteral("só")});
    EXPECT_TRUE(listaDeTextos(QJsonValue(3)).isEmpty());

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("a.txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QJsonArray anexos{arquivo, pasta.path(), pasta.filePath("falta.txt"), "a.txt", 7};
    EXPECT_EQ(caminhosDeAnexos(anexos), QStringList{arquivo});
    EXPECT_TRUE(caminhosDeAnexos(QJsonValue(arquivo)).isEmpty());

    EXPECT_TRUE(objetoDoCorpo("[1]").isEmpty());
    EXPECT_TRUE(objetoDoCorpo("não é json").isEmpty());
    EXPECT_EQ(objetoDoCorpo("{\"a\":1}").value("a").toInt(), 1);
}
