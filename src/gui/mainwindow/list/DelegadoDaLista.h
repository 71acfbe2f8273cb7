#pragma once

#include <QStyledItemDelegate>

#include "gui/widgets/TextosGuardados.h"

class ModeloDaColunaDaLista;

// Draws every row of the list column: triage rows, the empty state, group headers, the empty
// Diary-day row and thread rows, with the rename field as the thread row's editor.
class DelegadoDaLista final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    DelegadoDaLista(ModeloDaColunaDaLista &modelo, QObject *parent = nullptr);

    void
    paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor,
                              const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // Where the remove button of a pinned day's header sits in its row.
    static QRect areaDoSoltar(const QRect &linha);

signals:
    void soltarDia();

protected:
    // The rename field's keys belong to the model and the window's key handling: Return
    // confirms, Esc cancels, leaving the field keeps the rename open.
    bool eventFilter(QObject *, QEvent *) override { return false; }
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void pintarTriagem(
        QPainter *p, const QRect &r, const QPalette &pal, int row, const QModelIndex &index) const;
    void
    pintarThread(QPainter *p, const QRect &r, const QPalette &pal, const QModelIndex &index) const;

    ModeloDaColunaDaLista &m_modelo;
    // The rows' texts as they were measured, elided and laid out: a frame draws the same rows.
    mutable TextosGuardados m_textos;
};
