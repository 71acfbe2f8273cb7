#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "FakeUnixServer.h"

// The maker's phone-inbox server on the loopback interface. "pending" lists the items the
// test set; claim, release and done answer 200 and are recorded; each item's audio and
// files are what the test stored. A test may script the answers of a route ("pending",
// "claim", "release", "done", "audio", "files", "events"), used up before the fake's own.
// The events route keeps its connection open: the test writes to it in chosen chunks, or
// closes it.
class FakeInbox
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
        QByteArray caminho; // after "/inbox/", as sent (still percent-encoded)
        QByteArray rota;    // "pending", "claim", "release", "done", "audio", "files", "events"
        QByteArray id;      // the item id of the path, percent-decoded
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;
        QJsonObject json;
    };

    FakeInbox();
    ~FakeInbox();
    FakeInbox(const FakeInbox &) = delete;
    FakeInbox &operator=(const FakeInbox &) = delete;

    // "http://127.0.0.1:<port>/inbox"
    QString base() const;
    void pendentes(const QJsonArray &itens);
    void audio(const QByteArray &id, const QByteArray &bytes);
    void arquivo(const QByteArray &id, const QByteArray &nome, const QByteArray &bytes);
    void roteirizar(const QByteArray &rota, std::deque<Resposta> respostas);
    std::vector<Pedido> pedidos(const QByteArray &rota = {}) const;
    // Waits (up to the tests' deadline) until the route was asked `vezes` times.
    bool esperarPedidos(const QByteArray &rota, size_t vezes) const;

    // The open event stream: waits for it, writes to it, closes it.
    bool esperarFluxo() const;
    bool escreverNoFluxo(const QByteArray &bytes);
    void fecharFluxo();
    int conexoesDoFluxo() const;

private:
    void atender(int fd);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_mudou;
    QJsonArray m_pendentes;
    std::map<QByteArray, QByteArray> m_audios;
    std::map<QByteArray, QByteArray> m_arquivos; // "<id>/<name>" -> bytes
    std::map<QByteArray, std::deque<Resposta>> m_roteiro;
    std::vector<Pedido> m_pedidos;
    int m_fluxo = -1;
    int m_conexoesDoFluxo = 0;
    // Last: it serves from its own thread until it goes first.
    std::unique_ptr<LoopbackListener> m_escuta;
};
