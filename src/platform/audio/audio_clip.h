#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// A sound read from an OGG Vorbis or WAV file. The file stays in memory as it
// is; the mixer decodes it when it is first played. The length comes from the
// file's own headers (the last Ogg page's sample position, or the WAV data
// size), so it is known without a sound card and the silent device can time it.
class AudioClip {
 public:
  // Null, with one log line, when the file is missing, too large, or not a
  // readable OGG Vorbis or WAV file.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }  // the file name without its extension
  double length() const { return length_; }          // seconds

  // Clips this long or longer are streamed as music when the mixer's music
  // stream is free, instead of being decoded whole.
  static constexpr double kStreamFromSeconds = 10;

 private:
  friend class AudioDevice;
  AudioClip(std::string name, std::vector<uint8_t> bytes, double length);

  // The decoded forms for the mixer session `session`. Null when the mixer
  // cannot decode the file: a chunk that fails is logged once; music that
  // fails is quietly replaced by the chunk.
  Mix_Chunk* DecodedChunk(uint64_t session) const;
  _Mix_Music* DecodedMusic(uint64_t session) const;
  void ReleaseDecoded() const;

  std::string name_;
  std::vector<uint8_t> bytes_;
  double length_;

  // A chunk decoded under one mixer format is wrong for the next one, so the
  // decoded forms remember the session they were made for.
  mutable uint64_t decodedSession_ = 0;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable _Mix_Music* music_ = nullptr;
  mutable bool chunkFailed_ = false;
  mutable bool musicFailed_ = false;
};

}  // namespace engine
