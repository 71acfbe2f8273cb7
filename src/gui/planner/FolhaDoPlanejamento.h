#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A sheet over the planner that takes the keyboard while shown: Return does what its default
// button does, Escape closes it. Its title and buttons are drawn alike.
class FolhaDoPlanejamento : public QWidget
{
    Q_OBJECT

protected:
    explicit FolhaDoPlanejamento(QWidget *parent);

    // What Return and Escape do.
    virtual void confirmar() = 0;
    virtual void fechar() = 0;

    // The sheet's title: 14 pt semibold, in the window's text colour.
    QLabel *titulo(const QString &texto);
    // A button of the footer, named `nome`, that never takes the focus from the sheet; the
    // default one is the one Return presses.
    QPushButton *botao(const QString &texto, const QString &nome, bool padrao = false);

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
