#include "gui/mainwindow/thread/PecasDaThread.h"

#include <QWidget>

#include "base/missions/MissaoNoRegistro.h"
#include "base/missions/PendenciasDoTobrin.h"
#include "gui/calendar/DataDoRegistro.h"
#include "gui/mainwindow/thread/BarrasDaThread.h"
#include "gui/mainwindow/thread/CompositorDaThread.h"
#include "gui/mainwindow/thread/EditoresDaThread.h"
#include "gui/mainwindow/thread/Miniaturas.h"
#include "gui/mainwindow/thread/timeline/ConfirmacoesDoRegistro.h"
#include "gui/missions/CartoesDoTobrin.h"
#include "gui/missions/PainelDaMissao.h"
#include "gui/projects/EventosDoDia.h"

PecasDaThread PecasDaThread::padrao()
{
    // The editors show the questions and attachment chips the bubbles draw too.
    EditoresDaThread::confirmacoes = &ConfirmacoesDoRegistro::confirmacoes;
    EditoresDaThread::fichasDeAnexo
        = [](DemandsModel &modelo, const QList<QUrl> &urls, bool daEscrita, QWidget *pai) {
              return Miniaturas::fichasDeAnexo(modelo, urls, daEscrita, pai);
          };
    PecasDaThread p;
    p.areaSobORegistro = &EditoresDaThread::areaSobORegistro;
    p.editorNoLugar = &EditoresDaThread::editorNoLugar;
    p.barraDoRegistro = &BarrasDaThread::barraDoRegistro;
    p.barraDoAgente = &BarrasDaThread::barraDoAgente;
    p.editorDaEscrita = &EditoresDaThread::editorDaEscrita;
    p.compositor = [](DemandsModel &modelo, const ThreadDeDemandas &thread, QWidget *pai) {
        return static_cast<QWidget *>(new CompositorDaThread(modelo, thread, pai));
    };
    p.compositorParaOutraThread = [](QWidget *compositor, const ThreadDeDemandas &thread) {
        auto *c = qobject_cast<CompositorDaThread *>(compositor);
        return c && c->paraOutraThread(thread);
    };
    p.eventosDoDia = [](const QDate &dia, double escala, QWidget *pai) {
        return static_cast<QWidget *>(new EventosDoDia(dia, escala, pai));
    };
    p.cartoesDoAgenteDePesquisa = [](QWidget *pai) {
        return static_cast<QWidget *>(new CartoesDoTobrin(PendenciasDoTobrin::shared(), pai));
    };
    p.painelDaMissao = [](const QString &texto, QWidget *pai) -> QWidget * {
        const auto missao = MissaoNoRegistro::ler(texto);
        if (!missao)
            return nullptr;
        return new PainelDaMissao(*missao, true, PendenciasDoTobrin::shared(), {}, pai);
    };
    p.dataDoRegistro = [](const QDateTime &inicial,
                          bool mudada,
                          std::function<void(const std::optional<QDateTime> &)> aoGravar,
                          std::function<void()> aoCancelar,
                          QWidget *pai) {
        return static_cast<QWidget *>(
            new DataDoRegistro(inicial, mudada, std::move(aoGravar), std::move(aoCancelar), pai));
    };
    return p;
}
