#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include "FakeUnixServer.h"

// The maker's sync service on the loopback interface, served from its own thread. It keeps
// the entities, a log of changed items and its cursor in memory: "mudancas" POST applies the
// changes and answers one "aplicadas" object per change, "mudancas" GET pages the log from a
// cursor, "snapshot" lists the entities, "instalacao" takes the daily ping. A test may script
// the answers of a route (a queue per route whose answers are used up first), and every
// request is recorded with its headers.
class FakeSincronia
{
public:
    struct Resposta
    {
        Resposta(int status = 200, QByteArray corpo = {}, std::optional<qsizetype> cortadoEm = {})
            : status(status)
            , corpo(std::move(corpo))
            , cortadoEm(cortadoEm)
        {}
        int status;
        QByteArray corpo;
        // When set, the head announces the whole body but only its first bytes are sent
        // before the connection closes: a body cut on the way.
        std::optional<qsizetype> cortadoEm;
    };

    struct Pedido
    {
        QByteArray metodo;
        QByteArray rota;                             // after "/api/v1/", without the query
        QByteArray consulta;                         // the query, without "?"
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;
        QJsonObject json; // the body, when it is a JSON object
    };

    FakeSincronia();
    ~FakeSincronia();
    FakeSincronia(const FakeSincronia &) = delete;
    FakeSincronia &operator=(const FakeSincronia &) = delete;

    // "http://127.0.0.1:<port>/quenvar"
    QString base() const;
    // The next answers of a route ("mudancas", "snapshot", "instalacao"; a GET of the changes
    // is "mudancas?"), used before the service's own.
    void roteirizar(const QByteArray &rota, std::deque<Resposta> respostas);
    // An item of another device: stored and appended to the log.
    void acrescentar(const QJsonObject &item);
    std::vector<Pedido> pedidos(const QByteArray &rota = {}) const;
    // kind -> id -> fields as the service holds them.
    QMap<QString, QMap<QString, QJsonObject>> entidades() const;
    qint64 cursor() const;

private:
    void atender(int fd);
    Resposta responder(const Pedido &pedido);
    void guardar(const QJsonObject &item);

    mutable std::mutex m_mutex;
    std::map<QByteArray, std::deque<Resposta>> m_roteiro;
    std::vector<Pedido> m_pedidos;
    QMap<QString, QMap<QString, QJsonObject>> m_entidades;
    QList<QJsonObject> m_log;
    // Last: it serves from its own thread until it goes first.
    std::unique_ptr<LoopbackListener> m_escuta;
};
