#include "app/InstanciaUnica.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include "app/ModosDaLinhaDeComando.h"
#include "base/config/Log.h"
#include "base/core/PastaPrivada.h"

namespace {

constexpr qint64 kMaiorMensagem = 1 << 20;
// Once connected, a live instance holds the socket: a busy one answers late, and giving up on
// it would start a second instance beside it and take the socket from it.
constexpr int kEsperaPelaRespostaMs = 30'000;
const QString kChave = QStringLiteral("abrir");
const QString kChaveDaAcao = QStringLiteral("acao");

} // namespace

InstanciaUnica::InstanciaUnica(QObject *parent)
    : QObject(parent)
{}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::caminhoDoSocket()
{
    return PastaPrivada::caminho() + QStringLiteral("/instancia");
}

QStringList InstanciaUnica::urlsDosArgumentos(const QStringList &argumentos)
{
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList urls;
    for (const QString &argumento : argumentos) {
        if (argumento.isEmpty() || argumento.startsWith(u'-'))
            continue;
        if (esquema.match(argumento).hasMatch()) {
            if (QUrl(argumento, QUrl::StrictMode).isValid())
                urls << argumento;
            continue;
        }
        urls << QUrl::fromLocalFile(QFileInfo(argumento).absoluteFilePath())
                    .toString(QUrl::FullyEncoded);
    }
    return urls;
}

QByteArray InstanciaUnica::mensagem(const QStringList &urls, const QString &acao)
{
    QJsonObject objeto{{kChave, QJsonArray::fromStringList(urls)}};
    if (!acao.isEmpty())
        objeto.insert(kChaveDaAcao, acao);
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact) + '\n';
}

QString InstanciaUnica::lerAcao(const QByteArray &linha)
{
    const QString nome
        = QJsonDocument::fromJson(linha.trimmed()).object().value(kChaveDaAcao).toString();
    for (const ModosDaLinhaDeComando::AcaoDaLinha &acao : ModosDaLinhaDeComando::acoes())
        if (acao.nome == nome)
            return nome;
    return {};
}

std::optional<QStringList> InstanciaUnica::lerMensagem(const QByteArray &linha)
{
    const QJsonDocument documento = QJsonDocument::fromJson(linha.trimmed());
    if (!documento.isObject() || !documento.object().value(kChave).isArray())
        return std::nullopt;
    QStringList urls;
    for (const QJsonValue &valor : documento.object().value(kChave).toArray()) {
        const QUrl url(valor.toString(), QUrl::StrictMode);
        if (valor.isString() && url.isValid() && !url.scheme().isEmpty())
            urls << valor.toString();
    }
    return urls;
}

bool InstanciaUnica::entregarAOutra(const QStringList &urls,
                                    std::chrono::milliseconds limite,
                                    const QString &acao)
{
    QLocalSocket socket;
    socket.connectToServer(caminhoDoSocket());
    const int ms = int(limite.count());
    if (!socket.waitForConnected(ms))
        return false;
    socket.write(mensagem(urls, acao));
    if (!socket.waitForBytesWritten(ms))
        return false;
    // The running instance answers once it has taken the list.
    const QDeadlineTimer prazo(std::max(ms, kEsperaPelaRespostaMs));
    while (!socket.canReadLine()) {
        if (prazo.hasExpired() || !socket.waitForReadyRead(int(prazo.remainingTime())))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

bool InstanciaUnica::ouvir()
{
    const QString caminho = caminhoDoSocket();
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(caminho)) {
        // Nobody answered on it a moment ago, so the socket is a dead process's leftover.
        QLocalServer::removeServer(caminho);
        if (!m_servidor->listen(caminho)) {
            Log::write(QStringLiteral("instância: não consegui ouvir em %1 — %2")
                           .arg(caminho, m_servidor->errorString()));
            return false;
        }
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] { aceitar(); });
    return true;
}

void InstanciaUnica::aceitar()
{
    while (QLocalSocket *socket = m_servidor->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaiorMensagem) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            const QByteArray linha = socket->readLine(kMaiorMensagem);
            const std::optional<QStringList> urls = lerMensagem(linha);
            const QString acao = urls ? lerAcao(linha) : QString();
            socket->write(urls ? "ok\n" : "?\n");
            socket->disconnectFromServer();
            if (!acao.isEmpty() && urls->isEmpty())
                emit this->acao(acao);
            else if (urls)
                emit pedido(*urls);
        });
    }
}
