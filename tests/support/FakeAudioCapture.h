#pragma once

#include <vector>

#include "platform/AudioCapture.h"

// A microphone that delivers what the test feeds it.
class FakeAudioCapture final : public AudioCapture
{
public:
    QString selecionar(const QString &uid) override
    {
        selected = uid;
        return selectError;
    }
    Formato formato() const override { return format; }
    QString iniciar(const Formato &) override
    {
        if (startError.isEmpty())
            running = true;
        return startError;
    }
    void parar() override { running = false; }
    bool rodando() const override { return running; }

    // One buffer of 1024 frames of a constant-amplitude square wave, whose RMS is `rms`.
    void feed(float rms, int frames = 1024)
    {
        std::vector<float> samples(size_t(frames) * format.channels);
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < format.channels; ++c)
                samples[size_t(f) * format.channels + c] = (f % 2 ? rms : -rms);
        }
        if (aoReceber)
            aoReceber(samples.data(), frames, format.channels);
    }

    Formato format{48000, 1};
    QString selected;
    QString selectError;
    QString startError;
    bool running = false;
};
