#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QStyledItemDelegate>

#include "base/references/AnexosDaThread.h"


// The items the reference-material screen shows, as an item model over the screen model's
// search result. Rows are only counted here; the delegate reads each item when it paints it.
class ModeloDosAnexos final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ModeloDosAnexos(AnexosDaThread &anexos, QObject *parent = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;

private:
    AnexosDaThread &m_anexos;
};

// One row of the list: the icon by kind, the project line on the all-projects screen, the
// name (or the rename field laid over it), the contact's or link's detail and the folder.
class DelegadoDosAnexos final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DelegadoDosAnexos(AnexosDaThread &anexos, QObject *parent = nullptr);

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &i) const override;

    // Where the name line of a row starts, from the row's top-left corner.
    QPoint inicioDoNome(const QWidget *lista, int linha) const;
    // The texts a row draws, top to bottom (the name's place empty while it is renamed).
    QStringList linhasDe(int linha) const;
    // The symbol drawn for the item and its colour, with its size in points; no symbol for
    // a plain file, which shows its own icon.
    struct Icone
    {
        QString simbolo;
        QColor cor;
        qreal pontos = 0;
    };
    static Icone iconeDe(const AnexosDaThread::Anexo &anexo, const QWidget *lista);

private:
    AnexosDaThread &m_anexos;
};

// The list of the screen: rows built only as they scroll into view, so thousands of items
// open at once. A click focuses a row, a double click opens it, a secondary click asks for
// its menu; the keyboard never comes here, the window's dispatch drives the model.
class ListaDosAnexos final : public QListView
{
    Q_OBJECT

public:
    explicit ListaDosAnexos(AnexosDaThread &anexos, QWidget *parent = nullptr);

    ModeloDosAnexos *modelo() const { return m_modelo; }
    DelegadoDosAnexos *delegado() const { return m_delegado; }
    // The rename field laid over the row being renamed, if any.
    QLineEdit *campoDoNome() const { return m_campo; }
    // The row whose rectangle holds the point, or -1.
    int linhaEm(const QPoint &ponto) const;

signals:
    // The context menu of a row, at a global position.
    void menuPedido(int linha, const QPoint &onde);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void focar(int linha);
    void aoMudarAFoco(int emFoco);
    void atualizarCampo();
    void focarCampo();

    AnexosDaThread &m_anexos;
    ModeloDosAnexos *m_modelo = nullptr;
    DelegadoDosAnexos *m_delegado = nullptr;
    QPointer<QLineEdit> m_campo;
    QPointer<QWidget> m_suporteDoCampo;
    int m_linhaDoCampo = -1;
};
