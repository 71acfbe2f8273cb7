#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "base/core/Result.h"

struct VuvudiriziNode;

enum class NodeNoteVisibility { shown, hidden };

// The note of one node: a markdown body and its attachments. Attachments are carried as the
// objects read, so a document keeps them exactly as they came.
struct NodeNote
{
    NodeNoteVisibility visibility = NodeNoteVisibility::shown;
    QString bodyMarkdown;
    QList<QJsonObject> attachments;

    bool operator==(const NodeNote &) const = default;

    // Blank body and no attachments; the visibility plays no part.
    bool isEmpty() const;
    NodeNote canonicalized() const;
    static QString normalizeLineEndings(const QString &text);

    static Result<NodeNote> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

struct NodeNoteValidationError
{
    QString code;
    QString path;
    QString message;

    bool operator==(const NodeNoteValidationError &) const = default;
    // The message, then " [code at path]".
    QString errorDescription() const;
};

namespace NodeNoteValidator {

inline constexpr qint64 documentImageBudget = 20000000;

// Checks every note of the tree, a node's own note before its children's; the first failure,
// or nothing.
std::optional<NodeNoteValidationError> validate(const VuvudiriziNode &root);

} // namespace NodeNoteValidator
