#include "mindmap/model/NodeNote.h"

#include <cmath>

#include <QJsonArray>
#include <QUrlQuery>

#include "mindmap/model/NoteText.h"
#include "mindmap/model/VideoService.h"
#include "mindmap/model/VuvudiriziNode.h"

QString NodeNoteVisibilities::rawValue(NodeNoteVisibility visibility)
{
    return visibility == NodeNoteVisibility::hidden ? QStringLiteral("hidden")
                                                    : QStringLiteral("shown");
}

QList<NodeNoteVisibility> NodeNoteVisibilities::allCases()
{
    return {NodeNoteVisibility::shown, NodeNoteVisibility::hidden};
}

namespace {

bool ausenteNaNota(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

QString chaveDaNota(const QString &path, const QString &key)
{
    return path + u'.' + key;
}

Result<QString>
textoObrigatorioDaNota(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull())
        return Result<QString>::failure(
            QStringLiteral("Key \"%1\" not found at %2.").arg(key, path));
    if (!v.isString())
        return Result<QString>::failure(
            QStringLiteral("Expected a string at %1.").arg(chaveDaNota(path, key)));
    return v.toString();
}

// A JSON number that is a whole 64-bit integer.
std::optional<qint64> inteiroDaNota(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(d);
}

Result<qint64>
inteiroObrigatorioDaNota(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull())
        return Result<qint64>::failure(
            QStringLiteral("Key \"%1\" not found at %2.").arg(key, path));
    const std::optional<qint64> n = inteiroDaNota(v);
    if (!n)
        return Result<qint64>::failure(
            QStringLiteral("Expected an integer at %1.").arg(chaveDaNota(path, key)));
    return *n;
}

Result<std::optional<QString>>
textoOpcionalDaNota(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue v = object.value(key);
    if (ausenteNaNota(v))
        return std::optional<QString>();
    if (!v.isString())
        return Result<std::optional<QString>>::failure(
            QStringLiteral("Expected a string at %1.").arg(chaveDaNota(path, key)));
    return std::optional<QString>(v.toString());
}

Result<QUuid> idDaNota(const QJsonObject &object, const QString &path)
{
    const Result<QString> text = textoObrigatorioDaNota(object, QStringLiteral("id"), path);
    if (!text)
        return text.error();
    const std::optional<QUuid> parsed = VuvudiriziNode::parseId(text.value());
    if (!parsed)
        return Result<QUuid>::failure(QStringLiteral("Invalid UUID string at %1.id.").arg(path));
    return *parsed;
}

// Reads an attachment's keys in order into its fields and keeps the first failure: once a
// key fails, the later ones are not read, so the error names the first key that was wrong.
class LeitorDaNota
{
public:
    LeitorDaNota(const QJsonObject &object, const QString &path)
        : m_object(object)
        , m_path(path)
    {}

    const std::optional<Error> &falha() const { return m_falha; }

    void id(QUuid &campo)
    {
        if (!m_falha)
            guardar(idDaNota(m_object, m_path), campo);
    }
    void texto(const QString &key, QString &campo)
    {
        if (!m_falha)
            guardar(textoObrigatorioDaNota(m_object, key, m_path), campo);
    }
    void inteiro(const QString &key, qint64 &campo)
    {
        if (!m_falha)
            guardar(inteiroObrigatorioDaNota(m_object, key, m_path), campo);
    }
    void textoOpcional(const QString &key, std::optional<QString> &campo)
    {
        if (!m_falha)
            guardar(textoOpcionalDaNota(m_object, key, m_path), campo);
    }

private:
    template <typename T>
    void guardar(Result<T> lido, T &campo)
    {
        if (lido)
            campo = std::move(lido).value();
        else
            m_falha = lido.error();
    }

    const QJsonObject &m_object;
    const QString &m_path;
    std::optional<Error> m_falha;
};

// Line endings normalised, trimmed, and absent when nothing is left.
std::optional<QString> legendaCanonica(const std::optional<QString> &caption)
{
    if (!caption)
        return std::nullopt;
    const QString text = NoteText::trimmedNoteWhitespace(NodeNote::normalizeLineEndings(*caption));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

// ---- NoteImageAttachment ----

std::optional<QByteArray> NoteImageAttachment::pngData() const
{
    return NoteText::decodeStrictBase64(pngBase64);
}

NoteImageAttachment NoteImageAttachment::canonicalized() const
{
    NoteImageAttachment out = *this;
    if (const std::optional<QByteArray> bytes = pngData())
        out.pngBase64 = QString::fromLatin1(bytes->toBase64());
    out.altText = NoteText::trimmedNoteWhitespace(altText);
    out.caption = legendaCanonica(caption);
    return out;
}

Result<NoteImageAttachment> NoteImageAttachment::fromJson(const QJsonObject &object,
                                                          const QString &path)
{
    NoteImageAttachment out;
    LeitorDaNota leitor(object, path);
    leitor.id(out.id);
    leitor.texto(QStringLiteral("pngBase64"), out.pngBase64);
    leitor.inteiro(QStringLiteral("pixelWidth"), out.pixelWidth);
    leitor.inteiro(QStringLiteral("pixelHeight"), out.pixelHeight);
    leitor.texto(QStringLiteral("altText"), out.altText);
    leitor.textoOpcional(QStringLiteral("caption"), out.caption);
    if (leitor.falha())
        return *leitor.falha();
    return out;
}

QJsonObject NoteImageAttachment::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), VuvudiriziNode::idText(id)},
                       {QStringLiteral("pngBase64"), pngBase64},
                       {QStringLiteral("pixelWidth"), pixelWidth},
                       {QStringLiteral("pixelHeight"), pixelHeight},
                       {QStringLiteral("altText"), altText}};
    if (caption)
        object.insert(QStringLiteral("caption"), *caption);
    return object;
}

// ---- NoteYouTubeAttachment ----

QUrl NoteYouTubeAttachment::canonicalURL() const
{
    const VideoService &service = VideoService::current();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(service.shortLinkHost);
    url.setPath(u'/' + videoID);
    if (startSeconds && *startSeconds > 0) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("t"), QString::number(*startSeconds));
        url.setQuery(query);
    }
    if (url.isValid())
        return url;
    return QUrl(QStringLiteral("https://") + service.shortLinkHost + u'/' + videoID);
}

NoteYouTubeAttachment NoteYouTubeAttachment::canonicalized() const
{
    NoteYouTubeAttachment out = *this;
    if (out.startSeconds && *out.startSeconds <= 0)
        out.startSeconds.reset();
    out.caption = legendaCanonica(caption);
    return out;
}

Result<NoteYouTubeAttachment> NoteYouTubeAttachment::fromJson(const QJsonObject &object,
                                                              const QString &path)
{
    using R = Result<NoteYouTubeAttachment>;
    NoteYouTubeAttachment out;
    LeitorDaNota leitor(object, path);
    leitor.id(out.id);
    leitor.texto(QStringLiteral("videoID"), out.videoID);
    const QJsonValue start = object.value(QStringLiteral("startSeconds"));
    if (!leitor.falha() && !ausenteNaNota(start)) {
        const std::optional<qint64> n = inteiroDaNota(start);
        if (!n)
            return R::failure(QStringLiteral("Expected an integer at %1.startSeconds.").arg(path));
        out.startSeconds = *n;
    }
    leitor.textoOpcional(QStringLiteral("caption"), out.caption);
    if (leitor.falha())
        return *leitor.falha();
    return out;
}

QJsonObject NoteYouTubeAttachment::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), VuvudiriziNode::idText(id)},
                       {QStringLiteral("videoID"), videoID}};
    if (startSeconds)
        object.insert(QStringLiteral("startSeconds"), *startSeconds);
    if (caption)
        object.insert(QStringLiteral("caption"), *caption);
    return object;
}

// ---- NodeNoteAttachment ----

QString NodeNoteAttachment::kindRawValue(Kind kind)
{
    return kind == Kind::image ? QStringLiteral("image") : QStringLiteral("youtube");
}

QUuid NodeNoteAttachment::id() const
{
    return image() ? image()->id : youtube()->id;
}

std::optional<QString> NodeNoteAttachment::caption() const
{
    return image() ? image()->caption : youtube()->caption;
}

NodeNoteAttachment NodeNoteAttachment::canonicalized() const
{
    if (image())
        return image()->canonicalized();
    return youtube()->canonicalized();
}

Result<NodeNoteAttachment> NodeNoteAttachment::fromJson(const QJsonObject &object,
                                                        const QString &path)
{
    using R = Result<NodeNoteAttachment>;
    const Result<QString> type = textoObrigatorioDaNota(object, QStringLiteral("type"), path);
    if (!type)
        return type.error();
    if (type.value() == QStringLiteral("image")) {
        Result<NoteImageAttachment> image = NoteImageAttachment::fromJson(object, path);
        if (!image)
            return image.error();
        return NodeNoteAttachment(std::move(image).value());
    }
    if (type.value() == QStringLiteral("youtube")) {
        Result<NoteYouTubeAttachment> video = NoteYouTubeAttachment::fromJson(object, path);
        if (!video)
            return video.error();
        return NodeNoteAttachment(std::move(video).value());
    }
    return R::failure(QStringLiteral("Invalid attachment type at %1.type.").arg(path));
}

QJsonObject NodeNoteAttachment::toJson() const
{
    QJsonObject object = image() ? image()->toJson() : youtube()->toJson();
    object.insert(QStringLiteral("type"), kindRawValue(kind()));
    return object;
}

// ---- NodeNote ----

bool NodeNote::isEmpty() const
{
    return attachments.isEmpty() && NoteText::trimmedNoteWhitespace(bodyMarkdown).isEmpty();
}

QString NodeNote::normalizeLineEndings(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

NodeNote NodeNote::canonicalized() const
{
    NodeNote out;
    out.visibility = visibility;
    out.bodyMarkdown = normalizeLineEndings(bodyMarkdown);
    out.attachments.reserve(attachments.size());
    for (const NodeNoteAttachment &a : attachments)
        out.attachments.append(a.canonicalized());
    return out;
}

Result<NodeNote> NodeNote::fromJson(const QJsonObject &object, const QString &path)
{
    NodeNote note;
    const QJsonValue visibility = object.value(QStringLiteral("visibility"));
    if (visibility.isString() && visibility.toString() == QStringLiteral("hidden"))
        note.visibility = NodeNoteVisibility::hidden;
    else if (!ausenteNaNota(visibility)
             && !(visibility.isString() && visibility.toString() == QStringLiteral("shown")))
        return Result<NodeNote>::failure(
            QStringLiteral("Invalid note visibility at %1.visibility.").arg(path));

    const QJsonValue body = object.value(QStringLiteral("bodyMarkdown"));
    if (body.isString())
        note.bodyMarkdown = body.toString();
    else if (!ausenteNaNota(body))
        return Result<NodeNote>::failure(
            QStringLiteral("Expected a string at %1.bodyMarkdown.").arg(path));

    const QJsonValue attachments = object.value(QStringLiteral("attachments"));
    if (attachments.isArray()) {
        const QJsonArray list = attachments.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = QStringLiteral("%1.attachments[%2]").arg(path, QString::number(i));
            if (!list.at(i).isObject())
                return Result<NodeNote>::failure(
                    QStringLiteral("Expected an object at %1.").arg(at));
            Result<NodeNoteAttachment> a = NodeNoteAttachment::fromJson(list.at(i).toObject(), at);
            if (!a)
                return a.error();
            note.attachments.append(std::move(a).value());
        }
    } else if (!ausenteNaNota(attachments)) {
        return Result<NodeNote>::failure(
            QStringLiteral("Expected an array at %1.attachments.").arg(path));
    }
    return note;
}

QJsonObject NodeNote::toJson() const
{
    QJsonObject object;
    if (visibility == NodeNoteVisibility::hidden)
        object.insert(QStringLiteral("visibility"), QStringLiteral("hidden"));
    if (!bodyMarkdown.isEmpty())
        object.insert(QStringLiteral("bodyMarkdown"), bodyMarkdown);
    if (!attachments.isEmpty()) {
        QJsonArray list;
        for (const NodeNoteAttachment &a : attachments)
            list.append(a.toJson());
        object.insert(QStringLiteral("attachments"), list);
    }
    return object;
}
