#include "mindmap/notes/YouTubeReferenceParser.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "mindmap/model/NoteText.h"
#include "mindmap/model/VideoService.h"
#include "mindmap/notes/NodeNoteValidator.h"

namespace {

NodeNoteValidationError referenciaDeVideoInvalida(const QString &path)
{
    const VideoService &service = VideoService::current();
    return NodeNoteValidationError{
        NodeNoteValidationError::Code::invalidYouTubeReference,
        path,
        QStringLiteral("Enter a valid YouTube video ID or %1/%2 URL.")
            .arg(service.watchPageDomain, service.shortLinkHost),
    };
}

NodeNoteValidationError inicioDeVideoInvalido(const QString &path)
{
    return NodeNoteValidationError{
        NodeNoteValidationError::Code::invalidYouTubeStart,
        path,
        QStringLiteral(
            "YouTube start time must be a bounded number of seconds or a value such as 1m30s."),
    };
}

bool hostComPrefixos(const QString &host, const QString &domain, const QStringList &prefixes)
{
    const QString d = domain.toLower();
    if (host == d)
        return true;
    for (const QString &p : prefixes) {
        if (host == p + u'.' + d)
            return true;
    }
    return false;
}

// The value of the first query item with one of the names, compared in lower case; an item
// without a value counts as none when `needValue`.
std::optional<QString> itemDaConsulta(const QList<std::pair<QString, QString>> &items,
                                      const QStringList &names,
                                      bool needValue)
{
    for (const auto &[name, value] : items) {
        if (names.contains(name.toLower())) {
            if (needValue && value.isEmpty())
                return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

bool digitosAscii(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

bool YouTubeReferenceParser::isValidVideoID(const QString &text)
{
    if (text.size() != 11)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                        || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

NoteResult<qint64> YouTubeReferenceParser::parseStartSeconds(const QString &text,
                                                             const QString &path)
{
    const qint64 limit = NodeNoteValidator::maxYouTubeStartSeconds;
    const QString s = NoteText::trimmedNoteWhitespace(text).toLower();
    if (s.isEmpty())
        return inicioDeVideoInvalido(path);

    const QStringView body
        = s.startsWith(u'+') || s.startsWith(u'-') ? QStringView(s).mid(1) : QStringView(s);
    if (digitosAscii(body)) {
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        if (!ok || n < 0 || n > limit)
            return inicioDeVideoInvalido(path);
        return n;
    }

    qint64 total = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype start = i;
        while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9')
            ++i;
        if (i == start || i == s.size())
            return inicioDeVideoInvalido(path);
        bool ok = false;
        const qint64 n = QStringView(s).mid(start, i - start).toLongLong(&ok);
        if (!ok)
            return inicioDeVideoInvalido(path);
        const QChar unit = s.at(i++);
        const qint64 factor = unit == u'h' ? 3600 : unit == u'm' ? 60 : unit == u's' ? 1 : 0;
        // Any group past the limit fails, so no product or sum can overflow.
        if (factor == 0 || n > limit / factor || total + n * factor > limit)
            return inicioDeVideoInvalido(path);
        total += n * factor;
    }
    return total;
}

NoteResult<ParsedYouTubeReference> YouTubeReferenceParser::parse(const QString &text,
                                                                 const QString &path)
{
    const QString trimmed = NoteText::trimmedNoteWhitespace(text);
    if (isValidVideoID(trimmed))
        return ParsedYouTubeReference{trimmed, std::nullopt};

    const QString address
        = trimmed.contains(QStringLiteral("://")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return referenciaDeVideoInvalida(path);
    QString host = url.host().toLower();
    if (host.endsWith(u'.'))
        host.chop(1);

    QStringList segments = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);

    const VideoService &service = VideoService::current();
    QString candidate;
    if (hostComPrefixos(host, service.shortLinkHost, {QStringLiteral("www")})) {
        if (segments.isEmpty())
            return referenciaDeVideoInvalida(path);
        candidate = segments.first();
    } else if (hostComPrefixos(
                   host,
                   service.watchPageDomain,
                   {QStringLiteral("www"), QStringLiteral("m"), QStringLiteral("music")})
               || hostComPrefixos(host, service.embedDomain(), {QStringLiteral("www")})) {
        static const QStringList pathWords{
            QStringLiteral("embed"), QStringLiteral("shorts"), QStringLiteral("live")};
        if (!segments.isEmpty() && pathWords.contains(segments.first().toLower())) {
            if (segments.size() < 2)
                return referenciaDeVideoInvalida(path);
            candidate = segments.at(1);
        } else {
            const std::optional<QString> v = itemDaConsulta(items, {QStringLiteral("v")}, true);
            if (!v)
                return referenciaDeVideoInvalida(path);
            candidate = *v;
        }
    } else {
        return referenciaDeVideoInvalida(path);
    }
    if (!isValidVideoID(candidate))
        return referenciaDeVideoInvalida(path);

    std::optional<QString> startText;
    for (const auto &[name, value] : items) {
        const QString lower = name.toLower();
        if (lower == u"t" || lower == u"start" || lower == u"time_continue") {
            if (!value.isEmpty())
                startText = value;
            break;
        }
    }
    if (!startText && url.hasFragment()) {
        QString fragment = url.fragment(QUrl::FullyDecoded);
        if (fragment.startsWith(QStringLiteral("t=")))
            fragment.remove(0, 2);
        if (!fragment.isEmpty())
            startText = fragment;
    }
    if (!startText)
        return ParsedYouTubeReference{candidate, std::nullopt};
    const NoteResult<qint64> start
        = parseStartSeconds(*startText, path + QStringLiteral(".startSeconds"));
    if (!start)
        return start.error();
    return ParsedYouTubeReference{
        candidate, start.value() == 0 ? std::nullopt : std::optional<qint64>(start.value())};
}
