#include "platform/AudioDevices.h"

#include <mutex>

#include <QThreadPool>

#include "platform/ModuloDeSom.h"

namespace {

std::function<QList<DispositivoDeAudio>()> g_listar;
std::function<QString()> g_padrao;

// Without the sound module there are no inputs to list.
QList<DispositivoDeAudio> listAll()
{
    if (g_listar)
        return g_listar();
    const ModuloDeSom *modulo = CargaDoSom::doProcesso().modulo;
    return modulo ? modulo->entradas() : QList<DispositivoDeAudio>();
}

QString defaultUid()
{
    if (g_padrao)
        return g_padrao();
    const ModuloDeSom *modulo = CargaDoSom::doProcesso().modulo;
    return modulo ? modulo->entradaPadrao() : QString();
}

} // namespace

namespace AudioDevices {

QList<AudioInputDevice> entradas(const QList<DispositivoDeAudio> &todos)
{
    QList<AudioInputDevice> inputs;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        const DispositivoDeAudio &d = todos.at(i);
        if (d.monitor || d.canaisDeEntrada < 1 || d.uid.isEmpty() || d.name.isNull())
            continue;
        inputs.append({quint32(i), d.uid, d.name});
    }
    return inputs;
}

QList<AudioInputDevice> inputDevices()
{
    return entradas(listAll());
}

void prepararAoFundo()
{
    // A test's listing needs no module.
    if (g_listar && g_padrao)
        return;
    static std::once_flag uma;
    std::call_once(uma, [] {
        // The module is loaded once by the first call from any thread; a listing that comes
        // while it loads waits for it.
        QThreadPool::globalInstance()->start([] { CargaDoSom::doProcesso(); });
    });
}

std::optional<AudioInputDevice> defaultInput()
{
    const QString uid = defaultUid();
    if (uid.isEmpty())
        return std::nullopt;
    return device(uid);
}

std::optional<AudioInputDevice> device(const QString &uid)
{
    if (uid.isEmpty())
        return std::nullopt;
    for (const AudioInputDevice &d : inputDevices()) {
        if (d.uid == uid)
            return d;
    }
    return std::nullopt;
}

void definirFonteParaTeste(std::function<QList<DispositivoDeAudio>()> listar,
                           std::function<QString()> padrao)
{
    g_listar = std::move(listar);
    g_padrao = std::move(padrao);
}

} // namespace AudioDevices
