#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

// Writes AAC audio in an MPEG-4 file (".m4a") from float frames, interleaved.
class AacFileWriter final
{
public:
    AacFileWriter();
    ~AacFileWriter();
    AacFileWriter(const AacFileWriter &) = delete;
    AacFileWriter &operator=(const AacFileWriter &) = delete;

    // An empty text on success, else the reason. The file is created (or replaced).
    QString abrir(const QString &path, int sampleRate, int channels, int bitRate);
    // Frames carry `channels` samples each, as opened.
    QString escrever(const float *interleaved, int frames);
    // Encodes what is buffered and finishes the file; safe to call twice.
    QString fechar();
    bool aberto() const;
    int canais() const;

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// 16-bit mono samples at a given rate, or the reason they could not be had.
struct AmostrasMono
{
    std::vector<qint16> amostras;
    QString erro;
};

struct InfoDeAudio
{
    double duracao = 0;
    int canais = 0;
    int sampleRate = 0;
    qint64 bitRate = 0;
};

namespace AudioFile {

// The first audio stream's shape, or nothing when the file holds no readable audio.
std::optional<InfoDeAudio> info(const QString &path);

// The length in seconds of the file's audio, or nothing when it holds no readable audio.
std::optional<double> duracao(const QString &path);
// Decodes the file's first audio stream, mixed to mono and resampled.
AmostrasMono lerMono(const QString &path, int sampleRate);

} // namespace AudioFile
