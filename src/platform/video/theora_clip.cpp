/*
 * Splits an Ogg Theora file into compressed frame packets up front, then decodes them one at a
 * time into an RGBA texture. Open reads the headers into the Decoder, copies the packets out,
 * checks size and rate, and only then creates the decoding context. DecodeNext feeds that context
 * in packet order, because Theora frames build on earlier ones, and WriteFrame converts the
 * decoded planes. Rewind has to reset the packet index and the context together.
 */
#include "platform/video/theora_clip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>

#include "platform/core/bounds.h"
#include "platform/images/texture.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

// Faster than any clip the game makes; a header claiming more is broken.
constexpr double kMaxFrameRate = 240;

// The conversion can overshoot: a luma byte of 255 with neutral chroma comes out as 278 and is cut
// to 255.
uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

struct TheoraClip::Decoder {
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* context = nullptr;

  Decoder() {
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~Decoder() {
    if (context) th_decode_free(context);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
  }
  // A context remembers earlier frames, so starting over takes a fresh one, built from the kept
  // info and setup. If that fails, context is null and DecodeNext returns false.
  bool Restart() {
    if (context) th_decode_free(context);
    context = th_decode_alloc(&info, setup);
    return context != nullptr;
  }
};

TheoraClip::TheoraClip() : decoder_(std::make_unique<Decoder>()) {}
TheoraClip::~TheoraClip() = default;

std::unique_ptr<TheoraClip> TheoraClip::Load(const std::string& path, std::string& error) {
  // A regular file within the cap only.
  std::string why;
  auto bytes = DataFolder::ReadAll(path, kMaxFileBytes, &why);
  if (!bytes) {
    error = "cannot open " + path + ": " + why;
    return nullptr;
  }
  return Open(*bytes, error);
}

std::unique_ptr<TheoraClip> TheoraClip::Open(const std::vector<uint8_t>& bytes, std::string& error) {
  std::unique_ptr<TheoraClip> clip(new TheoraClip());
  Decoder& d = *clip->decoder_;

  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  ogg_stream_state stream;
  bool haveStream = false, headersDone = false, ended = false, broken = false;
  int headerPackets = 0;
  ogg_page page;
  while (!broken && ogg_sync_pageout(&sync, &page) == 1) {
    if (!haveStream) {
      // Pages are skipped until one begins a stream. Its serial number is then the only one pagein
      // accepts.
      if (!ogg_page_bos(&page)) continue;
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      haveStream = true;
    }
    if (ogg_stream_pagein(&stream, &page) != 0) continue;  // another stream's page
    ogg_packet packet;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      if (!headersDone) {
        // Above zero for a header, zero at the first frame packet, below zero on an error. That
        // first frame packet is not consumed, so it falls through and is stored like the rest.
        const int result = th_decode_headerin(&d.info, &d.comment, &d.setup, &packet);
        if (result > 0) {
          ++headerPackets;
          continue;
        }
        if (result < 0 || headerPackets < 3) {
          // The first stream is not Theora, or its headers are broken.
          broken = true;
          break;
        }
        headersDone = true;
      }
      // Copied, because the packet points into memory the ogg stream reuses and finally frees.
      clip->packets_.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
    if (ogg_page_eos(&page)) ended = true;
  }
  if (haveStream) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);

  if (!haveStream || broken || headerPackets < 3) {
    error = "not an Ogg Theora clip";
    return nullptr;
  }
  if (!ended) {
    error = "the clip is cut off before its end";
    return nullptr;
  }
  if (clip->packets_.empty()) {
    error = "the clip holds no frame";
    return nullptr;
  }
  const th_info& info = d.info;
  clip->width_ = static_cast<int>(info.pic_width);
  clip->height_ = static_cast<int>(info.pic_height);
  // 30000 / 1001 gives about 29.97. A zero denominator becomes 0, which the rate check below
  // rejects.
  clip->frameRate_ = info.fps_denominator ? static_cast<double>(info.fps_numerator) / info.fps_denominator : 0;
  // The picture can be a window in a larger coded frame, whose sides are multiples of 16 (1080
  // rows sit in 1088). It must lie wholly inside, since WriteFrame reads the planes at pic_x + x
  // and pic_y + y.
  if (clip->width_ <= 0 || clip->height_ <= 0 || clip->width_ > bounds::kImageSide ||
      clip->height_ > bounds::kImageSide || info.pic_x + info.pic_width > info.frame_width ||
      info.pic_y + info.pic_height > info.frame_height) {
    error = "the clip's picture size is out of bounds";
    return nullptr;
  }
  if (!(clip->frameRate_ > 0 && clip->frameRate_ <= kMaxFrameRate)) {
    error = "the clip's frame rate is out of bounds";
    return nullptr;
  }
  if (!d.Restart()) {
    error = "the Theora decoder refused the clip's headers";
    return nullptr;
  }
  return clip;
}

void TheoraClip::Rewind() {
  next_ = 0;
  decoder_->Restart();
}

bool TheoraClip::DecodeNext(Texture& into, bool keep) {
  if (next_ >= frameCount() || !decoder_->context) return false;
  std::vector<uint8_t>& bytes = packets_[next_];
  ogg_packet packet{};
  packet.packet = bytes.data();
  packet.bytes = static_cast<long>(bytes.size());
  packet.b_o_s = 0;
  packet.e_o_s = next_ + 1 == frameCount();
  packet.granulepos = -1;
  packet.packetno = 3 + next_;
  ogg_int64_t granule = 0;
  const int result = th_decode_packetin(decoder_->context, &packet, &granule);
  // A duplicate frame repeats the last picture and still counts as a frame. On a refusal next_
  // does not advance.
  if (result != 0 && result != TH_DUPFRAME) return false;
  ++next_;
  if (keep) WriteFrame(into);
  return true;
}

// BT.601 video range to RGB in 16.16 fixed point; Theora's chroma planes are
// subsampled as the pixel format says.
void TheoraClip::WriteFrame(Texture& into) {
  if (into.width() != width_ || into.height() != height_) into = Texture(width_, height_);
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(decoder_->context, planes) != 0) return;
  const th_info& info = decoder_->info;
  // 4:2:0 halves chroma both ways, 4:2:2 only across, 4:4:4 not at all. In 4:2:0, frame column 5
  // reads chroma column 2.
  const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
  const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
  uint8_t* out = into.data();
  for (int y = 0; y < height_; ++y) {
    const int fy = py + y;
    const uint8_t* yRow = planes[0].data + fy * planes[0].stride;
    const uint8_t* cbRow = planes[1].data + (fy >> yShift) * planes[1].stride;
    const uint8_t* crRow = planes[2].data + (fy >> yShift) * planes[2].stride;
    uint8_t* row = out + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const int fx = px + x;
      // 76309 is 255 / 219 in 16.16, stretching luma 16..235 to 0..255. Luma 235 gives 219 * 76309
      // + 32768 = 16744439, and >> 16 leaves 255; the 32768 is one half, for rounding.
      const int luma = (yRow[fx] - 16) * 76309;
      const int cb = cbRow[fx >> xShift] - 128, cr = crRow[fx >> xShift] - 128;
      row[x * 4 + 0] = Clamp255((luma + 104597 * cr + 32768) >> 16);
      row[x * 4 + 1] = Clamp255((luma - 25675 * cb - 53279 * cr + 32768) >> 16);
      row[x * 4 + 2] = Clamp255((luma + 132201 * cb + 32768) >> 16);
      row[x * 4 + 3] = 255;
    }
  }
  into.MarkChanged();
}

}  // namespace engine
