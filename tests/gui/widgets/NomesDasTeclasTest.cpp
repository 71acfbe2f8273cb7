#include "gui/widgets/NomesDasTeclas.h"

#include <gtest/gtest.h>

TEST(NomesDasTeclasTest, SignsBecomeTheKeyboardsNamesAndEscAndTheArrowsStay)
{
    using T = NomesDasTeclas::Teclado;
    const struct
    {
        const char *texto;
        T teclado;
        const char *mostrado;
    } casos[] = {
        {"⌘K", T::janela, "Ctrl+K"},
        {"⇧⌘N", T::janela, "Shift+Ctrl+N"},
        {"⌘⇧Z", T::janela, "Ctrl+Shift+Z"},
        {"⌥", T::janela, "Alt+"},
        {"⌥V dita", T::janela, "Alt+V dita"},
        {"⌃X", T::janela, "Super+X"},
        {"Recolher (⌥⌘T)", T::janela, "Recolher (Alt+Ctrl+T)"},
        {"⌘⏎ guarda · esc cancela", T::janela, "Ctrl+Enter guarda · esc cancela"},
        {"⏎ envia · ⇧⏎ nova linha", T::janela, "Enter envia · Shift+Enter nova linha"},
        {"⌘⌫ de novo confirma", T::janela, "Ctrl+Backspace de novo confirma"},
        {"⇧↑ ⇧↓ ⇥ ⇧⇥", T::janela, "Shift+↑ Shift+↓ Tab Shift+Tab"},
        {"ajustes (⌘,)", T::janela, "ajustes (Ctrl+,)"},
        {"j k navega", T::janela, "j k navega"},
        {"", T::janela, ""},
        // The global hot keys are grabbed with ⌘ as Super.
        {"⇧⌘tecla #40", T::atalhoGlobal, "Shift+Super+tecla #40"},
        {"⌃⌥F11", T::atalhoGlobal, "Ctrl+Alt+F11"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(NomesDasTeclas::naTela(QString::fromUtf8(c.texto), c.teclado),
                  QString::fromUtf8(c.mostrado));
    }
}
