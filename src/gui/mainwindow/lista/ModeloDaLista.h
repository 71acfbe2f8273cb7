#pragma once

#include <optional>

#include <QAbstractListModel>
#include <QList>

#include "base/mainwindow/DemandsModel.h"

// The rows of the list column, read from the window's model: requests in triage, the empty
// state, project group headers, the empty Diary-day row, thread rows and the confirmation
// open under a thread. One view and one delegate draw them all.

class ModeloDaLista final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaLista)

public:
    enum class Tipo { triagem, vazio, cabecalho, diaVazio, thread, confirmacao };

    struct Linha
    {
        Tipo tipo = Tipo::thread;
        DemandsModel::EmTriagem triagem;
        // cabecalho: the group (its threads only counted for the summary).
        QString projeto;
        QString resumo;
        bool fixado = false;
        bool mostrarResumo = true;
        // thread and confirmacao: the thread.
        ThreadDeDemandas thread;
    };

    enum Papel { TipoRole = Qt::UserRole + 1, ChaveRole };

    ModeloDaLista(DemandsModel &modelo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Linha &linha(int row) const { return m_linhas.at(row); }
    // The row of a thread (not of its confirmation); -1 when not shown.
    int linhaDaThread(const QString &chave) const;

    // Everything again (the list, the filter, the tabs, triage or a confirmation changed).
    void reconstruir();
    // Only the rows whose selected look changed.
    void redesenharThreads(const QList<std::optional<QString>> &chaves);

private:
    DemandsModel &m_modelo;
    QList<Linha> m_linhas;
    QHash<QString, int> m_indice;
};
