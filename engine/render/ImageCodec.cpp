#include "engine/render/ImageCodec.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop
#include <zlib.h>

namespace easel {
namespace {

// Larger pictures are refused rather than allocated: nothing in the game comes close.
constexpr int kMaxSide = 8192;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
    putBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(size + 4));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One row with the "sub" filter (each byte less the one a pixel to its left): one cheap pass that
// turns the flat areas of the game's pictures into runs of zeros for deflate.
void filterRow(const std::uint8_t* in, std::size_t stride, std::uint8_t* out) {
    out[0] = 1;
    for (std::size_t i = 0; i < 4 && i < stride; ++i) out[1 + i] = in[i];
    for (std::size_t i = 4; i < stride; ++i) out[1 + i] = static_cast<std::uint8_t>(in[i] - in[i - 4]);
}

// A band of rows filtered and deflated on its own: a raw deflate stream that ends on a byte boundary
// without a final block (a sync flush), unless it is the last band, so bands can be laid end to end as
// one zlib stream, with the Adler-32 of what went in.
struct Band {
    std::vector<std::uint8_t> deflated;
    uLong adler = adler32(0L, Z_NULL, 0);
    std::size_t inputBytes = 0;
    bool ok = false;
};

// A deflate stream kept by each thread and reset for its next band: a fresh one is some 270 KB in
// blocks that are mapped on their own and unmapped again at every picture, and each unmapping stops
// every thread of the process (the rasteriser's too) to flush its TLB, which a frame writer would do
// many times a second.
class ThreadDeflater {
  public:
    ThreadDeflater() = default;
    ThreadDeflater(const ThreadDeflater&) = delete;
    ThreadDeflater& operator=(const ThreadDeflater&) = delete;
    ~ThreadDeflater() {
        if (level_ >= 0) deflateEnd(&stream_);
    }
    // Ready for a new raw stream at this level; null when zlib cannot make one.
    z_stream* stream(int level) {
        if (level_ == level && deflateReset(&stream_) == Z_OK) return &stream_;
        if (level_ >= 0) deflateEnd(&stream_);
        level_ = -1;
        stream_ = z_stream{};
        if (deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
        level_ = level;
        return &stream_;
    }

  private:
    z_stream stream_{};
    int level_ = -1;
};

void deflateBand(const ImagePixels& image, int compression, int firstRow, int endRow, bool last, Band& band) {
    thread_local ThreadDeflater deflater;
    z_stream* const made = deflater.stream(compression);
    if (made == nullptr) return;
    z_stream& stream = *made;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    constexpr std::size_t kRoom = 64 * 1024;  // the output grows by at least this much when deflate fills it
    // The output goes to a buffer the thread keeps (grown, never given back while it runs) and is copied
    // out once at its size: growing the band's own block in steps zeroed and copied it at every step.
    thread_local std::vector<std::uint8_t> output;
    std::size_t used = 0;
    std::vector<std::uint8_t> row(stride + 1);
    int status = Z_OK;
    for (int y = firstRow; y <= endRow && status == Z_OK; ++y) {
        const bool end = y == endRow;
        if (!end) {
            filterRow(image.rgba.data() + static_cast<std::size_t>(y) * stride, stride, row.data());
            band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
            band.inputBytes += row.size();
        }
        stream.next_in = end ? nullptr : row.data();
        stream.avail_in = end ? 0 : static_cast<uInt>(row.size());
        const int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            if (output.size() - used < kRoom) output.resize(std::max(output.size() * 2, used + kRoom));
            const std::size_t room = output.size() - used;
            stream.next_out = output.data() + used;
            stream.avail_out = static_cast<uInt>(room);
            status = deflate(&stream, flush);
            used += room - stream.avail_out;
        } while (status == Z_OK && (end || stream.avail_in > 0 || stream.avail_out == 0) &&
                 !(end && !last && stream.avail_out > 0));
        if (status == Z_BUF_ERROR) status = Z_OK;  // called with nothing to do: not a failure
    }
    band.deflated.assign(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(used));
    band.ok = last ? status == Z_STREAM_END : status == Z_OK;
}

// Enough rows per band that splitting pays for the threads: a 960 x 640 frame makes eight bands.
constexpr std::size_t kBandBytes = 256 * 1024;
constexpr unsigned kMaxBands = 8;

unsigned bandCount(const ImagePixels& image, unsigned threads) {
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * 4 * static_cast<std::size_t>(image.height);
    const unsigned cores = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, bytes / kBandBytes);
    return static_cast<unsigned>(
        std::min<std::size_t>({wanted, cores, kMaxBands, static_cast<std::size_t>(image.height)}));
}

// The zlib stream's two header bytes for deflate with a 32K window at this level.
void putZlibHeader(std::vector<std::uint8_t>& out, int compression) {
    const unsigned method = 0x78;
    const unsigned level = compression <= 1 ? 0 : compression <= 5 ? 1 : compression == 6 ? 2 : 3;
    unsigned flags = level << 6;
    flags += 31 - (method * 256 + flags) % 31;
    out.push_back(static_cast<std::uint8_t>(method));
    out.push_back(static_cast<std::uint8_t>(flags));
}

// The IDAT chunk of the image: the rows filtered and deflated in bands, side by side on as many
// threads, and laid end to end as one zlib stream, so a photo is written in a few milliseconds.
bool putImageData(std::vector<std::uint8_t>& out, const ImagePixels& image, int compression,
                  unsigned threads) {
    compression = std::clamp(compression, 0, 9);
    const unsigned count = bandCount(image, threads);
    std::vector<Band> bands(count);
    std::vector<std::thread> helpers;
    const auto firstRowOf = [&image, count](unsigned band) {
        return static_cast<int>(static_cast<long long>(image.height) * band / count);
    };
    for (unsigned i = 1; i < count; ++i)
        helpers.emplace_back([&, i] {
            deflateBand(image, compression, firstRowOf(i), firstRowOf(i + 1), i + 1 == count, bands[i]);
        });
    deflateBand(image, compression, 0, firstRowOf(1), count == 1, bands[0]);
    for (std::thread& helper : helpers) helper.join();

    std::size_t total = out.size() + 64;
    for (const Band& band : bands) total += band.deflated.size();
    out.reserve(total);
    const std::size_t lengthAt = out.size();
    putBigEndian(out, 0);  // the length, once known
    const std::size_t typeAt = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    putZlibHeader(out, compression);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Band& band : bands) {
        if (!band.ok) return false;
        out.insert(out.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.inputBytes));
    }
    putBigEndian(out, static_cast<std::uint32_t>(adler));
    const std::size_t size = out.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(size + 4));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
    return true;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The smallest box holding every pixel whose alpha is not 0: the renderer leaves the rest of the quad
// undrawn, since the game's pictures are mostly cut-outs with wide clear margins.
PixelBox visibleBox(const ImagePixels& image) {
    PixelBox box{image.width, image.height, 0, 0};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        int first = -1;
        for (int x = 0; x < image.width; ++x)
            if (row[x * 4 + 3] != 0) {
                first = x;
                break;
            }
        if (first < 0) continue;
        int last = first;
        for (int x = image.width - 1; x > first; --x)
            if (row[x * 4 + 3] != 0) {
                last = x;
                break;
            }
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last + 1);
        box.top = std::min(box.top, y);
        box.bottom = y + 1;
    }
    return box.isEmpty() ? PixelBox{} : box;
}

}  // namespace

std::optional<ImagePixels> decodeImage(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0 || length > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes, static_cast<int>(length), &width, &height, &channels) == 0)
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4);
    if (data == nullptr) return std::nullopt;
    ImagePixels image;
    image.width = width;
    image.height = height;
    image.rgba.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    // Known here, on the decoding thread, so the renderer can skip blending the game's full-screen
    // backgrounds without a look at their pixels on the main thread.
    if (channels == 1 || channels == 3) {
        image.opaque = true;
        image.visible = PixelBox{0, 0, width, height};
    } else {
        describePixels(image);
    }
    return image;
}

void describePixels(ImagePixels& image) {
    image.opaque = true;
    for (std::size_t i = 3; i < image.rgba.size() && image.opaque; i += 4)
        image.opaque = image.rgba[i] == 255;
    image.visible = image.opaque ? PixelBox{0, 0, image.width, image.height} : visibleBox(image);
}

std::optional<ImagePixels> decodeImageFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file rather than byte by byte: big backgrounds are read at each screen.
    std::vector<std::uint8_t> bytes;
    if (const std::streamoff size = in.tellg(); size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return decodeImage(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> encodePng(const ImagePixels& image, int compression, unsigned threads) {
    std::vector<std::uint8_t> out;
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) return out;
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(out, "IHDR", header.data(), header.size());
    if (!putImageData(out, image, compression, threads)) return {};
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

bool writePngAtomically(const std::string& fullPath, const ImagePixels& image, const PngOptions& options) {
    const std::vector<std::uint8_t> png = encodePng(image, options.compression, options.threads);
    if (png.empty()) {
        Log::error("could not encode a %dx%d image for %s", image.width, image.height, fullPath.c_str());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        fullPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("could not create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, png.data(), png.size()) && (!options.durable || ::fsync(fd) == 0);
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::error("could not write %s: %s", temporary.c_str(), std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        Log::error("could not move %s into place: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void flipRows(ImagePixels& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    if (image.height < 2 || image.rgba.size() != stride * static_cast<std::size_t>(image.height)) return;
    std::vector<std::uint8_t> row(stride);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(top) * stride;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace easel
