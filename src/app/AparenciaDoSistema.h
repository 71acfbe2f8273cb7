#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

#include "platform/PreferenciaDeCores.h"

// The application's palette by the desktop's colour preference. A platform theme that gives
// a palette of its own (one named in QT_QPA_PLATFORMTHEME, such as qt6ct) is followed as it
// is; otherwise the application lays its own palettes over itself, the dark one while the
// desktop prefers dark and the one it started with, mended where it reads badly, otherwise.
class AparenciaDoSistema final : public QObject
{
    Q_OBJECT

public:
    // `conexao` names the D-Bus connection a test opened to its own bus; empty, the session's.
    explicit AparenciaDoSistema(QObject *parent = nullptr, const QString &conexao = {});

    // Whether the platform theme named (QT_QPA_PLATFORMTHEME's value) gives a palette of its
    // own. The desktops' themes that Qt reads no colours from do not.
    static bool temaComPaleta(const QString &tema);

    // Reads the preference and lays the palette; then follows its changes.
    void seguir();

private:
    void aplicar(Platform::PreferenciaDeCores::Esquema esquema);

    Platform::PreferenciaDeCores m_preferencia;
    QPalette m_inicial;
    bool m_propria = false;
};
