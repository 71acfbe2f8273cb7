#include "FakeSincronia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include "FakeUnixServer.h"

FakeSincronia::FakeSincronia()
{
    m_escuta = std::make_unique<LoopbackListener>([this](int fd) { atender(fd); });
}

FakeSincronia::~FakeSincronia()
{
    m_escuta.reset();
}

QString FakeSincronia::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/quenvar").arg(m_escuta->port());
}

void FakeSincronia::roteirizar(const QByteArray &rota, std::deque<Resposta> respostas)
{
    const std::lock_guard lock(m_mutex);
    m_roteiro[rota] = std::move(respostas);
}

void FakeSincronia::acrescentar(const QJsonObject &item)
{
    const std::lock_guard lock(m_mutex);
    guardar(item);
}

std::vector<FakeSincronia::Pedido> FakeSincronia::pedidos(const QByteArray &rota) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Pedido> escolhidos;
    for (const Pedido &pedido : m_pedidos)
        if (rota.isEmpty() || pedido.rota == rota)
            escolhidos.push_back(pedido);
    return escolhidos;
}

QMap<QString, QMap<QString, QJsonObject>> FakeSincronia::entidades() const
{
    const std::lock_guard lock(m_mutex);
    return m_entidades;
}

qint64 FakeSincronia::cursor() const
{
    const std::lock_guard lock(m_mutex);
    return m_log.size();
}

void FakeSincronia::guardar(const QJsonObject &item)
{
    const QString entidade = item.value(QLatin1String("entidade")).toString();
    const QString id = item.value(QLatin1String("id")).toString();
    if (item.value(QLatin1String("apagado")).toBool())
        m_entidades[entidade].remove(id);
    else
        m_entidades[entidade][id] = item.value(QLatin1String("campos")).toObject();
    m_log.append(item);
}

FakeSincronia::Resposta FakeSincronia::responder(const Pedido &pedido)
{
    const QByteArray chave
        = pedido.metodo == "GET" && pedido.rota == "mudancas" ? "mudancas?" : pedido.rota;
    auto roteiro = m_roteiro.find(chave);
    if (roteiro != m_roteiro.end() && !roteiro->second.empty()) {
        Resposta resposta = roteiro->second.front();
        roteiro->second.pop_front();
        return resposta;
    }
    if (pedido.rota == "instalacao")
        return {200, "{}"};
    if (pedido.rota == "snapshot") {
        QJsonObject porTipo;
        for (auto tipo = m_entidades.begin(); tipo != m_entidades.end(); ++tipo) {
            QJsonArray itens;
            for (auto it = tipo.value().begin(); it != tipo.value().end(); ++it)
                itens.append(QJsonObject{{QStringLiteral("id"), it.key()},
                                         {QStringLiteral("campos"), it.value()}});
            porTipo.insert(tipo.key(), itens);
        }
        return {200, QJsonDocument(QJsonObject{{QStringLiteral("entidades"), porTipo}}).toJson()};
    }
    if (pedido.rota != "mudancas")
        return {404, "{}"};
    if (pedido.metodo == "GET") {
        const QUrlQuery consulta(QString::fromUtf8(pedido.consulta));
        const qint64 desde = consulta.queryItemValue(QStringLiteral("desde")).toLongLong();
        const qint64 limite = consulta.queryItemValue(QStringLiteral("limite")).toLongLong();
        QJsonArray itens;
        qint64 i = desde;
        for (; i < m_log.size() && i < desde + limite; ++i)
            itens.append(m_log.at(i));
        return {200,
                QJsonDocument(QJsonObject{{QStringLiteral("itens"), itens},
                                          {QStringLiteral("cursor"), i},
                                          {QStringLiteral("mais"), i < m_log.size()}})
                    .toJson()};
    }
    QJsonArray aplicadas;
    for (const QJsonValue valor : pedido.json.value(QLatin1String("mudancas")).toArray()) {
        const QJsonObject mudanca = valor.toObject();
        const QString entidade = mudanca.value(QLatin1String("entidade")).toString();
        const QString id = mudanca.value(QLatin1String("entidadeId")).toString();
        QJsonObject item{{QStringLiteral("entidade"), entidade}, {QStringLiteral("id"), id}};
        if (mudanca.value(QLatin1String("apagar")).toBool()) {
            item.insert(QStringLiteral("apagado"), true);
        } else {
            QJsonObject campos = m_entidades.value(entidade).value(id);
            const QJsonObject novos = mudanca.value(QLatin1String("campos")).toObject();
            for (auto it = novos.begin(); it != novos.end(); ++it) {
                if (it.value().isNull())
                    campos.remove(it.key());
                else
                    campos.insert(it.key(), it.value());
            }
            item.insert(QStringLiteral("campos"), campos);
        }
        guardar(item);
        aplicadas.append(
            QJsonObject{{QStringLiteral("efeito"), true}, {QStringLiteral("atual"), item}});
    }
    return {200, QJsonDocument(QJsonObject{{QStringLiteral("aplicadas"), aplicadas}}).toJson()};
}

void FakeSincronia::atender(int fd)
{
    const FakeUnixServer::Request cru = FakeUnixServer::readHttpRequest(fd);
    if (cru.method.isEmpty())
        return;
    Pedido pedido;
    pedido.metodo = cru.method;
    const QByteArray alvo = cru.target;
    const qsizetype interrogacao = alvo.indexOf('?');
    const QByteArray caminho = interrogacao < 0 ? alvo : alvo.left(interrogacao);
    pedido.consulta = interrogacao < 0 ? QByteArray() : alvo.mid(interrogacao + 1);
    const QByteArray prefixo = "/quenvar/api/v1/";
    pedido.rota = caminho.startsWith(prefixo) ? caminho.mid(prefixo.size()) : caminho;
    pedido.cabecalhos = cru.headers;
    pedido.corpo = cru.body;
    pedido.json = QJsonDocument::fromJson(cru.body).object();

    Resposta resposta;
    {
        const std::lock_guard lock(m_mutex);
        m_pedidos.push_back(pedido);
        resposta = responder(pedido);
    }
    LoopbackListener::writeJsonAnswer(fd, resposta.status, resposta.corpo, resposta.cortadoEm);
}
