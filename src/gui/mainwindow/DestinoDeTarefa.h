#pragma once

#include <QObject>
#include <QPointer>

#include "base/mainwindow/VistaDasTarefas.h"

class ModeloDasTarefasDaJanela;
class QDropEvent;
class QMimeData;
class QWidget;

// Makes a column of the main window a drop target: a task dragged from the tasks column, a
// Markdown file or text dropped there becomes a node of the open thread or a new thread.
// While a drag hovers, an outline and a label lie over the column.
class DestinoDeTarefa final : public QObject
{
    Q_OBJECT

public:
    using Alvo = VistaDasTarefas::Alvo;

    DestinoDeTarefa(Alvo alvo, ModeloDasTarefasDaJanela &modelo, QWidget *coluna);

    Alvo alvo() const { return m_alvo; }
    bool emCima() const { return m_emCima; }
    QString rotulo() const;
    QWidget *sobreposicao() const { return m_sobreposicao; }

    // What a drop of these data does; false when it carries nothing.
    bool soltar(const QMimeData &dados);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void setEmCima(bool emCima);

    Alvo m_alvo;
    ModeloDasTarefasDaJanela &m_modelo;
    QPointer<QWidget> m_coluna;
    QWidget *m_sobreposicao = nullptr;
    bool m_emCima = false;
};
