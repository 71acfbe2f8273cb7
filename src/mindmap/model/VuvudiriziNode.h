#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include "base/core/Result.h"
#include "mindmap/model/NodeNote.h"

enum class NodeShape { roundedRect, capsule, rectangle, diamond };

namespace NodeShapes {
QList<NodeShape> allCases();
QString rawValue(NodeShape shape);
std::optional<NodeShape> fromRawValue(const QString &raw);
QString label(NodeShape shape);
} // namespace NodeShapes

struct NodeStyle
{
    std::optional<QString> fillHex;
    std::optional<QString> textHex;
    std::optional<QString> branchHex;
    std::optional<QString> borderHex;
    std::optional<double> borderWidth;
    NodeShape shape = NodeShape::roundedRect;
    std::optional<double> fontSize;
    bool isBold = false;
    bool isItalic = false;

    bool operator==(const NodeStyle &) const = default;

    static NodeStyle defaultStyle() { return {}; }
    bool isDefault() const { return *this == NodeStyle{}; }

    static Result<NodeStyle> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

struct NodeMedia
{
    struct Kind
    {
        enum class Type { emoji, sticker, image };
        Type type;
        QString value;
        bool operator==(const Kind &) const = default;
    };

    std::optional<QString> emoji;
    std::optional<QString> sticker;
    std::optional<QString> imageBase64;

    bool operator==(const NodeMedia &) const = default;

    static NodeMedia empty() { return {}; }
    // The one medium shown: emoji before sticker before image.
    std::optional<Kind> activeKind() const;
    bool isEmpty() const { return !activeKind().has_value(); }

    void setExclusiveEmoji(const std::optional<QString> &value);
    void setExclusiveSticker(const std::optional<QString> &value);
    void setExclusiveImageBase64(const std::optional<QString> &value);

    static Result<NodeMedia> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

enum class NodeTaskStatus { unchecked, partial, checked };

namespace NodeTaskStatuses {
QString rawValue(NodeTaskStatus status);
std::optional<NodeTaskStatus> fromRawValue(const QString &raw);
} // namespace NodeTaskStatuses

struct VuvudiriziNode
{
    QUuid id;
    QString title;
    bool isExpanded = true;
    QList<VuvudiriziNode> children;
    NodeStyle style;
    NodeMedia media;
    std::optional<NodeNote> note;
    std::optional<double> offsetX;
    std::optional<double> offsetY;
    bool isTaskDone = false;

    bool operator==(const VuvudiriziNode &) const = default;

    static inline const QString mainPlaceholder = QStringLiteral("Main Idea");
    static inline const QString nodePlaceholder = QStringLiteral("New node");

    // The deepest node (the root is 0) that a readable document can hold: the JSON reader
    // refuses deeper nesting, and whatever walks a tree need go no further.
    static constexpr int maxReadableDepth = 511;

    // Every field as given, except the note: canonicalized, and dropped when empty.
    static VuvudiriziNode make(const QUuid &id,
                               const QString &title,
                               bool isExpanded = true,
                               const QList<VuvudiriziNode> &children = {},
                               const NodeStyle &style = {},
                               const NodeMedia &media = {},
                               const std::optional<NodeNote> &note = std::nullopt,
                               std::optional<double> offsetX = std::nullopt,
                               std::optional<double> offsetY = std::nullopt,
                               bool isTaskDone = false);
    static VuvudiriziNode root(const QString &title);

    bool hasChildren() const { return !children.isEmpty(); }
    bool hasManualPosition() const;
    QSizeF manualOffset() const { return QSizeF(offsetX.value_or(0), offsetY.value_or(0)); }
    NodeTaskStatus taskStatus() const;
    void setTaskDoneRecursively(bool done);
    VuvudiriziNode canonicalized() const;

    // The id as written: 36 characters, upper-case hexadecimal.
    static QString idText(const QUuid &id);
    // Only the 36-character hyphenated form, in either case (QUuid also takes braces).
    static std::optional<QUuid> parseId(const QString &text);

    static Result<VuvudiriziNode> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

struct VuvudiriziFile
{
    static constexpr int currentVersion = 3;

    int version = currentVersion;
    VuvudiriziNode root;
    std::optional<QString> themeID;

    bool operator==(const VuvudiriziFile &) const = default;

    VuvudiriziFile canonicalizedForWriting() const;

    static Result<VuvudiriziFile> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
