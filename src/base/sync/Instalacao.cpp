#include "base/sync/Instalacao.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/core/QuandoPronto.h"
#include "base/net/HttpClient.h"
#include "base/sync/Sincronia.h"
#include "platform/UserDefaults.h"

#ifndef QUENVAR_VERSAO
#define QUENVAR_VERSAO "?"
#endif
#ifndef QUENVAR_NUMERO_DA_BUILD
#define QUENVAR_NUMERO_DA_BUILD ""
#endif

namespace {

const QString kChaveDoId = QStringLiteral("instalacao.id");
const QString kChaveDoUltimoAviso = QStringLiteral("instalacao.ultimoAviso");
constexpr int kLimiteDoAviso = 20000;

QMutex g_travaDoRelogioDaInstalacao;
std::function<QDateTime()> g_relogioDaInstalacao;
QPointer<QTimer> g_timerDaInstalacao;

QDateTime agoraDaInstalacao()
{
    QMutexLocker lock(&g_travaDoRelogioDaInstalacao);
    return g_relogioDaInstalacao ? g_relogioDaInstalacao() : QDateTime::currentDateTime();
}

// What the worker brings back: the status, or the transport's reason.
struct RespostaDoAviso
{
    int status = 0;
    QString erro;
};

} // namespace

QString Instalacao::id()
{
    const std::optional<QString> guardado = UserDefaults::string(kChaveDoId);
    // Only the plain 36-character form counts, in either case.
    if (guardado && guardado->size() == 36 && !QUuid::fromString(*guardado).isNull())
        return guardado->toLower();
    const QString novo = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    UserDefaults::setString(kChaveDoId, novo);
    return novo;
}

QString Instalacao::versao()
{
    const QString curta = QStringLiteral(QUENVAR_VERSAO);
    const QString build = QStringLiteral(QUENVAR_NUMERO_DA_BUILD);
    return build.isEmpty() ? curta : curta + QStringLiteral(" (") + build + u')';
}

QString Instalacao::sistema()
{
    return QSysInfo::prettyProductName();
}

QString Instalacao::diaDeHoje(const QDateTime &instante)
{
    return QLocale(QStringLiteral("en_US_POSIX"))
        .toString(instante.toLocalTime(), QStringLiteral("yyyy-MM-dd"));
}

QJsonObject Instalacao::corpoDoAviso()
{
    const QStringList idiomas = QLocale::system().uiLanguages();
    return {
        {QStringLiteral("id"), id()},
        {QStringLiteral("plataforma"), QStringLiteral("mac")},
        {QStringLiteral("versao"), versao()},
        {QStringLiteral("sistema"), sistema()},
        {QStringLiteral("idioma"), idiomas.isEmpty() ? QLocale::system().name() : idiomas.first()}};
}

void Instalacao::iniciar()
{
    if (g_timerDaInstalacao)
        return;
    avisarSePreciso();
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kIntervaloMs);
    QObject::connect(timer, &QTimer::timeout, timer, [] { avisarSePreciso(); });
    timer->start();
    g_timerDaInstalacao = timer;
}

bool Instalacao::iniciada()
{
    return !g_timerDaInstalacao.isNull();
}

void Instalacao::avisarSePreciso(std::function<void()> depois)
{
    const auto terminar = [depois] {
        if (depois)
            depois();
    };
    const QString hoje = diaDeHoje(agoraDaInstalacao());
    if (UserDefaults::string(kChaveDoUltimoAviso) == hoje) {
        terminar();
        return;
    }
    const QUrl base
        = Sincronia::Credenciais::lerBase().value_or(Sincronia::Credenciais::baseDePadrao());
    const QUrl url(base.toString() + QStringLiteral("/api/v1/instalacao"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        terminar();
        return;
    }
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.headers = {{"Content-Type", "application/json"}};
    pedido.body = QJsonDocument(corpoDoAviso()).toJson(QJsonDocument::Compact);
    pedido.timeoutMs = kLimiteDoAviso;
    const QFuture<RespostaDoAviso> futuro = QtConcurrent::run([pedido] {
        const Result<HttpResponse> enviado = HttpClient::send(pedido);
        RespostaDoAviso resposta;
        if (!enviado)
            resposta.erro = enviado.message();
        else if (enviado->status == 0)
            resposta.erro = enviado->error;
        else
            resposta.status = enviado->status;
        return resposta;
    });
    Utils::Async::quandoPronto(
        QCoreApplication::instance(), futuro, [hoje, terminar](const RespostaDoAviso &resposta) {
            if (resposta.status == 200) {
                UserDefaults::setString(kChaveDoUltimoAviso, hoje);
                Log::write(QStringLiteral("instalação: aviso do dia enviado (") + versao()
                           + QStringLiteral(", ") + sistema() + u')');
            } else if (!resposta.erro.isEmpty()) {
                Log::write(QStringLiteral("instalação: aviso do dia não foi — ") + resposta.erro);
            } else {
                Log::write(QStringLiteral("instalação: aviso do dia não foi — HTTP ")
                           + QString::number(resposta.status));
            }
            terminar();
        });
}

void Instalacao::definirRelogio(std::function<QDateTime()> relogio)
{
    QMutexLocker lock(&g_travaDoRelogioDaInstalacao);
    g_relogioDaInstalacao = std::move(relogio);
}

void Instalacao::redefinirParaTeste()
{
    delete g_timerDaInstalacao.data();
    definirRelogio({});
}
