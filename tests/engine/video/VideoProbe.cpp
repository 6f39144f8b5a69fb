/*
 * Reads a media file with the FFmpeg libraries and gathers its facts in one pass over the packets.
 * probeVideo() opens the container, picks a picture and a sound stream, feeds their packets to
 * decoders and finally drains what those still hold. A file that can't be opened, has no stream
 * information or has no picture track is an error, while sound that can't be decoded just leaves
 * mono empty. rms() then measures the collected samples.
 */
#include "tests/engine/video/VideoProbe.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace easel::test {
namespace {

// The FFmpeg calls null the pointer they are given, which here is the parameter's own copy.
struct Closer {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
    void operator()(SwrContext* c) const { swr_free(&c); }
    void operator()(AVFrame* f) const { av_frame_free(&f); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Closer>;

// Null means that no decoder exists for the codec or that it would not open; the caller carries on
// without it.
Owned<AVCodecContext> openDecoder(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    Owned<AVCodecContext> decoder(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    return decoder;
}

}  // namespace

double ProbedVideo::rms(double from, double to) const {
    // The range is half-open: at 48000 Hz, 0.5 to 1.0 covers samples 24000 to 47999. Negative
    // times count as 0 and the end is cut to the track, so an empty range returns 0 instead of
    // dividing by zero.
    const auto first = static_cast<std::size_t>(std::max(0.0, from * sampleRate));
    const auto last = std::min(mono.size(), static_cast<std::size_t>(std::max(0.0, to * sampleRate)));
    if (last <= first) return 0.0;
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(mono[i]) * mono[i];
    return std::sqrt(sum / static_cast<double>(last - first));
}

std::optional<ProbedVideo> probeVideo(const std::string& path, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // A failed open frees its own context, so ownership starts only after success.
    Owned<AVFormatContext> format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        error = "no stream information in " + path;
        return std::nullopt;
    }
    ProbedVideo video;
    video.container = format->iformat->name;
    // The container's duration is in microseconds; an unknown one is negative and becomes 0.
    video.durationSeconds = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0.0;
    const int videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (videoIndex < 0) {
        error = "no picture track in " + path;
        return std::nullopt;
    }
    const AVStream* pictures = format->streams[videoIndex];
    video.videoCodec = avcodec_get_name(pictures->codecpar->codec_id);
    video.width = pictures->codecpar->width;
    video.height = pictures->codecpar->height;
    Owned<AVCodecContext> pictureDecoder = openDecoder(pictures);
    Owned<AVCodecContext> soundDecoder;
    Owned<SwrContext> resampler;
    if (audioIndex >= 0) {
        const AVStream* sound = format->streams[audioIndex];
        video.audioCodec = avcodec_get_name(sound->codecpar->codec_id);
        soundDecoder = openDecoder(sound);
        if (soundDecoder) {
            video.sampleRate = soundDecoder->sample_rate;
            // Stereo, averaged here: the library's own down-mix would add the channels at +3 dB.
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            SwrContext* rawResampler = nullptr;
            // Both sides use the same rate, so this changes only the sample format and channel
            // layout, to interleaved float stereo.
            swr_alloc_set_opts2(&rawResampler, &stereo, AV_SAMPLE_FMT_FLT, video.sampleRate,
                                &soundDecoder->ch_layout, soundDecoder->sample_fmt, soundDecoder->sample_rate,
                                0, nullptr);
            resampler.reset(rawResampler);
            if (!resampler || swr_init(resampler.get()) < 0) resampler.reset();
        }
    }

    Owned<AVPacket> packet(av_packet_alloc());
    Owned<AVFrame> frame(av_frame_alloc());
    bool sawPicture = false;
    const auto takeSound = [&] {
        while (avcodec_receive_frame(soundDecoder.get(), frame.get()) == 0) {
            // This is an upper bound for the buffer, with an error code turned into 0; only the
            // frames reported in `made` are kept.
            const int room = std::max(swr_get_out_samples(resampler.get(), frame->nb_samples), 0);
            std::vector<float> stereo(static_cast<std::size_t>(room) * 2);
            auto* target = reinterpret_cast<std::uint8_t*>(stereo.data());
            const int made =
                swr_convert(resampler.get(), &target, room,
                            const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            for (int i = 0; i < made; ++i) video.mono.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
            av_frame_unref(frame.get());
        }
    };
    const auto takePicture = [&] {
        while (avcodec_receive_frame(pictureDecoder.get(), frame.get()) == 0) {
            // Other pixel formats are passed over and leave the luma at 0. Rows are linesize bytes
            // apart, which can exceed the width because of padding, so the sum steps by row and
            // stops at the width.
            if (!sawPicture && frame->format == AV_PIX_FMT_YUV420P) {
                double sum = 0.0;
                for (int y = 0; y < frame->height; ++y)
                    for (int x = 0; x < frame->width; ++x) sum += frame->data[0][y * frame->linesize[0] + x];
                video.firstPictureLuma = sum / (static_cast<double>(frame->width) * frame->height);
                sawPicture = true;
            }
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == videoIndex) {
            // Counts packets, as each video packet read this way holds one frame. That lets
            // decoding stop after the first picture.
            ++video.videoFrames;
            if (pictureDecoder && !sawPicture) {
                avcodec_send_packet(pictureDecoder.get(), packet.get());
                takePicture();
            }
        } else if (packet->stream_index == audioIndex && soundDecoder && resampler) {
            // Taking all finished frames after each packet keeps room in the decoder for the next
            // one.
            avcodec_send_packet(soundDecoder.get(), packet.get());
            takeSound();
        }
        // The packet is reused, so its data is released after each read, also for streams that are
        // ignored.
        av_packet_unref(packet.get());
    }
    // A decoder may hold pictures back for reordering, and a null packet makes it give them up. A
    // very short file may yield its first picture only here.
    if (pictureDecoder && !sawPicture) {
        avcodec_send_packet(pictureDecoder.get(), nullptr);
        takePicture();
    }
    if (soundDecoder && resampler) {
        // Without this drain, samples still held in the decoder would be missing from the end of
        // mono.
        avcodec_send_packet(soundDecoder.get(), nullptr);
        takeSound();
    }
    return video;
}

}  // namespace easel::test
