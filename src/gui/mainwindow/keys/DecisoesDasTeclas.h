#pragma once

#include <deque>
#include <optional>

#include <QString>
#include <Qt>

class QKeyEvent;

// One answer per key press for a window that decides its keys at the shortcut override.
//
// Qt offers a press to the shortcuts (the override) and then delivers it, and some presses are
// offered twice: the accessibility bridge holds each press back for the screen reader and posts
// it again afterwards, and a key posted in code was offered before it is sent. Qt offers such a
// press again on its way (a second override, not spontaneous); that second offer is the same
// press and takes the answer given to the first, so a command acts once.
class DecisoesDasTeclas
{
public:
    struct Pressao
    {
        int key = 0;
        Qt::KeyboardModifiers mods;
        QString texto;
        bool operator==(const Pressao &) const = default;
        static Pressao de(const QKeyEvent &evento);
    };

    // The press is about to be delivered again: its next non-spontaneous override is a retry.
    void reentregando(const Pressao &p) { m_reentrega = p; }
    // The answer already given to this override's press, when the override is a retry.
    std::optional<bool> repetida(const QKeyEvent &override) const;
    // The answer given at the override of a press.
    void decidiu(const Pressao &p, bool consumida);
    // A shortcut took the press just offered: no key press follows it.
    void atalhoTomou();
    // The press reached the widget: the answer given to it, if one was.
    std::optional<bool> chegou(const QKeyEvent &press);
    void esquecer();

private:
    struct Decidida
    {
        Pressao pressao;
        bool consumida = false;
    };
    std::deque<Decidida> m_decididas;
    std::optional<Pressao> m_reentrega;
};
