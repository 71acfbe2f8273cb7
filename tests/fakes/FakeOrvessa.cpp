#include "fakes/FakeOrvessa.h"

#include <QJsonDocument>
#include <QTcpServer>

QJsonObject FakeOrvessa::Pedido::json() const
{
    return QJsonDocument::fromJson(corpo).object();
}

QString FakeOrvessa::Pedido::itemDaQuery(const QString &nome) const
{
    for (const auto &[chave, valor] : query) {
        if (chave == nome)
            return valor;
    }
    return {};
}

void FakeOrvessa::responder(const QByteArray &rota, int status, const QByteArray &corpo)
{
    m_servico.responder(rota, {{status, corpo}});
}

void FakeOrvessa::responder(const QByteArray &rota, std::deque<FakeServicoHttp::Resposta> respostas)
{
    m_servico.responder(rota, std::move(respostas));
}

std::vector<FakeOrvessa::Pedido> FakeOrvessa::pedidos() const
{
    std::vector<Pedido> lista;
    for (const FakeServicoHttp::Pedido &p : m_servico.pedidos()) {
        Pedido pedido;
        pedido.metodo = p.metodo;
        QByteArray alvo = p.alvo;
        if (const qsizetype q = alvo.indexOf('?'); q >= 0) {
            for (const QByteArray &item : alvo.mid(q + 1).split('&')) {
                const qsizetype igual = item.indexOf('=');
                const QByteArray chave = igual < 0 ? item : item.left(igual);
                const QByteArray valor = igual < 0 ? QByteArray() : item.mid(igual + 1);
                pedido.query.append(
                    {QUrl::fromPercentEncoding(chave), QUrl::fromPercentEncoding(valor)});
            }
            alvo.truncate(q);
        }
        pedido.caminho = QUrl::fromPercentEncoding(alvo);
        pedido.cabecalhos = p.cabecalhos;
        pedido.corpo = p.corpo;
        lista.push_back(std::move(pedido));
    }
    return lista;
}

std::vector<FakeOrvessa::Pedido> FakeOrvessa::pedidos(const QByteArray &rota) const
{
    std::vector<Pedido> daRota;
    for (Pedido &p : pedidos()) {
        if (p.metodo + ' ' + p.caminho.toUtf8() == rota)
            daRota.push_back(std::move(p));
    }
    return daRota;
}

QUrl FakeOrvessa::enderecoRecusado()
{
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = livre.serverPort();
    livre.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta));
}
