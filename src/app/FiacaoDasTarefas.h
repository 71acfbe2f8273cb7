#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>

#include "gui/planner/PlanejamentoWindowController.h"

class AppDelegate;
class DemandsModel;

// Tasks and calendar: the day planners, the checklist's print and the event picker the main
// window opens, and today's calendar events fetched at start.
class FiacaoDasTarefas final
{
public:
    explicit FiacaoDasTarefas(AppDelegate &app);
    ~FiacaoDasTarefas();
    FiacaoDasTarefas(const FiacaoDasTarefas &) = delete;
    FiacaoDasTarefas &operator=(const FiacaoDasTarefas &) = delete;

    // The planner of the day that holds `dia`: the open one comes forward, else a new window.
    void abrirPlanejamento(DemandsModel &modelo, const QDateTime &dia);
    PlanejamentoWindowController *planejamento(const QString &chave) const
    {
        return m_planejamentos.value(chave);
    }
    // The main window opens on today's day.
    void abrirAgendaDeHoje();
    // Today's calendar events, fetched early for the lists that will show them.
    void pedirAgendaDeHoje();

private:
    AppDelegate &m_app;
    // By day key ("dia-" and the day).
    QHash<QString, QPointer<PlanejamentoWindowController>> m_planejamentos;
};
