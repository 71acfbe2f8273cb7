#pragma once

#include <functional>

#include <QDateTime>
#include <QList>

#include "base/calendar/AgendaDoGoogle.h"
#include "gui/projects/ListaDeEventos.h"

class EventosDosProjetos;
class FundoArredondado;
class QVBoxLayout;

// The card of a project's coming calendar events, beside its tasks: when, the user's reply
// and the title of each, declined ones faded and struck through. A click opens the event's
// page, the context menu links it to another project. Without events it takes no space.
class AgendaDoProjeto final : public ListaDeEventos
{
    Q_OBJECT

public:
    AgendaDoProjeto(AgendaDoGoogle &agenda,
                    EventosDosProjetos &ligacoes,
                    double escala,
                    std::function<QDateTime()> agora,
                    QWidget *parent = nullptr);
    ~AgendaDoProjeto() override;

    const QString &projeto() const { return m_projeto; }
    // A new project asks the calendar for today and the seven days after it.
    void setProjeto(const QString &projeto);

    // The events as shown.
    const QList<Evento> &eventos() const { return m_eventos; }
    // Derives the events again (the links, the calendar or the time changed).
    void atualizar();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

private:
    const Evento *evento(int linha) const override;
    // Today and the seven days after it.
    void pedir() override;
    void montar();

    AgendaDoGoogle &m_agenda;
    EventosDosProjetos &m_ligacoes;
    double m_escala;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    QString m_projeto;
    QList<Evento> m_eventos;

    FundoArredondado *m_cartao = nullptr;
    QVBoxLayout *m_pilha = nullptr;
    QWidget *m_corpo = nullptr;
};
