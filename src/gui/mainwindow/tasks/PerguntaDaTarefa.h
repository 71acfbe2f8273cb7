#pragma once

#include <QString>
#include <QWidget>

class ModeloDasTarefasDaJanela;
class QPushButton;

// What opens under a task row when the keyboard asks: the delete confirmation ("d" twice) or
// the migration question ("m"). The buttons act on the row's own task.
class PerguntaDaTarefa final : public QWidget
{
    Q_OBJECT

public:
    enum class Tipo { exclusao, migracao };

    PerguntaDaTarefa(ModeloDasTarefasDaJanela &modelo,
                     Tipo tipo,
                     double escala,
                     QWidget *parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    // The task the question is about, and its indent level.
    void setTarefa(const QString &id, int recuo);
    const QString &tarefa() const { return m_id; }
    QList<QPushButton *> botoes() const { return m_botoes; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The answer changes the rows that hold this piece: it runs after the click.
    void depois(std::function<void()> acao);

    ModeloDasTarefasDaJanela &m_modelo;
    Tipo m_tipo;
    double m_escala;
    QString m_id;
    QList<QPushButton *> m_botoes;
};
