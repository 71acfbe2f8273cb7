#pragma once

#include <functional>
#include <optional>

#include "gui/compose/TextInputController.h"

// The text panel's window manager under test: each call runs what the test put under its name
// in `ganchos`; with nothing there no window is active and none is raised.
class AmbienteDoPainelDeTeste final : public TextInputController::Ambiente
{
public:
    struct Ganchos
    {
        std::function<std::optional<quint64>()> janelaAtiva;
        std::function<void(quint64)> ativar;
    } ganchos;

    explicit AmbienteDoPainelDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    std::optional<quint64> janelaAtiva() override
    {
        return ganchos.janelaAtiva ? ganchos.janelaAtiva() : std::nullopt;
    }
    void ativar(quint64 janela) override
    {
        if (ganchos.ativar)
            ganchos.ativar(janela);
    }
};
