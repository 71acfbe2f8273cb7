#include "base/history/History.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/FileIO.h"
#include "base/history/Texto.h"

namespace {

QMutex &appendLock()
{
    static QMutex lock;
    return lock;
}

std::optional<QString> &falhaGuardada()
{
    static std::optional<QString> falha;
    return falha;
}

// Torn lines already told, by file and where they start.
QSet<QString> &rasgadasContadas()
{
    static QSet<QString> contadas;
    return contadas;
}

QJsonValue opcional(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

template <typename Char>
std::optional<QDateTime> parseDate(const Char *s, qsizetype n)
{
    // yyyy-MM-ddTHH:mm:ss followed by Z or an offset ±HH:MM
    if (n != 20 && n != 25)
        return std::nullopt;
    auto digits = [&](qsizetype at, qsizetype count, int &out) {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const auto c = s[i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + int(c - '0');
        }
        out = value;
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || s[4] != '-' || !digits(5, 2, month) || s[7] != '-'
        || !digits(8, 2, day) || s[10] != 'T' || !digits(11, 2, hour) || s[13] != ':'
        || !digits(14, 2, minute) || s[16] != ':' || !digits(17, 2, second))
        return std::nullopt;
    int offset = 0;
    if (n == 20) {
        if (s[19] != 'Z')
            return std::nullopt;
    } else {
        int oh, om;
        if ((s[19] != '+' && s[19] != '-') || !digits(20, 2, oh) || s[22] != ':'
            || !digits(23, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offset = (oh * 60 + om) * 60 * (s[19] == '-' ? -1 : 1);
    }
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 seconds
        = QDateTime(date, QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch() - offset;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

std::optional<History::Entry> decodificarEntrada(const QString &line, const QDateTime &agora)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue transcript = o.value(QLatin1String("transcript"));
    if (!transcript.isString())
        return std::nullopt;
    QStringList command;
    const QJsonValue commandValue = o.value(QLatin1String("command"));
    if (commandValue.isArray()) {
        bool strings = true;
        for (const QJsonValue &v : commandValue.toArray()) {
            if (!v.isString()) {
                strings = false;
                break;
            }
            command.append(v.toString());
        }
        if (!strings)
            command.clear();
    }
    History::Entry e;
    const QJsonValue at = o.value(QLatin1String("at"));
    const auto date = at.isString() ? History::lerData(at.toString()) : std::nullopt;
    e.at = date.value_or(agora);
    e.transcript = transcript.toString();
    const QJsonValue session = o.value(QLatin1String("session"));
    e.session = session.isString() ? session.toString() : QStringLiteral("?");
    const QJsonValue title = o.value(QLatin1String("title"));
    e.title = title.isString() ? title.toString() : e.session;
    const QJsonValue delivered = o.value(QLatin1String("delivered"));
    if (delivered.isBool()) {
        e.delivered = delivered.toBool();
    } else {
        const QJsonValue exitCode = o.value(QLatin1String("exitCode"));
        e.delivered = exitCode.isDouble() && exitCode.toDouble() == 0.0;
    }
    const QJsonValue source = o.value(QLatin1String("source"));
    e.source = source.isString() ? source.toString() : QStringLiteral("voz");
    const QJsonValue audio = o.value(QLatin1String("audio"));
    if (audio.isString())
        e.audio = audio.toString();
    const qsizetype p = command.indexOf(QStringLiteral("-p"));
    if (p >= 0 && p + 1 < command.size())
        e.prompt = command.at(p + 1);
    const QJsonValue kind = o.value(QLatin1String("kind"));
    e.kind = kind.isString() ? kind.toString() : QStringLiteral("command");
    return e;
}

} // namespace

QString History::caminho()
{
    return Config::directory() + QStringLiteral("/history.jsonl");
}

void History::contarLinhaRasgada(const QString &arquivo, qint64 inicio)
{
    {
        const QMutexLocker locker(&appendLock());
        const QString chave = arquivo + QLatin1Char('@') + QString::number(inicio);
        if (rasgadasContadas().contains(chave))
            return;
        rasgadasContadas().insert(chave);
    }
    Log::write(QStringLiteral("%1: a última linha (do byte %2) não tem fim — mantida como está; "
                              "o registro seguinte começa numa linha nova")
                   .arg(arquivo, QString::number(inicio)));
}

std::optional<QString> History::falhaRecente()
{
    const QMutexLocker locker(&appendLock());
    return falhaGuardada();
}

void History::esquecerFalha()
{
    const QMutexLocker locker(&appendLock());
    falhaGuardada().reset();
}

std::optional<qint64> History::conferirFim()
{
    const QString arquivo = caminho();
    const std::optional<qint64> inicio = Utils::IO::linhaRasgada(arquivo);
    if (inicio)
        contarLinhaRasgada(arquivo, *inicio);
    return inicio;
}

Result<void> History::gravarComMotivo(const QJsonObject &linha)
{
    QByteArray bytes = QJsonDocument(linha).toJson(QJsonDocument::Compact);
    if (bytes.isEmpty())
        return Result<void>::failure(QStringLiteral("registro vazio"));
    bytes.append('\n');
    Config::ensureDirectory();
    const QString arquivo = caminho();
    std::optional<qint64> rasgada;
    Result<void> gravado = [&] {
        const QMutexLocker locker(&appendLock());
        return Utils::IO::appendToFile(arquivo, bytes, &rasgada);
    }();
    if (rasgada)
        contarLinhaRasgada(arquivo, *rasgada);
    {
        const QMutexLocker locker(&appendLock());
        if (gravado)
            falhaGuardada().reset();
        else
            falhaGuardada() = arquivo + QStringLiteral(": ") + gravado.message();
    }
    if (!gravado)
        Log::write(QStringLiteral("%1: registro não gravado (%2)").arg(arquivo, gravado.message()));
    return gravado;
}

bool History::gravar(const QJsonObject &linha)
{
    return gravarComMotivo(linha).ok();
}

bool History::append(const Pedido &p)
{
    QJsonObject o;
    o.insert(QLatin1String("at"), formatarData(p.at));
    o.insert(QLatin1String("transcript"), p.transcript);
    o.insert(QLatin1String("session"), p.session);
    o.insert(QLatin1String("title"), p.title);
    o.insert(QLatin1String("delivered"), p.delivered);
    o.insert(QLatin1String("source"), p.source);
    o.insert(QLatin1String("parent"), opcional(p.parent));
    o.insert(QLatin1String("thread"), opcional(p.thread));
    o.insert(QLatin1String("demandaId"), opcional(p.demandaId));
    o.insert(QLatin1String("tituloDaThread"), opcional(p.tituloDaThread));
    o.insert(QLatin1String("audio"), opcional(p.audio));
    o.insert(QLatin1String("command"), QJsonArray::fromStringList(p.command));
    o.insert(QLatin1String("exitCode"),
             p.exitCode ? QJsonValue(*p.exitCode) : QJsonValue(QJsonValue::Null));
    o.insert(QLatin1String("output"), Texto::primeiros(p.output, kMaximoDaSaida));
    return gravar(o);
}

bool History::appendReport(const Relato &relato)
{
    QJsonObject o;
    o.insert(QLatin1String("at"), formatarData(QDateTime::currentDateTimeUtc()));
    o.insert(QLatin1String("kind"), QStringLiteral("report"));
    o.insert(QLatin1String("demanda"), opcional(relato.demanda));
    o.insert(QLatin1String("threadDoRelato"), opcional(relato.thread));
    o.insert(QLatin1String("transcript"), relato.resumo);
    o.insert(QLatin1String("session"), relato.projeto);
    o.insert(QLatin1String("title"), relato.projeto);
    o.insert(QLatin1String("delivered"), relato.ok);
    o.insert(QLatin1String("source"), QStringLiteral("conclusão"));
    if (!relato.links.isEmpty())
        o.insert(QLatin1String("links"), QJsonArray::fromStringList(relato.links));
    return gravar(o);
}

bool History::appendAck(const QString &demanda,
                        const std::optional<QString> &thread,
                        const std::optional<QString> &projeto)
{
    QJsonObject o;
    o.insert(QLatin1String("at"), formatarData(QDateTime::currentDateTimeUtc()));
    o.insert(QLatin1String("kind"), QStringLiteral("ack"));
    o.insert(QLatin1String("demanda"), demanda);
    o.insert(QLatin1String("threadDoRelato"), opcional(thread));
    o.insert(QLatin1String("transcript"), QStringLiteral("recebido"));
    o.insert(QLatin1String("session"), projeto.value_or(QString()));
    o.insert(QLatin1String("title"), projeto.value_or(QString()));
    o.insert(QLatin1String("delivered"), true);
    o.insert(QLatin1String("source"), QStringLiteral("recebimento"));
    return gravar(o);
}

QStringList History::ultimasLinhas(int limit)
{
    if (limit < 1)
        return {};
    QFile file(caminho());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 end = qMax<qint64>(0, file.size());
    qint64 window = 256 * 1024;
    QStringList pieces;
    for (;;) {
        const qint64 start = qMax<qint64>(0, end - window);
        if (!file.seek(start))
            return {};
        const QString text = QString::fromUtf8(file.read(end - start));
        pieces = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The window's first piece may be the tail of a line it cut.
        if (end > window && !pieces.isEmpty())
            pieces.removeFirst();
        if (pieces.size() >= limit || window >= end)
            break;
        window *= 2;
    }
    if (pieces.size() > limit)
        pieces = pieces.mid(pieces.size() - limit);
    return pieces;
}

QList<History::Entry> History::recent(int limit)
{
    const QStringList lines = ultimasLinhas(limit);
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    QList<Entry> entries;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (auto e = decodificarEntrada(*it, agora))
            entries.append(std::move(*e));
    }
    return entries;
}

QString History::formatarData(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> History::lerData(QStringView text)
{
    return parseDate(text.utf16(), text.size());
}

std::optional<QDateTime> History::lerData(QByteArrayView text)
{
    return parseDate(text.data(), text.size());
}
