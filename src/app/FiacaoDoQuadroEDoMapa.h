#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include "gui/kanban/KanbanWindowController.h"
#include "gui/mindmap/MapaMentalWindowController.h"

class AppDelegate;
class DemandsModel;

// Mind map and board: one window of each per project, kept while it is open.
class FiacaoDoQuadroEDoMapa final
{
public:
    explicit FiacaoDoQuadroEDoMapa(AppDelegate &app);
    FiacaoDoQuadroEDoMapa(const FiacaoDoQuadroEDoMapa &) = delete;
    FiacaoDoQuadroEDoMapa &operator=(const FiacaoDoQuadroEDoMapa &) = delete;

    // The board of a project: the open one comes forward, else a new window.
    void abrirKanban(DemandsModel &modelo, const QString &projeto);
    KanbanWindowController *quadro(const QString &projeto) const
    {
        return m_quadros.value(projeto);
    }
    // The task mind map of a project: the open one comes forward, else a new window.
    void abrirMapaMental(DemandsModel &modelo, const QString &projeto);
    MapaMentalWindowController *mapa(const QString &projeto) const
    {
        return m_mapas.value(projeto);
    }

private:
    AppDelegate &m_app;
    QHash<QString, QPointer<KanbanWindowController>> m_quadros;
    QHash<QString, QPointer<MapaMentalWindowController>> m_mapas;
};
