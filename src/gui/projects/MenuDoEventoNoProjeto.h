#pragma once

#include <functional>

#include "base/calendar/AgendaDoGoogle.h"

class EventosDosProjetos;
class QMenu;

// The project items of an event's context menu: open the project picker, remove the manual
// link, or say which project the title's keywords give the event.
namespace MenuDoEventoNoProjeto {

// Appends the items to `menu`; `aoLigar` opens the picker for the event.
void preencher(QMenu *menu,
               const AgendaDoGoogle::Evento &evento,
               EventosDosProjetos &ligacoes,
               std::function<void()> aoLigar);

} // namespace MenuDoEventoNoProjeto
