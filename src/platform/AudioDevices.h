#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

// One audio input of the sound server. `uid` is the server's persistent device id, which
// the settings keep (inputDeviceUID); `id` is only the device's place in this listing.
struct AudioInputDevice
{
    quint32 id = 0;
    QString uid;
    QString name;

    bool operator==(const AudioInputDevice &) const = default;
};

// A device as the sound server describes it, before it is judged an input.
struct DispositivoDeAudio
{
    QString uid;
    QString name;
    int canaisDeEntrada = 0;
    // A monitor source replays an output; it is not a microphone.
    bool monitor = false;
};

namespace AudioDevices {

// Every call asks the sound server afresh.
QList<AudioInputDevice> inputDevices();
std::optional<AudioInputDevice> defaultInput();
std::optional<AudioInputDevice> device(const QString &uid);

// Starts loading what the listing needs (the sound module, a dozen shared libraries) on a
// worker thread, once, for a window that lists soon: its first listing on the main thread then
// waits only for what is left of the load.
void prepararAoFundo();

// The devices that count as inputs, in the server's order.
QList<AudioInputDevice> entradas(const QList<DispositivoDeAudio> &todos);

// Tests replace the sound server: the listing and the default device's uid.
void definirFonteParaTeste(std::function<QList<DispositivoDeAudio>()> listar,
                           std::function<QString()> padrao);

} // namespace AudioDevices
