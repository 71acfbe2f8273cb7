#pragma once

#include <QAbstractButton>
#include <QColor>

// A plain button whose whole rectangle takes the click, on an optional rounded fill; its label
// is the widgets laid in it, and its sizes are its layout's. It takes no keyboard focus.
class BotaoDeConteudo : public QAbstractButton
{
public:
    BotaoDeConteudo(qreal raio, QWidget *pai);

    void setFundo(const QColor &fundo);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The fill drawn under the label; none for no colour or a clear one.
    virtual QColor fundo() const { return m_fundo; }
    void paintEvent(QPaintEvent *evento) override;

private:
    qreal m_raio;
    QColor m_fundo;
};
