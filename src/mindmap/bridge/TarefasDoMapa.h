#pragma once

#include <optional>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "mindmap/bridge/NoDoMapaDeTarefas.h"

class ControleDoMapaDeTarefas;
struct Tarefa;

// The task-list side of one project's mind map: builds the tree from the project's rows,
// hands it to the controller, notices when the task file changed, and writes the map's edits
// back to the list. It keeps the tree the canvas shows, so an edit is told from a change made
// elsewhere (the main window, an agent) while the map was not reloaded. Main thread only.
class TarefasDoMapa final
{
public:
    // The controller must outlive this object.
    TarefasDoMapa(const QString &projeto, ControleDoMapaDeTarefas &controle);

    // The root a window starts with before its first load: the project's name, no children.
    static NoDoMapaDeTarefas raizVazia(const QString &projeto);
    // The tree of the rows (open rows of the list, in their order): sections as branches,
    // the tasks before the first section under "Sem seção", nesting by level; tasks completed
    // before the start of `agora`'s day are left out unless something under them stays.
    static NoDoMapaDeTarefas
    montarArvore(const QString &projeto, const QList<Tarefa> &linhas, const QDateTime &agora);
    // The keys of every node below the root.
    static QSet<QString> chavesAbaixo(const NoDoMapaDeTarefas &raiz);

    const QString &projeto() const { return m_projeto; }
    // The keys of the tree the canvas shows, the root excepted.
    const QSet<QString> &mostradas() const { return m_mostradas; }
    // The task file's signature as last read or written here.
    const std::optional<QString> &assinatura() const { return m_assinatura; }
    const NoDoMapaDeTarefas &arvoreMostrada() const { return m_arvoreMostrada; }

    // Reads the list and shows it; false when the controller refused it (a title is being
    // edited), which leaves what describes the shown tree as it was, so the next check
    // offers the list again.
    bool recarregar();
    // The window's periodic check: reloads when the task file's signature changed. True when
    // it reloaded.
    bool conferirAssinatura();
    // Writes an edited tree to the list; answers the id of each row made for a new node.
    QHash<QUuid, QString> aplicar(const NoDoMapaDeTarefas &raiz);

private:
    QString m_projeto;
    ControleDoMapaDeTarefas &m_controle;
    QSet<QString> m_mostradas;
    std::optional<QString> m_assinatura;
    NoDoMapaDeTarefas m_arvoreMostrada;
};
