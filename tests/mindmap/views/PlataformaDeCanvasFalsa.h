#pragma once

#include <memory>

#include "mindmap/store/AgendadorDeAutosaveFalso.h"
#include "mindmap/views/CanvasController.h"

// The canvas's timers moved by hand (`pausa`, the follow pause; `foco`, the keyboard hand-over;
// `zoom`, the wait for a zoom to settle) and its modifier keys set by the test (`teclas`).
struct PlataformaDeCanvasFalsa
{
    AgendadorDeAutosaveFalso *pausa = nullptr;
    AgendadorDeAutosaveFalso *foco = nullptr;
    AgendadorDeAutosaveFalso *zoom = nullptr;
    Qt::KeyboardModifiers teclas;

    // A new platform for the next canvas; the pointers then point at its timers.
    CanvasPlatform nova()
    {
        CanvasPlatform platform;
        auto pause = std::make_unique<AgendadorDeAutosaveFalso>();
        auto handOver = std::make_unique<AgendadorDeAutosaveFalso>();
        auto settle = std::make_unique<AgendadorDeAutosaveFalso>();
        pausa = pause.get();
        foco = handOver.get();
        zoom = settle.get();
        platform.followPause = std::move(pause);
        platform.focusHandOver = std::move(handOver);
        platform.zoomSettle = std::move(settle);
        platform.modifiers = [this] { return teclas; };
        return platform;
    }
};
