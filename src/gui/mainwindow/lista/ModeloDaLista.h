#pragma once

#include <optional>

#include <QAbstractListModel>
#include <QList>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/VistaDaLista.h"

// The rows of the list column, read from the window's model: requests in triage, the empty
// state, project group headers, the empty Diary-day row, thread rows and the confirmation
// open under a thread. One view and one delegate draw them all.

class ModeloDaLista final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDaLista)

public:
    enum class Tipo { triagem, vazio, cabecalho, diaVazio, thread, confirmacao };

    // What a thread row shows of its thread's state; each part walks the thread's records.
    struct Aparencia
    {
        QString simbolo;
        VistaDaLista::Cor cor = VistaDaLista::Cor::secundaria;
        QList<VistaDaLista::ParteDaMeta> meta;
        // The title's look by whether the row is the selected one, when it was so drawn.
        mutable std::optional<bool> negrito[2];
        mutable std::optional<bool> secundario[2];

        bool tituloEmNegrito(const ThreadDeDemandas &thread, bool selecionada) const;
        bool tituloSecundario(const ThreadDeDemandas &thread, bool selecionada) const;
    };

    struct Linha
    {
        Tipo tipo = Tipo::thread;
        DemandsModel::EmTriagem triagem;
        // cabecalho: the group (its threads only counted for the summary).
        QString projeto;
        const DemandsModel::GrupoDeProjeto *grupo = nullptr;
        bool fixado = false;
        bool mostrarResumo = true;
        // thread and confirmacao: the thread, where the list the rows were built from holds
        // it (copying thousands of threads into the rows made most of a rebuild's time).
        const ThreadDeDemandas *daThread = nullptr;
        // Which row this is from one build to the next (its kind and what it shows).
        QString id;
        // The header's summary once it was drawn (see `resumo`).
        mutable std::optional<QString> resumo;
        // A thread row's look once it was drawn (see `aparencia`).
        mutable std::optional<Aparencia> aparencia;

        const ThreadDeDemandas &thread() const;
    };

    // SelecionadaRole: whether the row shows the selected look. A change of it alone never
    // changes a row's height.
    enum Papel { TipoRole = Qt::UserRole + 1, ChaveRole, SelecionadaRole };

    ModeloDaLista(DemandsModel &modelo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Linha &linha(int row) const { return m_linhas.at(row); }
    // A header row's summary of its group ("2 com você · 1 em execução"), worked out when the
    // row is first drawn: counting walks every record of the group, and of a long list only a
    // few headers are ever in view.
    const QString &resumo(int row) const;
    // A thread row's look, worked out when the row is first drawn and kept while the row shows
    // the same record of its thread: a rebuild gives every row its thread anew.
    const Aparencia &aparencia(int row) const;
    // The row of a thread (not of its confirmation); -1 when not shown.
    int linhaDaThread(const QString &chave) const;

    // Everything again (the list, the filter, the tabs, triage or a confirmation changed): the
    // rows that came, went or moved are inserted and removed in place and the others take
    // their new contents, so the view keeps its layout, its scroll position and the widgets in
    // the rows that stay. The view hears of as many rows as changed place.
    void reconstruir();
    // Only the rows whose selected look changed (their SelecionadaRole).
    void redesenharThreads(const QList<std::optional<QString>> &chaves);

private:
    // The rows of `lista`, which they point into.
    QList<Linha> montar(const DemandsModel::ListaMontada &lista) const;
    // The same rows as one reset, when the rows cannot be told apart one by one.
    void trocarTudo(QList<Linha> novas, DemandsModel::ListaMontada lista);
    void indexar();

    DemandsModel &m_modelo;
    // The list the rows were built from; they point into it, so it goes with them.
    DemandsModel::ListaMontada m_lista;
    QList<Linha> m_linhas;
    // Each row's id to its row: a thread row's id is its key.
    QHash<QString, int> m_indice;
};
