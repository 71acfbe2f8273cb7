// How nodes look: style fields on the selection, a reset of every style, and one medium per
// node (emoji, sticker or PNG image), each change one named step.
#include <cmath>

#include <QSet>

#include "mindmap/model/EmojiUsageStore.h"
#include "mindmap/store/VuvudiriziStore.h"

namespace {

constexpr double kLarguraMaximaDaBorda = 6;

// Trimmed; blank is none. Letter case and form are the caller's.
std::optional<QString> corNormalizada(const std::optional<QString> &hex)
{
    if (!hex)
        return std::nullopt;
    const QString trimmed = hex->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Text colours the fill picker chose for contrast: a new fill lets the theme choose again.
bool corDeTextoAutomatica(const std::optional<QString> &hex)
{
    return hex && (*hex == QStringLiteral("#FFFFFF") || *hex == QStringLiteral("#1C1C1E"));
}

void coletarEmojis(const VuvudiriziNode &node, QSet<QString> &seen, QStringList &into)
{
    if (node.media.emoji) {
        const QString emoji = EmojiUsageStore::normalize(*node.media.emoji);
        if (!emoji.isEmpty() && !seen.contains(emoji)) {
            seen.insert(emoji);
            into.append(emoji);
        }
    }
    for (const VuvudiriziNode &child : node.children)
        coletarEmojis(child, seen, into);
}

} // namespace

void VuvudiriziStore::updateStyle(const std::optional<QUuid> &id, const StyleChange &change)
{
    QList<QUuid> targets;
    if (id) {
        targets.append(*id);
    } else {
        for (const QUuid &selected : std::as_const(m_selectedIDs)) {
            if (lookup(selected, m_root))
                targets.append(selected);
        }
        if (targets.isEmpty())
            targets.append(ensureSelection());
    }
    if (m_editingID)
        commitEditing();
    // A target that names no node changes nothing; the step is recorded all the same.
    performUndoable(styleActionName, [this, &targets, &change] {
        for (const QUuid &target : std::as_const(targets))
            updateNode(target, [&change](VuvudiriziNode &node) { change(node.style); });
    });
}

void VuvudiriziStore::setFillColor(const std::optional<QString> &hex)
{
    const std::optional<QString> fill = corNormalizada(hex);
    updateStyle(std::nullopt, [&fill](NodeStyle &style) {
        style.fillHex = fill;
        if (corDeTextoAutomatica(style.textHex))
            style.textHex.reset();
    });
}

void VuvudiriziStore::setTextColor(const std::optional<QString> &hex)
{
    const std::optional<QString> text = corNormalizada(hex);
    updateStyle(std::nullopt, [&text](NodeStyle &style) { style.textHex = text; });
}

void VuvudiriziStore::setBranchColor(const std::optional<QString> &hex)
{
    const std::optional<QString> branch = corNormalizada(hex);
    updateStyle(std::nullopt, [&branch](NodeStyle &style) { style.branchHex = branch; });
}

void VuvudiriziStore::setBorderColor(const std::optional<QString> &hex)
{
    const std::optional<QString> border = corNormalizada(hex);
    updateStyle(std::nullopt, [&border](NodeStyle &style) { style.borderHex = border; });
}

void VuvudiriziStore::setBorderWidth(std::optional<double> width)
{
    std::optional<double> stored;
    if (width && !std::isnan(*width) && *width > 0)
        stored = std::min(*width, kLarguraMaximaDaBorda);
    updateStyle(std::nullopt, [stored](NodeStyle &style) { style.borderWidth = stored; });
}

void VuvudiriziStore::setShape(NodeShape shape)
{
    updateStyle(std::nullopt, [shape](NodeStyle &style) { style.shape = shape; });
}

void VuvudiriziStore::setFontSize(std::optional<double> size)
{
    updateStyle(std::nullopt, [size](NodeStyle &style) { style.fontSize = size; });
}

void VuvudiriziStore::setBold(bool on)
{
    updateStyle(std::nullopt, [on](NodeStyle &style) { style.isBold = on; });
}

void VuvudiriziStore::setItalic(bool on)
{
    updateStyle(std::nullopt, [on](NodeStyle &style) { style.isItalic = on; });
}

void VuvudiriziStore::toggleBold()
{
    // Decided by the primary selection before the targets are, so a mixed selection becomes
    // uniform.
    const std::optional<VuvudiriziNode> primary = selectedNode();
    setBold(primary ? !primary->style.isBold : true);
}

void VuvudiriziStore::toggleItalic()
{
    const std::optional<VuvudiriziNode> primary = selectedNode();
    setItalic(primary ? !primary->style.isItalic : true);
}

void VuvudiriziStore::clearStyles(VuvudiriziNode &in)
{
    in.style = NodeStyle::defaultStyle();
    for (VuvudiriziNode &child : in.children)
        clearStyles(child);
}

void VuvudiriziStore::resetAllStyles()
{
    if (m_editingID)
        commitEditing();
    performUndoable(resetAllStylesActionName,
                    [this] { mutate(StoreField::root, [this] { clearStyles(m_root); }); });
}

bool VuvudiriziStore::applyMedia(const QUuid &target,
                                 const NodeMedia &media,
                                 const QString &actionName)
{
    const VuvudiriziNode *node = lookup(target, m_root);
    if ((node ? node->media : NodeMedia::empty()) == media)
        return false;
    performUndoable(actionName, [this, &target, &media] {
        updateNode(target, [&media](VuvudiriziNode &n) { n.media = media; });
        setSelectedID(target);
    });
    return true;
}

void VuvudiriziStore::setEmoji(const std::optional<QString> &emoji)
{
    const QUuid target = selectionAfterCommit();
    const VuvudiriziNode *node = lookup(target, m_root);
    NodeMedia media = node ? node->media : NodeMedia::empty();

    std::optional<QString> wanted;
    if (emoji) {
        if (const QString normalized = EmojiUsageStore::normalize(*emoji); !normalized.isEmpty())
            wanted = normalized;
    }
    // Choosing the current emoji again takes it off.
    if (wanted && media.emoji && EmojiUsageStore::normalize(*media.emoji) == *wanted)
        wanted.reset();
    if (wanted) {
        media = NodeMedia{wanted, std::nullopt, std::nullopt};
    } else {
        media.emoji.reset();
    }
    if (applyMedia(target, media, wanted ? setEmojiActionName : clearEmojiActionName) && wanted)
        EmojiUsageStore::shared().record(*wanted);
}

void VuvudiriziStore::setSticker(const std::optional<QString> &sticker)
{
    const QUuid target = selectionAfterCommit();
    const VuvudiriziNode *node = lookup(target, m_root);
    NodeMedia media = node ? node->media : NodeMedia::empty();

    std::optional<QString> wanted;
    if (sticker) {
        if (const QString trimmed = sticker->trimmed(); !trimmed.isEmpty())
            wanted = trimmed;
    }
    if (wanted && media.sticker == wanted)
        wanted.reset();
    if (wanted) {
        media = NodeMedia{std::nullopt, wanted, std::nullopt};
    } else {
        media.sticker.reset();
    }
    applyMedia(target, media, wanted ? setStickerActionName : clearStickerActionName);
}

void VuvudiriziStore::setImagePNGData(const std::optional<QByteArray> &png)
{
    const QUuid target = selectionAfterCommit();
    const VuvudiriziNode *node = lookup(target, m_root);
    NodeMedia media = node ? node->media : NodeMedia::empty();

    std::optional<QString> wanted;
    if (png && !png->isEmpty())
        wanted = QString::fromLatin1(png->toBase64());
    if (wanted) {
        media = NodeMedia{std::nullopt, std::nullopt, wanted};
    } else {
        media.imageBase64.reset();
    }
    // No bytes still count as setting an image: only an absent argument clears.
    applyMedia(target, media, png ? setImageActionName : clearImageActionName);
}

void VuvudiriziStore::clearMedia()
{
    const QUuid target = selectionAfterCommit();
    const VuvudiriziNode *node = lookup(target, m_root);
    if (!node || !node->media.activeKind())
        return;
    applyMedia(target, NodeMedia::empty(), clearMediaActionName);
}

QStringList VuvudiriziStore::documentEmojis() const
{
    QSet<QString> seen;
    QStringList emojis;
    coletarEmojis(root(), seen, emojis);
    return emojis;
}
