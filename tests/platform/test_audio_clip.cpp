/*
 * Loads sound files with AudioClip and checks the length and name it reports, with no audio device
 * opened. It covers the shipped clips, WAV files written for the test, and broken files, which
 * must give null and a log line that names the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/storage/assets.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "test_audio_wav_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ShippedClip {
  const char* path;
  double seconds;
};

// The lengths the generator makes; the silent device times sounds by them.
TEST(AudioClipTest, ShippedClipsKnowTheirLengthWithoutASoundCard) {
  const ShippedClip clips[] = {
      {"sounds/button_default.ogg", 0.06},
      {"sounds/paint_pop.ogg", 0.05},
      {"sounds/toast_pop.ogg", 0.11},
      {"sounds/error.ogg", 0.31},
      {"sounds/brush.ogg", 0.42},
      {"sounds/bomb.ogg", 0.9},
      {"sounds/win.ogg", 1.6},
      {"sounds/level_up.ogg", 0.95},
      {"music/MainMusic1.ogg", 26.667},
      {"music/MainMusic2.ogg", 29.091},
      {"music/MainMusic3.ogg", 24.0},
  };
  for (const ShippedClip& expected : clips) {
    SCOPED_TRACE(expected.path);
    auto clip = AudioClip::Load(Assets::Path(expected.path));
    ASSERT_NE(clip, nullptr);
    // One millisecond of tolerance covers table values rounded to three decimals, such as 26.667.
    EXPECT_NEAR(clip->length(), expected.seconds, 0.001);
    EXPECT_EQ(clip->name(), fs::path(expected.path).stem().string());
  }
}

TEST(AudioClipTest, WavLengthComesFromItsDataAndACutOffFileKeepsWhatItHolds) {
  tests::ScratchFolder folder;
  tests::WriteWav(folder / "half.wav", 0.5);
  // The header claims 3 s, but only 0.25 s of samples follow. That is 5512 whole frames at 22050
  // Hz, or 0.24998 s, which is within the tolerance below.
  tests::WriteWav(folder / "cut.wav", 0.25, 22050, 1, 3.0);
  auto half = AudioClip::Load(folder / "half.wav");
  auto cut = AudioClip::Load(folder / "cut.wav");
  ASSERT_NE(half, nullptr);
  ASSERT_NE(cut, nullptr);
  EXPECT_NEAR(half->length(), 0.5, 1e-4);
  EXPECT_NEAR(cut->length(), 0.25, 1e-4);
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AudioClipTest, UnreadableFilesGiveNullWithOneLogLine) {
  tests::ScratchFolder folder;
  const std::string ogg = ReadBytes(Assets::Path("sounds/win.ogg"));
  WriteBytes(folder / "empty.ogg", "");
  WriteBytes(folder / "text.ogg", "this is not a sound at all, only some text");
  // Only the first page: the Vorbis headers, and no sound after them.
  WriteBytes(folder / "headers_only.ogg", ogg.substr(0, 58));
  WriteBytes(folder / "wav_without_data.wav", "RIFF\x04\0\0\0WAVE");
  WriteBytes(folder / "huge.ogg", "OggS");
  // 64u << 20 is 67,108,864 bytes: the four letters written above and then zeros.
  fs::resize_file(folder / "huge.ogg", 64u << 20);  // sparse: no real disk use

  for (const char* name :
       {"missing.ogg", "empty.ogg", "text.ogg", "headers_only.ogg", "wav_without_data.wav", "huge.ogg"}) {
    SCOPED_TRACE(name);
    // A new capture for each file, so the count of one line holds for each load and not for the
    // whole loop.
    tests::LogCapture log;
    EXPECT_EQ(AudioClip::Load(folder / name), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find(name), std::string::npos) << log.text();
  }
}

}  // namespace
}  // namespace engine
