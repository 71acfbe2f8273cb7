#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QtGlobal>

class QKeyEvent;
class VuvudiriziStore;

// Turns one key press into at most one store command and says whether it was consumed. Keeps
// nothing between calls: everything it looks at is the store's.
class VuvudiriziKeyRouter final
{
public:
    // One key press. The codes are the key table's (36 Return, 53 Esc, 123-126 arrows, ...).
    struct Key
    {
        std::optional<quint16> keyCode;
        // Ignoring every modifier but Shift; empty when the key has none.
        QString characters;
        bool isTab = false;
        bool isReturn = false;
        bool isEscape = false;
        bool isUp = false;
        bool isDown = false;
        bool isLeft = false;
        bool isRight = false;
        bool isDelete = false;

        static Key make(std::optional<quint16> keyCode, const QString &characters = {});
        static Key from(const QKeyEvent &event);
    };

    // Ctrl is `command`, Alt `option`, Meta `control`.
    struct Modifiers
    {
        bool command = false;
        bool option = false;
        bool shift = false;
        bool control = false;

        static Modifiers from(const QKeyEvent &event);
    };

    // The caller's file commands; a key that would run a missing one is not consumed. Handed in
    // with each key, so each may be missing: a per-call argument, not held wiring.
    struct FileActions
    {
        std::function<void(bool shift)> commandS;
        std::function<void()> commandO;
        std::function<void()> commandN;
        std::function<void()> commandT;
        std::function<void()> commandW;
        std::function<void()> commandSlash;
    };

    static bool handle(VuvudiriziStore &store,
                       const Key &key,
                       const Modifiers &modifiers,
                       bool inTextField,
                       const std::optional<FileActions> &fileActions = std::nullopt);

private:
    static bool handleTextMode(VuvudiriziStore &store,
                               const Key &key,
                               const Modifiers &modifiers,
                               bool inTextField);
    static bool handleLetter(VuvudiriziStore &store,
                             const Key &key,
                             const Modifiers &modifiers,
                             const std::optional<FileActions> &fileActions);
    // Every scalar a letter, number, punctuation, symbol or U+0020; true for "".
    static bool isTitleTypingCharacter(const QString &text);
};
