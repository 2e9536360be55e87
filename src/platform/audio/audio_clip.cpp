#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

// Far above any clip of the game; a bigger file is a mistake, not a sound.
constexpr uintmax_t kMaxFileBytes = 32u << 20;

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint64_t Le64(const uint8_t* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }
bool HasTag(const std::vector<uint8_t>& bytes, size_t at, std::string_view tag) {
  return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// An Ogg page header is 27 bytes: "OggS", version, flags, the granule
// position (the stream's sample count at the end of the page), the stream
// serial, sequence, checksum and the segment count.
constexpr size_t kOggPageHeader = 27;

std::optional<double> OggVorbisLength(const std::vector<uint8_t>& bytes) {
  if (!HasTag(bytes, 0, "OggS") || bytes.size() < kOggPageHeader) return std::nullopt;
  const uint32_t serial = Le32(&bytes[14]);
  // The first packet is Vorbis's identification header: type 1, "vorbis",
  // version (4 bytes), channels (1), sample rate (4).
  const size_t packet = kOggPageHeader + bytes[26];
  if (!HasTag(bytes, packet, "\x01vorbis") || packet + 16 > bytes.size()) return std::nullopt;
  const uint32_t rate = Le32(&bytes[packet + 12]);
  if (rate == 0) return std::nullopt;
  for (size_t at = bytes.size() - kOggPageHeader + 1; at-- > packet;) {
    if (!HasTag(bytes, at, "OggS") || Le32(&bytes[at + 14]) != serial) continue;
    const uint64_t granule = Le64(&bytes[at + 6]);
    if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
    if (granule == 0) return std::nullopt;
    return static_cast<double>(granule) / rate;
  }
  return std::nullopt;
}

// RIFF chunks: a four-letter id, a 32-bit size, the data padded to even size.
std::optional<double> WavLength(const std::vector<uint8_t>& bytes) {
  if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return std::nullopt;
  uint32_t byteRate = 0;
  std::optional<uint64_t> dataBytes;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint64_t size = Le32(&bytes[at + 4]);
    const size_t body = at + 8;
    if (HasTag(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) byteRate = Le32(&bytes[body + 8]);
    // A truncated file still plays what it holds.
    if (HasTag(bytes, at, "data")) dataBytes = std::min<uint64_t>(size, bytes.size() - body);
    at = body + size + (size & 1);
  }
  if (byteRate == 0 || !dataBytes || *dataBytes == 0) return std::nullopt;
  return static_cast<double>(*dataBytes) / byteRate;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  auto bytes = DataFolder::ReadAll(path, kMaxFileBytes);
  if (!bytes) return nullptr;  // already logged, with the reason
  std::optional<double> length = OggVorbisLength(*bytes);
  if (!length) length = WavLength(*bytes);
  if (!length) {
    Log::Warning("Could not load the sound " + path.string() + ": not an OGG Vorbis or WAV file with sound in it");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), std::move(*bytes), *length));
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> bytes, double length)
    : name_(std::move(name)), bytes_(std::move(bytes)), length_(length) {}

AudioClip::~AudioClip() { ReleaseDecoded(); }

void AudioClip::ReleaseDecoded() const {
  // The mixer stops whatever still plays these before it frees them.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
  chunk_ = nullptr;
  music_ = nullptr;
  chunkFailed_ = false;
  musicFailed_ = false;
}

Mix_Chunk* AudioClip::DecodedChunk(uint64_t session) const {
  if (session != decodedSession_) {
    ReleaseDecoded();
    decodedSession_ = session;
  }
  if (!chunk_ && !chunkFailed_) {
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    chunkFailed_ = chunk_ == nullptr;
    if (chunkFailed_) Log::Warning("The mixer could not decode the sound " + name_ + ": " + Mix_GetError());
  }
  return chunk_;
}

_Mix_Music* AudioClip::DecodedMusic(uint64_t session) const {
  if (session != decodedSession_) {
    ReleaseDecoded();
    decodedSession_ = session;
  }
  if (!music_ && !musicFailed_) {
    // The music reads the clip's bytes while it plays; they live as long as the clip.
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    musicFailed_ = music_ == nullptr;
  }
  return music_;
}

}  // namespace engine
