#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "base/agents/EventoDoStream.h"

// A run that the following window can show: a background conversation or a followed
// session transcript. Models publish on the main thread; views redraw on each signal.
class FonteDeExecucao : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QString nome() const = 0;
    virtual bool trabalhando() const = 0;
    // Whole seconds the agent has been working.
    virtual int segundos() const = 0;
    virtual QList<TarefaDoAgente> tarefas() const = 0;
    // Oldest first.
    virtual QList<EventoDoStream> eventos() const = 0;
    // At most one following window per key.
    virtual QString chaveDaJanela() const = 0;

signals:
    void trabalhandoMudou(bool trabalhando);
    void tarefasMudaram();
    void eventosMudaram();
};
