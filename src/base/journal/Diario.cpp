#include "base/journal/Diario.h"

#include <mutex>

#include <QLocale>
#include <QRegularExpression>

#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/core/Strings.h"

namespace Diario {

const DateFormatter &formatoDaChave()
{
    static const DateFormatter formato(QLocale(QLocale::Portuguese, QLocale::Brazil),
                                       QStringLiteral("yyyy-MM-dd"));
    return formato;
}

DateFormatter formatoDoTitulo()
{
    // Built once; built again only when the interface language or the date order changed
    // (tests switch them).
    static std::mutex mutex;
    static QString chaveDoFormato;
    static std::optional<DateFormatter> formato;
    const QString agora
        = Idioma::localeDaInterface().name()
          + (OrdemDaData::mesPrimeiro() ? QStringLiteral("+m") : QStringLiteral("+d"));
    const std::lock_guard lock(mutex);
    if (!formato || chaveDoFormato != agora) {
        chaveDoFormato = agora;
        formato = DateFormatter::daInterface(QStringLiteral("EEEEdMMMM"));
    }
    return *formato;
}

QString tituloDoDia(const QDate &dia)
{
    return Utils::Strings::capitalizedFirst(formatoDoTitulo().string(dia));
}

QString tituloDoDia(const QDateTime &momento)
{
    return Utils::Strings::capitalizedFirst(formatoDoTitulo().string(momento));
}

QString chave(const QDateTime &momento)
{
    return formatoDaChave().string(momento.toLocalTime());
}

QString chave(const QDate &dia)
{
    return formatoDaChave().string(dia);
}

std::optional<QDate> diaDaChave(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}\\z"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    const QDate dia = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

QString chaveDaThread(const QDateTime &momento)
{
    return prefixoDaThread + chave(momento);
}

QString chaveDaThread(const QDate &dia)
{
    return prefixoDaThread + chave(dia);
}

std::optional<QDate> diaDaThread(const QString &chaveDaThread)
{
    if (!chaveDaThread.startsWith(prefixoDaThread))
        return std::nullopt;
    return diaDaChave(chaveDaThread.mid(prefixoDaThread.size()));
}

} // namespace Diario
