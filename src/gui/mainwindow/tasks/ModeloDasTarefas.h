#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

#include "base/mainwindow/VistaDasTarefas.h"

// The rows of the tasks column as the window model decides them; one view and one delegate
// draw them all.
class ModeloDasTarefas final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDasTarefas)

public:
    using Linha = VistaDasTarefas::Linha;
    enum Papel { TipoRole = Qt::UserRole + 1, IdRole };

    explicit ModeloDasTarefas(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // A task row says to a screen reader what it shows (title, when it is due, how it
    // repeats, its tags, done) and is checked when done.
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The instant a task's due date is told against.
    void setRelogio(std::function<QDateTime()> agora) { m_agora = std::move(agora); }

    const Linha &linha(int row) const { return m_linhas.at(row); }
    const QList<Linha> &linhas() const { return m_linhas; }
    // The row of a task (not of what opens under it); -1 when not shown.
    int linhaDaTarefa(const QString &id) const;
    // The first row of that kind; -1 when there is none.
    int linhaDoTipo(Linha::Tipo tipo) const;
    // The tasks listed, in order.
    const QList<Tarefa> &tarefas() const { return m_tarefas; }

    // Takes the new rows telling the views only what changed: the rows kept at the head and
    // at the tail of the list stay (a task row is known by its task, any other by its kind),
    // those between them are removed, inserted or moved, and a kept row that draws
    // differently (its task changed, or the thread line under it) is told as changed. A
    // reset only when no row is kept. False when nothing changed. The rows are those
    // `VistaDasTarefas::linhas` makes of the entry.
    bool definir(const VistaDasTarefas::Entrada &entrada);

signals:
    // Emitted before the rows change, while they still are the ones on the screen.
    void vaiMudar();

private:
    QString textoAcessivel(const Linha &l) const;

    // Injected so tests fix the time; one call, no bundle to type.
    std::function<QDateTime()> m_agora;
    QList<Linha> m_linhas;
    QList<Tarefa> m_tarefas;
    // The first row of each kind, asked for many times a rebuild: known from the new rows,
    // looked for while the rows are changing.
    VistaDasTarefas::LinhasDaEntrada::Primeiras m_primeiras;
    bool m_primeirasValem = true;
};
