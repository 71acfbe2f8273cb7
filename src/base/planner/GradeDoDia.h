#pragma once

#include <variant>

#include <QList>
#include <QString>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/planner/PlanoDoDia.h"

class PlanejamentoModelo;

// What the day grid draws, computed from the planner's model at each use and never kept: the
// timed events and the plan's blocks side by side in lanes where they overlap, and the time
// line of an event's box.
namespace GradeDoDia {

// One box of the grid.
struct Item
{
    // "e-" and the event's id, or "b-" and the block's task key: the grid's own identity, not
    // the model's item id.
    QString id;
    std::variant<AgendaDoGoogle::Evento, BlocoPlanejado> tipo;
    // Minutes after the day's midnight; the end is exclusive and may pass 1440.
    int inicio = 0;
    int fim = 0;
    // The lane, from 0 at the left, and how many lanes the item's overlap group uses.
    int raia = 0;
    int raias = 1;

    const AgendaDoGoogle::Evento *evento() const
    {
        return std::get_if<AgendaDoGoogle::Evento>(&tipo);
    }
    const BlocoPlanejado *bloco() const { return std::get_if<BlocoPlanejado>(&tipo); }
    // The model's item id: "evento:" and the event's id, or the block's task key.
    QString chaveNoModelo() const;

    bool operator==(const Item &) const = default;
};

// The timed events the model can place, then its blocks, by start and then grid id, with
// their lanes. Empty when the day has neither.
QList<Item> itens(const PlanejamentoModelo &modelo);

// The grid identity of a model item id ("evento:x" is "e-x", anything else "b-" and the id).
QString idNaGrade(const QString &idDoItem);

// "10:15–11:30" (the end held at 24:00), then what the plan did to the event: rearranged,
// free, the failure of its last sync, the length under edit.
QString horarioDoEvento(const PlanejamentoModelo &modelo,
                        const AgendaDoGoogle::Evento &evento,
                        const Item &item);

} // namespace GradeDoDia
