// The picture creator's hot paths, each beside its yardstick in one run:
// the colour merge beside the plain backward scan, the threaded resize beside
// one thread and beside decoding the photo, importing a 48-megapixel JPEG
// (time and peak memory) beside decoding it, and a drag's refresh.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "creator/color_merge.h"
#include "creator/frame_geometry.h"
#include "creator/main_creater.h"
#include "creator/scale_tex.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/merge_inputs.h"
#include "support/plain_color_merge.h"

namespace {

using engine::Color32;
using engine::Texture;
using Pixels = std::vector<Color32>;

// ---- The colour merge ------------------------------------------------------

Pixels PhotoFrame() {
  // The photo is decoded from the source tree and resized to the 200 × 200 frame that the other
  // inputs share. If it cannot be decoded, 40,000 identical pixels take its place, so the photo
  // row still runs but then times a flat picture.
  auto photo = engine::ImageCodec::DecodeFile(std::filesystem::path(TESSERA_SOURCE_DIR) / "tests/photos/chelsea.png",
                                              engine::ImageLimits::Photo());
  return photo ? photo->Resized(200, 200).GetPixels32() : Pixels(200 * 200);
}

// Each kind yields 40,000 pixels, which both merges read as a grid of side 200. Kind 4 falls to
// the default branch.
Pixels MergeInput(int kind) {
  switch (kind) {
    case 0:
      return merge_inputs::RoundRobin(200 * 200);
    case 1:
      return merge_inputs::Random(200 * 200, 7);
    case 2:
      return merge_inputs::Gradient(200, 200);
    case 3:
      return PhotoFrame();
    default:
      return Pixels(200 * 200, Color32{90, 120, 150, 255});
  }
}

// Indexed by the same number as MergeInput's cases, so a new input needs its case, its label here
// and a wider DenseRange in both merge benchmarks.
const char* kMergeInputs[] = {"far_apart_round_robin", "random", "gradient", "photo", "one_colour"};

void BM_MergeFast(benchmark::State& state) {
  const Pixels input = MergeInput(static_cast<int>(state.range(0)));
  state.SetLabel(kMergeInputs[state.range(0)]);
  Pixels pixels;
  for (auto _ : state) {
    pixels.assign(input.begin(), input.end());  // a copy, but no allocation timed with the merge
    // The merge rewrites the pixels in place, so without the fresh copy the second iteration would
    // time an already merged picture.
    ColorMerge::Merge(pixels, 200);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_MergeFast)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_MergePlainYardstick(benchmark::State& state) {
  const Pixels input = MergeInput(static_cast<int>(state.range(0)));
  state.SetLabel(kMergeInputs[state.range(0)]);
  Pixels pixels;
  for (auto _ : state) {
    // The same copy is timed here as in BM_MergeFast, so the two figures differ only by the merge.
    pixels.assign(input.begin(), input.end());
    tests::PlainColorMerge(pixels, 200);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_MergePlainYardstick)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// ---- Scaling a 4000 x 3000 photo to 267 x 200 --------------------------------

Texture NoisyPhoto(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // The fixed seed gives the same noise in every run, which keeps timings comparable.
  std::mt19937 random(5);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint32_t v = random();
    rgba[i] = static_cast<uint8_t>(v), rgba[i + 1] = static_cast<uint8_t>(v >> 8);
    // i / 4 is the pixel's index, so blue climbs from 0 to 250 and starts again: pixel 251 has 0.
    // Alpha stays opaque.
    rgba[i + 2] = static_cast<uint8_t>((i / 4) % 251), rgba[i + 3] = 255;
  }
  return Texture::FromTopDownRgba(width, height, std::move(rgba));
}

void BM_ScaleDot4000x3000(benchmark::State& state) {
  const Texture photo = NoisyPhoto(4000, 3000);
  // The argument is the engine's processor count: 0 is reported as all workers, 1 as one thread.
  engine::Engine engine(engine::EngineOptions{.headless = true, .processors = static_cast<int>(state.range(0))});
  for (auto _ : state) {
    // Dot resizes its texture in place, so each iteration needs the full photo again; copying its
    // 48,000,000 bytes stays outside the timing.
    state.PauseTiming();
    Texture copy = photo;
    state.ResumeTiming();
    ScaleTex::Dot(copy, 267, 200);
    benchmark::DoNotOptimize(copy.TopDownRgba());
  }
  state.SetLabel(state.range(0) == 0 ? "all workers" : "one thread");
}
BENCHMARK(BM_ScaleDot4000x3000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 4000 x 3000 and an 8000 x 6000 photo as a camera would store them, made once.
std::filesystem::path PhotoJpeg(int width, int height) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("tessera_bench_photo_" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
  // A file left by an earlier run is used as it is, and its name holds only the size. After a
  // change to the pattern or the quality below, the old file must be deleted for the change to
  // show.
  if (std::filesystem::exists(path)) return path;
  Texture photo(width, height);
  uint8_t* bytes = photo.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = bytes + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = static_cast<uint8_t>(x * 255 / width), p[1] = static_cast<uint8_t>(y * 255 / height);
      // Blue is flat within tiles of 40 × 40 pixels and jumps between them, giving the encoder
      // hard edges over the smooth red and green ramps. At x = 80, y = 40 it is (2 ^ 1) * 37 =
      // 111; larger products wrap to a byte.
      p[2] = static_cast<uint8_t>(((x / 40) ^ (y / 40)) * 37), p[3] = 255;
    }
  }
  // The surface borrows the texture's bytes without copying them, so the photo must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(bytes, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  // The 1 makes the save close the file stream; 90 is the JPEG quality.
  IMG_SaveJPG_RW(surface, SDL_RWFromFile(path.c_str(), "wb"), 1, 90);
  SDL_FreeSurface(surface);
  return path;
}

void BM_DecodeJpeg4000x3000(benchmark::State& state) {
  const auto path = PhotoJpeg(4000, 3000);
  for (auto _ : state) {
    auto photo = engine::ImageCodec::DecodeFile(path, engine::ImageLimits::Photo());
    benchmark::DoNotOptimize(photo);
  }
}
BENCHMARK(BM_DecodeJpeg4000x3000)->Unit(benchmark::kMillisecond);

// ---- Importing a 48-megapixel photo --------------------------------------------

// Importing: the picker's loader, then the creator's first scaling.
void Import(const std::filesystem::path& path) {
  auto photo = engine::ImageCodec::DecodeFile(path, engine::ImageLimits::Photo());
  if (!photo) return;
  // The target size follows from the decoded photo's own dimensions, and Dot then scales that
  // photo in place.
  const FrameGeometry::Size size = FrameGeometry::LoadedSize(photo->width(), photo->height());
  ScaleTex::Dot(*photo, size.width, size.height);
  benchmark::DoNotOptimize(photo->TopDownRgba());
}

void BM_Decode48Megapixels(benchmark::State& state) {
  const auto path = PhotoJpeg(8000, 6000);
  for (auto _ : state) {
    auto photo = engine::ImageCodec::DecodeFile(path, engine::ImageLimits::Photo());
    benchmark::DoNotOptimize(photo);
  }
}
BENCHMARK(BM_Decode48Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The field must open the line, colon included. For "VmHWM:     5120 kB" the number parser
    // skips the blanks and stops before the unit, giving 5120. A field that is not found gives -1.
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// The peak is measured in a child process of its own: its resident set is
// read, the kernel's high-water mark reset (clear_refs 5), the import run,
// and the new high-water mark read back; the difference is what the import
// held at its worst, file bytes and decoder buffers included.
double ImportPeakBytes(const std::filesystem::path& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    // The temporary stream is destroyed at the end of this statement, which flushes the 5 to the
    // kernel before the resident set is read and the import starts.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS:");
    Import(path);
    const long peak = StatusKilobytes("VmHWM:");
    const double bytes = static_cast<double>(peak - before) * 1024;
    (void)!write(pipeEnds[1], &bytes, sizeof bytes);
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent,
    // so benchmark output waiting there is not printed twice.
    _exit(0);
  }
  double bytes = -1;
  // With the parent's write end closed, a child that dies before writing ends the read at end of
  // file, and the result stays -1 instead of the read blocking forever.
  close(pipeEnds[1]);
  (void)!read(pipeEnds[0], &bytes, sizeof bytes);
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return bytes;
}

void BM_Import48Megapixels(benchmark::State& state) {
  const auto path = PhotoJpeg(8000, 6000);
  for (auto _ : state) Import(path);
  const double rgba = 8000.0 * 6000.0 * 4;
  // Measured once, after the timed loop, so the fork and the child's import do not count towards
  // the time.
  const double peak = ImportPeakBytes(path);
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["rgba_MB"] = rgba / 1e6;
  // Peak memory as a multiple of the decoded picture's 192 MB: a peak of 96 MB would give 0.5.
  state.counters["peak_per_rgba"] = peak / rgba;
}
BENCHMARK(BM_Import48Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- A drag's refresh at the largest grid --------------------------------------

void BM_DragRefreshLargestGrid(benchmark::State& state) {
  engine::Engine engine(engine::EngineOptions{.headless = true, .virtualClock = true});
  engine::GameObject* root = engine::GameObject::Create("Creator", nullptr);
  engine::RequireRectTransform(root);
  engine::GameObject* frame = engine::GameObject::Create("Frame", root);
  engine::RequireRectTransform(frame);
  engine::GameObject* photo = engine::GameObject::Create("myInImage", frame);
  engine::RequireRectTransform(photo);
  engine::GameObject* sliderObject = engine::GameObject::Create("mySlider", root);
  engine::RequireRectTransform(sliderObject);
  MainCreater* creator = root->AddComponent<MainCreater>();
  creator->myInImage = photo->AddComponent<engine::Image>();
  creator->mySlider = sliderObject->AddComponent<engine::Slider>();
  creator->mySlider->SetRange(MainCreater::kSliderMin, MainCreater::kSliderMax);
  creator->mySlider->SetValue(MainCreater::kSliderMax);  // v = 1: the grid is the whole frame
  creator->LoadImage(std::make_shared<Texture>(NoisyPhoto(4000, 3000)));
  float step = 1;
  for (auto _ : state) {
    // Each drag asks for one unit right, then one unit left, so the requests cancel in pairs and
    // the photo does not drift towards an edge however many iterations run.
    creator->DragBy({step, 0});
    step = -step;
  }
  state.counters["grid"] = creator->gridSize();
  // The whole tree goes here, while the engine declared at the top is still alive.
  engine::GameObject::DestroyImmediate(root);
}
BENCHMARK(BM_DragRefreshLargestGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
