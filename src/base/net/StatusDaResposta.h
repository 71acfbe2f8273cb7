#pragma once

#include <QString>

// The status lines of the answers the application's own HTTP servers give.
namespace StatusDaResposta {

inline const QString ok = QStringLiteral("200 OK");
inline const QString pedidoRuim = QStringLiteral("400 Bad Request");
inline const QString naoAchado = QStringLiteral("404 Not Found");
inline const QString metodoErrado = QStringLiteral("405 Method Not Allowed");
inline const QString conflito = QStringLiteral("409 Conflict");
inline const QString grandeDemais = QStringLiteral("413 Content Too Large");
inline const QString improcessavel = QStringLiteral("422 Unprocessable Entity");
inline const QString falhaInterna = QStringLiteral("500 Internal Server Error");
inline const QString gatewayRuim = QStringLiteral("502 Bad Gateway");
inline const QString indisponivel = QStringLiteral("503 Service Unavailable");

} // namespace StatusDaResposta
