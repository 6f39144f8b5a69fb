/*
 * Encodes RGBA pictures and interleaved stereo floats into one media file, with FFmpeg doing the
 * scaling, encoding and muxing. open() picks the container from the file name, starts both
 * encoders and writes the header to a temporary file; State owns the FFmpeg objects and frees them
 * however far the set-up got. addFrame() and addAudio() convert their input into reusable frames
 * and pass them to State::encode(), which drains finished packets into the muxer. finish() pads
 * the sound, flushes both encoders, writes the trailer and renames the file. The first failure
 * sets a flag that makes later calls refuse.
 */
#include "engine/video/VideoWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/video/AvError.h"

namespace easel {
namespace {

// Encoder choices in order of preference, each with its speed settings.
struct EncoderChoice {
    AVCodecID id;
    const char* name;
    const char* label;
    // An initializer_list does not own its elements; they last here because the tables below are
    // namespace-scope constants.
    std::initializer_list<std::pair<const char*, const char*>> options;
};

const EncoderChoice kVideoEncoders[] = {
    {AV_CODEC_ID_H264, "libx264", "H.264", {{"preset", "veryfast"}, {"crf", "23"}}},
    {AV_CODEC_ID_VP9,
     "libvpx-vp9",
     "VP9",
     {{"deadline", "realtime"}, {"cpu-used", "8"}, {"row-mt", "1"}, {"crf", "32"}, {"b", "0"}}},
};
const EncoderChoice kAudioEncoders[] = {
    {AV_CODEC_ID_AAC, "aac", "AAC", {}},
    {AV_CODEC_ID_OPUS, "libopus", "Opus", {}},
    {AV_CODEC_ID_VORBIS, "libvorbis", "Vorbis", {}},
};
constexpr std::int64_t kAudioBitRate = 128000;
constexpr int kEncoderThreads = 4;

// Returns a pointer into the static table and sets codec, or returns nullptr when no entry fits.
// An entry must pass two tests: the container accepts the codec, and the FFmpeg in use has the
// encoder of that name.
template <std::size_t N>
const EncoderChoice* pickEncoder(const AVOutputFormat* format, const EncoderChoice (&choices)[N],
                                 const AVCodec*& codec) {
    for (const EncoderChoice& choice : choices) {
        // The answer is 1 for yes, 0 for no and negative when the muxer cannot tell; the last
        // counts as no here.
        if (avformat_query_codec(format, choice.id, FF_COMPLIANCE_NORMAL) != 1) continue;
        codec = avcodec_find_encoder_by_name(choice.name);
        if (codec != nullptr) return &choice;
    }
    return nullptr;
}

}  // namespace

struct VideoWriter::State {
    std::string path;
    std::string temporary;
    std::string description;
    VideoSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pendingAudio;  // interleaved, less than one audio frame
    // Doubles as the timestamp of the next picture, because the video time base is one picture
    // long.
    std::int64_t frames = 0;
    std::int64_t audioFrames = 0;  // sample frames sent to the encoder
    bool fileOpen = false;
    // Set only after the rename; until then the destructor deletes the temporary file.
    bool finished = false;
    bool failed = false;
    std::string error;

    // Also runs on the early returns of open(), so a member may still be null; the FFmpeg free
    // functions used here accept that.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            // avformat_free_context does not close pb, so the file has to be closed while the
            // context still holds the pointer.
            if (fileOpen) avio_closep(&format->pb);
            avformat_free_context(format);
        }
        if (!finished && !temporary.empty()) ::unlink(temporary.c_str());
    }

    // Keeps only the first message. The result is always false, so a caller can record the failure
    // and leave in one return statement.
    bool fail(const std::string& what, int status) {
        if (!failed) error = what + " (" + avErrorText(status) + ")";
        failed = true;
        return false;
    }

    // Sends one frame (nullptr: flush) and writes every packet that comes out.
    bool encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
        // A null frame starts draining, after which the encoder takes no more input. Each
        // successful call empties the output below, so the encoder is ready for a frame here.
        if (const int status = avcodec_send_frame(codec, frame); status < 0)
            return fail("encoding failed", status);
        for (;;) {
            const int status = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input before its next packet, EOF that a flush
            // has delivered everything. Both are normal ends of the loop.
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
            if (status < 0) return fail("encoding failed", status);
            // Encoder timestamps count pictures or samples, but the muxer may have chosen a finer
            // unit when it wrote the header. Going from 1/30 to 1/15360, picture 2 becomes 2 * 512
            // = 1024.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer may hold a packet back until the other stream catches up, so that the file
            // is ordered by time.
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0) return fail("writing failed", written);
        }
    }

    // Moves up to one encoder frame of samples from pendingAudio into the encoder's sample layout.
    bool sendAudioFrame(int count) {
        // The encoder may still refer to the last buffer; this swaps in a fresh one then. The new
        // size follows the current nb_samples, so nb_samples is set afterwards and a short count
        // belongs only at the end of the stream.
        if (av_frame_make_writable(sound) < 0) return fail("no audio frame", AVERROR(ENOMEM));
        sound->nb_samples = count;
        const float* in = pendingAudio.data();
        const auto format = static_cast<AVSampleFormat>(sound->format);
        for (int i = 0; i < count; ++i) {
            for (int channel = 0; channel < 2; ++channel) {
                // Clamping comes before the 16-bit conversion, which would otherwise overflow: 1.0
                // becomes 32767 and -1.0 becomes -32767.
                const float value = std::clamp(in[2 * i + channel], -1.0f, 1.0f);
                // Planar formats keep one array per channel, indexed by i. Interleaved ones put
                // both channels in data[0], so the second channel of sample 3 sits at 2 * 3 + 1 =
                // 7.
                switch (format) {
                    case AV_SAMPLE_FMT_FLTP:
                        reinterpret_cast<float*>(sound->data[channel])[i] = value;
                        break;
                    case AV_SAMPLE_FMT_FLT:
                        reinterpret_cast<float*>(sound->data[0])[2 * i + channel] = value;
                        break;
                    case AV_SAMPLE_FMT_S16P:
                        reinterpret_cast<std::int16_t*>(sound->data[channel])[i] =
                            static_cast<std::int16_t>(value * 32767.0f);
                        break;
                    default:
                        reinterpret_cast<std::int16_t*>(sound->data[0])[2 * i + channel] =
                            static_cast<std::int16_t>(value * 32767.0f);
                        break;
                }
            }
        }
        // The audio time base is one sample, so frames of 1024 samples are stamped 0, 1024, 2048
        // and so on.
        sound->pts = audioFrames;
        audioFrames += count;
        pendingAudio.erase(pendingAudio.begin(), pendingAudio.begin() + 2 * count);
        return encode(audio, audioStream, sound);
    }
};

std::unique_ptr<VideoWriter> VideoWriter::open(const std::string& path, const VideoSettings& requested,
                                               std::string& error) {
    quietAvLogs();
    auto state = std::make_unique<State>();
    state->path = path;
    state->settings = requested;
    VideoSettings& settings = state->settings;
    // Clearing the lowest bit turns 961 into 960. A size of 1 becomes 0, which the check below
    // rejects, so the rounding has to come first.
    settings.width &= ~1;
    settings.height &= ~1;
    if (settings.width <= 0 || settings.height <= 0 || settings.framesPerSecond <= 0 ||
        settings.sampleRate <= 0) {
        error = "the picture size, frame rate and sample rate must be positive";
        return nullptr;
    }
    // Guessed from the final name, because the temporary name does not end in a known extension.
    const AVOutputFormat* container = av_guess_format(nullptr, path.c_str(), nullptr);
    if (container == nullptr) {
        error = "no container for that file name (try .mp4 or .webm)";
        return nullptr;
    }
    // Built in the same directory, so the final rename stays within one file system. For clip.mp4
    // and process 4321 this gives clip.mp4.tmp-4321.
    state->temporary = path + ".tmp-" + std::to_string(::getpid());
    if (avformat_alloc_output_context2(&state->format, container, nullptr, state->temporary.c_str()) < 0) {
        error = "the container could not be set up";
        return nullptr;
    }

    const AVCodec* videoCodec = nullptr;
    const AVCodec* audioCodec = nullptr;
    const EncoderChoice* videoChoice = pickEncoder(container, kVideoEncoders, videoCodec);
    const EncoderChoice* audioChoice = pickEncoder(container, kAudioEncoders, audioCodec);
    if (videoChoice == nullptr || audioChoice == nullptr) {
        error = std::string("no ") + (videoChoice == nullptr ? "H.264 or VP9" : "AAC, Opus or Vorbis") +
                " encoder for " + container->name;
        return nullptr;
    }
    // Such containers store the codec headers once in the file header. The flag must be set before
    // avcodec_open2, which then puts those headers into extradata.
    const bool globalHeader = (container->flags & AVFMT_GLOBALHEADER) != 0;

    // The local pointer is only a shorthand; state owns the context, so the early returns below
    // free it.
    AVCodecContext* video = state->video = avcodec_alloc_context3(videoCodec);
    video->width = settings.width;
    video->height = settings.height;
    // One tick per picture, which lets addFrame() use a plain counter as the timestamp.
    video->time_base = AVRational{1, settings.framesPerSecond};
    video->framerate = AVRational{settings.framesPerSecond, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, 60 pictures at 30 per second, which bounds how far a
    // player must decode after a seek.
    video->gop_size = settings.framesPerSecond * 2;
    // Each encoder thread holds frames of its own: a few keep up with the game and keep memory low.
    video->thread_count = kEncoderThreads;
    if (globalHeader) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* videoOptions = nullptr;
    for (const auto& [key, value] : videoChoice->options) av_dict_set(&videoOptions, key, value, 0);
    const int videoOpened = avcodec_open2(video, videoCodec, &videoOptions);
    // avcodec_open2 leaves the entries it did not use in the dictionary, so it is freed whether or
    // not the encoder started.
    av_dict_free(&videoOptions);
    if (videoOpened < 0) {
        error = std::string(videoChoice->label) + " encoder did not start: " + avErrorText(videoOpened);
        return nullptr;
    }

    AVCodecContext* audio = state->audio = avcodec_alloc_context3(audioCodec);
    // Takes the encoder's first listed format; sendAudioFrame() converts the incoming floats to
    // it.
    audio->sample_fmt = audioCodec->sample_fmts != nullptr ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = settings.sampleRate;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&audio->ch_layout, &stereo);
    audio->bit_rate = kAudioBitRate;
    audio->time_base = AVRational{1, settings.sampleRate};
    if (globalHeader) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int opened = avcodec_open2(audio, audioCodec, nullptr); opened < 0) {
        error = std::string(audioChoice->label) + " encoder did not start: " + avErrorText(opened);
        return nullptr;
    }

    state->videoStream = avformat_new_stream(state->format, nullptr);
    state->audioStream = avformat_new_stream(state->format, nullptr);
    // The parameters are copied only after both encoders are open, since opening fills in the
    // extradata and the audio frame size.
    if (state->videoStream == nullptr || state->audioStream == nullptr ||
        avcodec_parameters_from_context(state->videoStream->codecpar, video) < 0 ||
        avcodec_parameters_from_context(state->audioStream->codecpar, audio) < 0) {
        error = "the tracks could not be set up";
        return nullptr;
    }
    // Only a hint: avformat_write_header may replace the stream time bases, which is why encode()
    // rescales each packet.
    state->videoStream->time_base = video->time_base;
    state->audioStream->time_base = audio->time_base;

    state->picture = av_frame_alloc();
    state->sound = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (state->picture == nullptr || state->sound == nullptr || state->packet == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    state->picture->format = video->pix_fmt;
    state->picture->width = video->width;
    state->picture->height = video->height;
    // A frame_size of 0 means the encoder takes frames of any length; 1024 is then used here, in
    // addAudio() and in finish(), and the three must agree.
    const int audioFrameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
    state->sound->format = audio->sample_fmt;
    state->sound->sample_rate = audio->sample_rate;
    state->sound->nb_samples = audioFrameSize;
    av_channel_layout_copy(&state->sound->ch_layout, &audio->ch_layout);
    // The buffers are sized from the format, dimensions and sample count set above, so those must
    // come first.
    if (av_frame_get_buffer(state->picture, 0) < 0 || av_frame_get_buffer(state->sound, 0) < 0) {
        error = "out of memory";
        return nullptr;
    }

    // This is the first step that touches the disk, so the failures above leave no file behind.
    if (const int status = avio_open(&state->format->pb, state->temporary.c_str(), AVIO_FLAG_WRITE);
        status < 0) {
        error = "cannot create " + state->temporary + ": " + avErrorText(status);
        return nullptr;
    }
    state->fileOpen = true;
    AVDictionary* muxerOptions = nullptr;
    // The index at the front, so players start at once.
    if (std::string(container->name).find("mp4") != std::string::npos)
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
    const int header = avformat_write_header(state->format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (header < 0) {
        error = "cannot write the header: " + avErrorText(header);
        return nullptr;
    }
    state->description =
        std::string(videoChoice->label) + " + " + audioChoice->label + " in " + container->name;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(state)));
}

VideoWriter::VideoWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here, where State is complete; unique_ptr needs the full type to delete it.
VideoWriter::~VideoWriter() = default;

const std::string& VideoWriter::description() const { return state_->description; }
const std::string& VideoWriter::error() const { return state_->error; }
// Counts pictures handed to the encoder, which may hold some of them until finish() flushes it.
std::int64_t VideoWriter::framesWritten() const { return state_->frames; }
// The size after rounding down to even, which may differ from the one requested.
int VideoWriter::width() const { return state_->settings.width; }
int VideoWriter::height() const { return state_->settings.height; }

bool VideoWriter::addFrame(const ImagePixels& image) {
    State& s = *state_;
    if (s.failed || s.finished) return false;
    // Four bytes per pixel without row padding: 960 x 640 needs 2,457,600 bytes. The product is
    // taken in size_t, so large pictures do not overflow int.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected)
        return s.fail("a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                          " picture of " + std::to_string(image.rgba.size()) + " bytes is not RGBA",
                      AVERROR(EINVAL));
    // Reuses the converter while the input size stays the same; a new size frees the old one and
    // builds another.
    s.scaler =
        sws_getCachedContext(s.scaler, image.width, image.height, AV_PIX_FMT_RGBA, s.settings.width,
                             s.settings.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr) return s.fail("no picture converter", AVERROR(EINVAL));
    // The encoder can keep references to earlier pictures, so writing into a shared buffer would
    // change frames it has not encoded yet.
    if (const int status = av_frame_make_writable(s.picture); status < 0)
        return s.fail("no picture frame", status);
    const std::uint8_t* source[1] = {image.rgba.data()};
    const int stride[1] = {image.width * 4};
    sws_scale(s.scaler, source, stride, 0, image.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.frames++;
    return s.encode(s.video, s.videoStream, s.picture);
}

bool VideoWriter::addAudio(const float* samples, std::size_t frames) {
    State& s = *state_;
    if (s.failed || s.finished) return false;
    // One frame here is a left and right pair, hence 2 * frames floats.
    s.pendingAudio.insert(s.pendingAudio.end(), samples, samples + 2 * frames);
    const int frameSize = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    // Sends whole encoder frames only and keeps the rest for the next call. With a frame size of
    // 1024, 2500 waiting pairs give two frames and leave 452.
    while (s.pendingAudio.size() >= static_cast<std::size_t>(frameSize) * 2)
        if (!s.sendAudioFrame(frameSize)) return false;
    return true;
}

bool VideoWriter::finish() {
    State& s = *state_;
    // A repeated call after success changes nothing and returns true; after a failure it returns
    // false again.
    if (s.finished) return !s.failed;
    if (!s.failed) {
        // Sound as long as the picture, so players show the whole video and nothing cuts the end.
        const std::int64_t wanted = av_rescale(s.frames, s.settings.sampleRate, s.settings.framesPerSecond);
        // Sent plus waiting samples. For 90 pictures at 30 per second and 48000 Hz, wanted is 90 *
        // 48000 / 30 = 144000; longer sound is left uncut.
        const std::int64_t have = s.audioFrames + static_cast<std::int64_t>(s.pendingAudio.size() / 2);
        if (have < wanted)
            s.pendingAudio.resize(s.pendingAudio.size() + 2 * static_cast<std::size_t>(wanted - have), 0.0f);
        const int frameSize = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
        while (!s.failed && !s.pendingAudio.empty()) {
            const int count = std::min<int>(frameSize, static_cast<int>(s.pendingAudio.size() / 2));
            // Encoders without a short last frame get silence to fill it.
            if (count < frameSize && (s.audio->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) == 0)
                s.pendingAudio.resize(static_cast<std::size_t>(frameSize) * 2, 0.0f);
            // The count is taken again because the padding above may have grown the buffer. With
            // 144000 samples in frames of 1024, the last 640 go out short or are filled up to
            // 1024.
            s.sendAudioFrame(std::min<int>(frameSize, static_cast<int>(s.pendingAudio.size() / 2)));
        }
        // Both encoders must be flushed before the trailer, since they may still hold packets that
        // belong in the file.
        if (!s.failed) s.encode(s.video, s.videoStream, nullptr);
        if (!s.failed) s.encode(s.audio, s.audioStream, nullptr);
        if (!s.failed) {
            if (const int status = av_write_trailer(s.format); status < 0)
                s.fail("cannot write the index", status);
        }
    }
    // Closing writes out what is still buffered, so it comes before the rename that shows the file
    // under its final name.
    if (s.fileOpen) {
        avio_closep(&s.format->pb);
        s.fileOpen = false;
    }
    if (!s.failed && std::rename(s.temporary.c_str(), s.path.c_str()) != 0)
        s.fail("cannot move it into place", AVERROR(errno));
    // Stays false after a failure, which leaves the temporary file for the destructor to remove.
    s.finished = !s.failed;
    return !s.failed;
}

}  // namespace easel
