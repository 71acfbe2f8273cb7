#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "base/tasks/Tarefa.h"

class EdicaoDeTarefaView;
class EstadoDoModalDaTarefa;
class ModeloDasTarefasDaJanela;

// The task edit form on a card over a dimmed backdrop that covers the window; a click on the
// backdrop closes it without saving.
class ModalDaTarefa final : public QWidget
{
    Q_OBJECT

public:
    ModalDaTarefa(const Tarefa &tarefa,
                  EstadoDoModalDaTarefa &estado,
                  QStringList etiquetasConhecidas,
                  std::optional<QString> projetoDaTarefa,
                  std::function<void(const Tarefa &)> aoGuardar,
                  std::function<void()> aoFechar,
                  QWidget *parent = nullptr);

    EdicaoDeTarefaView *formulario() const { return m_form; }
    QWidget *cartao() const { return m_cartao; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void centrar();

    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_aoFechar;
    QWidget *m_cartao = nullptr;
    EdicaoDeTarefaView *m_form = nullptr;
};

// Lies over a main window: shows the modal while the model's modal state holds a task, and
// builds a fresh form each time it opens.
class HospedeDoModalDaTarefa final : public QWidget
{
    Q_OBJECT

public:
    HospedeDoModalDaTarefa(EstadoDoModalDaTarefa &estado,
                           ModeloDasTarefasDaJanela &modelo,
                           QWidget *parent = nullptr);

    ModalDaTarefa *modal() const { return m_modal; }

private:
    void atualizar();

    EstadoDoModalDaTarefa &m_estado;
    ModeloDasTarefasDaJanela &m_modelo;
    QPointer<ModalDaTarefa> m_modal;
    // The task whose form is showing; another task gets a fresh form.
    std::optional<QString> m_aberta;
};
