#include "app/FiacaoDoQuadroEDoMapa.h"

#include "app/AppDelegate.h"
#include "base/config/Log.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/screens/ModeloDoProjeto.h"

FiacaoDoQuadroEDoMapa::FiacaoDoQuadroEDoMapa(AppDelegate &app)
    : m_app(app)
{}

void FiacaoDoQuadroEDoMapa::abrirKanban(DemandsModel &modelo, const QString &projeto)
{
    QPointer<KanbanWindowController> quadro = m_quadros.value(projeto);
    if (!quadro) {
        quadro = new KanbanWindowController(projeto,
                                            modelo.doProjeto().ligacoesDoKanban(projeto),
                                            KanbanWindowController::threadsDe(modelo),
                                            AmbienteDoKanban::padrao(),
                                            &m_app);
        m_quadros.insert(projeto, quadro);
    }
    const QPointer<AppDelegate> self(&m_app);
    const QPointer<KanbanWindowController> fechado = quadro;
    // One hook at a time, as each opening sets it again.
    QObject::disconnect(quadro, &KanbanWindowController::fechada, nullptr, nullptr);
    QObject::connect(quadro, &KanbanWindowController::fechada, [self, projeto, fechado] {
        if (self && self->fiacaoDoQuadroEDoMapa().m_quadros.value(projeto) == fechado)
            self->fiacaoDoQuadroEDoMapa().m_quadros.remove(projeto);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    });
    quadro->show();
    Log::write(QStringLiteral("kanban: abriu ") + projeto);
}

void FiacaoDoQuadroEDoMapa::abrirMapaMental(DemandsModel &modelo, const QString &projeto)
{
    QPointer<MapaMentalWindowController> mapa = m_mapas.value(projeto);
    if (!mapa) {
        mapa = new MapaMentalWindowController(projeto, &m_app);
        m_mapas.insert(projeto, mapa);
    }
    const QPointer<AppDelegate> self(&m_app);
    const QPointer<MapaMentalWindowController> fechado = mapa;
    QObject::disconnect(mapa, &MapaMentalWindowController::fechada, nullptr, nullptr);
    QObject::connect(mapa, &MapaMentalWindowController::fechada, [self, projeto, fechado] {
        if (self && self->fiacaoDoQuadroEDoMapa().m_mapas.value(projeto) == fechado)
            self->fiacaoDoQuadroEDoMapa().m_mapas.remove(projeto);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    });
    const QPointer<DemandsModel> principal(&modelo);
    mapa->acoes().aoGarantirDia = [principal](const Tarefa &tarefa) {
        if (principal)
            principal->daNavegacao().garantirDiaDaTarefa(tarefa);
    };
    mapa->acoes().aoMigrarParaThread
        = [principal](const QString &projeto, const QString &titulo, const QString &pedido) {
              if (principal)
                  principal->portas().agentes.aoMigrarTarefa(projeto, titulo, pedido);
          };
    mapa->show();
    Log::write(QStringLiteral("mapa mental: abriu ") + projeto);
}
