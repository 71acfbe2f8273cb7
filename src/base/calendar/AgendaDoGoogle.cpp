#include "base/calendar/AgendaDoGoogle.h"

#include <algorithm>
#include <chrono>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Datas.h"
#include "base/core/FileIO.h"
#include "base/core/LeituraDoJson.h"
#include "base/core/QuandoPronto.h"
#include "platform/UserDefaults.h"

namespace {

using EventoDaAgenda = AgendaDoGoogle::Evento;
using CalendarioDaAgenda = AgendaDoGoogle::Calendario;

// The cache keeps the latest days only; older ones stay in memory until the process ends.
constexpr qsizetype kDiasNoCache = 60;
const QString kChaveDosCalendarios = QStringLiteral("agendaCalendarios");
// Error codes of the platform failures the client passes on (its own is FalhaDaAgenda's).
constexpr int kCodigoDeRedeDaAgenda = 2;
constexpr int kCodigoDeLeituraDaAgenda = 3;

// Owned by the application object, so its timer goes while the event loop still exists.
QPointer<AgendaDoGoogle> g_agendaCompartilhada;

QString semChaveDaAgenda()
{
    return traduzido(QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)"));
}

QString servidorDaAgendaRespondeu(int status)
{
    return tr(QStringLiteral("servidor respondeu %@"), QString::number(status));
}

QString respostaIlegivelDaAgenda()
{
    return traduzido(QStringLiteral("a agenda respondeu algo que não consegui ler"));
}

// Why a request got no answer from the service (the transport failed or gave up); none once
// the service answered, whatever its status.
std::optional<Error> semRespostaDaAgenda(const Result<HttpResponse> &resposta)
{
    if (!resposta)
        return resposta.error();
    if (!resposta->error.isEmpty())
        return Error{kCodigoDeRedeDaAgenda, resposta->error};
    return std::nullopt;
}

std::optional<QList<EventoDaAgenda>> eventosDoJson(const QJsonValue &valor)
{
    return listaDoJson<EventoDaAgenda>(valor);
}

std::optional<QList<CalendarioDaAgenda>> calendariosDoJson(const QJsonValue &valor)
{
    return listaDoJson<CalendarioDaAgenda>(valor);
}

QList<CalendarioDaAgenda> calendariosGuardados()
{
    const std::optional<QString> texto = UserDefaults::string(kChaveDosCalendarios);
    if (!texto)
        return {};
    return calendariosDoJson(QJsonDocument::fromJson(texto->toUtf8()).array())
        .value_or(QList<CalendarioDaAgenda>());
}

} // namespace

// ---------------------------------------------------------------- the event

QString AgendaDoGoogle::Evento::titulo() const
{
    return summary.isEmpty() ? traduzido(QStringLiteral("(sem título)")) : summary;
}

QString AgendaDoGoogle::Evento::serie() const
{
    static const QRegularExpression sufixo(QStringLiteral(R"(_\d{8}(T\d{6}Z)?\z)"));
    const QRegularExpressionMatch m = sufixo.match(id);
    return m.hasMatch() ? id.left(m.capturedStart()) : id;
}

std::optional<QDateTime> AgendaDoGoogle::Evento::data(const QString &texto)
{
    if (auto momento = Utils::Dates::lerInstante(texto))
        return momento;
    static const QRegularExpression dia(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}\z)"));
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
    const auto texto
        = [&o](const char *chave, QString &campo) { return lerTextoDoJson(o, chave, campo); };
    const auto opcional = [&o](const char *chave, std::optional<QString> &campo) {
        return lerOpcionalDoJson(o, chave, campo);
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
        gravarOpcionalNoJson(o, chave, campo);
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

// ---------------------------------------------------------------- the day and the calendar

std::optional<AgendaDoGoogle::Dia> AgendaDoGoogle::Dia::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    const QJsonValue eventos = o.value(QLatin1String("eventos"));
    const QJsonValue buscadoEm = o.value(QLatin1String("buscadoEm"));
    if (!eventos.isArray() || !buscadoEm.isString())
        return std::nullopt;
    const std::optional<QDateTime> quando = Utils::Dates::lerInstante(buscadoEm.toString());
    const std::optional<QList<Evento>> lista = eventosDoJson(eventos);
    if (!quando || !lista)
        return std::nullopt;
    return Dia{*lista, quando->toUTC()};
}

QJsonObject AgendaDoGoogle::Dia::toJson() const
{
    QJsonArray lista;
    for (const Evento &e : eventos)
        lista.append(e.toJson());
    return {
        {QStringLiteral("buscadoEm"), buscadoEm.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("eventos"), lista},
    };
}

std::optional<AgendaDoGoogle::Calendario>
AgendaDoGoogle::Calendario::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue summary = o.value(QLatin1String("summary"));
    if (!id.isString() || !summary.isString())
        return std::nullopt;
    Calendario c{id.toString(), summary.toString(), std::nullopt, std::nullopt};
    if (!lerOpcionalDoJson(o, "primary", c.primary)
        || !lerOpcionalDoJson(o, "writable", c.writable))
        return std::nullopt;
    return c;
}

QJsonObject AgendaDoGoogle::Calendario::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("summary"), summary}};
    if (primary)
        o.insert(QStringLiteral("primary"), *primary);
    if (writable)
        o.insert(QStringLiteral("writable"), *writable);
    return o;
}

// ---------------------------------------------------------------- the client

const QString AgendaDoGoogle::kEndereco = QStringLiteral("https://agenda.halvorn.com.br");

AgendaDoGoogle::AgendaDoGoogle(Pecas pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    if (m_pecas.endereco.isEmpty())
        m_pecas.endereco = kEndereco;
    if (!m_pecas.enviar)
        m_pecas.enviar = &HttpClient::send;

    if (const Result<QByteArray> cache = Utils::IO::readFile(caminhoDoCache()))
        m_dias = diasDoCache(*cache);
    m_calendariosGravaveis = calendariosGuardados();

    m_relogio = new QTimer(this);
    m_relogio->setInterval(std::chrono::seconds(kSegundosFrescos));
    connect(m_relogio, &QTimer::timeout, this, [this] { pedir(agora(), true); });
    if (QCoreApplication::instance())
        m_relogio->start();
}

AgendaDoGoogle::AgendaDoGoogle(Relogio relogio, QObject *parent)
    : AgendaDoGoogle(Pecas{std::move(relogio), {}, {}}, parent)
{}

AgendaDoGoogle::~AgendaDoGoogle() = default;

AgendaDoGoogle &AgendaDoGoogle::shared()
{
    if (!g_agendaCompartilhada)
        g_agendaCompartilhada = new AgendaDoGoogle(Pecas{}, QCoreApplication::instance());
    return *g_agendaCompartilhada;
}

void AgendaDoGoogle::redefinirParaTeste()
{
    delete g_agendaCompartilhada.data();
}

QString AgendaDoGoogle::chave(const QDateTime &momento)
{
    return momento.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool AgendaDoGoogle::vemAntes(const Evento &a, const Evento &b)
{
    if (a.allDay != b.allDay)
        return a.allDay;
    const QDateTime inicioA = Evento::data(a.start).value_or(Utils::Dates::distantPast());
    const QDateTime inicioB = Evento::data(b.start).value_or(Utils::Dates::distantPast());
    return inicioA < inicioB;
}

QList<AgendaDoGoogle::Evento> AgendaDoGoogle::ordenados(QList<Evento> eventos)
{
    std::stable_sort(eventos.begin(), eventos.end(), &AgendaDoGoogle::vemAntes);
    return eventos;
}

QDateTime AgendaDoGoogle::agora() const
{
    return m_pecas.relogio ? m_pecas.relogio() : QDateTime::currentDateTimeUtc();
}

std::optional<QList<AgendaDoGoogle::Evento>> AgendaDoGoogle::eventos(const QDateTime &dia) const
{
    const auto it = m_dias.constFind(chave(dia));
    if (it == m_dias.constEnd())
        return std::nullopt;
    return it->eventos;
}

std::optional<QString> AgendaDoGoogle::falha(const QDateTime &dia) const
{
    const auto it = m_falhas.constFind(chave(dia));
    if (it == m_falhas.constEnd())
        return std::nullopt;
    return *it;
}

// ---------------------------------------------------------------- requests

std::optional<QString> AgendaDoGoogle::chaveDaAPI()
{
    // A key that would end or split the header line is no key at all.
    const auto utilizavel = [](const QString &chave) {
        return std::none_of(chave.cbegin(), chave.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        });
    };
    if (const Result<QByteArray> arquivo
        = Utils::IO::readFile(Config::directory() + QStringLiteral("/agenda.key"), 64 * 1024)) {
        const QString chave = QString::fromUtf8(*arquivo).trimmed();
        if (!chave.isEmpty() && utilizavel(chave))
            return chave;
    }
    const QString ambiente = qEnvironmentVariable("AGENDA_API_KEY");
    if (!ambiente.isEmpty() && utilizavel(ambiente))
        return ambiente;
    return std::nullopt;
}

QString AgendaDoGoogle::escapado(const QString &texto)
{
    // A path segment of dots alone would be taken as "this folder" or "the one above".
    if (texto == QLatin1String(".") || texto == QLatin1String(".."))
        return QString(texto).replace(QLatin1Char('.'), QLatin1String("%2E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

std::optional<HttpRequest> AgendaDoGoogle::pedido(const QString &caminho) const
{
    const std::optional<QString> chave = chaveDaAPI();
    if (!chave)
        return std::nullopt;
    const QString endereco = m_pecas.endereco + caminho;
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // The key travels only encrypted, or to this computer.
    const bool seguro
        = url.scheme() == QLatin1String("https")
          || (url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1"));
    if (!seguro)
        return std::nullopt;
    HttpRequest r;
    r.url = endereco;
    r.timeoutMs = 20000;
    r.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + chave->toUtf8()});
    return r;
}

void AgendaDoGoogle::despachar(const HttpRequest &pedido,
                               std::function<void(const Result<HttpResponse> &)> pronto)
{
    const Envio envio = m_pecas.enviar;
    Utils::Async::quandoPronto(
        this, QtConcurrent::run([envio, pedido] { return envio(pedido); }), std::move(pronto));
}

// ---------------------------------------------------------------- the days

void AgendaDoGoogle::pedir(const QDateTime &dia, bool forcar)
{
    const QString k = chave(dia);
    if (!forcar) {
        const auto it = m_dias.constFind(k);
        // A day fetched "in the future" (the clock went back) also counts as fresh.
        if (it != m_dias.constEnd() && it->buscadoEm.secsTo(agora()) < kSegundosFrescos)
            return;
    }
    if (m_buscando.contains(k))
        return;
    const std::optional<HttpRequest> r = pedido(QStringLiteral("/api/events/day?date=") + k);
    if (!r) {
        if (m_falhas.value(k) != semChaveDaAgenda() || !m_falhas.contains(k)) {
            m_falhas.insert(k, semChaveDaAgenda());
            emit falhasMudaram();
        }
        return;
    }
    m_buscando.insert(k);
    despachar(*r, [this, k](const Result<HttpResponse> &resposta) {
        if (!resposta) {
            receberFalha(k, resposta.message());
            return;
        }
        if (!resposta->error.isEmpty()) {
            receberFalha(k, resposta->error);
            return;
        }
        if (resposta->status != 200) {
            receberFalha(k, servidorDaAgendaRespondeu(resposta->status));
            return;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(resposta->body);
        const std::optional<QList<Evento>> lista
            = doc.isObject() ? eventosDoJson(doc.object().value(QLatin1String("events")))
                             : std::nullopt;
        if (!lista) {
            receberFalha(k, respostaIlegivelDaAgenda());
            return;
        }
        receber(k, *lista);
    });
}

void AgendaDoGoogle::receber(const QString &chave, const QList<Evento> &eventos)
{
    m_buscando.remove(chave);
    if (m_falhas.remove(chave) > 0)
        emit falhasMudaram();
    const auto antes = m_dias.constFind(chave);
    if (antes == m_dias.constEnd() || antes->eventos != eventos)
        Log::write(
            QStringLiteral("agenda: %2 — eventos: %1").arg(QString::number(eventos.size()), chave));
    m_dias.insert(chave, Dia{eventos, agora().toUTC()});
    gravarNoDisco();
    emit diasMudaram();
}

void AgendaDoGoogle::receberFalha(const QString &chave, const QString &texto)
{
    m_buscando.remove(chave);
    m_falhas.insert(chave, texto);
    Log::write(QStringLiteral("agenda: falha em ") + chave + QStringLiteral(" — ") + texto);
    emit falhasMudaram();
}

QString AgendaDoGoogle::caminhoDoCache()
{
    return Config::directory() + QStringLiteral("/agenda-cache.json");
}

QByteArray AgendaDoGoogle::cacheDosDias(const QMap<QString, Dia> &dias)
{
    QStringList chaves = dias.keys();
    std::sort(chaves.begin(), chaves.end());
    if (chaves.size() > kDiasNoCache)
        chaves = chaves.mid(chaves.size() - kDiasNoCache);
    QJsonObject o;
    for (const QString &k : std::as_const(chaves))
        o.insert(k, dias.value(k).toJson());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QMap<QString, AgendaDoGoogle::Dia> AgendaDoGoogle::diasDoCache(const QByteArray &conteudo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo);
    if (!doc.isObject())
        return {};
    QMap<QString, Dia> dias;
    const QJsonObject o = doc.object();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const std::optional<Dia> dia = Dia::fromJson(it.value());
        if (!dia)
            return {};
        dias.insert(it.key(), *dia);
    }
    return dias;
}

void AgendaDoGoogle::gravarNoDisco() const
{
    // The folder is not made here, and a failed write only costs the next start its cache.
    (void)Utils::IO::saveToFile(caminhoDoCache(), cacheDosDias(m_dias));
}

// ---------------------------------------------------------------- calendars

void AgendaDoGoogle::calendarios(std::function<void(const Result<QList<Calendario>> &)> pronto)
{
    const std::optional<HttpRequest> r = pedido(QStringLiteral("/api/calendars"));
    if (!r) {
        pronto(FalhaDaAgenda{semChaveDaAgenda()}.erro());
        return;
    }
    despachar(*r, [pronto](const Result<HttpResponse> &resposta) {
        if (const std::optional<Error> falha = semRespostaDaAgenda(resposta)) {
            pronto(*falha);
            return;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(resposta->body);
        const std::optional<QList<Calendario>> lista
            = doc.isObject() ? calendariosDoJson(doc.object().value(QLatin1String("calendars")))
                             : std::nullopt;
        if (!lista) {
            pronto(Error{kCodigoDeLeituraDaAgenda, respostaIlegivelDaAgenda()});
            return;
        }
        QList<Calendario> gravaveis;
        for (const Calendario &c : *lista)
            if (c.writable.value_or(false))
                gravaveis.append(c);
        pronto(gravaveis);
    });
}

void AgendaDoGoogle::renovarCalendarios()
{
    if (m_renovandoCalendarios)
        return;
    m_renovandoCalendarios = true;
    calendarios([this](const Result<QList<Calendario>> &resposta) {
        m_renovandoCalendarios = false;
        if (!resposta)
            return;
        const QList<Calendario> &novos = *resposta;
        const auto ids = [](const QList<Calendario> &l) {
            QStringList out;
            for (const Calendario &c : l)
                out.append(c.id);
            return out;
        };
        const auto nomes = [](const QList<Calendario> &l) {
            QStringList out;
            for (const Calendario &c : l)
                out.append(c.summary);
            return out;
        };
        if (ids(novos) != ids(m_calendariosGravaveis)
            || nomes(novos) != nomes(m_calendariosGravaveis)) {
            m_calendariosGravaveis = novos;
            emit calendariosMudaram();
        }
        QJsonArray lista;
        for (const Calendario &c : novos)
            lista.append(c.toJson());
        UserDefaults::setString(
            kChaveDosCalendarios,
            QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)));
    });
}

// ---------------------------------------------------------------- changes

QJsonObject AgendaDoGoogle::corpoDoEvento(const Horario &horario, std::optional<bool> livre)
{
    const auto hora = [](int minutos) {
        return QStringLiteral("%1:%2").arg(QString::number(minutos / 60).rightJustified(2, u'0'),
                                           QString::number(minutos % 60).rightJustified(2, u'0'));
    };
    // An end at or after midnight stays within the day.
    const int fim = std::min(horario.inicio + horario.duracao, 1439);
    QJsonObject o{
        {QStringLiteral("summary"), horario.titulo},
        {QStringLiteral("date"), chave(horario.dia)},
        {QStringLiteral("startTime"), hora(horario.inicio)},
        {QStringLiteral("endTime"), hora(fim)},
    };
    if (horario.calendario)
        o.insert(QStringLiteral("calendarId"), *horario.calendario);
    if (livre)
        o.insert(QStringLiteral("transparency"),
                 *livre ? QStringLiteral("transparent") : QStringLiteral("opaque"));
    return o;
}

void AgendaDoGoogle::enviar(const QByteArray &metodo,
                            const QString &caminho,
                            const std::optional<QJsonObject> &corpo,
                            std::function<void(const Result<QByteArray> &)> pronto)
{
    std::optional<HttpRequest> r = pedido(caminho);
    if (!r) {
        pronto(FalhaDaAgenda{semChaveDaAgenda()}.erro());
        return;
    }
    r->method = metodo;
    if (corpo) {
        r->headers.append(
            {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        r->body = QJsonDocument(*corpo).toJson(QJsonDocument::Compact);
    }
    despachar(*r, [pronto](const Result<HttpResponse> &resposta) {
        if (const std::optional<Error> falha = semRespostaDaAgenda(resposta)) {
            pronto(*falha);
            return;
        }
        if (resposta->status == 200) {
            pronto(resposta->body);
            return;
        }
        const QJsonValue mensagem
            = QJsonDocument::fromJson(resposta->body).object().value(QLatin1String("message"));
        pronto(FalhaDaAgenda{mensagem.isString() ? mensagem.toString()
                                                 : servidorDaAgendaRespondeu(resposta->status)}
                   .erro());
    });
}

void AgendaDoGoogle::criar(const Horario &horario,
                           bool livre,
                           std::function<void(const Result<QString> &)> pronto)
{
    // Busy is the service's default, so only a free event says so.
    const std::optional<bool> transparencia = livre ? std::optional<bool>(true) : std::nullopt;
    enviar("POST",
           QStringLiteral("/api/events"),
           corpoDoEvento(horario, transparencia),
           [pronto](const Result<QByteArray> &resposta) {
               if (!resposta) {
                   pronto(resposta.error());
                   return;
               }
               const QJsonValue evento
                   = QJsonDocument::fromJson(*resposta).object().value(QLatin1String("event"));
               const QJsonValue id = evento.toObject().value(QLatin1String("id"));
               if (!evento.isObject() || !id.isString()) {
                   pronto(Error{kCodigoDeLeituraDaAgenda, respostaIlegivelDaAgenda()});
                   return;
               }
               pronto(id.toString());
           });
}

void AgendaDoGoogle::mudarHorario(const QString &id,
                                  const Horario &horario,
                                  std::optional<bool> livre,
                                  std::function<void(const Result<void> &)> pronto)
{
    enviar("PATCH",
           QStringLiteral("/api/events/") + escapado(id),
           corpoDoEvento(horario, livre),
           [pronto](const Result<QByteArray> &resposta) {
               pronto(resposta ? Result<void>::success() : Result<void>(resposta.error()));
           });
}

void AgendaDoGoogle::apagar(const QString &id,
                            const std::optional<QString> &calendario,
                            std::function<void(const Result<void> &)> pronto)
{
    QString caminho = QStringLiteral("/api/events/") + escapado(id);
    if (calendario)
        caminho += QStringLiteral("?calendarId=") + escapado(*calendario);
    enviar("DELETE", caminho, std::nullopt, [pronto](const Result<QByteArray> &resposta) {
        pronto(resposta ? Result<void>::success() : Result<void>(resposta.error()));
    });
}
