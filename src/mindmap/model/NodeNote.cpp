#include "mindmap/model/NodeNote.h"

#include <QJsonArray>

#include "mindmap/model/VuvudiriziNode.h"

bool NodeNote::isEmpty() const
{
    return bodyMarkdown.trimmed().isEmpty() && attachments.isEmpty();
}

QString NodeNote::normalizeLineEndings(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

NodeNote NodeNote::canonicalized() const
{
    NodeNote out = *this;
    out.bodyMarkdown = normalizeLineEndings(bodyMarkdown);
    return out;
}

Result<NodeNote> NodeNote::fromJson(const QJsonObject &object, const QString &path)
{
    NodeNote note;
    const QJsonValue visibility = object.value(QStringLiteral("visibility"));
    if (visibility.isString() && visibility.toString() == QStringLiteral("hidden"))
        note.visibility = NodeNoteVisibility::hidden;
    else if (!(visibility.isNull() || visibility.isUndefined())
             && !(visibility.isString() && visibility.toString() == QStringLiteral("shown")))
        return Result<NodeNote>::failure(
            QStringLiteral("Invalid note visibility at %1.visibility.").arg(path));

    const QJsonValue body = object.value(QStringLiteral("bodyMarkdown"));
    if (body.isString())
        note.bodyMarkdown = body.toString();
    else if (!(body.isNull() || body.isUndefined()))
        return Result<NodeNote>::failure(
            QStringLiteral("Expected a string at %1.bodyMarkdown.").arg(path));

    const QJsonValue attachments = object.value(QStringLiteral("attachments"));
    if (attachments.isArray()) {
        const QJsonArray list = attachments.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!list.at(i).isObject())
                return Result<NodeNote>::failure(
                    QStringLiteral("Expected an object at %1.attachments[%2].").arg(path).arg(i));
            note.attachments.append(list.at(i).toObject());
        }
    } else if (!(attachments.isNull() || attachments.isUndefined())) {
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
        for (const QJsonObject &a : attachments)
            list.append(a);
        object.insert(QStringLiteral("attachments"), list);
    }
    return object;
}

QString NodeNoteValidationError::errorDescription() const
{
    return QStringLiteral("%1 [%2 at %3]").arg(message, code, path);
}

namespace {

// The size standard base64 text decodes to (padding required, nothing outside the
// alphabet), or nothing when it does not decode; counted without decoding.
std::optional<qint64> tamanhoDecodificadoDoBase64(const QString &text)
{
    const qsizetype n = text.size();
    if (n % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        const bool inAlphabet = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
                                || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
        if (c == u'=' && i >= n - 2) {
            ++padding;
            continue;
        }
        if (!inAlphabet || padding > 0)
            return std::nullopt;
    }
    return qint64(n / 4 * 3 - padding);
}

// Decoded bytes of the note's images; data that does not decode counts nothing.
qint64 bytesDasImagensDaNota(const NodeNote &note)
{
    qint64 total = 0;
    for (const QJsonObject &a : note.attachments) {
        if (a.value(QStringLiteral("type")).toString() != QStringLiteral("image"))
            continue;
        total += tamanhoDecodificadoDoBase64(a.value(QStringLiteral("pngBase64")).toString())
                     .value_or(0);
    }
    return total;
}

qint64 bytesDasImagensDaArvore(const VuvudiriziNode &node)
{
    qint64 total = node.note ? bytesDasImagensDaNota(*node.note) : 0;
    for (const VuvudiriziNode &child : node.children)
        total += bytesDasImagensDaArvore(child);
    return total;
}

} // namespace

std::optional<NodeNoteValidationError> NodeNoteValidator::validate(const VuvudiriziNode &root)
{
    if (bytesDasImagensDaArvore(root) > documentImageBudget) {
        return NodeNoteValidationError{
            QStringLiteral("note.document_image_budget"),
            QStringLiteral("$.root"),
            QStringLiteral("Embedded note images exceed the %1-byte document budget.")
                .arg(documentImageBudget),
        };
    }
    return std::nullopt;
}
