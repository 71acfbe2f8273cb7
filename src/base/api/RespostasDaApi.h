#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "base/api/GanchosDoServidor.h"

// The agent API's answers: a status line and a JSON body; errors carry one "error" text.
namespace RespostasDaApi {

inline const QString ok = QStringLiteral("200 OK");
inline const QString pedidoRuim = QStringLiteral("400 Bad Request");
inline const QString naoAchado = QStringLiteral("404 Not Found");
inline const QString metodoErrado = QStringLiteral("405 Method Not Allowed");
inline const QString conflito = QStringLiteral("409 Conflict");
inline const QString improcessavel = QStringLiteral("422 Unprocessable Entity");
inline const QString falhaInterna = QStringLiteral("500 Internal Server Error");
inline const QString indisponivel = QStringLiteral("503 Service Unavailable");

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

inline RespostaDoAgente historicoAindaNaoLido()
{
    RespostaDoAgente r = erro(indisponivel, QStringLiteral("histórico ainda sendo lido"));
    r.tenteDepois = 1;
    return r;
}

} // namespace RespostasDaApi
