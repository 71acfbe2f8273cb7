#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"
#include "gui/projects/PecasDosEventos.h"

class EventosDosProjetos;
class PainelModal;
class QHBoxLayout;
class QMenu;

namespace Composicao {
class LinhaDaLista;
}

// A list of calendar events in rows: a click on a row opens the event's page, its context
// menu links the event to a project. Each list says which event a row stands for and what it
// asks the calendar for when it is shown.
class ListaDeEventos : public QWidget
{
    Q_OBJECT

public:
    using Evento = AgendaDoGoogle::Evento;

    ~ListaDeEventos() override;

    // The rows as shown.
    QList<Composicao::LinhaDaLista *> linhas() const { return m_linhas; }

    // A click on a row: the event's page, or a beep.
    void clicar(int linha);
    // The row's context menu (the caller owns it).
    QMenu *menuDaLinha(int linha, QWidget *pai);
    // The event whose project picker is shown.
    const std::optional<Evento> &ligando() const { return m_acoes.ligando(); }
    void ligar(const Evento &evento) { m_acoes.ligar(evento); }
    PainelModal &painel() const { return m_acoes.painel(); }

signals:
    void alturaMudou();

protected:
    ListaDeEventos(EventosDosProjetos &ligacoes, QWidget *parent);

    void showEvent(QShowEvent *event) override;

    // The event of a row, or none.
    virtual const Evento *evento(int linha) const = 0;
    // Asks the calendar for what the list shows; whether a request goes out is the client's.
    virtual void pedir() = 0;

    // Forgets the rows; the widgets are the caller's to let go.
    void esquecerLinhas() { m_linhas.clear(); }
    // A new row at `indice`, its parts into `dentro`, its click and menu this list's.
    Composicao::LinhaDaLista *novaLinha(int indice, QWidget *pai, QHBoxLayout *&dentro);

private:
    AcoesDosEventos m_acoes;
    QList<Composicao::LinhaDaLista *> m_linhas;
};
