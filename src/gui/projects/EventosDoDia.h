#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include "base/calendar/ListaDoDia.h"
#include "gui/projects/PecasDosEventos.h"

class EventosDosProjetos;
class FundoArredondado;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace Composicao {
class LinhaDaLista;
}

// The compact list of one day's calendar events in a rounded box headed "AGENDA": the event
// happening now marked, those over or declined dimmed, those that ended more than an hour ago
// hidden behind the header's button, and the failure of the last fetch in the header. A click
// opens the event's page; the context menu links it to a project. It redraws at every
// minute, when the calendar or the links change and when the shared past-events switch does.
// Without events and without a failure it takes no space.
class EventosDoDia final : public QWidget
{
    Q_OBJECT

public:
    using Evento = AgendaDoGoogle::Evento;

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
    QList<Composicao::LinhaDaLista *> linhas() const { return m_linhas; }
    QLabel *aviso() const { return m_aviso; }
    QToolButton *botaoDosPassados() const { return m_botao; }
    // Fires at the start of the next minute.
    QTimer *relogio() const { return m_relogio; }

    // Builds the box again for the present moment.
    void redesenhar();

    // A click on a row: the event's page, or a beep.
    void clicar(int linha);
    // The row's context menu (the caller owns it).
    QMenu *menuDaLinha(int linha, QWidget *pai);
    const std::optional<Evento> &ligando() const { return m_acoes.ligando(); }
    void ligar(const Evento &evento) { m_acoes.ligar(evento); }
    PainelModal &painel() const { return m_acoes.painel(); }

    // No height for width: titles are cut to one line, so the height is the hint's. (Asked for
    // one, a host's layout would ask the inner labels, which answer none, and give no room.)
    QSize sizeHint() const override;

signals:
    void alturaMudou();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The event of a row, or none.
    const Evento *evento(int linha) const;
    void pedirDia();
    void armarRelogio();
    QWidget *montarLinha(const ListaDoDia::Linha &linha, int indice, QWidget *pai);

    AgendaDoGoogle &m_agenda;
    EventosDosProjetos &m_projetos;
    QDate m_dia;
    double m_escala;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    ListaDoDia::Conteudo m_conteudo;
    AcoesDosEventos m_acoes;
    QTimer *m_relogio = nullptr;

    FundoArredondado *m_caixa = nullptr;
    QVBoxLayout *m_pilha = nullptr;
    QWidget *m_cabeca = nullptr;
    QLabel *m_aviso = nullptr;
    QToolButton *m_botao = nullptr;
    QWidget *m_corpo = nullptr;
    QList<Composicao::LinhaDaLista *> m_linhas;
};
