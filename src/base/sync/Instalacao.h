#pragma once

#include <functional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// This installation of the application: its anonymous identifier (also a header of every
// sync request), its version texts, and the ping that tells the maker's server, at most
// once per local calendar day, that the installation is in use.
class Instalacao final
{
public:
    // Pings now when needed, then considers it again every three hours; a second call does
    // nothing.
    static void iniciar();
    // Sends the ping unless today's was accepted already; returns at once. `depois` runs on
    // the main thread once the answer was handled (or at once when nothing was sent).
    static void avisarSePreciso(std::function<void()> depois = {});

    // The stored "instalacao.id" in lower case; a missing or malformed one is replaced.
    static QString id();
    // "<version> (<build number>)", from the build.
    static QString versao();
    static QString sistema();
    // "yyyy-MM-dd" in the current time zone.
    static QString diaDeHoje(const QDateTime &instante);
    // The ping's body.
    static QJsonObject corpoDoAviso();

    static constexpr int kIntervaloMs = 10800 * 1000;
    static bool iniciada();

    // The clock of the day computation (the system's when unset).
    static void definirRelogio(std::function<QDateTime()> relogio);
    // Stops the timer and forgets the clock (each test starts over).
    static void redefinirParaTeste();
};
