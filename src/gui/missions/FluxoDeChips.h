#pragma once

#include <QLayout>
#include <QList>

class QHBoxLayout;

// Chips in rows that wrap at the width the layout gets, each at its ideal size.
class FluxoDeChips final : public QLayout
{
public:
    explicit FluxoDeChips(qreal espaco, QWidget *parent = nullptr);
    ~FluxoDeChips() override;

    qreal espaco() const { return m_espaco; }

    // A footer's key hints, `espaco` apart, added to its row of margins with all the room: they
    // wrap onto a second row where the keys' names and captions are longer than the card is wide,
    // instead of being cut. The hints go into the widget returned.
    static QWidget *dicasDoRodape(QWidget *rodape, QHBoxLayout *margens, qreal espaco);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override { return m_itens.value(index); }
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_itens.size()); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    // One row of every chip.
    QSize sizeHint() const override;
    // The widest chip.
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QSizeF> tamanhos() const;

    qreal m_espaco;
    QList<QLayoutItem *> m_itens;
};
