#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QStringList>
#include <QWidget>

#include "base/calendar/AgendaDoGoogle.h"
#include "gui/projects/PecasDosEventos.h"

class EventosDosProjetos;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Composicao {
class LinhaDaLista;
}

// The keyboard picker of the project of one event's series, shown in a modal panel: a search
// field, the projects with "Nenhum projeto" first, the series' manual link highlighted and
// checked. Choosing links the series, or removes its link, and closes.
class SeletorDeProjetoDoEvento final : public QWidget
{
    Q_OBJECT

public:
    // Reads the projects offered now; `aoFechar` closes the panel.
    SeletorDeProjetoDoEvento(const AgendaDoGoogle::Evento &evento,
                             EventosDosProjetos &ligacoes,
                             std::function<void()> aoFechar,
                             QWidget *parent = nullptr);

    const AgendaDoGoogle::Evento &evento() const { return m_evento; }
    const QStringList &projetos() const { return m_projetos; }
    QList<std::optional<QString>> opcoes() const;
    int destacado() const { return m_lista->destacado(); }

    QLineEdit *campoDeBusca() const { return m_campo; }
    QLabel *alcance() const { return m_alcance; }
    QLabel *vazio() const { return m_lista->vazio(); }
    QPushButton *cancelar() const { return m_cancelar; }
    // The option lines as shown.
    QList<Composicao::LinhaDaLista *> linhas() const { return m_lista->linhas(); }

    // Chooses the option at that line; outside the options nothing happens.
    void escolher(int linha);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrarLista(std::optional<int> destacado = std::nullopt);

    AgendaDoGoogle::Evento m_evento;
    EventosDosProjetos &m_ligacoes;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;
    QStringList m_projetos;
    QString m_busca;

    QLineEdit *m_campo = nullptr;
    QLabel *m_alcance = nullptr;
    std::unique_ptr<ListaDoSeletor> m_lista;
    QPushButton *m_cancelar = nullptr;
};
