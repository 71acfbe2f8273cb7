#pragma once

#include <functional>
#include <memory>

#include <QString>

// Live capture from one audio input, delivered as 32-bit float frames, interleaved, in
// buffers of 1024 frames on the thread that started it.
class AudioCapture
{
public:
    struct Formato
    {
        int sampleRate = 0;
        int channels = 0;
    };

    // Inline, so the sound module's classes need nothing of this library.
    virtual ~AudioCapture() = default;

    // Picks the device by its uid; an empty text on success, else the reason.
    virtual QString selecionar(const QString &uid) = 0;
    // The chosen device's own format (the system default when none was chosen).
    virtual Formato formato() const = 0;
    // Starts delivering buffers; an empty text on success, else the reason.
    virtual QString iniciar(const Formato &formato) = 0;
    virtual void parar() = 0;
    virtual bool rodando() const = 0;

    // Set by whoever starts the capture, cleared when it stops; buffers pass without a copy.
    std::function<void(const float *interleaved, int frames, int channels)> aoReceber;

    // Capture through the sound server (Qt Multimedia).
    static std::unique_ptr<AudioCapture> doSistema();
};
