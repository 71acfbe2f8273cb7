#include "platform/PortalDeCaptura.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <QVariantMap>

namespace {

const QString kServicoDoPortalDeCaptura = QStringLiteral("org.freedesktop.portal.Desktop");

// Waits for the one Response of the portal's request, then goes.
class RespostaDoPortalDeCaptura final : public QObject
{
    Q_OBJECT

public:
    RespostaDoPortalDeCaptura(QObject *contexto,
                              std::function<void(const Platform::PortalDeCaptura::Resposta &)> fim)
        : m_contexto(contexto)
        , m_fim(std::move(fim))
    {}

    void terminar(const Platform::PortalDeCaptura::Resposta &resposta)
    {
        if (m_fim && m_contexto)
            std::exchange(m_fim, nullptr)(resposta);
        deleteLater();
    }

public slots:
    void aoResponder(uint codigo, const QVariantMap &resultados)
    {
        Platform::PortalDeCaptura::Resposta resposta;
        if (codigo == 0) {
            const QUrl uri(resultados.value(QStringLiteral("uri")).toString());
            if (uri.isLocalFile())
                resposta.arquivo = uri.toLocalFile();
            else
                resposta.erro = QStringLiteral("o portal não deu um arquivo local");
        } else if (codigo != 1) {
            // 1 is the user's cancel: no file and no error.
            resposta.erro = QStringLiteral("o portal recusou a captura (%1)").arg(codigo);
        }
        terminar(resposta);
    }

private:
    QPointer<QObject> m_contexto;
    std::function<void(const Platform::PortalDeCaptura::Resposta &)> m_fim;
};

} // namespace

namespace Platform::PortalDeCaptura {

void pedir(QObject *contexto, std::function<void(const Resposta &)> terminou)
{
    QDBusConnection barramento = QDBusConnection::sessionBus();
    auto *espera = new RespostaDoPortalDeCaptura(contexto, std::move(terminou));
    if (!barramento.isConnected()) {
        espera->terminar({std::nullopt, QStringLiteral("sem barramento de sessão")});
        return;
    }
    const QString ficha = QStringLiteral("quenvar%1").arg(QRandomGenerator::global()->generate());
    auto ouvir = [barramento, espera](const QString &caminho) mutable {
        barramento.connect(kServicoDoPortalDeCaptura,
                           caminho,
                           QStringLiteral("org.freedesktop.portal.Request"),
                           QStringLiteral("Response"),
                           espera,
                           SLOT(aoResponder(uint, QVariantMap)));
    };
    // The answer may come before the call returns: listen where the portal will put it.
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(u'.', u'_');
    const QString previsto
        = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(remetente, ficha);
    ouvir(previsto);
    QDBusMessage chamada
        = QDBusMessage::createMethodCall(kServicoDoPortalDeCaptura,
                                         QStringLiteral("/org/freedesktop/portal/desktop"),
                                         QStringLiteral("org.freedesktop.portal.Screenshot"),
                                         QStringLiteral("Screenshot"));
    chamada << QString()
            << QVariantMap{{QStringLiteral("handle_token"), ficha},
                           {QStringLiteral("interactive"), true}};
    auto *observador = new QDBusPendingCallWatcher(barramento.asyncCall(chamada), espera);
    QObject::connect(observador,
                     &QDBusPendingCallWatcher::finished,
                     espera,
                     [espera, ouvir, previsto](QDBusPendingCallWatcher *w) mutable {
                         const QDBusPendingReply<QDBusObjectPath> resposta = *w;
                         w->deleteLater();
                         if (resposta.isError()) {
                             espera->terminar({std::nullopt, resposta.error().message()});
                             return;
                         }
                         if (resposta.value().path() != previsto)
                             ouvir(resposta.value().path());
                     });
}

} // namespace Platform::PortalDeCaptura

#include "PortalDeCaptura.moc"
