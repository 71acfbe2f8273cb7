#pragma once

#include <QLabel>

class QCheckBox;
class QHBoxLayout;

// A check box's text beside the box in a label that wraps, where the box's own text cannot: a
// press on it toggles the box as a press on the box's text does. The box keeps the keys and
// is named by the text.
class TextoDaCaixa final : public QLabel
{
public:
    TextoDaCaixa(const QString &texto, QCheckBox *caixa, QWidget *parent);

    // The box and its text side by side, the text taking the room left.
    static QHBoxLayout *linha(QCheckBox *caixa, const QString &texto, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    QCheckBox *m_caixa;
};
