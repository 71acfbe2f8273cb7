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

bool relatar(const QString &projeto,
             const QString &resumo,
             bool ok,
             const std::optional<QString> &demanda,
             const std::optional<QString> &thread,
             const QStringList &links,
             const std::function<void()> &recarregar)
{
    const QString nada = QStringLiteral("—");
    Log::write(QStringLiteral("conclusão de %1 (ok=%2, thread=%3, demanda=%4, links=%5): %6")
                   .arg(projeto,
                        ok ? QStringLiteral("true") : QStringLiteral("false"),
                        thread.value_or(nada),
                        demanda.value_or(nada),
                        QString::number(links.size()),
                        resumo));
    const bool gravou = History::appendReport(projeto, resumo, ok, demanda, thread, links);
    if (recarregar)
        recarregar();
    if (ok)
        Notifier::post(tr("%@ concluiu", projeto), corpoDoAviso(resumo), false);
    else
        Notifier::post(tr("%@ não concluiu", projeto), resumo, true);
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
