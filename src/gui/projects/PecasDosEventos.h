#pragma once

#include <optional>

#include <QPointer>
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

} // namespace PecasDosEventos

// What a list of events does with one of them: a click opens its page, its context menu is
// about its project, and "Ligar a projeto…" shows the picker of its series in a panel over
// the list's window. The list owns it; the panel is the list's child.
class AcoesDosEventos
{
public:
    using Evento = AgendaDoGoogle::Evento;

    AcoesDosEventos(EventosDosProjetos &ligacoes, QWidget *lista);

    // Opens the event's page in the browser; anything but a web page, or a refused open, beeps.
    static void abrirPagina(const Evento &evento);
    // The event's context menu (the caller owns it; empty without an event).
    QMenu *menu(const Evento *evento, QWidget *pai);
    void ligar(const Evento &evento);
    // The event whose project picker is shown.
    const std::optional<Evento> &ligando() const { return m_ligando; }
    PainelModal &painel() const { return *m_painel; }

private:
    EventosDosProjetos &m_ligacoes;
    QPointer<QWidget> m_lista;
    PainelModal *m_painel;
    std::optional<Evento> m_ligando;
};
