#include "app/FiacaoDasTarefas.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Log.h"
#include "base/journal/Agenda.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"

FiacaoDasTarefas::FiacaoDasTarefas(AppDelegate &app)
    : m_app(app)
{}

FiacaoDasTarefas::~FiacaoDasTarefas() = default;

void FiacaoDasTarefas::abrirPlanejamento(DemandsModel &modelo, const QDateTime &dia)
{
    const QString chave = Diario::chaveDaThread(dia);
    QPointer<PlanejamentoWindowController> plano = m_planejamentos.value(chave);
    if (!plano)
        plano = new PlanejamentoWindowController(dia, {}, &m_app);
    m_planejamentos.insert(chave, plano);
    const QPointer<DemandsModel> principal(&modelo);
    plano->modelo().aoGarantirDia = [principal](const Tarefa &tarefa) {
        if (principal)
            principal->daNavegacao().garantirDiaDaTarefa(tarefa);
    };
    plano->modelo().aoMigrarParaThread
        = [principal](const QString &projeto, const QString &titulo, const QString &pedido) {
              if (principal)
                  principal->portas().agentes.aoMigrarTarefa(projeto, titulo, pedido);
          };
    const QPointer<AppDelegate> self(&m_app);
    const QPointer<PlanejamentoWindowController> fechado = plano;
    // One hook at a time, as each opening sets it again.
    QObject::disconnect(plano, &PlanejamentoWindowController::fechada, nullptr, nullptr);
    QObject::connect(plano, &PlanejamentoWindowController::fechada, [self, chave, fechado] {
        if (self && self->fiacaoDasTarefas().m_planejamentos.value(chave) == fechado)
            self->fiacaoDasTarefas().m_planejamentos.remove(chave);
        // Later: the window is still closing.
        if (fechado)
            fechado->deleteLater();
    });
    plano->show();
    Log::write(QStringLiteral("planejamento: abriu ") + chave);
}

void FiacaoDasTarefas::abrirAgendaDeHoje()
{
    m_app.fiacaoDaJanelaPrincipal().mostrar();
    DemandsModel &modelo = m_app.modeloPrincipal();
    // Before the window's first read the day would look empty.
    const QString hoje = Diario::chaveDaThread(QDateTime::currentDateTime());
    const QList<ThreadDeDemandas> &lidas = modelo.threads();
    if (std::none_of(lidas.cbegin(), lidas.cend(), [&](const ThreadDeDemandas &t) {
            return t.chave == hoje;
        }))
        modelo.leitura().recarregar();
    modelo.daNavegacao().abrirDia(Agenda::hoje);
}

void FiacaoDasTarefas::pedirAgendaDeHoje()
{
    AgendaDoGoogle::shared().pedir(QDateTime::currentDateTime(), false);
}
