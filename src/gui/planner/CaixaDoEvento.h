#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/planner/GradeDoDia.h"

class EventosDosProjetos;
class PlanejamentoModelo;
class ProjetoDoEvento;
class QToolButton;

// A timed calendar event on the grid: its reply, title, project and time line, drawn as the
// plan sees it (selected, being resized, waiting for a sync, failed, free, declined). A click
// selects it; its context menu holds the grid's actions and the event's project links.
class CaixaDoEvento final : public QWidget
{
    Q_OBJECT

public:
    CaixaDoEvento(PlanejamentoModelo &modelo, EventosDosProjetos &projetos, QWidget *parent);

    // The event of `item`, its lane `w` wide from `x`, `altura` high.
    void definir(const AgendaDoGoogle::Evento &evento,
                 const GradeDoDia::Item &item,
                 qreal w,
                 qreal x,
                 qreal altura);

    const AgendaDoGoogle::Evento &evento() const { return m_evento; }
    QString idDoItem() const;
    QString linhaDoHorario() const;
    std::optional<QString> projeto() const;
    QToolButton *botaoDeTirar() const { return m_tirar; }
    ProjetoDoEvento *projetoNaLinha() const { return m_projeto; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool recusado() const;

    PlanejamentoModelo &m_modelo;
    EventosDosProjetos &m_projetos;
    AgendaDoGoogle::Evento m_evento;
    GradeDoDia::Item m_item;
    qreal m_altura = 0;
    QToolButton *m_tirar = nullptr;
    ProjetoDoEvento *m_projeto = nullptr;
};
