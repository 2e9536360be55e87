// tessera_clips: makes the loading screen's clips from the game's own
// pictures: a built-in picture, grey as the board first shows it, painted
// cell by cell in a sweep, then held. Ogg Theora, 480 x 480, 24 frames a
// second, two seconds. Two runs give the same bytes.
//
//   tessera_clips --pictures assets/pictures --out assets/video
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/images/image_codec.h"
#include "platform/images/texture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 480;
constexpr int kFps = 24;
constexpr int kFrames = 48;        // two seconds
constexpr int kPaintFrom = 4;      // grey for a moment first
constexpr int kPaintUntil = 34;    // then held, finished, to the end
constexpr int kQuality = 58;       // of 63: pixel art wants sharp edges
constexpr int kPictureSpan = 432;  // pixels the picture may take
constexpr uint8_t kPaper[3] = {255, 255, 255};
// The clips, in the order the loading document numbers them.
constexpr const char* kPictures[] = {"rabbit", "fox", "unicorn"};

struct Rgb {
  uint8_t r, g, b;
};

struct Picture {
  engine::Texture color, gray;
};

// The frame in RGB, top row first.
using Frame = std::vector<Rgb>;

Rgb Over(const uint8_t* rgba) {
  const int a = rgba[3];
  auto blend = [a](int c, int paper) { return static_cast<uint8_t>((c * a + paper * (255 - a) + 127) / 255); };
  return {blend(rgba[0], kPaper[0]), blend(rgba[1], kPaper[1]), blend(rgba[2], kPaper[2])};
}

// A smooth start and end to the sweep.
double Ease(double t) { return t * t * (3 - 2 * t); }

Frame Draw(const Picture& picture, int frame) {
  const int cells = picture.color.width();
  const int cell = std::max(2, (kPictureSpan / cells) & ~1);  // even, so chroma never straddles two cells
  const int origin = ((kSide - cells * cell) / 2) & ~1;
  const double progress =
      Ease(std::clamp(static_cast<double>(frame - kPaintFrom) / (kPaintUntil - kPaintFrom), 0.0, 1.0));
  Frame out(kSide * kSide, Rgb{kPaper[0], kPaper[1], kPaper[2]});
  for (int cy = 0; cy < cells; ++cy) {
    for (int cx = 0; cx < cells; ++cx) {
      // Top-left first, one diagonal after another.
      const double when = (cx + cy) / (2.0 * (cells - 1) + 1);
      const bool painted = progress > 0 && when < progress;
      const size_t at = (static_cast<size_t>(cy) * cells + cx) * 4;
      const uint8_t* colour = picture.color.TopDownRgba() + at;
      const uint8_t* grey = picture.gray.TopDownRgba() + at;
      if (colour[3] == 0) continue;
      const Rgb fill = Over(painted ? colour : grey);
      for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
          Rgb pixel = fill;
          // Unpainted cells show their grid, as on the board.
          if (!painted && (x == 0 || y == 0)) {
            pixel = {static_cast<uint8_t>(fill.r * 7 / 8), static_cast<uint8_t>(fill.g * 7 / 8),
                     static_cast<uint8_t>(fill.b * 7 / 8)};
          }
          out[static_cast<size_t>(origin + cy * cell + y) * kSide + origin + cx * cell + x] = pixel;
        }
      }
    }
  }
  return out;
}

uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// BT.601 video range, chroma averaged over each 2 x 2 block (4:2:0).
void ToYCbCr(const Frame& frame, std::vector<uint8_t>& y, std::vector<uint8_t>& cb, std::vector<uint8_t>& cr) {
  y.resize(kSide * kSide);
  cb.resize(kSide * kSide / 4);
  cr.resize(kSide * kSide / 4);
  for (int i = 0; i < kSide * kSide; ++i) {
    const Rgb& p = frame[i];
    y[i] = Clamp(16 + (65.481 * p.r + 128.553 * p.g + 24.966 * p.b) / 255);
  }
  for (int by = 0; by < kSide / 2; ++by) {
    for (int bx = 0; bx < kSide / 2; ++bx) {
      double r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const Rgb& p = frame[static_cast<size_t>(2 * by + k / 2) * kSide + 2 * bx + k % 2];
        r += p.r / 4.0;
        g += p.g / 4.0;
        b += p.b / 4.0;
      }
      cb[by * (kSide / 2) + bx] = Clamp(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
      cr[by * (kSide / 2) + bx] = Clamp(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
    }
  }
}

void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

bool Encode(const Picture& picture, int serial, const fs::path& file) {
  th_info info;
  th_info_init(&info);
  info.frame_width = info.pic_width = kSide;
  info.frame_height = info.pic_height = kSide;
  info.pic_x = info.pic_y = 0;
  info.fps_numerator = kFps;
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.colorspace = TH_CS_ITU_REC_470BG;
  info.pixel_fmt = TH_PF_420;
  info.target_bitrate = 0;
  info.quality = kQuality;
  info.keyframe_granule_shift = 6;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder) return false;

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header goes on a page of its own, as Ogg Theora asks.
  bool first = true;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    if (first) WritePages(stream, out, true);
    first = false;
  }
  WritePages(stream, out, true);
  th_comment_clear(&comment);

  std::vector<uint8_t> y, cb, cr;
  bool ok = true;
  for (int f = 0; f < kFrames && ok; ++f) {
    ToYCbCr(Draw(picture, f), y, cb, cr);
    th_ycbcr_buffer planes;
    planes[0] = {kSide, kSide, kSide, y.data()};
    planes[1] = {kSide / 2, kSide / 2, kSide / 2, cb.data()};
    planes[2] = {kSide / 2, kSide / 2, kSide / 2, cr.data()};
    ok = th_encode_ycbcr_in(encoder, planes) == 0;
    while (ok && th_encode_packetout(encoder, f + 1 == kFrames, &packet) > 0) {
      ogg_stream_packetin(&stream, &packet);
      WritePages(stream, out, false);
    }
  }
  WritePages(stream, out, true);
  ogg_stream_clear(&stream);
  th_encode_free(encoder);
  return ok && out.good();
}

std::optional<Picture> Load(const fs::path& pictures, const std::string& name) {
  auto color = engine::ImageCodec::DecodeFile(pictures / "color" / (name + ".png"));
  auto gray = engine::ImageCodec::DecodeFile(pictures / "gray" / (name + ".png"));
  if (!color || !gray || color->width() != gray->width() || color->height() != gray->height() ||
      color->width() != color->height()) {
    return std::nullopt;
  }
  return Picture{std::move(*color), std::move(*gray)};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path pictures, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--pictures")
      pictures = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
  }
  if (pictures.empty() || out.empty()) {
    std::fprintf(stderr, "usage: tessera_clips --pictures DIR --out DIR\n");
    return 2;
  }
  fs::create_directories(out);
  int k = 0;
  for (const char* name : kPictures) {
    auto picture = Load(pictures, name);
    const fs::path file = out / ("loading_" + std::to_string(k) + ".ogv");
    if (!picture || !Encode(*picture, 0x7E55E7A0 + k, file)) {
      std::fprintf(stderr, "tessera_clips: could not make %s from the picture %s\n", file.c_str(), name);
      return 1;
    }
    ++k;
  }
  return 0;
}
