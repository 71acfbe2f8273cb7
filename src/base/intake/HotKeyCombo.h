#pragma once

#include <optional>

#include <QString>

// A global hot key in its text form ("cmd+shift+space"): the key's code in the Mac key-code
// numbering that config.json has always used, and the modifier mask, Carbon-valued.
struct HotKeyCombo
{
    enum Modifier : quint32 {
        Command = 256,
        Shift = 512,
        Option = 2048,
        Control = 4096,
    };

    // Modifier flags of a captured key press, valued as the key-capture panel reports them.
    enum Flag : quint64 {
        FlagShift = 1u << 17,
        FlagControl = 1u << 18,
        FlagOption = 1u << 19,
        FlagCommand = 1u << 20,
    };

    quint32 keyCode = 0;
    quint32 modifiers = 0;

    bool operator==(const HotKeyCombo &) const = default;

    static std::optional<HotKeyCombo> parse(const QString &spec);
    static QString display(const QString &spec);
    // How to press it. Linux keyboards have no "fn" layer to mention, so this is display().
    static QString comoApertar(const QString &spec);
    static QString spec(quint32 keyCode, quint64 flags);
    static QString name(quint32 keyCode, bool preferRaw);
    // The code of a key name of the table ("space", "f11", "a"), if it has one.
    static std::optional<quint32> codeForName(const QString &name);
};
