#include "gui/mainwindow/tarefas/ModeloDasTarefas.h"

ModeloDasTarefas::ModeloDasTarefas(QObject *parent)
    : QAbstractListModel(parent)
{}

int ModeloDasTarefas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloDasTarefas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas.at(index.row());
    switch (role) {
    case TipoRole:
        return int(l.tipo);
    case IdRole:
        return l.tarefa.id;
    case Qt::DisplayRole:
        return l.tipo == Linha::Tipo::tarefa ? l.tarefa.titulo : l.texto;
    default:
        return {};
    }
}

int ModeloDasTarefas::linhaDaTarefa(const QString &id) const
{
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).tipo == Linha::Tipo::tarefa && m_linhas.at(i).tarefa.id == id)
            return int(i);
    }
    return -1;
}

int ModeloDasTarefas::linhaDoTipo(Linha::Tipo tipo) const
{
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).tipo == tipo)
            return int(i);
    }
    return -1;
}

void ModeloDasTarefas::definir(const QList<Linha> &linhas, const QList<Tarefa> &tarefas)
{
    if (linhas == m_linhas && tarefas == m_tarefas)
        return;
    beginResetModel();
    m_linhas = linhas;
    m_tarefas = tarefas;
    endResetModel();
}
