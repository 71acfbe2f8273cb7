#include "platform/sound/Som.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>

namespace {

constexpr int kFramesPerBuffer = 1024;

class QtAudioCapture final : public AudioCapture
{
public:
    QtAudioCapture()
        : m_device(QMediaDevices::defaultAudioInput())
    {}

    ~QtAudioCapture() override { parar(); }

    QString selecionar(const QString &uid) override
    {
        const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
        for (const QAudioDevice &device : inputs) {
            if (QString::fromUtf8(device.id()) == uid) {
                m_device = device;
                return {};
            }
        }
        return QStringLiteral("o aparelho não está mais disponível");
    }

    Formato formato() const override
    {
        if (m_device.isNull())
            return {};
        const QAudioFormat preferred = m_device.preferredFormat();
        return {preferred.sampleRate(), preferred.channelCount()};
    }

    QString iniciar(const Formato &formato) override
    {
        QAudioFormat format;
        format.setSampleRate(formato.sampleRate);
        format.setChannelCount(formato.channels);
        format.setSampleFormat(QAudioFormat::Float);
        if (!m_device.isFormatSupported(format))
            return QStringLiteral("o aparelho não grava em %1 Hz com %2 canais")
                .arg(QString::number(formato.sampleRate), QString::number(formato.channels));
        m_channels = formato.channels;
        m_source = std::make_unique<QAudioSource>(m_device, format);
        m_io = m_source->start();
        if (!m_io || m_source->error() != QAudio::NoError) {
            m_source.reset();
            m_io = nullptr;
            return QStringLiteral("o servidor de som recusou a captura");
        }
        QObject::connect(m_io, &QIODevice::readyRead, m_io, [this] { read(); });
        return {};
    }

    void parar() override
    {
        if (m_source) {
            read();
            m_source->stop();
            m_source.reset();
        }
        m_io = nullptr;
        m_pending.clear();
    }

    bool rodando() const override { return m_source != nullptr; }

private:
    void read()
    {
        if (!m_io)
            return;
        m_pending += m_io->readAll();
        const qsizetype bufferBytes = qsizetype(kFramesPerBuffer) * m_channels * sizeof(float);
        while (m_pending.size() >= bufferBytes) {
            if (aoReceber)
                aoReceber(reinterpret_cast<const float *>(m_pending.constData()),
                          kFramesPerBuffer,
                          m_channels);
            m_pending.remove(0, bufferBytes);
        }
    }

    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_io = nullptr;
    QByteArray m_pending;
    int m_channels = 1;
};

} // namespace

std::unique_ptr<AudioCapture> som::novaCaptura()
{
    return std::make_unique<QtAudioCapture>();
}
