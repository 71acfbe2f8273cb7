#pragma once

#include <deque>
#include <map>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "fakes/FakeServicoHttp.h"

// The research agent's messaging service as the missions panel speaks to it: an HTTP service on
// 127.0.0.1 at a free port, answering scripted routes ("GET /api/pendencias") and recording each
// request. Served on the test's thread: wait with the event loop running (ateQue).
class FakeOrvessa final
{
public:
    struct Pedido
    {
        QByteArray metodo;
        QString caminho;
        // The query's items, each percent-decoded ("+" stays "+").
        QList<QPair<QString, QString>> query;
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;

        QJsonObject json() const;
        QString itemDaQuery(const QString &nome) const;
    };

    QUrl base() const { return QUrl(m_servico.endereco()); }
    // `rota` is method, space, path. The last answer of the queue stays.
    void responder(const QByteArray &rota, int status, const QByteArray &corpo = {});
    void responder(const QByteArray &rota, std::deque<FakeServicoHttp::Resposta> respostas);

    // A held route's requests are recorded and answered only once it is let go.
    void segurar(const QByteArray &rota) { m_servico.segurar(rota); }
    void soltar(const QByteArray &rota) { m_servico.soltar(rota); }

    std::vector<Pedido> pedidos() const;
    // The requests of one route, in arrival order.
    std::vector<Pedido> pedidos(const QByteArray &rota) const;

    // An address on 127.0.0.1 where nothing listens, for a refused connection.
    static QUrl enderecoRecusado();

private:
    FakeServicoHttp m_servico;
};
