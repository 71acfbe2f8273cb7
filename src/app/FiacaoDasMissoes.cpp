#include "app/FiacaoDasMissoes.h"

#include <algorithm>

#include <QPointer>

#include "app/AppDelegate.h"
#include "base/intake/Pipeline.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/missions/PendenciasDoTobrin.h"

FiacaoDasMissoes::FiacaoDasMissoes(AppDelegate &app)
    : m_app(app)
{}

void FiacaoDasMissoes::ligar(PendenciasDoTobrin &missoes)
{
    const QPointer<AppDelegate> self(&m_app);
    missoes.threadsDoProjeto = [self](const QString &projeto) {
        QList<PendenciasDoTobrin::ThreadDoProjeto> saida;
        if (!self)
            return saida;
        QList<ThreadDeDemandas> abertas;
        for (const ThreadDeDemandas &t : self->modeloPrincipal().threads()) {
            if (t.projeto == projeto && t.estado == EstadoDaThread::aberta)
                abertas.append(t);
        }
        std::stable_sort(abertas.begin(), abertas.end(), [](const auto &a, const auto &b) {
            return a.ultimaEm > b.ultimaEm;
        });
        for (const ThreadDeDemandas &t : std::as_const(abertas))
            saida.append({t.chave, t.titulo});
        return saida;
    };
    missoes.registrarNaThread = [self](const QString &projeto,
                                       const std::optional<QString> &thread,
                                       const QString &titulo,
                                       const QString &texto) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        return self->pipeline().registrarNaThread(projeto, thread, titulo, texto);
    };
}
