#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "base/api/GanchosDoServidor.h"
#include "base/net/StatusDaResposta.h"

// The agent API's answers: a status line and a JSON body; errors carry one "error" text.
namespace RespostasDaApi {

inline const QString &ok = StatusDaResposta::ok;
inline const QString &pedidoRuim = StatusDaResposta::pedidoRuim;
inline const QString &naoAchado = StatusDaResposta::naoAchado;
inline const QString &metodoErrado = StatusDaResposta::metodoErrado;
inline const QString &conflito = StatusDaResposta::conflito;
inline const QString &improcessavel = StatusDaResposta::improcessavel;
inline const QString &falhaInterna = StatusDaResposta::falhaInterna;
inline const QString &indisponivel = StatusDaResposta::indisponivel;

inline RespostaDoAgente erro(const QString &status, const QString &mensagem)
{
    return {status, QJsonObject{{QStringLiteral("error"), mensagem}}};
}

inline RespostaDoAgente sucesso(const QJsonObject &corpo)
{
    return {ok, corpo};
}

// A body value as the text it holds, or "(vazio)" when it is missing or not a string.
inline QString comoEnviado(const QJsonValue &valor)
{
    return valor.isString() ? valor.toString() : QStringLiteral("(vazio)");
}

// Start-up: the answer is not known yet, and will be in a moment.
inline RespostaDoAgente semJanela()
{
    RespostaDoAgente r = erro(indisponivel, QStringLiteral("janela ainda não montada"));
    r.tenteDepois = 1;
    return r;
}

// The application is quitting: what answered is gone.
inline RespostaDoAgente appSaindo()
{
    return erro(indisponivel, QStringLiteral("app saindo"));
}

inline RespostaDoAgente historicoAindaNaoLido()
{
    RespostaDoAgente r = erro(indisponivel, QStringLiteral("histórico ainda sendo lido"));
    r.tenteDepois = 1;
    return r;
}

} // namespace RespostasDaApi
