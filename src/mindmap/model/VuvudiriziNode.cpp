#include "mindmap/model/VuvudiriziNode.h"

#include <cmath>

#include <QJsonArray>
#include <QRegularExpression>

namespace {

bool ausente(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

QString naChave(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + u'.' + key;
}

// The optional readers: a missing or null key leaves the default; a value of another JSON
// type fails the whole read.
template <typename T>
Result<bool> lerOpcionalDoNo(const QJsonObject &object,
                             const QString &key,
                             const QString &path,
                             std::optional<T> &out);

template <>
Result<bool> lerOpcionalDoNo<QString>(const QJsonObject &object,
                                      const QString &key,
                                      const QString &path,
                                      std::optional<QString> &out)
{
    const QJsonValue v = object.value(key);
    if (ausente(v))
        return false;
    if (!v.isString())
        return Result<bool>::failure(
            QStringLiteral("Expected a string at %1.").arg(naChave(path, key)));
    out = v.toString();
    return true;
}

template <>
Result<bool> lerOpcionalDoNo<double>(const QJsonObject &object,
                                     const QString &key,
                                     const QString &path,
                                     std::optional<double> &out)
{
    const QJsonValue v = object.value(key);
    if (ausente(v))
        return false;
    if (!v.isDouble())
        return Result<bool>::failure(
            QStringLiteral("Expected a number at %1.").arg(naChave(path, key)));
    out = v.toDouble();
    return true;
}

Result<bool>
lerBooleanoDoNo(const QJsonObject &object, const QString &key, const QString &path, bool &out)
{
    const QJsonValue v = object.value(key);
    if (ausente(v))
        return false;
    if (!v.isBool())
        return Result<bool>::failure(
            QStringLiteral("Expected a Boolean at %1.").arg(naChave(path, key)));
    out = v.toBool();
    return true;
}

// A nested object read by its own type's reader; missing or null leaves the default.
template <typename T>
Result<bool>
lerObjetoDoNo(const QJsonObject &object, const QString &key, const QString &path, T &out)
{
    const QJsonValue v = object.value(key);
    if (ausente(v))
        return false;
    if (!v.isObject())
        return Result<bool>::failure(
            QStringLiteral("Expected an object at %1.").arg(naChave(path, key)));
    Result<T> read = T::fromJson(v.toObject(), naChave(path, key));
    if (!read)
        return read.error();
    out = std::move(read).value();
    return true;
}

bool naoEmBranco(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

void inserirSePresente(QJsonObject &object, const QString &key, const std::optional<QString> &v)
{
    if (v)
        object.insert(key, *v);
}

void inserirSePresente(QJsonObject &object, const QString &key, const std::optional<double> &v)
{
    if (v)
        object.insert(key, *v);
}

std::optional<NodeNote> notaGuardada(const std::optional<NodeNote> &note)
{
    if (!note)
        return std::nullopt;
    NodeNote canonical = note->canonicalized();
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical;
}

} // namespace

// ---- NodeShape ----

QList<NodeShape> NodeShapes::allCases()
{
    return {NodeShape::roundedRect, NodeShape::capsule, NodeShape::rectangle, NodeShape::diamond};
}

QString NodeShapes::rawValue(NodeShape shape)
{
    switch (shape) {
    case NodeShape::roundedRect:
        return QStringLiteral("roundedRect");
    case NodeShape::capsule:
        return QStringLiteral("capsule");
    case NodeShape::rectangle:
        return QStringLiteral("rectangle");
    case NodeShape::diamond:
        return QStringLiteral("diamond");
    }
    return {};
}

std::optional<NodeShape> NodeShapes::fromRawValue(const QString &raw)
{
    for (const NodeShape shape : allCases()) {
        if (rawValue(shape) == raw)
            return shape;
    }
    return std::nullopt;
}

QString NodeShapes::label(NodeShape shape)
{
    switch (shape) {
    case NodeShape::roundedRect:
        return QStringLiteral("Rounded");
    case NodeShape::capsule:
        return QStringLiteral("Capsule");
    case NodeShape::rectangle:
        return QStringLiteral("Rectangle");
    case NodeShape::diamond:
        return QStringLiteral("Diamond");
    }
    return {};
}

// ---- NodeStyle ----

Result<NodeStyle> NodeStyle::fromJson(const QJsonObject &object, const QString &path)
{
    NodeStyle style;
    for (const auto &[key, field] : {std::pair{QStringLiteral("fillHex"), &style.fillHex},
                                     std::pair{QStringLiteral("textHex"), &style.textHex},
                                     std::pair{QStringLiteral("branchHex"), &style.branchHex},
                                     std::pair{QStringLiteral("borderHex"), &style.borderHex}}) {
        const Result<bool> r = lerOpcionalDoNo(object, key, path, *field);
        if (!r)
            return r.error();
    }
    for (const auto &[key, field] : {std::pair{QStringLiteral("borderWidth"), &style.borderWidth},
                                     std::pair{QStringLiteral("fontSize"), &style.fontSize}}) {
        const Result<bool> r = lerOpcionalDoNo(object, key, path, *field);
        if (!r)
            return r.error();
    }
    std::optional<QString> shape;
    if (const Result<bool> r = lerOpcionalDoNo(object, QStringLiteral("shape"), path, shape); !r)
        return r.error();
    if (shape) {
        const std::optional<NodeShape> known = NodeShapes::fromRawValue(*shape);
        if (!known)
            return Result<NodeStyle>::failure(
                QStringLiteral("Unknown shape \"%1\" at %2.")
                    .arg(*shape, naChave(path, QStringLiteral("shape"))));
        style.shape = *known;
    }
    if (const Result<bool> r
        = lerBooleanoDoNo(object, QStringLiteral("isBold"), path, style.isBold);
        !r)
        return r.error();
    if (const Result<bool> r
        = lerBooleanoDoNo(object, QStringLiteral("isItalic"), path, style.isItalic);
        !r)
        return r.error();
    return style;
}

QJsonObject NodeStyle::toJson() const
{
    QJsonObject object;
    inserirSePresente(object, QStringLiteral("fillHex"), fillHex);
    inserirSePresente(object, QStringLiteral("textHex"), textHex);
    inserirSePresente(object, QStringLiteral("branchHex"), branchHex);
    inserirSePresente(object, QStringLiteral("borderHex"), borderHex);
    inserirSePresente(object, QStringLiteral("borderWidth"), borderWidth);
    if (shape != NodeShape::roundedRect)
        object.insert(QStringLiteral("shape"), NodeShapes::rawValue(shape));
    inserirSePresente(object, QStringLiteral("fontSize"), fontSize);
    if (isBold)
        object.insert(QStringLiteral("isBold"), true);
    if (isItalic)
        object.insert(QStringLiteral("isItalic"), true);
    return object;
}

// ---- NodeMedia ----

std::optional<NodeMedia::Kind> NodeMedia::activeKind() const
{
    if (naoEmBranco(emoji))
        return Kind{Kind::Type::emoji, *emoji};
    if (naoEmBranco(sticker))
        return Kind{Kind::Type::sticker, *sticker};
    if (imageBase64 && !imageBase64->isEmpty())
        return Kind{Kind::Type::image, *imageBase64};
    return std::nullopt;
}

void NodeMedia::setExclusiveEmoji(const std::optional<QString> &value)
{
    if (naoEmBranco(value)) {
        emoji = value;
        sticker.reset();
        imageBase64.reset();
    } else {
        emoji.reset();
    }
}

void NodeMedia::setExclusiveSticker(const std::optional<QString> &value)
{
    if (naoEmBranco(value)) {
        sticker = value;
        emoji.reset();
        imageBase64.reset();
    } else {
        sticker.reset();
    }
}

void NodeMedia::setExclusiveImageBase64(const std::optional<QString> &value)
{
    if (value && !value->isEmpty()) {
        imageBase64 = value;
        emoji.reset();
        sticker.reset();
    } else {
        imageBase64.reset();
    }
}

Result<NodeMedia> NodeMedia::fromJson(const QJsonObject &object, const QString &path)
{
    NodeMedia media;
    for (const auto &[key, field] :
         {std::pair{QStringLiteral("emoji"), &media.emoji},
          std::pair{QStringLiteral("sticker"), &media.sticker},
          std::pair{QStringLiteral("imageBase64"), &media.imageBase64}}) {
        const Result<bool> r = lerOpcionalDoNo(object, key, path, *field);
        if (!r)
            return r.error();
    }
    return media;
}

QJsonObject NodeMedia::toJson() const
{
    QJsonObject object;
    if (naoEmBranco(emoji))
        object.insert(QStringLiteral("emoji"), *emoji);
    if (naoEmBranco(sticker))
        object.insert(QStringLiteral("sticker"), *sticker);
    if (imageBase64 && !imageBase64->isEmpty())
        object.insert(QStringLiteral("imageBase64"), *imageBase64);
    return object;
}

// ---- NodeTaskStatus ----

QString NodeTaskStatuses::rawValue(NodeTaskStatus status)
{
    switch (status) {
    case NodeTaskStatus::unchecked:
        return QStringLiteral("unchecked");
    case NodeTaskStatus::partial:
        return QStringLiteral("partial");
    case NodeTaskStatus::checked:
        return QStringLiteral("checked");
    }
    return {};
}

std::optional<NodeTaskStatus> NodeTaskStatuses::fromRawValue(const QString &raw)
{
    for (const NodeTaskStatus s :
         {NodeTaskStatus::unchecked, NodeTaskStatus::partial, NodeTaskStatus::checked}) {
        if (rawValue(s) == raw)
            return s;
    }
    return std::nullopt;
}

// ---- VuvudiriziNode ----

VuvudiriziNode VuvudiriziNode::make(const QUuid &id,
                                    const QString &title,
                                    bool isExpanded,
                                    const QList<VuvudiriziNode> &children,
                                    const NodeStyle &style,
                                    const NodeMedia &media,
                                    const std::optional<NodeNote> &note,
                                    std::optional<double> offsetX,
                                    std::optional<double> offsetY,
                                    bool isTaskDone)
{
    VuvudiriziNode node;
    node.id = id;
    node.title = title;
    node.isExpanded = isExpanded;
    node.children = children;
    node.style = style;
    node.media = media;
    node.note = notaGuardada(note);
    node.offsetX = offsetX;
    node.offsetY = offsetY;
    node.isTaskDone = isTaskDone;
    return node;
}

VuvudiriziNode VuvudiriziNode::root(const QString &title)
{
    return make(QUuid::createUuid(), title);
}

bool VuvudiriziNode::hasManualPosition() const
{
    return (offsetX && *offsetX != 0) || (offsetY && *offsetY != 0);
}

NodeTaskStatus VuvudiriziNode::taskStatus() const
{
    const NodeTaskStatus own = isTaskDone ? NodeTaskStatus::checked : NodeTaskStatus::unchecked;
    if (children.isEmpty())
        return own;
    bool allChecked = true;
    bool anyStarted = false;
    for (const VuvudiriziNode &child : children) {
        const NodeTaskStatus s = child.taskStatus();
        allChecked = allChecked && s == NodeTaskStatus::checked;
        anyStarted = anyStarted || s != NodeTaskStatus::unchecked;
    }
    if (allChecked)
        return NodeTaskStatus::checked;
    return anyStarted ? NodeTaskStatus::partial : own;
}

void VuvudiriziNode::setTaskDoneRecursively(bool done)
{
    isTaskDone = done;
    for (VuvudiriziNode &child : children)
        child.setTaskDoneRecursively(done);
}

VuvudiriziNode VuvudiriziNode::canonicalized() const
{
    VuvudiriziNode copy = *this;
    copy.note = notaGuardada(note);
    for (VuvudiriziNode &child : copy.children)
        child = child.canonicalized();
    return copy;
}

QString VuvudiriziNode::idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> VuvudiriziNode::parseId(const QString &text)
{
    static const QRegularExpression forma(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    if (!forma.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

Result<VuvudiriziNode> VuvudiriziNode::fromJson(const QJsonObject &object, const QString &path)
{
    using R = Result<VuvudiriziNode>;
    VuvudiriziNode node;

    const QJsonValue id = object.value(QStringLiteral("id"));
    if (ausente(id))
        return R::failure(QStringLiteral("Key \"id\" not found at %1.").arg(path));
    if (!id.isString())
        return R::failure(QStringLiteral("Expected a string at %1.id.").arg(path));
    const std::optional<QUuid> uuid = parseId(id.toString());
    if (!uuid)
        return R::failure(
            QStringLiteral("Invalid UUID string \"%1\" at %2.id.").arg(id.toString(), path));
    node.id = *uuid;

    const QJsonValue title = object.value(QStringLiteral("title"));
    if (ausente(title))
        return R::failure(QStringLiteral("Key \"title\" not found at %1.").arg(path));
    if (!title.isString())
        return R::failure(QStringLiteral("Expected a string at %1.title.").arg(path));
    node.title = title.toString();

    if (const Result<bool> r
        = lerBooleanoDoNo(object, QStringLiteral("isExpanded"), path, node.isExpanded);
        !r)
        return r.error();

    const QJsonValue children = object.value(QStringLiteral("children"));
    if (children.isArray()) {
        const QJsonArray list = children.toArray();
        node.children.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString childPath
                = QStringLiteral("%1.children[%2]").arg(path, QString::number(i));
            if (!list.at(i).isObject())
                return R::failure(QStringLiteral("Expected an object at %1.").arg(childPath));
            R child = fromJson(list.at(i).toObject(), childPath);
            if (!child)
                return child.error();
            node.children.append(std::move(child).value());
        }
    } else if (!ausente(children)) {
        return R::failure(QStringLiteral("Expected an array at %1.children.").arg(path));
    }

    if (const Result<bool> r = lerObjetoDoNo(object, QStringLiteral("style"), path, node.style); !r)
        return r.error();
    if (const Result<bool> r = lerObjetoDoNo(object, QStringLiteral("media"), path, node.media); !r)
        return r.error();
    NodeNote note;
    const Result<bool> noteRead = lerObjetoDoNo(object, QStringLiteral("note"), path, note);
    if (!noteRead)
        return noteRead.error();
    if (noteRead.value())
        node.note = notaGuardada(note);

    if (const Result<bool> r
        = lerOpcionalDoNo(object, QStringLiteral("offsetX"), path, node.offsetX);
        !r)
        return r.error();
    if (const Result<bool> r
        = lerOpcionalDoNo(object, QStringLiteral("offsetY"), path, node.offsetY);
        !r)
        return r.error();
    if (const Result<bool> r
        = lerBooleanoDoNo(object, QStringLiteral("isTaskDone"), path, node.isTaskDone);
        !r)
        return r.error();
    return node;
}

QJsonObject VuvudiriziNode::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), idText(id));
    object.insert(QStringLiteral("title"), title);
    if (!isExpanded)
        object.insert(QStringLiteral("isExpanded"), false);
    if (!children.isEmpty()) {
        QJsonArray list;
        for (const VuvudiriziNode &child : children)
            list.append(child.toJson());
        object.insert(QStringLiteral("children"), list);
    }
    if (!style.isDefault())
        object.insert(QStringLiteral("style"), style.toJson());
    if (media.activeKind())
        object.insert(QStringLiteral("media"), media.toJson());
    if (const std::optional<NodeNote> written = notaGuardada(note))
        object.insert(QStringLiteral("note"), written->toJson());
    inserirSePresente(object, QStringLiteral("offsetX"), offsetX);
    inserirSePresente(object, QStringLiteral("offsetY"), offsetY);
    if (isTaskDone)
        object.insert(QStringLiteral("isTaskDone"), true);
    return object;
}

// ---- VuvudiriziFile ----

VuvudiriziFile VuvudiriziFile::canonicalizedForWriting() const
{
    VuvudiriziFile copy = *this;
    copy.version = currentVersion;
    copy.root = root.canonicalized();
    return copy;
}

Result<VuvudiriziFile> VuvudiriziFile::fromJson(const QJsonObject &object)
{
    using R = Result<VuvudiriziFile>;
    VuvudiriziFile file;
    const QJsonValue version = object.value(QStringLiteral("version"));
    if (ausente(version))
        return R::failure(QStringLiteral("Key \"version\" not found."));
    const double v = version.toDouble();
    if (!version.isDouble() || v != std::floor(v) || std::abs(v) > 2147483647.0)
        return R::failure(QStringLiteral("Expected an integer at version."));
    file.version = int(v);

    std::optional<QString> themeID;
    if (const Result<bool> r
        = lerOpcionalDoNo(object, QStringLiteral("themeID"), QString(), themeID);
        !r)
        return r.error();
    file.themeID = themeID;

    const QJsonValue root = object.value(QStringLiteral("root"));
    if (ausente(root))
        return R::failure(QStringLiteral("Key \"root\" not found."));
    if (!root.isObject())
        return R::failure(QStringLiteral("Expected an object at root."));
    Result<VuvudiriziNode> node = VuvudiriziNode::fromJson(root.toObject(), QStringLiteral("root"));
    if (!node)
        return node.error();
    file.root = std::move(node).value();
    return file;
}

QJsonObject VuvudiriziFile::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), version);
    if (themeID)
        object.insert(QStringLiteral("themeID"), *themeID);
    object.insert(QStringLiteral("root"), root.toJson());
    return object;
}
