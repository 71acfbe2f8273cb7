#include "platform/PreferenciaDeCores.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace Platform {

namespace {

const QString kServicoDasCores = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kCaminhoDasCores = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterfaceDasCores = QStringLiteral("org.freedesktop.portal.Settings");
const QString kEspacoDasCores = QStringLiteral("org.freedesktop.appearance");
const QString kChaveDasCores = QStringLiteral("color-scheme");
// A running portal answers at once; this only bounds a hung one.
constexpr int kEsperaDasCoresMs = 1000;

QDBusMessage pedidoDasCores(const QString &metodo)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        kServicoDasCores, kCaminhoDasCores, kInterfaceDasCores, metodo);
    m << kEspacoDasCores << kChaveDasCores;
    return m;
}

// ReadOne answers the value; the older Read wraps it in one more variant.
std::optional<PreferenciaDeCores::Esquema> esquemaDaResposta(const QDBusMessage &resposta)
{
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
        return std::nullopt;
    return PreferenciaDeCores::doValor(resposta.arguments().constFirst());
}

QDBusConnection barramentoDasCores(const QString &conexao)
{
    return conexao.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(conexao);
}

} // namespace

// Takes the portal's change signal, whose value type stays out of the header.
class PreferenciaDeCores::Ouvinte final : public QObject
{
    Q_OBJECT

public:
    explicit Ouvinte(PreferenciaDeCores *dono)
        : QObject(dono)
        , m_dono(dono)
    {}

public slots:
    void configuracaoMudou(const QString &espaco, const QString &chave, const QDBusVariant &valor)
    {
        if (espaco == kEspacoDasCores && chave == kChaveDasCores)
            m_dono->ouvir(doValor(valor.variant()));
    }

private:
    PreferenciaDeCores *m_dono;
};

PreferenciaDeCores::PreferenciaDeCores(QObject *parent, const QString &conexao)
    : QObject(parent)
    , m_conexao(conexao)
    , m_ouvinte(new Ouvinte(this))
{
    QDBusConnection b = barramentoDasCores(m_conexao);
    if (b.isConnected())
        b.connect(kServicoDasCores,
                  kCaminhoDasCores,
                  kInterfaceDasCores,
                  QStringLiteral("SettingChanged"),
                  m_ouvinte,
                  SLOT(configuracaoMudou(QString, QString, QDBusVariant)));
}

std::optional<PreferenciaDeCores::Esquema> PreferenciaDeCores::doValor(const QVariant &valor)
{
    QVariant v = valor;
    for (int i = 0; i < 3; ++i) {
        if (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
            v = v.value<QDBusVariant>().variant();
        else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
            const auto argumento = v.value<QDBusArgument>();
            if (argumento.currentType() != QDBusArgument::VariantType)
                return std::nullopt;
            v = qdbus_cast<QDBusVariant>(argumento).variant();
        } else
            break;
    }
    if (v.userType() != QMetaType::UInt && v.userType() != QMetaType::Int)
        return std::nullopt;
    switch (v.toUInt()) {
    case 0:
        return Esquema::semPreferencia;
    case 1:
        return Esquema::escuro;
    case 2:
        return Esquema::claro;
    default:
        return std::nullopt;
    }
}

std::optional<PreferenciaDeCores::Esquema> PreferenciaDeCores::ler()
{
    QDBusConnection b = barramentoDasCores(m_conexao);
    if (!b.isConnected())
        return std::nullopt;
    // Starting a portal may take long: a start is not held up for it, its answer comes later.
    const QDBusConnectionInterface *nomes = b.interface();
    if (!nomes || !nomes->isServiceRegistered(kServicoDasCores).value()) {
        pedirSemEsperar();
        return std::nullopt;
    }
    QDBusMessage resposta
        = b.call(pedidoDasCores(QStringLiteral("ReadOne")), QDBus::Block, kEsperaDasCoresMs);
    if (resposta.type() == QDBusMessage::ErrorMessage
        && resposta.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
        resposta = b.call(pedidoDasCores(QStringLiteral("Read")), QDBus::Block, kEsperaDasCoresMs);
    const std::optional<Esquema> esquema = esquemaDaResposta(resposta);
    if (esquema)
        m_atual = esquema;
    return esquema;
}

void PreferenciaDeCores::pedirSemEsperar()
{
    auto *espera = new QDBusPendingCallWatcher(
        barramentoDasCores(m_conexao).asyncCall(pedidoDasCores(QStringLiteral("Read")),
                                                kEsperaDasCoresMs * 10),
        this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        ouvir(esquemaDaResposta(w->reply()));
    });
}

void PreferenciaDeCores::ouvir(const std::optional<Esquema> &esquema)
{
    if (!esquema || esquema == m_atual)
        return;
    m_atual = esquema;
    emit mudou(*esquema);
}

} // namespace Platform

#include "PreferenciaDeCores.moc"
