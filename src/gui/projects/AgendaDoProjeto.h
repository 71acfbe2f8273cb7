#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"
#include "gui/projects/PecasDosEventos.h"

class EventosDosProjetos;
class FundoArredondado;
class QMenu;
class QVBoxLayout;

namespace Composicao {
class LinhaDaLista;
}

// The card of a project's coming calendar events, beside its tasks: when, the user's reply
// and the title of each, declined ones faded and struck through. A click opens the event's
// page, the context menu links it to another project. Without events it takes no space.
class AgendaDoProjeto final : public QWidget
{
    Q_OBJECT

public:
    using Evento = AgendaDoGoogle::Evento;

    AgendaDoProjeto(AgendaDoGoogle &agenda,
                    EventosDosProjetos &ligacoes,
                    double escala,
                    std::function<QDateTime()> agora,
                    QWidget *parent = nullptr);
    ~AgendaDoProjeto() override;

    const QString &projeto() const { return m_projeto; }
    // A new project asks the calendar for today and the seven days after it.
    void setProjeto(const QString &projeto);

    // The events as shown, and their lines.
    const QList<Evento> &eventos() const { return m_eventos; }
    QList<Composicao::LinhaDaLista *> linhas() const { return m_linhas; }
    // Derives the events again (the links, the calendar or the time changed).
    void atualizar();

    // A click on a line: the event's page, or a beep.
    void clicar(int linha);
    // The line's context menu (the caller owns it).
    QMenu *menuDaLinha(int linha, QWidget *pai);
    // The event whose project picker is shown.
    const std::optional<Evento> &ligando() const { return m_acoes.ligando(); }
    void ligar(const Evento &evento) { m_acoes.ligar(evento); }
    PainelModal &painel() const { return m_acoes.painel(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

signals:
    void alturaMudou();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The event of a row, or none.
    const Evento *evento(int linha) const;
    void pedirDias();
    void montar();

    AgendaDoGoogle &m_agenda;
    EventosDosProjetos &m_ligacoes;
    double m_escala;
    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    QString m_projeto;
    QList<Evento> m_eventos;
    AcoesDosEventos m_acoes;

    FundoArredondado *m_cartao = nullptr;
    QVBoxLayout *m_pilha = nullptr;
    QWidget *m_corpo = nullptr;
    QList<Composicao::LinhaDaLista *> m_linhas;
};
