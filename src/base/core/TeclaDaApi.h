#pragma once

#include <QString>
#include <QtGlobal>

// A key press that the local API asks the main window to receive, in the Mac key codes and
// modifier bits the API speaks; the window's key table turns it into a Qt key event.
struct TeclaDaApi
{
    int codigo = 0;
    QString caracteres;
    quint64 modificadores = 0;

    static constexpr quint64 shift = 1ull << 17;
    static constexpr quint64 option = 1ull << 19;
    static constexpr quint64 command = 1ull << 20;

    bool operator==(const TeclaDaApi &) const = default;

    // "esc", "enter", "tab", "espaco", "cima", "baixo", "esquerda", "direita" are named keys;
    // any other text is typed as it stands, with key code 0.
    static TeclaDaApi de(const QString &tecla, bool shift, bool cmd, bool alt);
};
