#include "base/config/Idioma.h"

#include <atomic>
#include <mutex>
#include <optional>

#include <QFileInfo>

#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChoiceKey = QStringLiteral("idiomaDaInterface");
const QString kLanguagesKey = QStringLiteral("AppleLanguages");

std::mutex g_mutexDoIdioma;
std::optional<QStringList> g_localizacoes;

// The localisation of ours that serves a language identifier, if any.
QString localisationFor(const QString &language)
{
    const QString lower = language.toLower();
    if (lower.startsWith(QLatin1String("pt")))
        return QStringLiteral("pt-BR");
    if (lower.startsWith(QLatin1String("en")))
        return QStringLiteral("en");
    return {};
}

QStringList decideLocalisations()
{
    QStringList languages = UserDefaults::stringList(kLanguagesKey).value_or(QStringList());
    if (languages.isEmpty())
        languages = QLocale::system().uiLanguages();
    for (const QString &language : std::as_const(languages)) {
        const QString localisation = localisationFor(language);
        if (!localisation.isEmpty())
            return {localisation};
    }
    return {QStringLiteral("en")};
}

} // namespace

QString Idioma::rawValue(Caso caso)
{
    switch (caso) {
    case portugues: return QStringLiteral("pt-BR");
    case sistema: return QStringLiteral("sistema");
    case ingles: break;
    }
    return QStringLiteral("en");
}

Idioma::Caso Idioma::atual()
{
    const QString raw = UserDefaults::string(kChoiceKey).value_or(QString());
    if (raw == QLatin1String("pt-BR"))
        return portugues;
    if (raw == QLatin1String("sistema"))
        return sistema;
    return ingles;
}

void Idioma::setAtual(Caso caso)
{
    UserDefaults::setString(kChoiceKey, rawValue(caso));
    aplicar();
}

void Idioma::aplicar()
{
    if (!UserDefaults::string(kChoiceKey)) {
        // Only a fresh installation follows the system; one that predates the choice stays English.
        if (!QFileInfo::exists(Config::filePath()))
            UserDefaults::setString(kChoiceKey, rawValue(sistema));
    }
    // Written only when it changes: every launch comes here before its first window, and a
    // write waits for the disk.
    const Caso caso = atual();
    if (caso == sistema) {
        if (UserDefaults::contains(kLanguagesKey))
            UserDefaults::remove(kLanguagesKey);
    } else if (UserDefaults::stringList(kLanguagesKey) != QStringList{rawValue(caso)}) {
        UserDefaults::setStringList(kLanguagesKey, {rawValue(caso)});
    }
}

QStringList Idioma::localizacoesPreferidas()
{
    const std::lock_guard lock(g_mutexDoIdioma);
    if (!g_localizacoes)
        g_localizacoes = decideLocalisations();
    return *g_localizacoes;
}

void Idioma::definirLocalizacoesPreferidas(const QStringList &localizacoes)
{
    {
        const std::lock_guard lock(g_mutexDoIdioma);
        g_localizacoes = localizacoes;
    }
    Traducao::recarregar();
}

QLocale Idioma::localeDaInterface()
{
    const QStringList preferred = localizacoesPreferidas();
    if (!preferred.isEmpty() && preferred.first().startsWith(QLatin1String("pt")))
        return QLocale(QStringLiteral("pt_BR"));
    return QLocale(QStringLiteral("en_US"));
}

namespace {
std::atomic<int> g_primeiroDiaDaSemana{0};
} // namespace

Qt::DayOfWeek Idioma::primeiroDiaDaSemana()
{
    if (const int fixo = g_primeiroDiaDaSemana.load())
        return Qt::DayOfWeek(fixo);
    return QLocale::system().firstDayOfWeek();
}

void Idioma::definirPrimeiroDiaDaSemana(std::optional<Qt::DayOfWeek> dia)
{
    g_primeiroDiaDaSemana.store(dia ? int(*dia) : 0);
}

bool Idioma::emIngles()
{
    const QStringList preferred = localizacoesPreferidas();
    return !preferred.isEmpty() && preferred.first().startsWith(QLatin1String("en"));
}
