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

namespace {

class PecasPadrao final : public PecasDaThread
{
public:
    QWidget *areaSobORegistro(ModeloDaThread &modelo,
                              const Demanda &d,
                              int nivel,
                              const ThreadDeDemandas &thread,
                              QWidget *pai) const override
    {
        return EditoresDaThread::areaSobORegistro(modelo, d, nivel, thread, pai);
    }
    QWidget *editorNoLugar(ModeloDaThread &modelo, const Demanda &d, QWidget *pai) const override
    {
        return EditoresDaThread::editorNoLugar(modelo, d, pai);
    }
    QWidget *barraDoRegistro(ModeloDaThread &modelo,
                             const Demanda &d,
                             bool comRotulo,
                             QWidget *pai) const override
    {
        return BarrasDaThread::barraDoRegistro(modelo, d, comRotulo, pai);
    }
    QWidget *barraDoAgente(ModeloDaThread &modelo,
                           const Demanda &d,
                           bool comRotulo,
                           QWidget *pai) const override
    {
        return BarrasDaThread::barraDoAgente(modelo, d, comRotulo, pai);
    }
    QWidget *editorDaEscrita(ModeloDaThread &modelo, const Demanda &d, QWidget *pai) const override
    {
        return EditoresDaThread::editorDaEscrita(modelo, d, pai);
    }
    QWidget *
    compositor(ModeloDaThread &modelo, const ThreadDeDemandas &thread, QWidget *pai) const override
    {
        return new CompositorDaThread(modelo, thread, pai);
    }
    bool compositorParaOutraThread(QWidget *compositor,
                                   const ThreadDeDemandas &thread) const override
    {
        auto *c = qobject_cast<CompositorDaThread *>(compositor);
        return c && c->paraOutraThread(thread);
    }
    QWidget *eventosDoDia(const QDate &dia, double escala, QWidget *pai) const override
    {
        return new EventosDoDia(dia, escala, pai);
    }
    QWidget *cartoesDoAgenteDePesquisa(QWidget *pai) const override
    {
        return new CartoesDoTobrin(PendenciasDoTobrin::shared(), pai);
    }
    QWidget *painelDaMissao(const QString &texto, QWidget *pai) const override
    {
        const auto missao = MissaoNoRegistro::ler(texto);
        if (!missao)
            return nullptr;
        return new PainelDaMissao(*missao, true, PendenciasDoTobrin::shared(), {}, pai);
    }
    QWidget *dataDoRegistro(const QDateTime &inicial,
                            bool mudada,
                            std::function<void(const std::optional<QDateTime> &)> aoGravar,
                            std::function<void()> aoCancelar,
                            QWidget *pai) const override
    {
        return new DataDoRegistro(inicial, mudada, std::move(aoGravar), std::move(aoCancelar), pai);
    }
};

} // namespace

std::shared_ptr<const PecasDaThread> PecasDaThread::padrao()
{
    // The editors show the questions and attachment chips the bubbles draw too.
    EditoresDaThread::confirmacoes = &ConfirmacoesDoRegistro::confirmacoes;
    EditoresDaThread::fichasDeAnexo
        = [](ModeloDaThread &thread, const QList<QUrl> &urls, bool daEscrita, QWidget *pai) {
              return Miniaturas::fichasDeAnexo(thread, urls, daEscrita, pai);
          };
    return std::make_shared<const PecasPadrao>();
}
