#pragma once

#include <optional>

#include <QString>

class QKeyEvent;
struct TeclaDaApi;

// The modifier keys held with a key, named as the key tables name them.
struct ModificadoresDaTecla
{
    bool shift = false;
    bool control = false;
    bool option = false;
    bool command = false;
    bool capsLock = false;
    bool tecladoNumerico = false;
    bool funcao = false;

    bool vazios() const
    {
        return !(shift || control || option || command || capsLock || tecladoNumerico || funcao);
    }
    // Nothing held but shift (or nothing at all).
    bool soShift() const
    {
        return !(control || option || command || capsLock || tecladoNumerico || funcao);
    }
    bool operator==(const ModificadoresDaTecla &) const = default;
};

// One key press as the window's key tables read it. Key codes are the ones the tables and
// the local API's key route speak (36 Return, 53 Esc, ...); the modifiers follow Qt's own
// mapping of the keyboard: Ctrl is `command`, Meta (Super) is `control`, Alt is `option`.
struct Tecla
{
    enum Codigo : int {
        nenhum = -1,
        t = 17,
        retorno = 36,
        tab = 48,
        espaco = 49,
        apagar = 51,
        esc = 53,
        enter = 76,
        esquerda = 123,
        direita = 124,
        baixo = 125,
        cima = 126,
    };

    using Modificadores = ModificadoresDaTecla;

    int codigo = nenhum;
    Modificadores mods;
    // The key's text with every modifier but shift ignored ("J" for shift-J, "n" for ⌘N);
    // empty when the key has none (arrows, Esc).
    QString letra;
    // The text the key types with its modifiers.
    QString caracteres;

    bool operator==(const Tecla &) const = default;

    bool eh(int c) const { return codigo == c; }
    bool retornoOuEnter() const { return codigo == retorno || codigo == enter; }
    QString letraMinuscula() const { return letra.toLower(); }

    // A key made in code: the local API's key route and tests.
    static Tecla de(int codigo, const QString &letra = {}, Modificadores mods = {});
    static Tecla letraSimples(const QString &letra);

    // A key that arrived through the local API's key route.
    static Tecla daApi(const TeclaDaApi &tecla);

    // The record of a Qt key event.
    static Tecla doEvento(const QKeyEvent &evento);
};

namespace Teclas {

// The key code of a Qt key; `Tecla::nenhum` when the table has none.
int codigoDe(int qtKey);
// The Qt key of a key code; nullopt when the table has none.
std::optional<int> qtDe(int codigo);

// One text of a key that holds no control character and nothing from the private-use range
// where platforms put function and arrow keys.
bool textoImprimivel(const QString &texto);

// A press of a modifier key alone (Shift, Ctrl, Alt, Super, Caps Lock, ...): X11 delivers it
// as a key press of its own before the key it modifies, and it is no command.
bool soModificador(int qtKey);

} // namespace Teclas
