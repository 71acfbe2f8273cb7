#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/tasks/Etiquetas.h"
#include "base/tasks/Tarefa.h"

class DemandsModel;

// Which rows the tasks column shows (`DemandsModel::tarefas`), told row by row with the model's
// state when it was made: the column's reload asks of a few rows, where a copy of the shown
// ones costs a copy of every row.
class TarefasMostradas
{
public:
    explicit TarefasMostradas(const DemandsModel &m);

    bool operator()(const Tarefa &t) const;
    // The first shown row of that id, or none.
    const Tarefa *achar(const QList<Tarefa> &linhas, const QString &id) const;

    // An open task whose hour has not come yet: hidden until it does, unless asked for.
    static bool esperaAHora(const Tarefa &t, const QDateTime &agora);

private:
    const QDateTime m_agora;
    const QString m_busca;
    const bool m_concluidas;
    const std::optional<QString> m_concluidaAgora;
    const bool m_antesDaHora;
};

// The loading of the window's tasks column: which list it reads for the window's project,
// label or Diary day, the reading kept waiting while a closed window waits, the following of
// changes other programs make to the task file, the known tags, and the projects a selector
// lists.
class CargaDasTarefas final
{
    Q_DISABLE_COPY_MOVE(CargaDasTarefas)

public:
    explicit CargaDasTarefas(DemandsModel &coordenador);

    void carregarTarefas();
    // A closed secondary window keeps its model: while it waits, a change to the task file
    // made elsewhere only marks its lists out of date, and the end of the wait reads them once.
    void setTarefasEmEspera(bool emEspera);
    bool tarefasAtrasadas() const { return m_tarefasAtrasadas; }
    // A window's poll for changes other programs made: the column reads the task file again
    // when it changed since its last reading. The threads are not read for it: the history's
    // signature leaves the task file out.
    void seguirAsTarefasDeFora();
    // The answer to a change of the task file made elsewhere.
    void tarefasMudaramDeFora();

    void lerEtiquetasConhecidas();
    // The names of `todas` as the known tags; nothing to do for the very answer they came from.
    void definirEtiquetasConhecidas(const QList<Etiquetas::Etiqueta> &todas);

    QStringList montarProjetos();
    // The projects a selector lists with these threads' projects: it reads the registry, each
    // project's mark and the configuration, so a background read makes it off the main thread.
    static QStringList montarProjetos(const QStringList &projetosDasThreads);
    // Counts the projects made on the main thread (a mark written, the selector opened): a
    // background read's projects, made from marks read before one of these, are stale.
    quint64 projetosMontadosAqui() const { return m_projetosMontadosAqui; }

private:
    void recarregarTarefasDeFora();

    DemandsModel &m_m;
    // The tags' answer the known names were last taken from: the same answer comes back at
    // every reload of the tasks that changed no tag.
    QList<Etiquetas::Etiqueta> m_etiquetasDosNomes;
    quint64 m_projetosMontadosAqui = 0;
    bool m_tarefasEmEspera = false;
    bool m_tarefasAtrasadas = false;
    // A change made elsewhere has a reading of the lists queued, which serves the changes
    // heard until it runs.
    bool m_recargaDeForaMarcada = false;
    // The task file's signature when the column last read it.
    std::optional<QString> m_assinaturaDasTarefas;
};
