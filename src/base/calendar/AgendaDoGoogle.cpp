#include "base/calendar/AgendaDoGoogle.h"

#include <memory>

#include <QJsonValue>
#include <QRegularExpression>

#include "base/config/Traducao.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

constexpr qint64 kFresco = 300;

std::unique_ptr<AgendaDoGoogle> g_agendaCompartilhada;

} // namespace

// ---------------------------------------------------------------- the event

QString AgendaDoGoogle::Evento::titulo() const
{
    return summary.isEmpty() ? traduzido(QStringLiteral("(sem título)")) : summary;
}

QString AgendaDoGoogle::Evento::serie() const
{
    static const QRegularExpression sufixo(QStringLiteral(R"(_\d{8}(T\d{6}Z)?$)"));
    const QRegularExpressionMatch m = sufixo.match(id);
    return m.hasMatch() ? id.left(m.capturedStart()) : id;
}

std::optional<QDateTime> AgendaDoGoogle::Evento::data(const QString &texto)
{
    if (auto momento = MarcaDoProjeto::lerData(texto))
        return momento;
    static const QRegularExpression dia(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    if (!dia.match(texto).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d.startOfDay();
}

std::optional<AgendaDoGoogle::Evento> AgendaDoGoogle::Evento::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    const auto texto = [&o](const char *chave, QString &campo) {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (!v.isString())
            return false;
        campo = v.toString();
        return true;
    };
    const auto opcional = [&o](const char *chave, std::optional<QString> &campo) {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isString())
            return false;
        campo = v.toString();
        return true;
    };
    Evento e;
    const QJsonValue allDay = o.value(QLatin1String("allDay"));
    if (!allDay.isBool())
        return std::nullopt;
    e.allDay = allDay.toBool();
    if (!texto("id", e.id) || !texto("summary", e.summary) || !texto("start", e.start)
        || !texto("end", e.end) || !opcional("location", e.location)
        || !opcional("htmlLink", e.htmlLink)
        || !opcional("selfResponseStatus", e.selfResponseStatus)
        || !opcional("calendarName", e.calendarName) || !opcional("calendarIcon", e.calendarIcon)
        || !opcional("calendarId", e.calendarId) || !opcional("transparency", e.transparency))
        return std::nullopt;
    return e;
}

QJsonObject AgendaDoGoogle::Evento::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("allDay"), allDay},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
    };
    const auto opcional = [&o](const char *chave, const std::optional<QString> &campo) {
        if (campo)
            o.insert(QLatin1String(chave), *campo);
    };
    opcional("location", location);
    opcional("htmlLink", htmlLink);
    opcional("selfResponseStatus", selfResponseStatus);
    opcional("calendarName", calendarName);
    opcional("calendarIcon", calendarIcon);
    opcional("calendarId", calendarId);
    opcional("transparency", transparency);
    return o;
}

// ---------------------------------------------------------------- the client

AgendaDoGoogle::AgendaDoGoogle(Relogio relogio, QObject *parent)
    : QObject(parent)
    , m_relogio(std::move(relogio))
{}

AgendaDoGoogle &AgendaDoGoogle::shared()
{
    if (!g_agendaCompartilhada)
        g_agendaCompartilhada = std::make_unique<AgendaDoGoogle>();
    return *g_agendaCompartilhada;
}

void AgendaDoGoogle::redefinirParaTeste()
{
    g_agendaCompartilhada.reset();
}

QString AgendaDoGoogle::chave(const QDateTime &momento)
{
    return momento.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime AgendaDoGoogle::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTimeUtc();
}

std::optional<QList<AgendaDoGoogle::Evento>> AgendaDoGoogle::eventos(const QDateTime &dia) const
{
    const auto it = m_dias.constFind(chave(dia));
    if (it == m_dias.constEnd())
        return std::nullopt;
    return it->eventos;
}

void AgendaDoGoogle::pedir(const QDateTime &dia, bool forcar)
{
    const QString k = chave(dia);
    if (!forcar) {
        const auto it = m_dias.constFind(k);
        // A day fetched "in the future" (the clock went back) also counts as fresh.
        if (it != m_dias.constEnd() && it->buscadoEm.secsTo(agora()) < kFresco)
            return;
    }
    if (m_buscando.contains(k) || !m_busca)
        return;
    m_buscando.insert(k);
    m_busca(k);
}

void AgendaDoGoogle::receber(const QString &chave, const QList<Evento> &eventos)
{
    m_buscando.remove(chave);
    m_dias.insert(chave, Dia{eventos, agora()});
    emit diasMudaram();
}
