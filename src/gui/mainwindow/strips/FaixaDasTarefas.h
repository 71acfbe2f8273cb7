#pragma once

#include <QAbstractButton>
#include <QLayout>

class ModeloDasTarefasDaJanela;

// A layout of one child that swaps the child's width and height: a child that draws itself
// turned a quarter takes the room it visibly needs. Further children are ignored.
class DePe final : public QLayout
{
public:
    explicit DePe(QWidget *parent = nullptr);
    ~DePe() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return sizeHint(); }
    // The child gets its ideal size turned, centred on the middle of the bounds.
    void setGeometry(const QRect &rect) override;

private:
    QLayoutItem *m_filho = nullptr;
};

// A one-line text drawn a quarter turn clockwise (it reads top to bottom). Its size hint is
// the text's own, unturned: `DePe` turns the box.
class TextoDePe final : public QWidget
{
public:
    TextoDePe(const QString &texto, const QFont &fonte, QWidget *parent = nullptr);

    const QString &texto() const { return m_texto; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_texto;
};

// The narrow strip left in the tasks column's place while it is collapsed: one button, the
// whole strip, that opens the column again.
class FaixaDasTarefas final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FaixaDasTarefas(ModeloDasTarefasDaJanela &modelo, QWidget *parent = nullptr);

    TextoDePe *palavra() const { return m_palavra; }
    DePe *dePe() const { return m_dePe; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextoDePe *m_palavra = nullptr;
    DePe *m_dePe = nullptr;
};
