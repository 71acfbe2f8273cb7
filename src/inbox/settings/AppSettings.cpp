#include "inbox/settings/AppSettings.h"

#include <memory>

#include <QDir>
#include <QMutexLocker>

#include "base/core/PonteDoInbox.h"
#include "base/core/Strings.h"

#ifndef QUENVAR_INBOX_API_PADRAO
#define QUENVAR_INBOX_API_PADRAO ""
#endif
#ifndef QUENVAR_INBOX_QUENVAR_PADRAO
#define QUENVAR_INBOX_QUENVAR_PADRAO ""
#endif

namespace {

std::unique_ptr<AppSettings> &instanciaDosAjustesDoInbox()
{
    static std::unique_ptr<AppSettings> instancia;
    return instancia;
}

QString AppSettings::Valores::*membroDoCampo(AppSettings::Campo campo)
{
    switch (campo) {
    case AppSettings::Campo::apiUrl:
        return &AppSettings::Valores::apiUrl;
    case AppSettings::Campo::token:
        return &AppSettings::Valores::token;
    case AppSettings::Campo::quenvarUrl:
        return &AppSettings::Valores::quenvarUrl;
    case AppSettings::Campo::quenvarToken:
        return &AppSettings::Valores::quenvarToken;
    case AppSettings::Campo::folderPath:
        break;
    }
    return &AppSettings::Valores::folderPath;
}

AppSettings::Campo campoDoAjuste(PonteDoInbox::Ajuste ajuste)
{
    switch (ajuste) {
    case PonteDoInbox::Ajuste::apiUrl:
        return AppSettings::Campo::apiUrl;
    case PonteDoInbox::Ajuste::token:
        return AppSettings::Campo::token;
    case PonteDoInbox::Ajuste::quenvarUrl:
        return AppSettings::Campo::quenvarUrl;
    case PonteDoInbox::Ajuste::quenvarToken:
        return AppSettings::Campo::quenvarToken;
    case PonteDoInbox::Ajuste::folderPath:
        break;
    }
    return AppSettings::Campo::folderPath;
}

constexpr AppSettings::Campo kCamposDosAjustes[] = {AppSettings::Campo::apiUrl,
                                                    AppSettings::Campo::token,
                                                    AppSettings::Campo::quenvarUrl,
                                                    AppSettings::Campo::quenvarToken,
                                                    AppSettings::Campo::folderPath};

} // namespace

AppSettings &AppSettings::shared()
{
    auto &instancia = instanciaDosAjustesDoInbox();
    if (!instancia)
        instancia = std::make_unique<AppSettings>(PreferenciasDoInbox::padrao());
    return *instancia;
}

void AppSettings::instalarNaPonte()
{
    shared();
    // The shared settings, whatever instance holds them when asked.
    class AjustesNaPonte final : public PonteDoInbox::Ajustes
    {
    public:
        QString ler(PonteDoInbox::Ajuste a) override
        {
            return AppSettings::shared().valor(campoDoAjuste(a));
        }
        void gravar(PonteDoInbox::Ajuste a, const QString &v) override
        {
            AppSettings::shared().definir(campoDoAjuste(a), v);
        }
    };
    PonteDoInbox::definirAjustes(std::make_shared<AjustesNaPonte>());
}

void AppSettings::redefinirParaTeste()
{
    PonteDoInbox::definirAjustes({});
    instanciaDosAjustesDoInbox().reset();
}

QString AppSettings::apiUrlPadrao()
{
    return QStringLiteral(QUENVAR_INBOX_API_PADRAO);
}

QString AppSettings::quenvarUrlPadrao()
{
    return QStringLiteral(QUENVAR_INBOX_QUENVAR_PADRAO);
}

QString AppSettings::folderPathPadrao()
{
    return QDir::homePath() + QStringLiteral("/Sync/tvx/Tarvix/Inbox");
}

QString AppSettings::chave(Campo campo)
{
    switch (campo) {
    case Campo::apiUrl:
        return QStringLiteral("apiUrl");
    case Campo::token:
        return QStringLiteral("token");
    case Campo::quenvarUrl:
        return QStringLiteral("quenvarUrl");
    case Campo::quenvarToken:
        return QStringLiteral("quenvarToken");
    case Campo::folderPath:
        break;
    }
    return QStringLiteral("folderPath");
}

AppSettings::AppSettings(PreferenciasDoInbox defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
{
    const Valores padrao{apiUrlPadrao(), {}, quenvarUrlPadrao(), {}, folderPathPadrao()};
    // A stored empty text stays empty; only an absent key (or one holding no text) gives the
    // default. Nothing is written or trimmed here.
    for (const Campo campo : kCamposDosAjustes) {
        QString Valores::*membro = membroDoCampo(campo);
        m_valores.*membro = m_defaults.texto(chave(campo)).value_or(padrao.*membro);
    }
}

AppSettings::Valores AppSettings::valores() const
{
    const QMutexLocker trava(&m_mutex);
    return m_valores;
}

QString AppSettings::valor(Campo campo) const
{
    const QMutexLocker trava(&m_mutex);
    return m_valores.*membroDoCampo(campo);
}

void AppSettings::definir(Campo campo, const QString &valor)
{
    bool mudouOValor = false;
    {
        const QMutexLocker trava(&m_mutex);
        QString &atual = m_valores.*membroDoCampo(campo);
        mudouOValor = atual != valor;
        atual = valor;
    }
    // The copy in memory keeps what was typed until the next launch reads the stored one.
    m_defaults.definir(chave(campo),
                       campo == Campo::folderPath ? valor
                                                  : Utils::Strings::trimmedSpacesAndTabs(valor));
    if (mudouOValor)
        emit mudou(campo, valor);
}

QString formatSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    // QString::number always writes a point, whatever the locale.
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}
