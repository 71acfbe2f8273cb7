#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/InicioEmUtf8.h"
#include "base/core/QuandoPronto.h"
#include "base/net/HttpClient.h"
#include "base/sync/Instalacao.h"
#include "base/sync/Sincronia.h"

namespace {

constexpr int kBytesDoCorpoDoErro = 200;

// The application's one account.
class ContaCompartilhada final : public Sincronia::FonteDaConta
{
public:
    std::optional<ContaDoVexhall::Sessao> sessao() override
    {
        return ContaDoVexhall::shared().sessao();
    }
    void tokenValido(bool forcar, ContaDoVexhall::AoObterToken pronto) override
    {
        ContaDoVexhall::shared().tokenValido(forcar, std::move(pronto));
    }
};

QMutex g_travaDaFonteDaConta;
std::shared_ptr<Sincronia::FonteDaConta> g_fonteDaConta;
// The base whose refusal was logged last, so a refusal is logged once.
QString g_baseRecusada;

// Per area, the fault of inbox.json last logged; and the fault last told the person.
QHash<QString, QString> g_inboxIlegivelNoLog;
QString g_inboxIlegivelAvisado;

QString caminhoDoInboxJson()
{
    return Config::directory() + QStringLiteral("/inbox.json");
}

std::optional<QJsonObject> lerInboxJson()
{
    const auto bytes = Utils::IO::readFile(caminhoDoInboxJson());
    if (!bytes)
        return std::nullopt;
    const QJsonDocument documento = QJsonDocument::fromJson(*bytes);
    if (!documento.isObject())
        return std::nullopt;
    return documento.object();
}

// What a worker brings back from one exchange with the sync service.
struct RespostaDaSincronia
{
    int status = 0;
    QByteArray corpo;
    QString erroDeTransporte;
};

Result<QJsonObject> lerResposta(const RespostaDaSincronia &resposta)
{
    if (!resposta.erroDeTransporte.isEmpty())
        return Error{0, resposta.erroDeTransporte};
    if (resposta.status != 200)
        return Sincronia::falhaHttp(
            resposta.status, Utils::Strings::inicioEmUtf8(resposta.corpo, kBytesDoCorpoDoErro));
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(resposta.corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        return Error{0, erro.errorString()};
    if (!documento.isObject())
        return Sincronia::falha(Sincronia::Falha::respostaEstranha);
    return documento.object();
}

// The answer on the main thread after the caller's code ran, as the account's answers come.
void responderNoLaco(std::function<void()> resposta)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(resposta));
}

} // namespace

Error Sincronia::falha(Falha falha, const QString &rotulo)
{
    switch (falha) {
    case Falha::naoDecifra:
        return {int(falha),
                rotulo
                    + QStringLiteral(" não decifra com esta chave — é a chave de outra pessoa ou "
                                     "de antes da troca")};
    case Falha::respostaEstranha:
        return {int(falha), QStringLiteral("resposta do servidor sem o formato esperado")};
    case Falha::arquivoIlegivel:
        return {int(falha), rotulo + QStringLiteral(" — não sincronizo por cima")};
    case Falha::naoGravou:
        return {int(falha), rotulo + QStringLiteral(" — o que chegou fica para a próxima rodada")};
    case Falha::semChave:
        return {int(falha),
                QStringLiteral("sincronia cifrada sem chave — gere ou cole a chave nos Ajustes › "
                               "Sistema")};
    case Falha::contaDiferente:
        return {int(falha),
                QStringLiteral(
                    "a conta que entrou não é a dona dos dados deste computador — não misturo "
                    "uma com a outra")};
    case Falha::http:
        return falhaHttp(0, rotulo);
    }
    return {int(falha), QString()};
}

Error Sincronia::falhaHttp(int status, const QString &corpo)
{
    return {int(Falha::http) + status,
            QStringLiteral("HTTP ") + QString::number(status) + u' ' + corpo};
}

bool Sincronia::eh(const Error &erro, Falha falha)
{
    if (falha == Falha::http)
        return statusHttp(erro).has_value();
    return erro.code == int(falha);
}

std::optional<int> Sincronia::statusHttp(const Error &erro)
{
    if (erro.code < int(Falha::http) || erro.code >= int(Falha::http) + 1000)
        return std::nullopt;
    return erro.code - int(Falha::http);
}

// ---- Credenciais ----------------------------------------------------------------------------

QUrl Sincronia::Credenciais::baseDePadrao()
{
    return QUrl(Config::lerSemGravar().servidorDaSincronia.trimmed() + QStringLiteral("/quenvar"));
}

std::optional<QUrl> Sincronia::Credenciais::lerBase()
{
    const auto inbox = lerInboxJson();
    if (!inbox)
        return std::nullopt;
    const QJsonValue base = inbox->value(QLatin1String("baseURL"));
    if (!base.isString())
        return std::nullopt;
    const QUrl url(base.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<Sincronia::Credenciais> Sincronia::Credenciais::ler()
{
    const std::optional<QUrl> base = lerBase();
    if (!base)
        return std::nullopt;
    const QJsonValue token
        = lerInboxJson().value_or(QJsonObject()).value(QLatin1String("syncToken"));
    if (!token.isString() || token.toString().isEmpty())
        return std::nullopt;
    return Credenciais{*base, token.toString(), std::nullopt};
}

std::optional<ArquivoIlegivel::Falha> Sincronia::Credenciais::falhaDoArquivo()
{
    return ArquivoIlegivel::ler(
               caminhoDoInboxJson(),
               [](const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).isObject(); })
        .falha;
}

std::optional<ArquivoIlegivel::Falha> Sincronia::Credenciais::avisarSeIlegivel(const QString &area)
{
    const std::optional<ArquivoIlegivel::Falha> falha = falhaDoArquivo();
    bool logar = false;
    bool avisar = false;
    {
        QMutexLocker lock(&g_travaDaFonteDaConta);
        if (!falha) {
            g_inboxIlegivelNoLog.clear();
            g_inboxIlegivelAvisado.clear();
            return std::nullopt;
        }
        logar = g_inboxIlegivelNoLog.value(area) != falha->motivo;
        avisar = g_inboxIlegivelAvisado != falha->motivo;
        g_inboxIlegivelNoLog.insert(area, falha->motivo);
        g_inboxIlegivelAvisado = falha->motivo;
    }
    if (logar) {
        Log::write(area + QStringLiteral(": inbox.json ilegível (") + falha->arquivo
                   + QStringLiteral(": ") + falha->motivo
                   + QStringLiteral(") — sem as credenciais dele"));
    }
    if (avisar) {
        Notifier::post(::traduzido(QStringLiteral("inbox.json ilegível")),
                       ::tr(QStringLiteral("%@ está ilegível (%@): o inbox do celular e a "
                                           "sincronia ficam sem as credenciais dele até o "
                                           "arquivo ser corrigido."),
                            falha->arquivo,
                            falha->motivo),
                       false);
    }
    return falha;
}

void Sincronia::Credenciais::obter(std::function<void(const std::optional<Credenciais> &)> pronto)
{
    // A token never travels in the clear to another machine.
    const auto entregar = [pronto](std::optional<Credenciais> credenciais) {
        if (credenciais && !HttpClient::podeLevarToken(credenciais->base)) {
            const QString base = credenciais->base.toString();
            if (g_baseRecusada != base) {
                g_baseRecusada = base;
                // The person reads it too, once per address, with what is accepted instead.
                if (const std::optional<QString> recusa = HttpClient::recusaDoToken(base))
                    Notifier::post(
                        ::traduzido(QStringLiteral("Sincronia desligada")), *recusa, false);
                Log::write(
                    credenciais->base.host().isEmpty()
                        ? QStringLiteral("sincronia: sem servidor — falta servidorDaSincronia "
                                         "no config.json")
                        : QStringLiteral("sincronia: recusado ") + base
                              + QStringLiteral(
                                  " — só https:// ou esta máquina; não mando o token"));
            }
            credenciais.reset();
        }
        pronto(credenciais);
    };
    const std::shared_ptr<FonteDaConta> fonte = fonteDaConta();
    const std::optional<ContaDoVexhall::Sessao> sessao = fonte->sessao();
    if (!sessao) {
        const std::optional<Credenciais> doArquivo = ler();
        responderNoLaco([entregar, doArquivo] { entregar(doArquivo); });
        return;
    }
    const QString sub = sessao->sub;
    fonte->tokenValido(false, [entregar, sub](const Result<QString> &token) {
        if (!token) {
            entregar(std::nullopt);
            return;
        }
        entregar(Credenciais{lerBase().value_or(baseDePadrao()), token.value(), sub});
    });
}

void Sincronia::definirFonteDaConta(std::shared_ptr<FonteDaConta> fonte)
{
    QMutexLocker lock(&g_travaDaFonteDaConta);
    g_fonteDaConta = std::move(fonte);
    g_baseRecusada.clear();
    g_inboxIlegivelNoLog.clear();
    g_inboxIlegivelAvisado.clear();
}

std::shared_ptr<Sincronia::FonteDaConta> Sincronia::fonteDaConta()
{
    {
        QMutexLocker lock(&g_travaDaFonteDaConta);
        if (g_fonteDaConta)
            return g_fonteDaConta;
    }
    static const auto compartilhada = std::make_shared<ContaCompartilhada>();
    return compartilhada;
}

// ---- pedir ----------------------------------------------------------------------------------

void Sincronia::pedir(const Credenciais &credenciais,
                      const QString &rota,
                      const std::optional<QJsonObject> &corpo,
                      QObject *contexto,
                      AoResponder pronto)
{
    const QUrl url(credenciais.base.toString() + QStringLiteral("/api/v1/") + rota,
                   QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        const QPointer<QObject> vivo(contexto);
        responderNoLaco([vivo, pronto] {
            if (vivo)
                pronto(falha(Falha::respostaEstranha));
        });
        return;
    }
    HttpRequest pedido;
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.timeoutMs = kLimiteDoPedidoMs;
    pedido.headers = {{"Authorization", "Bearer " + credenciais.token.toUtf8()},
                      {"X-TVX-Instalacao", Instalacao::id().toUtf8()},
                      {"X-TVX-Plataforma", "mac"}};
    if (corpo) {
        pedido.method = QByteArrayLiteral("POST");
        pedido.headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        pedido.body = QJsonDocument(*corpo).toJson(QJsonDocument::Compact);
    }
    const QFuture<RespostaDaSincronia> futuro = QtConcurrent::run([pedido] {
        RespostaDaSincronia resposta;
        const Result<HttpResponse> enviado = HttpClient::send(pedido);
        if (!enviado) {
            resposta.erroDeTransporte = enviado.message();
        } else if (const std::optional<QString> falha = enviado->falhaDoTransporte()) {
            resposta.erroDeTransporte = *falha;
        } else {
            resposta.status = enviado->status;
            resposta.corpo = enviado->body;
        }
        return resposta;
    });
    Utils::Async::quandoPronto(contexto, futuro, [pronto](const RespostaDaSincronia &resposta) {
        pronto(lerResposta(resposta));
    });
}
