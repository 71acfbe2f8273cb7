#include "platform/media/Midia.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

// The libraries' own chatter would land on the terminal; failures come back as codes.
[[maybe_unused]] const int g_quiet = [] {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}();

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

struct EstadoDoEscritor
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    int channels = 0;
    int frameSize = 1024;
    std::vector<std::vector<float>> pending; // one planar queue per channel
    int64_t samplesWritten = 0;
    bool headerWritten = false;

    ~EstadoDoEscritor() { release(); }

    void release()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
        pending.clear();
        headerWritten = false;
    }

    QString drainPackets()
    {
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return {};
            if (got < 0)
                return avError(got);
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0)
                return avError(written);
        }
    }

    QString encode(int samples)
    {
        av_frame_unref(frame);
        frame->nb_samples = samples;
        frame->format = codec->sample_fmt;
        frame->sample_rate = codec->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        int status = av_frame_get_buffer(frame, 0);
        if (status < 0)
            return avError(status);
        for (int c = 0; c < channels; ++c) {
            auto *plane = reinterpret_cast<float *>(frame->data[c]);
            std::copy(pending[c].begin(), pending[c].begin() + samples, plane);
            pending[c].erase(pending[c].begin(), pending[c].begin() + samples);
        }
        frame->pts = samplesWritten;
        samplesWritten += samples;
        status = avcodec_send_frame(codec, frame);
        if (status < 0)
            return avError(status);
        return drainPackets();
    }
};

class EscritorFfmpeg final : public EscritorDeAac
{
public:
    EscritorFfmpeg();
    ~EscritorFfmpeg() override;
    QString abrir(const QString &path, int sampleRate, int channels, int bitRate) override;
    QString escrever(const float *interleaved, int frames) override;
    QString fechar() override;
    bool aberto() const override;
    int canais() const override;

private:
    std::unique_ptr<EstadoDoEscritor> d;
};

EscritorFfmpeg::EscritorFfmpeg()
    : d(std::make_unique<EstadoDoEscritor>())
{}

EscritorFfmpeg::~EscritorFfmpeg()
{
    fechar();
}

bool EscritorFfmpeg::aberto() const
{
    return d->headerWritten;
}

int EscritorFfmpeg::canais() const
{
    return d->channels;
}

QString EscritorFfmpeg::abrir(const QString &path, int sampleRate, int channels, int bitRate)
{
    d->release();
    const QByteArray file = QFile::encodeName(path);
    int status = avformat_alloc_output_context2(&d->format, nullptr, "mp4", file.constData());
    if (status < 0 || !d->format)
        return avError(status);
    const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoder) {
        d->release();
        return QStringLiteral("sem codificador AAC");
    }
    d->codec = avcodec_alloc_context3(encoder);
    d->codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    d->codec->sample_rate = sampleRate;
    d->codec->bit_rate = bitRate;
    d->codec->time_base = AVRational{1, sampleRate};
    av_channel_layout_default(&d->codec->ch_layout, channels);
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER)
        d->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    status = avcodec_open2(d->codec, encoder, nullptr);
    if (status < 0) {
        d->release();
        return avError(status);
    }
    d->stream = avformat_new_stream(d->format, nullptr);
    d->stream->time_base = AVRational{1, sampleRate};
    avcodec_parameters_from_context(d->stream->codecpar, d->codec);
    status = avio_open(&d->format->pb, file.constData(), AVIO_FLAG_WRITE);
    if (status < 0) {
        d->release();
        return avError(status);
    }
    status = avformat_write_header(d->format, nullptr);
    if (status < 0) {
        d->release();
        QFile::remove(path);
        return avError(status);
    }
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    d->channels = channels;
    d->frameSize = d->codec->frame_size > 0 ? d->codec->frame_size : 1024;
    d->pending.assign(channels, {});
    d->samplesWritten = 0;
    d->headerWritten = true;
    return {};
}

QString EscritorFfmpeg::escrever(const float *interleaved, int frames)
{
    if (!d->headerWritten)
        return QStringLiteral("o arquivo não está aberto");
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < d->channels; ++c)
            d->pending[c].push_back(interleaved[f * d->channels + c]);
    }
    while (int(d->pending[0].size()) >= d->frameSize) {
        const QString error = d->encode(d->frameSize);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

QString EscritorFfmpeg::fechar()
{
    if (!d->headerWritten)
        return {};
    QString error;
    if (!d->pending.empty() && !d->pending[0].empty())
        error = d->encode(int(d->pending[0].size()));
    avcodec_send_frame(d->codec, nullptr);
    const QString drained = d->drainPackets();
    if (error.isEmpty())
        error = drained;
    const int status = av_write_trailer(d->format);
    if (error.isEmpty() && status < 0)
        error = avError(status);
    d->release();
    return error;
}

} // namespace

namespace {

struct Input
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    int stream = -1;
    QString error;

    ~Input()
    {
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool open(const QString &path, bool withDecoder)
    {
        const QByteArray file = QFile::encodeName(path);
        int status = avformat_open_input(&format, file.constData(), nullptr, nullptr);
        if (status < 0) {
            error = avError(status);
            return false;
        }
        status = avformat_find_stream_info(format, nullptr);
        if (status < 0) {
            error = avError(status);
            return false;
        }
        const AVCodec *decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || format->streams[stream]->codecpar->sample_rate <= 0) {
            error = QStringLiteral("o arquivo não tem áudio");
            return false;
        }
        if (!withDecoder)
            return true;
        if (!decoder) {
            error = QStringLiteral("sem decodificador para o áudio");
            return false;
        }
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        status = avcodec_open2(codec, decoder, nullptr);
        if (status < 0) {
            error = avError(status);
            return false;
        }
        return true;
    }
};

} // namespace

namespace midia {

std::unique_ptr<EscritorDeAac> novoEscritorDeAac()
{
    return std::make_unique<EscritorFfmpeg>();
}


std::optional<InfoDeAudio> info(const QString &path)
{
    Input input;
    if (!input.open(path, false))
        return std::nullopt;
    const AVStream *stream = input.format->streams[input.stream];
    InfoDeAudio info;
    info.canais = stream->codecpar->ch_layout.nb_channels;
    info.sampleRate = stream->codecpar->sample_rate;
    info.bitRate = stream->codecpar->bit_rate;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info.duracao = double(stream->duration) * av_q2d(stream->time_base);
    else if (input.format->duration != AV_NOPTS_VALUE && input.format->duration > 0)
        info.duracao = double(input.format->duration) / AV_TIME_BASE;
    return info;
}

AmostrasMono lerMono(const QString &path, int sampleRate)
{
    AmostrasMono result;
    Input input;
    if (!input.open(path, true)) {
        result.erro = input.error;
        return result;
    }
    SwrContext *resampler = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    int status = swr_alloc_set_opts2(&resampler,
                                     &mono,
                                     AV_SAMPLE_FMT_S16,
                                     sampleRate,
                                     &input.codec->ch_layout,
                                     input.codec->sample_fmt,
                                     input.codec->sample_rate,
                                     0,
                                     nullptr);
    if (status < 0 || swr_init(resampler) < 0) {
        swr_free(&resampler);
        result.erro = QStringLiteral("não consegui converter o áudio");
        return result;
    }
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    const auto convert = [&](const uint8_t **data, int count) {
        const int room = swr_get_out_samples(resampler, count);
        if (room <= 0)
            return;
        const size_t before = result.amostras.size();
        result.amostras.resize(before + size_t(room));
        uint8_t *out = reinterpret_cast<uint8_t *>(result.amostras.data() + before);
        const int made = swr_convert(resampler, &out, room, data, count);
        result.amostras.resize(before + size_t(std::max(made, 0)));
    };
    const auto receive = [&] {
        while (avcodec_receive_frame(input.codec, frame) >= 0) {
            convert(const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(input.format, packet) >= 0) {
        if (packet->stream_index == input.stream && avcodec_send_packet(input.codec, packet) >= 0)
            receive();
        av_packet_unref(packet);
    }
    avcodec_send_packet(input.codec, nullptr);
    receive();
    convert(nullptr, 0);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    return result;
}

} // namespace midia
