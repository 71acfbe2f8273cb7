#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"
#include "gui/projects/PecasDosEventos.h"

class EventosDosProjetos;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace Composicao {
class LinhaDaLista;
}

// The panel that links calendar events to one project: a month calendar on the left, and on
// the right the events of the 14 days from the marked day, one line per series, with a
// search field. Return links the highlighted event's series here, or undoes its link, and
// closes.
class SeletorDeEventoParaProjeto final : public QWidget
{
    Q_OBJECT

public:
    using Evento = AgendaDoGoogle::Evento;

    SeletorDeEventoParaProjeto(const QString &projeto,
                               AgendaDoGoogle &agenda,
                               EventosDosProjetos &ligacoes,
                               std::function<QDateTime()> agora,
                               std::function<void()> aoFechar,
                               QWidget *parent = nullptr);

    // Opens the picker over the active window on the next turn of the event loop; with no
    // window to show it over, beeps. A picker still open is replaced.
    static void abrir(const QString &projeto);

    const QString &projeto() const { return m_projeto; }
    QDate aPartirDe() const { return m_aPartirDe; }
    void setAPartirDe(const QDate &dia);
    // Moves the window by that many days.
    void andar(int dias);
    int destacado() const { return m_lista->destacado(); }
    const QList<Evento> &eventos() const { return m_eventos; }
    QList<Composicao::LinhaDaLista *> linhas() const { return m_lista->linhas(); }
    // Links or unlinks the event at that line and closes; outside the list nothing happens.
    void escolher(int linha);

    QLineEdit *campoDeBusca() const { return m_campo; }
    QCalendarWidget *calendario() const { return m_calendario; }
    QToolButton *anterior() const { return m_anterior; }
    QPushButton *hoje() const { return m_hoje; }
    QToolButton *seguinte() const { return m_seguinte; }
    QLabel *periodo() const { return m_periodo; }
    QLabel *vazio() const { return m_lista->vazio(); }
    QPushButton *cancelar() const { return m_cancelar; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool tecla(QKeyEvent *event);
    void pedirJanela();
    void mostrarLista(std::optional<int> destacado = std::nullopt);

    QString m_projeto;
    AgendaDoGoogle &m_agenda;
    EventosDosProjetos &m_ligacoes;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;
    QDate m_aPartirDe;
    QString m_busca;
    QList<Evento> m_eventos;

    QCalendarWidget *m_calendario = nullptr;
    QToolButton *m_anterior = nullptr;
    QPushButton *m_hoje = nullptr;
    QToolButton *m_seguinte = nullptr;
    QLabel *m_periodo = nullptr;
    QLineEdit *m_campo = nullptr;
    std::unique_ptr<ListaDoSeletor> m_lista;
    QPushButton *m_cancelar = nullptr;
};
