#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include "mindmap/model/AppTheme.h"
#include "mindmap/model/NodeNote.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/notes/NodeNoteValidationError.h"
#include "mindmap/persistence/DocumentSession.h"
#include "mindmap/store/ObservationScope.h"

class CanvasViewportState;
class MedidorDeTexto;
class NoteAutosaveScheduler;
class UndoManager;

// The store's fields in declaration order. Those marked "not observed" never notify.
enum class StoreField {
    documentID, // constant
    root,
    themeID,
    selectedIDs,
    pendingDeleteID,
    marcadorPorNo,
    detalhePorNo,
    selectedID,
    isUpdatingSelectionGroup, // not observed
    editingID,
    editingDraft,
    editingSeed,
    editingSelectAll,
    titleBeforeEdit,
    noteEditingID,
    noteEditingDraft,
    noteBeforeEdit,
    noteEditStartContentRevision,
    noteEditStartWasDirty,
    fileURL,
    isDirty,
    lastError,
    lastAutosaveError,
    contentRevision,
    savedRevision,
    structureEpoch,
    historyEpoch,
    noteEpoch,
    taskEpoch,
    noteAutosaveTask, // not observed
    uiPreferences,    // constant
    viewport,         // constant; its zoom notifies on the viewport
    isFocusMode,
    searchQuery,
    searchMatchIDs,
    searchMatchIndex,
    undoManager, // constant
};
Q_DECLARE_METATYPE(StoreField)

// The editing model of one open mind-map document: the node tree, the selection, the title or
// note edit in progress, the revisions and change epochs, search and focus mode, the zoom
// (through its viewport) and the document's undo history. Main thread only.
//
// Every observed getter reports its read to the open ObservationScope. A plain write notifies
// (fieldWillChange, then fieldChanged) only when the value differs under its type's equality
// (texts under canonical equivalence); an in-place update always notifies.
class VuvudiriziStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VuvudiriziStore)

public:
    using NodeIDs = QSet<QUuid>;
    using Mutation = std::function<void(VuvudiriziNode &)>;

    // A title's line ends and tabs made plain: carriage-return line-feed pairs and lone
    // carriage returns become line feeds, tabs spaces. The title views show and type the same.
    static QString lightlyCleanedTitle(const QString &raw);

    // The steps' fixed names, shown for undo and redo.
    static inline const QString addChildActionName = QStringLiteral("Add Child");
    static inline const QString addSiblingActionName = QStringLiteral("Add Sibling");
    static inline const QString addSiblingAboveActionName = QStringLiteral("Add Sibling Above");
    static inline const QString addParentActionName = QStringLiteral("Add Parent");
    static inline const QString deleteNodeActionName = QStringLiteral("Delete Node");
    static inline const QString deleteSingleNodeActionName = QStringLiteral("Delete Single Node");
    static inline const QString renameActionName = QStringLiteral("Rename");
    static inline const QString rewireNodeActionName = QStringLiteral("Rewire Node");
    static inline const QString toggleExpandActionName = QStringLiteral("Toggle Expand");
    static inline const QString expandActionName = QStringLiteral("Expand");
    static inline const QString collapseActionName = QStringLiteral("Collapse");
    static inline const QString indentActionName = QStringLiteral("Indent");
    static inline const QString outdentActionName = QStringLiteral("Outdent");
    static inline const QString reorderActionName = QStringLiteral("Reorder");
    static inline const QString moveNodeActionName = QStringLiteral("Move Node");
    static inline const QString nudgeNodeActionName = QStringLiteral("Nudge Node");
    static inline const QString resetPositionActionName = QStringLiteral("Reset Position");
    static inline const QString resetAllPositionsActionName = QStringLiteral("Reset All Positions");
    static inline const QString markDoneActionName = QStringLiteral("Mark Done");
    static inline const QString markUndoneActionName = QStringLiteral("Mark Undone");
    static inline const QString styleActionName = QStringLiteral("Style");
    static inline const QString resetAllStylesActionName = QStringLiteral("Reset All Styles");
    static inline const QString setEmojiActionName = QStringLiteral("Set Emoji");
    static inline const QString clearEmojiActionName = QStringLiteral("Clear Emoji");
    static inline const QString setStickerActionName = QStringLiteral("Set Sticker");
    static inline const QString clearStickerActionName = QStringLiteral("Clear Sticker");
    static inline const QString setImageActionName = QStringLiteral("Set Image");
    static inline const QString clearImageActionName = QStringLiteral("Clear Image");
    static inline const QString clearMediaActionName = QStringLiteral("Clear Media");
    static inline const QString editNoteActionName = QStringLiteral("Edit Note");
    static inline const QString changeNoteVisibilityActionName
        = QStringLiteral("Change Note Visibility");
    static inline const QString addNoteImageActionName = QStringLiteral("Add Note Image");
    static inline const QString addYouTubeVideoActionName = QStringLiteral("Add YouTube Video");
    static inline const QString editNoteAttachmentActionName
        = QStringLiteral("Edit Note Attachment");
    static inline const QString removeNoteAttachmentActionName
        = QStringLiteral("Remove Note Attachment");
    static inline const QString reorderNoteAttachmentActionName
        = QStringLiteral("Reorder Note Attachment");
    static inline const QString clearNoteActionName = QStringLiteral("Clear Note");
    static inline const QString changeThemeActionName = QStringLiteral("Change Theme");

    // The texts of the document's failures.
    static inline const QString noSaveLocationMessage
        = QStringLiteral("No save location selected.");
    static inline const QString autosaveFailedPrefix = QStringLiteral("Autosave failed: ");
    static inline const QString untitledName = QStringLiteral("Untitled");
    static inline const QString noteNodeNotFoundMessage
        = QStringLiteral("The node no longer exists.");
    static inline const QString noteAttachmentNotFoundMessage
        = QStringLiteral("The note attachment no longer exists.");
    // The wait of the note autosave after the last note change.
    static constexpr std::chrono::milliseconds noteAutosaveDelay{350};

    // The document a store opens on, as made, saved or restored.
    struct Opening
    {
        QUuid documentID;
        VuvudiriziNode root;
        QString themeID;
        std::optional<QUrl> fileURL;
        bool isDirty = false;
        qint64 contentRevision = 0;
        qint64 savedRevision = 0;
        bool startEditing = false;
    };

    // The measurer is the layout's; it must outlive the store. Without a scheduler the note
    // autosave waits on a timer.
    VuvudiriziStore(const Opening &opening,
                    VuvudiriziUIPreferences &uiPreferences,
                    const MedidorDeTexto &medidor,
                    std::unique_ptr<NoteAutosaveScheduler> noteAutosaveScheduler = {},
                    QObject *parent = nullptr);
    ~VuvudiriziStore() override;

    // From the shared document session's saved state of the document.
    static std::unique_ptr<VuvudiriziStore> restoring(const QUuid &documentID,
                                                      const MedidorDeTexto &medidor);
    // From a saved state and the session's entry of the document, if it has one.
    static std::unique_ptr<VuvudiriziStore>
    restoring(const QUuid &documentID,
              const DocumentSession::RestorePayload &payload,
              const std::optional<OpenDocumentDescriptor> &descriptor,
              const MedidorDeTexto &medidor);
    // The one cached store of the document, restored on first use.
    static std::shared_ptr<VuvudiriziStore> sharedRestored(const QUuid &documentID,
                                                           const MedidorDeTexto &medidor);
    static void releaseShared(const QUuid &documentID);

    // --- fields ------------------------------------------------------------------------------
    QUuid documentID() const { return m_documentID; }
    const VuvudiriziNode &root() const { return read(StoreField::root, m_root); }
    const QString &themeID() const { return read(StoreField::themeID, m_themeID); }
    void setThemeID(const QString &value) { assign(StoreField::themeID, m_themeID, value); }
    const NodeIDs &selectedIDs() const { return read(StoreField::selectedIDs, m_selectedIDs); }
    // A state the store's own operations never leave: tests reach it with this.
    void setSelectedIDsForTesting(const NodeIDs &value);
    const std::optional<QUuid> &pendingDeleteID() const
    {
        return read(StoreField::pendingDeleteID, m_pendingDeleteID);
    }
    void setPendingDeleteID(const std::optional<QUuid> &value)
    {
        assign(StoreField::pendingDeleteID, m_pendingDeleteID, value);
    }
    const QHash<QUuid, int> &marcadorPorNo() const
    {
        return read(StoreField::marcadorPorNo, m_marcadorPorNo);
    }
    void setMarcadorPorNo(const QHash<QUuid, int> &value)
    {
        assign(StoreField::marcadorPorNo, m_marcadorPorNo, value);
    }
    // In place: always notifies.
    void updateMarcadorPorNo(const std::function<void(QHash<QUuid, int> &)> &change);
    const QHash<QUuid, QString> &detalhePorNo() const
    {
        return read(StoreField::detalhePorNo, m_detalhePorNo);
    }
    void setDetalhePorNo(const QHash<QUuid, QString> &value)
    {
        assign(StoreField::detalhePorNo, m_detalhePorNo, value);
    }
    void updateDetalhePorNo(const std::function<void(QHash<QUuid, QString> &)> &change);
    const std::optional<QUuid> &selectedID() const
    {
        return read(StoreField::selectedID, m_selectedID);
    }
    // Even with the current value, the selection becomes this one node (or none).
    void setSelectedID(const std::optional<QUuid> &value);
    const std::optional<QUuid> &editingID() const
    {
        return read(StoreField::editingID, m_editingID);
    }
    void setEditingID(const std::optional<QUuid> &value)
    {
        assign(StoreField::editingID, m_editingID, value);
    }
    const QString &editingDraft() const { return read(StoreField::editingDraft, m_editingDraft); }
    void setEditingDraft(const QString &value)
    {
        assign(StoreField::editingDraft, m_editingDraft, value);
    }
    const std::optional<QString> &editingSeed() const
    {
        return read(StoreField::editingSeed, m_editingSeed);
    }
    void setEditingSeed(const std::optional<QString> &value)
    {
        assign(StoreField::editingSeed, m_editingSeed, value);
    }
    bool editingSelectAll() const { return read(StoreField::editingSelectAll, m_editingSelectAll); }
    void setEditingSelectAll(bool value)
    {
        assign(StoreField::editingSelectAll, m_editingSelectAll, value);
    }
    const QString &titleBeforeEdit() const
    {
        return read(StoreField::titleBeforeEdit, m_titleBeforeEdit);
    }
    const std::optional<QUuid> &noteEditingID() const
    {
        return read(StoreField::noteEditingID, m_noteEditingID);
    }
    const QString &noteEditingDraft() const
    {
        return read(StoreField::noteEditingDraft, m_noteEditingDraft);
    }
    const std::optional<NodeNote> &noteBeforeEdit() const
    {
        return read(StoreField::noteBeforeEdit, m_noteBeforeEdit);
    }
    qint64 noteEditStartContentRevision() const
    {
        return read(StoreField::noteEditStartContentRevision, m_noteEditStartContentRevision);
    }
    bool noteEditStartWasDirty() const
    {
        return read(StoreField::noteEditStartWasDirty, m_noteEditStartWasDirty);
    }
    const std::optional<QUrl> &fileURL() const { return read(StoreField::fileURL, m_fileURL); }
    void setFileURL(const std::optional<QUrl> &value)
    {
        assign(StoreField::fileURL, m_fileURL, value);
    }
    bool isDirty() const { return read(StoreField::isDirty, m_isDirty); }
    const std::optional<QString> &lastError() const
    {
        return read(StoreField::lastError, m_lastError);
    }
    void setLastError(const std::optional<QString> &value)
    {
        assign(StoreField::lastError, m_lastError, value);
    }
    const std::optional<QString> &lastAutosaveError() const
    {
        return read(StoreField::lastAutosaveError, m_lastAutosaveError);
    }
    qint64 contentRevision() const { return read(StoreField::contentRevision, m_contentRevision); }
    qint64 savedRevision() const { return read(StoreField::savedRevision, m_savedRevision); }
    quint64 structureEpoch() const { return read(StoreField::structureEpoch, m_structureEpoch); }
    quint64 historyEpoch() const { return read(StoreField::historyEpoch, m_historyEpoch); }
    quint64 noteEpoch() const { return read(StoreField::noteEpoch, m_noteEpoch); }
    quint64 taskEpoch() const { return read(StoreField::taskEpoch, m_taskEpoch); }
    VuvudiriziUIPreferences *uiPreferences() const { return m_uiPreferences; }
    CanvasViewportState &viewport() const { return *m_viewport; }
    // The viewport's zoom: the read subscribes to the viewport, not to the store.
    double zoomScale() const;
    bool isFocusMode() const { return read(StoreField::isFocusMode, m_isFocusMode); }
    void setFocusMode(bool value);
    const QString &searchQuery() const { return read(StoreField::searchQuery, m_searchQuery); }
    void setSearchQuery(const QString &value)
    {
        assign(StoreField::searchQuery, m_searchQuery, value);
    }
    const QList<QUuid> &searchMatchIDs() const
    {
        return read(StoreField::searchMatchIDs, m_searchMatchIDs);
    }
    int searchMatchIndex() const { return read(StoreField::searchMatchIndex, m_searchMatchIndex); }
    UndoManager &undoManager() const { return *m_undoManager; }
    const MedidorDeTexto &medidor() const { return *m_medidor; }

    // --- undoable edits and tree lookup -------------------------------------------------------
    void undo();
    void redo();
    // Observed through historyEpoch.
    bool canUndo() const;
    bool canRedo() const;
    // One more content change: the revision moves on and the document is dirty.
    void markDirty();

    std::optional<VuvudiriziNode> node(const QUuid &id) const;
    std::optional<QUuid> parentID(const QUuid &id) const;
    // A node counts as its own descendant.
    bool isDescendant(const QUuid &candidate, const QUuid &ancestor) const;
    // Every child of the node's parent in order, the node itself included; empty for the root.
    QList<QUuid> siblingIDs(const QUuid &id) const;
    std::optional<int> siblingIndex(const QUuid &id) const;

    // --- selection and navigation -------------------------------------------------------------
    // Extending toggles the node in a multi-selection; otherwise the node alone, or nothing.
    void select(const std::optional<QUuid> &id, bool extending = false);
    void toggleSelection(const QUuid &id);
    bool isSelected(const QUuid &id) const;
    // The primary selection, the root when nothing valid is selected.
    QUuid ensureSelection();
    std::optional<VuvudiriziNode> selectedNode() const;
    void deselect();
    void canvasBackgroundClicked();
    void goToMainNode();
    // Pre-order, leaving out what collapsed nodes hide; the root always first.
    QList<QUuid> visibleIDs() const;
    void navigateLeft();
    void navigateRight();
    void navigateDown();
    void navigateUp();
    void selectPreviousVisible();
    void selectNextVisible();

    // --- adding, inserting and deleting nodes -------------------------------------------------
    // Each adding command leaves the new node selected with its title editor open.
    // None: the selection. A parent that is not in the tree gets nothing.
    std::optional<QUuid> addChild(const std::optional<QUuid> &parent = std::nullopt);
    // Below (true) or above the selection; on the root, a last child.
    std::optional<QUuid> addSibling(bool after);
    std::optional<QUuid> addMainNode();
    std::optional<QUuid> insertParentForSelection();
    // The primary selection with its subtree.
    void deleteSelected();
    // The primary selection, its children taking its place.
    void deleteSingleNode();
    // The node being edited when its draft is blank; true when it was deleted.
    bool deleteEmptyEditingNode();

    // --- renaming, rewiring, folding and moving ----------------------------------------------
    void rename(const QUuid &id, const QString &title);
    // The node with its subtree becomes the last child of `onto`.
    void rewire(const QUuid &nodeID, const QUuid &onto);
    void toggleExpanded(const QUuid &id);
    // Only an existing, collapsed node with children: one "Expand" step.
    void expand(const QUuid &id);
    void collapse(const QUuid &id);
    void toggleFoldSelected();
    void indentSelected();
    void outdentSelected();
    void moveSelectedUp();
    void moveSelectedDown();
    // The final index, clamped to the row; hand-placed siblings keep their places on screen.
    void reorderAmongSiblings(const QUuid &nodeID, int toIndex);

    // --- manual positions and task completion ------------------------------------------------
    // None: the selection. Stored as given, no threshold.
    void setManualOffset(const std::optional<QUuid> &id,
                         std::optional<double> x,
                         std::optional<double> y);
    // While a node is dragged: no step, the layout and the dirty mark follow.
    void applyManualOffsetLive(const QUuid &id, double x, double y);
    // When the drag ends, with the offsets it started from (width x, height y).
    void commitManualOffset(const QUuid &id, const QSizeF &from);
    void nudgeSelected(double dx, double dy);
    void resetPosition(const std::optional<QUuid> &id = std::nullopt);
    void resetAllPositions();
    NodeTaskStatus taskStatus(const QUuid &id) const;
    void toggleTaskDone(const std::optional<QUuid> &id = std::nullopt);
    void setTaskDone(const std::optional<QUuid> &id, bool done);

    // --- search, focus mode and zoom ---------------------------------------------------------
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // The only way the matches are computed again.
    void updateSearchQuery(const QString &query);
    void selectNextSearchMatch();
    void selectPreviousSearchMatch();
    void clearSearch();
    void toggleFocusMode();
    // What the canvas leaves undimmed; in focus mode it selects the root when nothing is.
    QSet<QUuid> focusVisibleIDs();

    // --- title editing -----------------------------------------------------------------------
    bool isEditing() const { return editingID().has_value(); }
    void beginEditing(const std::optional<QUuid> &id = std::nullopt,
                      const std::optional<QString> &seed = std::nullopt,
                      bool selectAll = true);
    // The seed once; none afterwards.
    std::optional<QString> takeEditingSeed();
    void updateEditingDraft(const QString &text);
    // The lightly cleaned text straight into the node, with no undo step.
    void applyTitleLive(const QUuid &id, const QString &raw);
    void insertNewlineInTitle();
    // The given title, else the draft, normalised; one "Rename" step when it changed.
    void commitEditing(const std::optional<QString> &title = std::nullopt);
    void endEditing() { commitEditing(); }
    void cancelEditing();

    // --- styles and media --------------------------------------------------------------------
    using StyleChange = std::function<void(NodeStyle &)>;
    // None: every selected node still in the tree, else the primary selection (or the root).
    void updateStyle(const std::optional<QUuid> &id, const StyleChange &change);
    void setFillColor(const std::optional<QString> &hex);
    void setTextColor(const std::optional<QString> &hex);
    void setBranchColor(const std::optional<QString> &hex);
    void setBorderColor(const std::optional<QString> &hex);
    // At most 6; none, zero, negative or not a number clear it.
    void setBorderWidth(std::optional<double> width);
    void setShape(NodeShape shape);
    void setFontSize(std::optional<double> size);
    void setBold(bool on);
    void setItalic(bool on);
    // Every target follows the primary selection's negation.
    void toggleBold();
    void toggleItalic();
    void resetAllStyles();
    // The same emoji or sticker again removes it.
    void setEmoji(const std::optional<QString> &emoji);
    void setSticker(const std::optional<QString> &sticker);
    void setImagePNGData(const std::optional<QByteArray> &png);
    void clearMedia();
    // Each emoji of the tree once, in pre-order of first appearance, collapsed nodes included.
    QStringList documentEmojis() const;

    // --- note editing and note mutations -----------------------------------------------------
    // The target of these is the given node, else the selection, else the root.
    std::optional<NodeNote> note(const std::optional<QUuid> &id = std::nullopt) const;
    void beginNoteEditing(const std::optional<QUuid> &id = std::nullopt);
    // Written into the node at once; one "Edit Note" step when the session closes.
    NoteResult<void> updateNoteEditingDraft(const QString &text);
    void commitNoteEditing();
    void cancelNoteEditing();
    NoteResult<bool> setNoteBody(const QString &body,
                                 const std::optional<QUuid> &id = std::nullopt);
    bool setNoteVisibility(NodeNoteVisibility visibility,
                           const std::optional<QUuid> &id = std::nullopt);
    // The new attachment's id.
    NoteResult<QUuid> addNoteImage(const QByteArray &data,
                                   const QString &altText,
                                   const std::optional<QString> &caption,
                                   const std::optional<QUuid> &id = std::nullopt);
    NoteResult<QUuid> addNoteYouTube(const QString &reference,
                                     const std::optional<QString> &caption,
                                     const std::optional<QUuid> &id = std::nullopt);
    NoteResult<bool> replaceNoteAttachment(const NodeNoteAttachment &attachment,
                                           const std::optional<QUuid> &id = std::nullopt);
    bool removeNoteAttachment(const QUuid &attachmentID,
                              const std::optional<QUuid> &id = std::nullopt);
    // The index is clamped into the list.
    bool moveNoteAttachment(const QUuid &attachmentID,
                            int index,
                            const std::optional<QUuid> &id = std::nullopt);
    bool clearNote(const std::optional<QUuid> &id = std::nullopt);
    bool isNoteAutosavePending() const;
    // `$.nodes["<ID>"].note`, the id in upper case.
    static QString notePath(const QUuid &id);

    // --- document lifecycle ------------------------------------------------------------------
    // A new empty map with its root's title editor open.
    void newDocument();
    // On failure the document stays as it is and lastError says why.
    void load(const QUrl &url);
    // To the URL, else to fileURL; an atomic write, so a failure leaves the file as it was.
    bool save(const std::optional<QUrl> &url = std::nullopt);
    // As it would be saved now, the open drafts included as typed.
    VuvudiriziFile autosaveSnapshot() const;
    bool performAutosave();
    QString mapName() const;
    QString documentTitle() const { return mapName(); }
    QString suggestedFileName() const;
    AppTheme theme() const;
    void applyTheme(const QString &id);

signals:
    void fieldWillChange(StoreField field);
    void fieldChanged(StoreField field);

private:
    friend struct VuvudiriziStoreTestAccess;

    struct Snapshot
    {
        VuvudiriziNode tree;
        std::optional<QUuid> selected;
        NodeIDs selection;
    };

    // The comparison of a plain write: true when the two values differ.
    template <typename T>
    static bool shouldNotifyObservers(const T &a, const T &b)
    {
        return !(a == b);
    }
    static bool shouldNotifyObservers(const QString &a, const QString &b);
    static bool shouldNotifyObservers(const std::optional<QString> &a,
                                      const std::optional<QString> &b);

    template <typename T>
    const T &read(StoreField field, const T &member) const
    {
        ObservationScope::report(this, field);
        return member;
    }
    template <typename T>
    void assign(StoreField field, T &member, const T &value)
    {
        if (!shouldNotifyObservers(member, value)) {
            member = value;
            return;
        }
        emit fieldWillChange(field);
        member = value;
        emit fieldChanged(field);
    }
    template <typename F>
    void mutate(StoreField field, F &&change)
    {
        emit fieldWillChange(field);
        change();
        emit fieldChanged(field);
    }
    void bump(StoreField field, quint64 &epoch);
    void bumpContentRevision();
    void runSelectedIDObserver();
    void runFocusModeObserver(bool previous);

    // Undoable edits (the tree changes of later commands go through performUndoable).
    void performUndoable(const QString &name, const std::function<void()> &mutation);
    void restoreState(const Snapshot &state, const QString &actionName);
    // Undo and redo commit an open note edit and abandon an open title edit.
    void closeEditsForReplay();
    // Registers a step under the name; it runs only on the application's thread.
    void registerStep(const QString &actionName, std::function<void(VuvudiriziStore &)> step);
    void registerRestore(const Snapshot &state, const QString &actionName);
    void markClean();
    bool updateNode(const QUuid &id, const Mutation &mutation);
    static bool updateNode(const QUuid &id, VuvudiriziNode &in, const Mutation &mutation);
    static std::optional<VuvudiriziNode> find(const QUuid &id, const VuvudiriziNode &in);
    static std::optional<VuvudiriziNode> findParent(const QUuid &id, const VuvudiriziNode &in);
    static bool contains(const QUuid &id, const VuvudiriziNode &in);
    // The node itself, without a copy; valid until the next write of the tree.
    static const VuvudiriziNode *lookup(const QUuid &id, const VuvudiriziNode &in);
    static const VuvudiriziNode *lookupParent(const QUuid &id, const VuvudiriziNode &in);

    // Selection.
    void setSelection(const std::optional<QUuid> &primary, const NodeIDs &ids);
    void closeEditsForSelecting(const std::optional<QUuid> &id);
    static void collectVisible(const VuvudiriziNode &from, QList<QUuid> &into);
    // Down (+1) or up (-1) among the primary's siblings.
    void navigateAmongSiblings(int step);

    // Adding, deleting and moving.
    void openTitleEditorOnNewNode(const QUuid &id);
    // The node's parent, looked up again, when the node is among its children (at `index`);
    // none for the root.
    const VuvudiriziNode *parentHolding(const QUuid &id, qsizetype &index) const;
    bool insertSibling(const QUuid &sibling,
                       const QUuid &parentID,
                       const VuvudiriziNode &node,
                       bool after);
    std::optional<VuvudiriziNode> removeNode(const QUuid &id);
    static std::optional<VuvudiriziNode> removeNode(const QUuid &id, VuvudiriziNode &from);
    // The next sibling (when asked), else the previous one, else the parent.
    std::optional<QUuid> nodeToSelectAfterDeleting(const QUuid &id, bool nextSiblingFirst) const;
    void recordDeletion(const QUuid &id, const std::optional<QUuid> &next);
    void moveSelected(int direction);
    // Takes the node with its subtree out and appends it to the new parent, expanding that.
    void moveToEndOf(const QUuid &id, const QUuid &newParent);

    // Positions and tasks.
    struct ManualOffset
    {
        std::optional<double> x;
        std::optional<double> y;
    };
    void registerOffsetStep(const QUuid &id, const ManualOffset &to, const ManualOffset &back);
    void registerTaskStep(const Snapshot &state, const QString &actionName);
    static void clearOffsets(VuvudiriziNode &in);

    // Search and focus.
    void rebuildSearchMatches();
    static void
    collectSearchMatches(const VuvudiriziNode &from, const QString &needle, QList<QUuid> &into);
    void stepSearchMatch(int step);
    static void collectAll(const VuvudiriziNode &from, QSet<QUuid> &into);

    // Title editing.
    // A title edit under way is committed before a command acts on the selection.
    QUuid selectionAfterCommit();
    QString normalizedTitle(const QString &raw, const QUuid &id) const;
    void clearTitleEdit();
    void registerRenameUndo(const QUuid &id, const QString &before, const QString &after);
    void registerRenameRedo(const QUuid &id, const QString &before, const QString &after);

    // Styles and media.
    static void clearStyles(VuvudiriziNode &in);
    // One step under the name unless the media would not change; true when recorded.
    bool applyMedia(const QUuid &target, const NodeMedia &media, const QString &actionName);

    // Notes.
    using NoteMutation = std::function<void(NodeNote &)>;
    QUuid noteTarget(const std::optional<QUuid> &id) const;
    NoteResult<QUuid> resolveNoteTarget(const std::optional<QUuid> &id) const;
    NoteResult<bool>
    performNoteMutation(const QUuid &id, const QString &name, const NoteMutation &mutation);
    void registerNoteUndo(const QUuid &nodeID,
                          const std::optional<NodeNote> &before,
                          const std::optional<NodeNote> &after,
                          const QString &actionName);
    void registerNoteRestore(const QUuid &nodeID,
                             const std::optional<NodeNote> &note,
                             const std::optional<NodeNote> &inverse,
                             const QString &actionName);
    void restoreNoteState(const std::optional<NodeNote> &note,
                          const QUuid &nodeID,
                          const std::optional<NodeNote> &inverse,
                          const QString &actionName);
    void clearNoteEditingState();
    void restoreNoteEditCounters(qint64 revision, bool wasDirty);
    // Nothing but the open session's own writes moved the revision since it opened.
    bool onlyNoteSessionChangedDocument() const;
    void scheduleNoteAutosave();

    // Document lifecycle.
    void resetDocument(const VuvudiriziNode &root,
                       const QString &themeID,
                       const std::optional<QUrl> &fileURL,
                       bool startEditing);
    void reopenNoteEditing(const std::optional<QUuid> &id);
    void registerThemeStep(const QString &toTheme,
                           const VuvudiriziNode &toRoot,
                           const QString &backTheme,
                           const VuvudiriziNode &backRoot);
    static void
    remapThemeLinkedColors(VuvudiriziNode &in, const AppTheme &from, const AppTheme &to);

    const QUuid m_documentID;
    VuvudiriziNode m_root;
    QString m_themeID;
    NodeIDs m_selectedIDs;
    std::optional<QUuid> m_pendingDeleteID;
    QHash<QUuid, int> m_marcadorPorNo;
    QHash<QUuid, QString> m_detalhePorNo;
    std::optional<QUuid> m_selectedID;
    bool m_isUpdatingSelectionGroup = false;
    std::optional<QUuid> m_editingID;
    QString m_editingDraft;
    std::optional<QString> m_editingSeed;
    bool m_editingSelectAll = true;
    QString m_titleBeforeEdit;
    std::optional<QUuid> m_noteEditingID;
    QString m_noteEditingDraft;
    std::optional<NodeNote> m_noteBeforeEdit;
    qint64 m_noteEditStartContentRevision = 0;
    bool m_noteEditStartWasDirty = false;
    std::optional<QUrl> m_fileURL;
    bool m_isDirty = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_lastAutosaveError;
    qint64 m_contentRevision = 0;
    qint64 m_savedRevision = 0;
    quint64 m_structureEpoch = 0;
    quint64 m_historyEpoch = 0;
    quint64 m_noteEpoch = 0;
    quint64 m_taskEpoch = 0;
    std::unique_ptr<NoteAutosaveScheduler> m_noteAutosaveTask;
    // The revision moves the open note session made itself, so its end can tell them from
    // another change (a drag, a live title) made meanwhile.
    quint64 m_noteSessionWrites = 0;
    QPointer<VuvudiriziUIPreferences> m_uiPreferences;
    CanvasViewportState *m_viewport;
    bool m_isFocusMode = false;
    QString m_searchQuery;
    QList<QUuid> m_searchMatchIDs;
    int m_searchMatchIndex = 0;
    std::unique_ptr<UndoManager> m_undoManager;
    const MedidorDeTexto *m_medidor;
};

// The process-wide stores of the documents, one per document id, held until released.
namespace DocumentStoreCache {
std::shared_ptr<VuvudiriziStore> store(const QUuid &documentID, const MedidorDeTexto &medidor);
void release(const QUuid &documentID);
} // namespace DocumentStoreCache
