#pragma once

#include <functional>

#include <QString>

#include "base/calendar/AgendaDoGoogle.h"

class EventosDosProjetos;
class PainelModal;
class QHBoxLayout;
class QMenu;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace Composicao {
class LinhaDaLista;
}

// The pieces the two pickers between events and projects share.
namespace PecasDosEventos {

// A small capitals header: 10 pt semibold, spaced, tertiary.
QLabel *sobrescrito(const QString &texto, QWidget *parent);
// The list's scrolling area, `altura` high, vertical only.
QScrollArea *rolagem(int altura, QWidget *parent);
// The text in place of an empty list: 11 pt, tertiary, 6 px margin.
QLabel *vazio(const QString &texto, QWidget *parent);
// A clickable list line with a row layout inside (4 px above and below, 6 at the sides) and a
// rounded highlight.
Composicao::LinhaDaLista *linha(QWidget *parent);
// The key hint, a gap and a small "Cancelar" button (the picker answers Escape itself).
QHBoxLayout *rodape(const QString &dica, QPushButton **cancelar, QWidget *parent);

// --- what the lists of events do with one event

// Opens the event's page in the browser; anything but a web page, or a refused open, beeps.
void abrirPagina(const AgendaDoGoogle::Evento &evento);
// The event's context menu about its project (the caller owns it); its "Ligar a projeto…"
// calls `ligar` with the event.
QMenu *menuDoEvento(const AgendaDoGoogle::Evento &evento,
                    EventosDosProjetos &ligacoes,
                    std::function<void(const AgendaDoGoogle::Evento &)> ligar,
                    QWidget *pai);
// Shows the project picker of the event's series in the panel over `janela`; when the
// picker is done the panel closes and `aoFechar` runs.
void mostrarSeletorDoProjeto(PainelModal &painel,
                             const AgendaDoGoogle::Evento &evento,
                             EventosDosProjetos &ligacoes,
                             std::function<void()> aoFechar,
                             QWidget *janela);

} // namespace PecasDosEventos
