#include "platform/sound/Som.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

DispositivoDeAudio describe(const QAudioDevice &device)
{
    const QString uid = QString::fromUtf8(device.id());
    return {uid,
            device.description(),
            device.maximumChannelCount(),
            uid.endsWith(QStringLiteral(".monitor"))};
}

} // namespace

QList<DispositivoDeAudio> som::entradas()
{
    QList<DispositivoDeAudio> all;
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : inputs)
        all.append(describe(device));
    return all;
}

QString som::entradaPadrao()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    return device.isNull() ? QString() : QString::fromUtf8(device.id());
}
