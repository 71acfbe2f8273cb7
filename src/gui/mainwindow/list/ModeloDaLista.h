#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QList>

#include "base/mainwindow/TiposDaJanela.h"
#include "base/mainwindow/VistaDaLista.h"

class ModeloDaColunaDaLista;

// The rows of the list column, read from the list column's model: requests in triage, the empty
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
        TiposDaJanela::EmTriagem triagem;
        // cabecalho: the group (its threads only counted for the summary).
        QString projeto;
        const TiposDaJanela::GrupoDeProjeto *grupo = nullptr;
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
    // changes a row's height. DesenhoRole names no data: a change of it says the row draws
    // something else (its thread, its group's summary) at the height it has.
    enum Papel { TipoRole = Qt::UserRole + 1, ChaveRole, SelecionadaRole, DesenhoRole };

    ModeloDaLista(ModeloDaColunaDaLista &modelo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const Linha &linha(int row) const { return *m_linhas.at(size_t(row)); }
    // A header row's summary of its group ("2 com você · 1 em execução"), worked out when the
    // row is first drawn: counting walks every record of the group, and of a long list only a
    // few headers are ever in view.
    // What a screen reader says of the row: the texts it shows, in reading order.
    QString textoAcessivel(int row) const;
    const QString &resumo(int row) const;
    // A thread row's look, worked out when the row is first drawn and kept while the row shows
    // the same record of its thread: a rebuild gives every row its thread anew.
    const Aparencia &aparencia(int row) const;
    // The row of a thread (not of its confirmation); -1 when not shown.
    int linhaDaThread(const QString &chave) const;
    // The rows of the confirmations open under threads, first to last.
    QList<int> linhasDeConfirmacao() const;

    // Everything again (the list, the filter, the tabs, triage or a confirmation changed): the
    // rows that came, went or moved are inserted and removed in place and the others take
    // their new contents, so the view keeps its layout, its scroll position and the widgets in
    // the rows that stay. The view hears of as many rows as changed place, and of the rows
    // that stay only those that draw something else (DesenhoRole).
    void reconstruir();
    // Only the rows whose selected look changed (their SelecionadaRole).
    void redesenharThreads(const QList<std::optional<QString>> &chaves);

    // A group's rows (or, under a project filter, the list's), as the last build laid them out:
    // a reload compares groups first and goes row by row only into the groups that changed.
    struct Bloco
    {
        // The group's project; one fixed id for the list under a project filter.
        QString id;
        const TiposDaJanela::GrupoDeProjeto *grupo = nullptr;
        const ThreadDeDemandas *threads = nullptr;
        qsizetype quantas = 0;
        bool cabecalho = false;
        bool dia = false;
        // The threads (their places in the block) with a confirmation under their row.
        QList<qsizetype> confirmacoes;
        // The block's first row, and its first thread's place in the list's visible threads.
        qsizetype inicio = 0;
        qsizetype naLista = 0;

        qsizetype linhas() const
        {
            return qsizetype(cabecalho) + qsizetype(dia) + quantas + confirmacoes.size();
        }
    };

private:
    // Each row on its own: moving a group to the top moves pointers, not rows.
    using Linhas = std::vector<std::unique_ptr<Linha>>;
    struct Esboco
    {
        // Triage and the empty state, before the blocks.
        Linhas antes;
        std::vector<Bloco> blocos;
    };
    // What the rows of `lista` are, without making the blocks' rows.
    Esboco esbocar(const TiposDaJanela::ListaMontada &lista) const;
    // The rows of a block, which they point into.
    Linhas linhasDe(const Bloco &bloco) const;
    // The same rows as one reset, when the rows cannot be told apart one by one.
    void trocarTudo(Esboco esboco, TiposDaJanela::ListaMontada lista);
    static void posicionar(Esboco &esboco);

    ModeloDaColunaDaLista &m_modelo;
    // The list the rows were built from; they point into it, so it goes with them.
    TiposDaJanela::ListaMontada m_lista;
    Linhas m_linhas;
    // The rows before the blocks, and the blocks, as built from `m_lista`.
    qsizetype m_antes = 0;
    std::vector<Bloco> m_blocos;
};
