#pragma once
// Sound files decoded whole into interleaved stereo float samples at one rate, for the offline mix of
// a recorded play-through. Any format the ffmpeg libraries read (the game's mp3s, WAV in tests).

#include <optional>
#include <string>
#include <vector>

namespace easel {

struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;  // left, right, left, right, ...
    std::size_t frames() const { return samples.size() / 2; }
};

// nullopt when the file cannot be opened or holds no decodable audio; `error` says why (the caller
// names the file in its log line).
std::optional<SoundClip> decodeSoundFile(const std::string& fullPath, int sampleRate, std::string& error);

}  // namespace easel
