/*
 * Decodes one sound file into memory through demuxer, decoder and resampler. Packets of the chosen
 * audio stream go to the decoder, the frames it yields go through resample, and the stereo float
 * output is appended to one clip. At the end the decoder is flushed first and the resampler
 * second, since the decoder's last frames still have to pass through the resampler. The closers
 * release the ffmpeg objects on the early returns as well.
 */
#include "engine/video/SoundDecoder.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "engine/video/AvError.h"

namespace easel {
namespace {

// The ffmpeg free functions take the address of the pointer and null it; here that is the
// operator's own copy, which is enough, as unique_ptr drops its pointer anyway.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Appends what the resampler gives for `input` (nullptr drains it).
bool resample(SwrContext* resampler, const AVFrame* input, std::vector<float>& out) {
    const int inputFrames = input != nullptr ? input->nb_samples : 0;
    // An upper bound that includes samples buffered inside the resampler, so the buffer is sized
    // for it and cut to the real count afterwards. Counts are per channel, hence the factor 2 for
    // stereo: 1024 frames take 2048 floats.
    const int room = swr_get_out_samples(resampler, inputFrames);
    if (room < 0) return false;
    if (room == 0) return true;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(room) * 2);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
    const int made = swr_convert(
        resampler, &target, room,
        input != nullptr ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr, inputFrames);
    if (made < 0) return false;
    out.resize(start + static_cast<std::size_t>(made) * 2);
    return true;
}

}  // namespace

std::optional<SoundClip> decodeSoundFile(const std::string& fullPath, int sampleRate, std::string& error) {
    quietAvLogs();
    AVFormatContext* rawFormat = nullptr;
    if (const int status = avformat_open_input(&rawFormat, fullPath.c_str(), nullptr, nullptr); status < 0) {
        error = avErrorText(status);
        return std::nullopt;
    }
    // Owned only from here on: avformat_open_input frees the context itself when it fails.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (const int status = avformat_find_stream_info(format.get(), nullptr); status < 0) {
        error = avErrorText(status);
        return std::nullopt;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || codec == nullptr) {
        error = "no audio stream";
        return std::nullopt;
    }
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        error = "the audio decoder did not start";
        return std::nullopt;
    }
    AVChannelLayout inputLayout{};
    // A stream may give a channel count but no layout; the resampler then gets the default layout
    // for that count, or mono when there is no count.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&inputLayout,
                                  decoder->ch_layout.nb_channels > 0 ? decoder->ch_layout.nb_channels : 1);
    else
        av_channel_layout_copy(&inputLayout, &decoder->ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // the call takes it writable
    SwrContext* rawResampler = nullptr;
    const int configured =
        swr_alloc_set_opts2(&rawResampler, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &inputLayout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    // The resampler has its own copy by now.
    av_channel_layout_uninit(&inputLayout);
    std::unique_ptr<SwrContext, ResamplerCloser> resampler(rawResampler);
    // After a failed setup the resampler may be null, and the short circuit keeps swr_init from
    // seeing it.
    if (configured < 0 || swr_init(resampler.get()) < 0) {
        error = "the resampler did not start";
        return std::nullopt;
    }

    SoundClip clip;
    clip.sampleRate = sampleRate;
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    // Takes every frame the decoder has ready; any non-zero status just ends the loop, so false
    // stands for a resampling failure alone.
    const auto drain = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const bool converted = resample(resampler.get(), frame.get(), clip.samples);
            av_frame_unref(frame.get());
            if (!converted) return false;
        }
        return true;
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // A damaged packet is skipped, as a player would: the rest of the sound still plays.
        if (packet->stream_index == stream) avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (!drain()) {
            error = "resampling failed";
            return std::nullopt;
        }
    }
    // A null packet tells the decoder that the input is over, so it gives up the frames it held
    // back.
    avcodec_send_packet(decoder.get(), nullptr);
    if (!drain() || !resample(resampler.get(), nullptr, clip.samples)) {
        error = "resampling failed";
        return std::nullopt;
    }
    if (clip.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return clip;
}

}  // namespace easel
