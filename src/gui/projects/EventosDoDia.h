#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>

#include "base/calendar/ListaDoDia.h"
#include "gui/projects/ListaDeEventos.h"

class EventosDosProjetos;
class FundoArredondado;
class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The compact list of one day's calendar events in a rounded box headed "AGENDA": the event
// happening now marked, those over or declined dimmed, those that ended more than an hour ago
// hidden behind the header's button, and the failure of the last fetch in the header. A click
// opens the event's page; the context menu links it to a project. It redraws at every
// minute, when the calendar or the links change and when the shared past-events switch does.
// Without events and without a failure it takes no space.
class EventosDoDia final : public ListaDeEventos
{
    Q_OBJECT

public:
    // On the process's calendar client and links, with the current time.
    EventosDoDia(const QDate &dia, double escala, QWidget *parent = nullptr);
    EventosDoDia(AgendaDoGoogle &agenda,
                 EventosDosProjetos &projetos,
                 const QDate &dia,
                 double escala,
                 std::function<QDateTime()> agora,
                 QWidget *parent = nullptr);
    ~EventosDoDia() override;

    const QDate &dia() const { return m_dia; }
    // Another day: it is asked for at once.
    void setDia(const QDate &dia);

    const ListaDoDia::Conteudo &conteudo() const { return m_conteudo; }
    QLabel *aviso() const { return m_aviso; }
    QToolButton *botaoDosPassados() const { return m_botao; }
    // Fires at the start of the next minute.
    QTimer *relogio() const { return m_relogio; }

    // Builds the box again for the present moment.
    void redesenhar();

    // No height for width: titles are cut to one line, so the height is the hint's. (Asked for
    // one, a host's layout would ask the inner labels, which answer none, and give no room.)
    QSize sizeHint() const override;

private:
    const Evento *evento(int linha) const override;
    // The day.
    void pedir() override;
    void armarRelogio();
    QWidget *montarLinha(const ListaDoDia::Linha &linha, int indice, QWidget *pai);

    AgendaDoGoogle &m_agenda;
    EventosDosProjetos &m_projetos;
    QDate m_dia;
    double m_escala;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    ListaDoDia::Conteudo m_conteudo;
    QTimer *m_relogio = nullptr;

    FundoArredondado *m_caixa = nullptr;
    QVBoxLayout *m_pilha = nullptr;
    QWidget *m_cabeca = nullptr;
    QLabel *m_aviso = nullptr;
    QToolButton *m_botao = nullptr;
    QWidget *m_corpo = nullptr;
};
