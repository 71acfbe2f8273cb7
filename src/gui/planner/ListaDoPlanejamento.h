#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/planner/PlanejamentoModelo.h"

class ListaSobDemanda;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace SimbolosDaJanela {
class Simbolo;
}

// One row of the planner's list: its icon, reply, title, repeat and due-time marks, its time
// on the grid and the button that sets it aside (or brings it back). A click selects it; it
// can be dragged onto the grid.
class LinhaDoPlanejamento final : public QWidget
{
    Q_OBJECT

public:
    LinhaDoPlanejamento(PlanejamentoModelo &modelo,
                        const PlanejamentoModelo::Entrada &entrada,
                        bool fora,
                        QWidget *parent);

    const PlanejamentoModelo::Entrada &entrada() const { return m_entrada; }
    bool fora() const { return m_fora; }
    QString icone() const;
    QLabel *titulo() const { return m_titulo; }
    QLabel *horaNaGrade() const { return m_horaNaGrade; }
    QToolButton *botaoDeFora() const { return m_botao; }
    bool selecionada() const;
    // The fill behind the row: 0.18 selected with the list's focus, 0.08 with the grid's.
    double opacidadeDoFundo() const;

    // Starts a drag of the row's id, asked of its list after the current event.
    // The list asks its owner to start a drag after the event: the owner owns the drag.
    std::function<void(const QString &)> aoArrastar;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    PlanejamentoModelo &m_modelo;
    PlanejamentoModelo::Entrada m_entrada;
    bool m_fora = false;
    QString m_icone;
    QLabel *m_titulo = nullptr;
    QLabel *m_horaNaGrade = nullptr;
    QToolButton *m_botao = nullptr;
    std::optional<QPoint> m_pressionado;
};

// The planner's left column: the day and how much of its list has a time, the rows grouped
// by task list, the new plan-only item, and the rows set aside for another day under their
// own folding header. It follows the model's list selection. A row's widget is built when it
// comes into view or is asked for; the others are measured on a sample row of their kind.
class ListaDoPlanejamento final : public QWidget
{
    Q_OBJECT

public:
    explicit ListaDoPlanejamento(PlanejamentoModelo &modelo, QWidget *parent = nullptr);
    ~ListaDoPlanejamento() override;

    QLabel *dia() const { return m_dia; }
    QLabel *contagem() const { return m_contagem; }
    QLabel *vazio() const { return m_vazio; }
    QLineEdit *campoNovo() const { return m_campo; }
    QPushButton *botaoNovo() const { return m_botaoNovo; }
    QPushButton *botaoDeFora() const { return m_botaoFora; }
    QString chevronDeFora() const;
    QScrollArea *rolagem() const { return m_rolagem; }
    // The group labels and rows as shown, top to bottom; asking for rows builds them.
    QStringList rotulosDosGrupos() const;
    QList<LinhaDoPlanejamento *> linhas() const;
    LinhaDoPlanejamento *linha(const QString &id) const;
    qsizetype quantasLinhas() const;

    // Drags the id as plain text; the grid takes it.
    void arrastar(const QString &id);

private:
    struct Medida;
    // A label or a row of one of the two lists, and its widget once it is built.
    struct Peca
    {
        std::optional<QString> rotulo;
        PlanejamentoModelo::Entrada entrada;
        bool fora = false;
    };
    struct Coluna
    {
        ListaSobDemanda *lista = nullptr;
        QList<Peca> pecas;
        std::vector<QPointer<QWidget>> feitas;
    };

    void atualizar();
    void montarLinhas();
    void definir(Coluna &coluna);
    QWidget *construir(Coluna &coluna, int indice);
    void seguirSelecao();
    void anunciarAtual();

    PlanejamentoModelo &m_modelo;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_dia = nullptr;
    QLabel *m_contagem = nullptr;
    QLabel *m_vazio = nullptr;
    Coluna m_deHoje;
    QLineEdit *m_campo = nullptr;
    QWidget *m_areaDoCampo = nullptr;
    QPushButton *m_botaoNovo = nullptr;
    QWidget *m_areaDoBotao = nullptr;
    QPushButton *m_botaoFora = nullptr;
    QWidget *m_areaDeFora = nullptr;
    SimbolosDaJanela::Simbolo *m_chevron = nullptr;
    QLabel *m_rotuloDeFora = nullptr;
    Coluna m_deFora;
    std::unique_ptr<Medida> m_medida;
    bool m_campoAberto = false;
    std::optional<QString> m_naListaVista;
    QPointer<QWidget> m_atual;
    // What the rows were last built from.
    struct Montagem
    {
        QList<PlanejamentoModelo::Entrada> hoje;
        QList<PlanejamentoModelo::Entrada> fora;
        bool mostrarFora = false;
        QList<BlocoPlanejado> blocos;
        QList<AgendaDoGoogle::Evento> eventos;

        bool operator==(const Montagem &) const = default;
    };
    std::optional<Montagem> m_montagem;
};
