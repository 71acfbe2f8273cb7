#include "base/core/Tecla.h"

#include <QKeyEvent>

#include "base/core/TeclaDaApi.h"

namespace {

struct ParDeTecla
{
    int codigo;
    int qt;
};

// The keyboard's key codes beside Qt's keys; one table for the window and the API route.
constexpr ParDeTecla kTabelaDasTeclas[] = {
    {0, Qt::Key_A},          {1, Qt::Key_S},          {2, Qt::Key_D},
    {3, Qt::Key_F},          {4, Qt::Key_H},          {5, Qt::Key_G},
    {6, Qt::Key_Z},          {7, Qt::Key_X},          {8, Qt::Key_C},
    {9, Qt::Key_V},          {11, Qt::Key_B},         {12, Qt::Key_Q},
    {13, Qt::Key_W},         {14, Qt::Key_E},         {15, Qt::Key_R},
    {16, Qt::Key_Y},         {17, Qt::Key_T},         {18, Qt::Key_1},
    {19, Qt::Key_2},         {20, Qt::Key_3},         {21, Qt::Key_4},
    {22, Qt::Key_6},         {23, Qt::Key_5},         {24, Qt::Key_Equal},
    {25, Qt::Key_9},         {26, Qt::Key_7},         {27, Qt::Key_Minus},
    {28, Qt::Key_8},         {29, Qt::Key_0},         {30, Qt::Key_BracketRight},
    {31, Qt::Key_O},         {32, Qt::Key_U},         {33, Qt::Key_BracketLeft},
    {34, Qt::Key_I},         {35, Qt::Key_P},         {36, Qt::Key_Return},
    {37, Qt::Key_L},         {38, Qt::Key_J},         {39, Qt::Key_Apostrophe},
    {40, Qt::Key_K},         {41, Qt::Key_Semicolon}, {42, Qt::Key_Backslash},
    {43, Qt::Key_Comma},     {44, Qt::Key_Slash},     {45, Qt::Key_N},
    {46, Qt::Key_M},         {47, Qt::Key_Period},    {48, Qt::Key_Tab},
    {49, Qt::Key_Space},     {50, Qt::Key_QuoteLeft}, {51, Qt::Key_Backspace},
    {53, Qt::Key_Escape},    {76, Qt::Key_Enter},     {115, Qt::Key_Home},
    {116, Qt::Key_PageUp},   {117, Qt::Key_Delete},   {119, Qt::Key_End},
    {121, Qt::Key_PageDown}, {123, Qt::Key_Left},     {124, Qt::Key_Right},
    {125, Qt::Key_Down},     {126, Qt::Key_Up},
};

} // namespace

namespace Teclas {

int codigoDe(int qtKey)
{
    if (qtKey == Qt::Key_Backtab)
        return Tecla::tab;
    for (const ParDeTecla &par : kTabelaDasTeclas) {
        if (par.qt == qtKey)
            return par.codigo;
    }
    return Tecla::nenhum;
}

std::optional<int> qtDe(int codigo)
{
    for (const ParDeTecla &par : kTabelaDasTeclas) {
        if (par.codigo == codigo)
            return par.qt;
    }
    return std::nullopt;
}

bool textoImprimivel(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c.category() == QChar::Other_Control
            || (c.unicode() >= 0xF700 && c.unicode() <= 0xF8FF))
            return false;
    }
    return true;
}

bool soModificador(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

} // namespace Teclas

Tecla Tecla::de(int codigo, const QString &letra, Modificadores mods)
{
    Tecla tecla;
    tecla.codigo = codigo;
    tecla.mods = mods;
    tecla.letra = letra;
    tecla.caracteres = letra;
    if (codigo == retorno || codigo == enter)
        tecla.caracteres = QStringLiteral("\r");
    else if (codigo == tab)
        tecla.caracteres = QStringLiteral("\t");
    else if (codigo == esc)
        tecla.caracteres = QString(QChar(0x1b));
    return tecla;
}

Tecla Tecla::letraSimples(const QString &letra)
{
    const int qtKey = letra.size() == 1 ? letra.at(0).toUpper().unicode() : 0;
    Modificadores mods;
    mods.shift = letra.size() == 1 && letra.at(0).isUpper();
    return de(letra == QStringLiteral(" ") ? int(espaco) : Teclas::codigoDe(qtKey), letra, mods);
}

Tecla Tecla::daApi(const TeclaDaApi &api)
{
    Modificadores mods;
    mods.shift = (api.modificadores & TeclaDaApi::shift) != 0;
    mods.option = (api.modificadores & TeclaDaApi::option) != 0;
    mods.command = (api.modificadores & TeclaDaApi::command) != 0;
    // Typed text comes with key code 0; the key is the one its character sits on.
    if (api.codigo == 0 && !api.caracteres.isEmpty()) {
        Tecla tecla = letraSimples(api.caracteres);
        tecla.mods = mods;
        tecla.mods.shift
            = mods.shift || (api.caracteres.size() == 1 && api.caracteres.at(0).isUpper());
        return tecla;
    }
    Tecla tecla = de(api.codigo, api.caracteres, mods);
    if (!api.caracteres.isEmpty())
        tecla.caracteres = api.caracteres;
    return tecla;
}

Tecla Tecla::doEvento(const QKeyEvent &evento)
{
    const Qt::KeyboardModifiers m = evento.modifiers();
    Tecla tecla;
    tecla.codigo = Teclas::codigoDe(evento.key());
    tecla.mods.shift = m.testFlag(Qt::ShiftModifier) || evento.key() == Qt::Key_Backtab;
    tecla.mods.command = m.testFlag(Qt::ControlModifier);
    tecla.mods.control = m.testFlag(Qt::MetaModifier);
    tecla.mods.option = m.testFlag(Qt::AltModifier);
    tecla.mods.tecladoNumerico = m.testFlag(Qt::KeypadModifier);
    tecla.caracteres = evento.text();

    const int key = evento.key();
    const bool textoLimpo = Teclas::textoImprimivel(evento.text());
    if (textoLimpo && !tecla.mods.command && !tecla.mods.control && !tecla.mods.option) {
        tecla.letra = evento.text();
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar c{char16_t(key)};
        tecla.letra = tecla.mods.shift ? QString(c) : QString(c.toLower());
    } else if (key == Qt::Key_Space) {
        tecla.letra = QStringLiteral(" ");
    } else if (key > Qt::Key_Space && key < 0x7f) {
        tecla.letra = QString(QChar(char16_t(key)));
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        tecla.letra = QStringLiteral("\t");
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        tecla.letra = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
        tecla.letra = QString(QChar(0x1b));
    }
    return tecla;
}
