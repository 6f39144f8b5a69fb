#pragma once
// Decodes texture pixels on a background thread. The renderer asks for a texture as soon as it is
// made (Texture's create hook) and takes the pixels on the main thread just before the first draw,
// waiting only if the decode is running (one still queued is decoded there and then, rather than
// waiting behind the queue). Building a scene therefore reads only PNG headers.
//
// Keyed by texture object, not path: two textures of one file (the cache dropped in between) each get
// their own pixels. Main thread only, except for the work done inside the worker.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/WorkerThread.h"

namespace easel {

class AsyncDecoder {
  public:
    // Pixels decoded and not yet taken are held in memory; past this much the workers wait for the
    // renderer to take some (a picture asked for meanwhile is decoded by take() itself).
    static constexpr std::size_t kAheadBytes = 5u * 1024u * 1024u;

    AsyncDecoder();
    ~AsyncDecoder();
    AsyncDecoder(const AsyncDecoder&) = delete;
    AsyncDecoder& operator=(const AsyncDecoder&) = delete;

    // Starts decoding the texture's file; a second request for the same texture is ignored.
    void request(Texture& texture);
    // The decoded pixels (waits for a running decode); decodes on the spot when none was requested or
    // it has not started yet.
    // nullopt, logged with the file's path, when the file is not a readable image.
    std::optional<ImagePixels> take(Texture& texture);
    // Pixels known to be exactly what the file at `fullPath` now holds (a picture just written): the
    // next texture of that file takes them instead of decoding it, unless the file has changed since
    // (another file, size or modification time). One offer is kept, the latest.
    void offer(const std::string& fullPath, ImagePixels pixels);
    // Forgets a texture that is going away; a decode already running finishes and is dropped.
    void cancel(const Texture& texture);

    bool isPending(const Texture& texture) const;
    std::size_t pendingCount() const { return jobs_.size(); }
    // Requested textures whose pixels are ready to take without waiting.
    std::vector<Texture*> finished() const;
    // Bytes of pixels decoded ahead and not yet taken.
    std::size_t aheadBytes() const;
    // Blocks until the workers have nothing left, decoding what is queued past kAheadBytes (tests,
    // shutdown).
    void waitIdle();

  private:
    struct Job;
    struct Shared;
    // Which file is at a path and its size and modification time, to tell whether it changed: a file
    // replaced by a rename is another inode even within one tick of the file system's clock.
    struct FileStamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        bool operator==(const FileStamp& other) const {
            return device == other.device && inode == other.inode && size == other.size &&
                   seconds == other.seconds && nanoseconds == other.nanoseconds;
        }
    };
    // Pixels offered for a file, with the file as it was then.
    struct Offer {
        std::string fullPath;
        std::optional<FileStamp> stamp;
        ImagePixels pixels;
    };
    static std::optional<FileStamp> stampOf(const std::string& fullPath);

    // Runs on worker `worker`: decodes queued pictures until the queue is empty.
    static void drain(Shared& shared, std::size_t worker);

    std::unordered_map<const Texture*, std::shared_ptr<Job>> jobs_;
    std::optional<Offer> offer_;
    std::shared_ptr<Shared> shared_;
    // A few threads, so a new screen's pictures decode side by side. Last: joined before the jobs go.
    std::vector<std::unique_ptr<WorkerThread>> workers_;
};

}  // namespace easel
