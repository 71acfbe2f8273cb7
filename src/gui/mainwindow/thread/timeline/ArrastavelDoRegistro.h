#pragma once

#include <functional>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "base/mainwindow/ArrasteDeRegistro.h"

class QMimeData;

// A root record's block of a manual thread that can be dragged to another place: a grip on
// its leading side, the block's content beside it, a mark on the edge where a dragged
// record would land, and the dragged block dimmed. Drops of anything but a record of the
// timeline are refused.
class ArrastavelDoRegistro final : public QWidget
{
    Q_OBJECT

public:
    ArrastavelDoRegistro(EstadoDoArraste &estado,
                         QString chave,
                         QWidget *conteudo,
                         std::function<void(const QString &arrastada, bool depois)> aoSoltar,
                         QWidget *parent = nullptr);

    const QString &chave() const { return m_chave; }
    QWidget *alca() const { return m_alca; }
    QWidget *marca() const { return m_marca; }
    // The pointer is over the block, or it is the one dragged.
    bool realcado() const;
    // Starts a drag of this block: records it and gives the payload, the key as text.
    QMimeData *comecarArraste();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    SoltarRegistro soltar() const;
    void redesenhar();
    void arrastar();

    // The column's, which may go before its blocks do.
    QPointer<EstadoDoArraste> m_estado;
    QString m_chave;
    // Bound per record by the timeline block that builds it, rebuilt rather than rewired.
    std::function<void(const QString &, bool)> m_aoSoltar;
    QWidget *m_alca = nullptr;
    QWidget *m_marca = nullptr;
    QPoint m_inicio;
    bool m_apertado = false;
};
