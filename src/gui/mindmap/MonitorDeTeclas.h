#pragma once

#include <QObject>
#include <QPointer>

class ControleDoMapaDeTarefas;
class QWidget;

// Hands every key pressed in the window of one view to the task map's keys before the window
// sees it, with whether a text field has the keyboard; a key the map takes goes no further.
// Keys of every other window pass by untouched. It acts while the view is in a shown window.
class MonitorDeTeclas final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonitorDeTeclas)

public:
    MonitorDeTeclas(ControleDoMapaDeTarefas &controle, QWidget *vista);
    ~MonitorDeTeclas() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ControleDoMapaDeTarefas &m_controle;
    QPointer<QWidget> m_vista;
};
