#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

// The calendar service on the loopback interface, served from its own thread at a port the
// system picks: each path (without its query) answers what the test scripted for it, a
// queue whose last answer stays; an unscripted path answers 404. Every request is recorded.
class FakeAgenda
{
public:
    struct Resposta
    {
        int status = 200;
        QByteArray corpo = "{}";
    };

    struct Pedido
    {
        QByteArray metodo;
        QByteArray alvo;                             // path and query, as sent
        QByteArray caminho;                          // without the query
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;
        QByteArray cru; // the request as it arrived
    };

    FakeAgenda();
    ~FakeAgenda();
    FakeAgenda(const FakeAgenda &) = delete;
    FakeAgenda &operator=(const FakeAgenda &) = delete;

    // "http://127.0.0.1:<port>", without a final slash.
    QString endereco() const;
    void responder(const QByteArray &caminho, std::deque<Resposta> respostas);
    std::vector<Pedido> pedidos() const;
    // The requests of one method ("GET", "POST", ...), in their order.
    std::vector<Pedido> pedidos(const QByteArray &metodo) const;
    size_t quantos() const;

    // Runs the event loop until the condition holds (ateQue).
    static bool esperar(const std::function<bool()> &condicao);

private:
    void rodar();
    void atender(int fd);

    int m_escuta = -1;
    int m_porta = 0;
    int m_acordar[2] = {-1, -1};
    mutable std::mutex m_mutex;
    std::map<QByteArray, std::deque<Resposta>> m_respostas;
    std::vector<Pedido> m_pedidos;
    std::thread m_thread;
};
