#include "base/agents/Interrupcao.h"

#include <QStringList>

#include "base/agents/Sessoes.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"

namespace Interrupcao {

std::optional<QString> interromper(const QString &pasta)
{
    const QString nome = Sessoes::nome(pasta);
    // The "=" asks tmux for that exact session, never a prefix of another.
    if (Sessoes::rodar(
            {QStringLiteral("has-session"), QStringLiteral("-t"), QLatin1Char('=') + nome})
            .saiu
        != 0)
        return std::nullopt;
    Sessoes::rodar({QStringLiteral("send-keys"),
                    QStringLiteral("-t"),
                    QLatin1Char('=') + nome + QLatin1Char(':'),
                    QStringLiteral("Escape")});
    Log::write(QStringLiteral("interrupção: Esc enviado a ") + nome);
    return nome;
}

QString relato(const QString &pasta, const QString &sessao, const QDateTime &pedidoEm)
{
    Q_UNUSED(pasta);
    // Stand-in until the summary of the agent's transcript and of git lands: the opening and
    // closing lines only.
    const QString hora = QStringLiteral("HH:mm");
    return QStringList{
        tr(QStringLiteral("**Interrompido às %@** pelo Tarvix — Esc na sessão `%@`. O que "
                          "aconteceu desde o pedido (%@):"),
           QDateTime::currentDateTime().toString(hora),
           sessao,
           pedidoEm.toLocalTime().toString(hora)),
        QString(),
        ::traduzido(
            QStringLiteral("Para seguir: `r` diz o que corrigir, `O` acrescenta ao pedido.")),
    }
        .join(QLatin1Char('\n'));
}

} // namespace Interrupcao
