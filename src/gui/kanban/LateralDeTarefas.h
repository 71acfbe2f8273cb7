#pragma once

#include <memory>
#include <optional>

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>

#include "base/tasks/Tarefa.h"
#include "gui/widgets/InicioDoArrasto.h"

class CampoDoCartao;
class ModeloDoKanban;
class ListaSobDemanda;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// One open task of the sidebar: dragged onto a column or card, it becomes a thread there.
class TarefaNaLateral final : public QFrame
{
    Q_OBJECT

public:
    struct Valores
    {
        Tarefa tarefa;
        bool emFoco = false;
        bool operator==(const Valores &) const = default;
    };

    TarefaNaLateral(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent = nullptr);
    void definir(const Valores &valores);

    static int construcoes;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void construir();

    ModeloDoKanban &m_modelo;
    Valores m_valores;
    QLabel *m_titulo = nullptr;
    QLabel *m_detalhe = nullptr;
    InicioDoArrasto m_arrasto;
};

// The task sidebar at the left of the board.
class LateralDeTarefas final : public QFrame
{
    Q_OBJECT

public:
    struct Valores
    {
        QList<Tarefa> tarefas;
        std::optional<QString> foco;
        bool focoNaLateral = false;
        bool filtrando = false;
        bool criando = false;
        int criadas = 0;
        bool operator==(const Valores &) const = default;
    };

    static constexpr int kLargura = 268;

    LateralDeTarefas(ModeloDoKanban &modelo, QWidget *parent = nullptr);
    ~LateralDeTarefas() override;
    void definir(const Valores &valores);

    static int construcoes;

private:
    void construir(const std::optional<Valores> &antes);
    void atualizarVazia();
    // Row `i`'s widget, built now or kept from before.
    QWidget *linha(int i);
    // A widget that measures as row `i` would.
    QWidget *medida(int i);

    ModeloDoKanban &m_modelo;
    std::optional<Valores> m_valores;
    QLabel *m_titulo = nullptr;
    QLabel *m_quantas = nullptr;
    QWidget *m_criacao = nullptr;
    CampoDoCartao *m_campo = nullptr;
    QLineEdit *m_filtro = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_vazia = nullptr;
    ListaSobDemanda *m_tarefas = nullptr;
    // The rows built, by task.
    QHash<QString, QWidget *> m_linhas;
    std::unique_ptr<TarefaNaLateral> m_medidaDaTarefa;
    std::unique_ptr<QLabel> m_medidaDoCabecalho;
    bool m_aplicandoFoco = false;
};
