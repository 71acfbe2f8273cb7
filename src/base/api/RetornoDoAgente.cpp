#include "base/api/RetornoDoAgente.h"

#include <QMetaObject>
#include <QObject>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/history/History.h"

namespace RetornoDoAgente {

bool confirmar(const QString &demanda,
               const std::optional<QString> &thread,
               const std::optional<QString> &projeto,
               const std::function<void()> &recarregar)
{
    QString linha = QStringLiteral("recebimento confirmado: ") + demanda;
    if (projeto)
        linha += QStringLiteral(" por ") + *projeto;
    Log::write(linha);
    const bool gravou = History::appendAck(demanda, thread, projeto);
    if (recarregar)
        recarregar();
    return gravou;
}

std::function<bool(const QString &, const std::optional<QString> &, const std::optional<QString> &)>
ganchoDeConfirmacao(QObject *principal, std::function<void()> recarregar)
{
    return [principal, recarregar = std::move(recarregar)](const QString &demanda,
                                                           const std::optional<QString> &thread,
                                                           const std::optional<QString> &projeto) {
        return confirmar(demanda, thread, projeto, [principal, recarregar] {
            if (recarregar)
                QMetaObject::invokeMethod(principal, recarregar, Qt::QueuedConnection);
        });
    };
}

bool relatar(const History::Relato &relato, const std::function<void()> &recarregar)
{
    const QString nada = QStringLiteral("—");
    Log::write(QStringLiteral("conclusão de %1 (ok=%2, thread=%3, demanda=%4, links=%5): %6")
                   .arg(relato.projeto,
                        relato.ok ? QStringLiteral("true") : QStringLiteral("false"),
                        relato.thread.value_or(nada),
                        relato.demanda.value_or(nada),
                        QString::number(relato.links.size()),
                        relato.resumo));
    const bool gravou = History::appendReport(relato);
    if (recarregar)
        recarregar();
    if (relato.ok)
        Notifier::post(tr("%@ concluiu", relato.projeto), corpoDoAviso(relato.resumo), false);
    else
        Notifier::post(tr("%@ não concluiu", relato.projeto), relato.resumo, true);
    return gravou;
}

QString corpoDoAviso(const QString &resumo)
{
    QString corpo = resumo;
    corpo.remove(QStringLiteral("**"));
    corpo.remove(u'`');
    corpo.replace(QStringLiteral("\n- "), QStringLiteral(" · "));
    corpo.replace(u'\n', u' ');
    return corpo;
}

} // namespace RetornoDoAgente
