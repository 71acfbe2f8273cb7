#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

// Plays one audio file through the sound server (Qt Multimedia on its FFmpeg backend, which
// decodes AAC in MPEG-4 and WAVE alike).
class AudioPlayer
{
public:
    // Inline, so the sound module's classes need nothing of this library.
    virtual ~AudioPlayer() = default;

    // Starts playing from the beginning; false when there is nothing to play it on.
    virtual bool tocar(const QString &path) = 0;
    virtual void parar() = 0;
    // Seconds from the start of the file.
    virtual double posicao() const = 0;

    // The end of the file, or a failure while playing; on the thread that made the player.
    std::function<void()> aoTerminar;

    static std::unique_ptr<AudioPlayer> doSistema();

    // Plays the WAVE bytes at volume 0 on a thread of its own and stops after `ms`, so the
    // output route is awake before the first real playback. Returns at once.
    static void tocarEmSilencio(const QByteArray &wave, int ms);

    // Chooses the media backend; call before anything uses Qt Multimedia. A backend already
    // named in the environment stays.
    static void escolherBackend();
};
