#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QString>

#include "FakeUnixServer.h"

// The account service on the loopback interface, served from its own thread: the token,
// user-information and end-session paths answer what the test scripted for them (a queue
// per path whose last answer stays), and every request is recorded with its form.
class FakeVexhall
{
public:
    struct Resposta
    {
        int status = 200;
        QByteArray corpo;
    };

    struct Pedido
    {
        QByteArray metodo;
        QByteArray caminho;                          // without the query
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;
        QMap<QString, QString> formulario; // the body's form pairs, decoded
    };

    inline static const QByteArray kToken = "/oauth/v2/token";
    inline static const QByteArray kUsuario = "/oidc/v1/userinfo";

    // Answers a token with access "at-1", refresh "rt-1", id "id-1" and 3600 s, and the
    // user "u-1" named Ana, until the test scripts otherwise.
    FakeVexhall();
    ~FakeVexhall();
    FakeVexhall(const FakeVexhall &) = delete;
    FakeVexhall &operator=(const FakeVexhall &) = delete;

    // "http://127.0.0.1:<port>/"
    QString issuer() const;
    void responder(const QByteArray &caminho, std::deque<Resposta> respostas);
    std::vector<Pedido> pedidos(const QByteArray &caminho = {}) const;

private:
    void atender(int fd);

    mutable std::mutex m_mutex;
    std::map<QByteArray, std::deque<Resposta>> m_respostas;
    std::vector<Pedido> m_pedidos;
    // Last: it serves from its own thread until it goes first.
    std::unique_ptr<LoopbackListener> m_escuta;
};
