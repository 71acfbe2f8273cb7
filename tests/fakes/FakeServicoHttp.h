#pragma once

#include <deque>
#include <map>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QSocketNotifier;

// An HTTP service on 127.0.0.1 (a free port), served on the thread that made it, so a test
// must run that thread's event loop while it waits (QTest::qWaitFor). Answers are scripted per
// method and path (the query left out): a queue whose last answer stays; an unscripted route
// answers 404. Every request is kept byte for byte, up to `limiteGuardado` bytes of body.
class FakeServicoHttp final : public QObject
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
        QByteArray alvo;                             // path and query as sent
        std::map<QByteArray, QByteArray> cabecalhos; // names lower-cased
        QByteArray corpo;                            // at most `limiteGuardado` bytes of it
        qint64 tamanhoDoCorpo = 0;                   // every byte received
        QByteArray cauda;                            // the body's last 256 bytes
        QByteArray bruto;                            // head and kept body, as they arrived
    };

    FakeServicoHttp();
    ~FakeServicoHttp() override;

    // "http://127.0.0.1:<port>"
    QString endereco() const;
    // `rota` is method, space, path: "GET /api/items".
    void responder(const QByteArray &rota, std::deque<Resposta> respostas);
    const std::vector<Pedido> &pedidos() const { return m_pedidos; }
    // Requests of a held route are recorded but answered only when it is let go, so a test
    // can order answers that would otherwise race.
    void segurar(const QByteArray &rota);
    void soltar(const QByteArray &rota);

    qint64 limiteGuardado = -1;

private:
    struct Conexao;
    // Connections are read straight from their descriptors in fixed pieces, so a great body
    // never makes this process grow (Qt's socket buffers would).
    class Servidor final : public QTcpServer
    {
    public:
        explicit Servidor(FakeServicoHttp &dono)
            : m_dono(dono)
        {}

    protected:
        void incomingConnection(qintptr descritor) override;

    private:
        FakeServicoHttp &m_dono;
    };

    void ler(int descritor);
    // False once the request is whole and answered.
    bool receber(int descritor, Conexao *c, QByteArrayView chegou);
    void fechar(int descritor);
    void escrever(int descritor, const QByteArray &saida);

    Servidor m_servidor{*this};
    std::map<QByteArray, std::deque<Resposta>> m_respostas;
    std::map<int, Conexao *> m_conexoes;
    std::vector<Pedido> m_pedidos;
    std::map<QByteArray, std::vector<std::pair<int, QByteArray>>> m_segurados;
};
