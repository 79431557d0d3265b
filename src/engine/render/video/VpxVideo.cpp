// The video module: WebM (or Matroska) demuxing with libwebm's parser and VP8/VP9 decoding with
// libvpx, behind the plain-C table of VideoModule.hpp. Built as its own shared object and loaded
// only when a clip plays. Our clips are VP9 in WebM; anything else is refused with a line.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/status.h>
#include <webm/webm_parser.h>

#include "engine/render/detail/VideoModule.hpp"

namespace {

constexpr std::int64_t kNoTicks = std::numeric_limits<std::int64_t>::min();

// One compressed frame of the video track, as the container holds it.
struct Packet {
  std::vector<std::uint8_t> data;
  std::int64_t ticks = kNoTicks;  // presentation time in timecode-scale units
  std::int64_t duration = 0;      // ticks, 0 when the container states none
};

// A decoded picture kept by the module: libvpx reuses its own buffers on the next decode call,
// and the shown frame must outlive the decoding of the one after it.
struct Picture {
  std::vector<std::uint8_t> planes[3];
  int stride[3] = {};
  int width = 0;
  int height = 0;
  int chromaShiftX = 1;
  int chromaShiftY = 1;
  bool fullRange = false;
  bool bt709 = false;
  std::int64_t duration = 0;
};

// Receives the parser's events: the header fields, then the video track's frames into `queue`.
// Parsing pauses (kWouldBlock) at the first cluster, so Open reads no further than the header,
// and at each block once a frame is waiting, so the file is read as the clip plays.
class Demuxer : public webm::Callback {
 public:
  std::uint64_t timecodeScale = 1000000;  // ns per tick
  double duration = 0.0;                  // ticks, 0 when unknown
  std::uint64_t videoTrack = 0;           // 0 until one is found
  std::string codecId;
  std::string otherCodecId;  // a video track we cannot decode, for the message
  bool encodedTrack = false;
  int width = 0;
  int height = 0;
  std::int64_t defaultDuration = 0;  // ticks
  bool sawHeader = false;  // an EBML header naming WebM or Matroska
  bool headerDone = false;
  std::deque<Packet> queue;

  webm::Status OnEbml(const webm::ElementMetadata&, const webm::Ebml& ebml) override {
    const std::string& type = ebml.doc_type.value();
    if (type != "webm" && type != "matroska") return webm::Status(webm::Status::kInvalidElementValue);
    sawHeader = true;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
    if (info.timecode_scale.is_present() && info.timecode_scale.value() > 0) timecodeScale = info.timecode_scale.value();
    if (info.duration.is_present() && info.duration.value() > 0) duration = info.duration.value();
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override {
    if (videoTrack != 0 || track.track_type.value() != webm::TrackType::kVideo) {
      return webm::Status(webm::Status::kOkCompleted);
    }
    const std::string& id = track.codec_id.value();
    if (id != "V_VP9" && id != "V_VP8") {
      if (otherCodecId.empty()) otherCodecId = id.empty() ? "(none)" : id;
      return webm::Status(webm::Status::kOkCompleted);
    }
    if (track.content_encodings.is_present() && !track.content_encodings.value().encodings.empty()) {
      encodedTrack = true;  // compressed or encrypted frames: not something our clips do
      return webm::Status(webm::Status::kOkCompleted);
    }
    videoTrack = track.track_number.value();
    codecId = id;
    const webm::Video& video = track.video.value();
    width = static_cast<int>(std::min<std::uint64_t>(video.pixel_width.value(), 1 << 14));
    height = static_cast<int>(std::min<std::uint64_t>(video.pixel_height.value(), 1 << 14));
    if (track.default_duration.is_present()) {
      defaultDuration = static_cast<std::int64_t>(track.default_duration.value() / timecodeScale);
    }
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                              webm::Action* action) override {
    *action = webm::Action::kRead;
    clusterTicks = static_cast<std::int64_t>(cluster.timecode.value());
    if (!headerDone) {
      headerDone = true;
      return webm::Status(webm::Status::kWouldBlock);  // called again on the next Feed
    }
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                  webm::Action* action) override {
    return BlockBegin(block, action);
  }
  webm::Status OnSimpleBlockEnd(const webm::ElementMetadata&, const webm::SimpleBlock&) override {
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnBlockGroupBegin(const webm::ElementMetadata&, webm::Action* action) override {
    if (!queue.empty()) return webm::Status(webm::Status::kWouldBlock);
    *action = webm::Action::kRead;
    groupFirst = queue.size();
    return webm::Status(webm::Status::kOkCompleted);
  }
  webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
    return BlockBegin(block, action);
  }
  webm::Status OnBlockGroupEnd(const webm::ElementMetadata&, const webm::BlockGroup& group) override {
    if (group.duration.is_present()) {
      for (std::size_t i = groupFirst; i < queue.size(); ++i) {
        queue[i].duration = static_cast<std::int64_t>(group.duration.value());
      }
    }
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnFrame(const webm::FrameMetadata&, webm::Reader* reader, std::uint64_t* bytesRemaining) override {
    if (!inVideoBlock) return reader->Skip(*bytesRemaining, bytesRemaining);
    if (frameFilled == 0) {
      if (*bytesRemaining > kMaxFrameBytes) return webm::Status(webm::Status::kNotEnoughMemory);
      frame.data.assign(static_cast<std::size_t>(*bytesRemaining), 0);
    }
    while (*bytesRemaining > 0) {
      std::uint64_t got = 0;
      const webm::Status status = reader->Read(static_cast<std::size_t>(*bytesRemaining),
                                               frame.data.data() + frameFilled, &got);
      frameFilled += static_cast<std::size_t>(got);
      *bytesRemaining -= got;
      if (!status.completed_ok() && status.code != webm::Status::kOkPartial) return status;
      if (got == 0 && *bytesRemaining > 0 && !status.completed_ok()) return status;
    }
    frameFilled = 0;
    queue.push_back(frame);
    queue.back().duration = defaultDuration;
    return webm::Status(webm::Status::kOkCompleted);
  }

 private:
  static constexpr std::uint64_t kMaxFrameBytes = 64u << 20;

  webm::Status BlockBegin(const webm::Block& block, webm::Action* action) {
    // One frame at a time: stop before the next block until the waiting frame is taken.
    // (A Block inside a BlockGroup always finds the queue empty: the group's start paused.)
    if (!queue.empty()) return webm::Status(webm::Status::kWouldBlock);
    inVideoBlock = videoTrack != 0 && block.track_number == videoTrack;
    *action = inVideoBlock ? webm::Action::kRead : webm::Action::kSkip;
    frame.ticks = clusterTicks + block.timecode;
    frameFilled = 0;
    return webm::Status(webm::Status::kOkCompleted);
  }
  std::int64_t clusterTicks = 0;
  bool inVideoBlock = false;
  Packet frame;
  std::size_t frameFilled = 0;
  std::size_t groupFirst = 0;
};

}  // namespace

struct SheepishVideoClip {
  webm::FileReader reader;  // owns the file
  webm::WebmParser parser;
  Demuxer demuxer;
  vpx_codec_ctx_t codec{};
  bool codecOpen = false;
  bool parserDone = false;  // the file is read to its end, or it broke off
  bool reportedBadPacket = false;
  Picture pending;
  Picture shown;
  SheepishVideoLog log = nullptr;
  void* context = nullptr;

  ~SheepishVideoClip() {
    if (codecOpen) vpx_codec_destroy(&codec);
  }
  void Log(const std::string& line) const {
    if (log != nullptr) log(context, line.c_str());
  }

  // Feeds the parser once: returns at the next pause, the end of the file, or a failure.
  webm::Status Feed() { return parser.Feed(&demuxer, &reader); }
};

namespace {

SheepishVideoClip* Fail(SheepishVideoClip* clip, const std::string& line) {
  clip->Log(line);
  delete clip;
  return nullptr;
}

std::string ParseError(const webm::Status& status) {
  switch (status.code) {
    case webm::Status::kEndOfFile:
      return "the file ends early";
    case webm::Status::kNotEnoughMemory:
      return "an element is too large";
    default:
      return "not a WebM file, or a damaged one (parser status " + std::to_string(status.code) + ")";
  }
}

SheepishVideoClip* Open(const char* path, SheepishVideoInfo* info, SheepishVideoLog log, void* context) {
  auto* d = new (std::nothrow) SheepishVideoClip;
  if (d == nullptr) return nullptr;
  d->log = log;
  d->context = context;
  *info = {};
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return Fail(d, std::string("cannot open clip: ") + std::strerror(errno));
  d->reader = webm::FileReader(file);

  const webm::Status status = d->Feed();
  Demuxer& m = d->demuxer;
  d->parserDone = status.completed_ok();
  if (!m.sawHeader) return Fail(d, "cannot read clip: not a WebM file");
  if (!m.headerDone) {
    // The file ended or broke off before the first frame.
    if (status.completed_ok() && m.videoTrack == 0 && m.otherCodecId.empty() && !m.encodedTrack) {
      return Fail(d, "clip has no video stream");
    }
    if (!status.completed_ok()) return Fail(d, "cannot read clip: " + ParseError(status));
  }
  if (m.videoTrack == 0) {
    if (m.encodedTrack) return Fail(d, "clip's video track is compressed or encrypted");
    if (!m.otherCodecId.empty()) return Fail(d, "no decoder for the clip's video codec " + m.otherCodecId);
    return Fail(d, "clip has no video stream");
  }
  if (m.width <= 0 || m.height <= 0) return Fail(d, "clip has no frame size");
  // Read on to the first frame, so a clip cut off before it is refused here, in one line.
  while (m.queue.empty() && !d->parserDone) {
    const webm::Status more = d->Feed();
    if (more.completed_ok()) {
      d->parserDone = true;
    } else if (more.code != webm::Status::kWouldBlock) {
      return Fail(d, "cannot read clip: " + ParseError(more));
    }
  }

  vpx_codec_dec_cfg_t config{};
  config.threads = 1;  // our clips are small; a thread costs more to start than it saves
  config.w = static_cast<unsigned>(m.width);
  config.h = static_cast<unsigned>(m.height);
  vpx_codec_iface_t* iface = m.codecId == "V_VP9" ? vpx_codec_vp9_dx() : vpx_codec_vp8_dx();
  if (vpx_codec_dec_init(&d->codec, iface, &config, 0) != VPX_CODEC_OK) {
    return Fail(d, "cannot open the video decoder " + std::string(vpx_codec_iface_name(iface)));
  }
  d->codecOpen = true;

  info->width = m.width;
  info->height = m.height;
  // One tick is timecodeScale ns: num / den seconds, reduced.
  const std::uint64_t den = 1000000000u, g = std::gcd(m.timecodeScale, den);
  const std::uint64_t num = m.timecodeScale / g, den2 = den / g;
  if (num <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) &&
      den2 <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    info->timeBaseNum = static_cast<int>(num);
    info->timeBaseDen = static_cast<int>(den2);
  } else {
    info->timeBaseNum = 1;
    info->timeBaseDen = 1000;
  }
  info->duration = m.duration * static_cast<double>(m.timecodeScale) * 1e-9;
  return d;
}

void Close(SheepishVideoClip* clip) { delete clip; }

// Copies libvpx's picture into `to`; only 8-bit planar YUV is kept (our clips are 4:2:0).
bool Keep(const vpx_image_t& img, Picture& to) {
  if (img.fmt != VPX_IMG_FMT_I420 && img.fmt != VPX_IMG_FMT_I422 && img.fmt != VPX_IMG_FMT_I444 &&
      img.fmt != VPX_IMG_FMT_I440) {
    return false;
  }
  to.width = static_cast<int>(img.d_w);
  to.height = static_cast<int>(img.d_h);
  to.chromaShiftX = static_cast<int>(img.x_chroma_shift);
  to.chromaShiftY = static_cast<int>(img.y_chroma_shift);
  to.fullRange = img.range == VPX_CR_FULL_RANGE;
  to.bt709 = img.cs == VPX_CS_BT_709;
  for (int p = 0; p < 3; ++p) {
    const int w = p == 0 ? to.width : (to.width + (1 << to.chromaShiftX) - 1) >> to.chromaShiftX;
    const int h = p == 0 ? to.height : (to.height + (1 << to.chromaShiftY) - 1) >> to.chromaShiftY;
    to.stride[p] = w;
    to.planes[p].resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
      std::memcpy(to.planes[p].data() + static_cast<std::size_t>(row) * w,
                  img.planes[p] + static_cast<std::ptrdiff_t>(row) * img.stride[p], static_cast<std::size_t>(w));
    }
  }
  return true;
}

int Decode(SheepishVideoClip* clip, int64_t* ticks) {
  SheepishVideoClip& d = *clip;
  Demuxer& m = d.demuxer;
  for (;;) {
    if (m.queue.empty()) {
      if (d.parserDone) return 0;
      const webm::Status status = d.Feed();
      if (status.completed_ok()) {
        d.parserDone = true;
      } else if (status.code != webm::Status::kWouldBlock) {
        // Whatever was read before the break still plays.
        d.parserDone = true;
        d.Log("clip breaks off: " + ParseError(status));
      }
      continue;
    }
    Packet packet = std::move(m.queue.front());
    m.queue.pop_front();
    if (vpx_codec_decode(&d.codec, packet.data.data(), static_cast<unsigned>(packet.data.size()), nullptr, 0) !=
        VPX_CODEC_OK) {
      // A damaged packet costs a frame, not the clip; say so once.
      if (!d.reportedBadPacket) {
        d.reportedBadPacket = true;
        const char* detail = vpx_codec_error_detail(&d.codec);
        d.Log(std::string("skipping a bad packet: ") + vpx_codec_error(&d.codec) +
              (detail != nullptr ? std::string(" (") + detail + ")" : std::string()));
      }
      continue;
    }
    vpx_codec_iter_t iter = nullptr;
    const vpx_image_t* img = vpx_codec_get_frame(&d.codec, &iter);
    if (img == nullptr) continue;  // a hidden reference frame: nothing to show yet
    if (!Keep(*img, d.pending)) {
      d.Log("frames of this pixel format cannot be shown");
      return 0;
    }
    d.pending.duration = packet.duration;
    *ticks = packet.ticks;
    return 1;
  }
}

void Take(SheepishVideoClip* clip) { std::swap(clip->shown, clip->pending); }

int64_t ShownDuration(const SheepishVideoClip* clip) { return std::max<int64_t>(0, clip->shown.duration); }

std::uint32_t Clamp255(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

// Chroma of one picture row, upsampled to the full width in sixteenths: each output sample
// is 3/4 of the nearer chroma sample and 1/4 of the next one over (centred siting), the same
// along rows and down columns, so colour edges stay soft.
void ChromaRow(const Picture& f, int plane, int y, std::vector<int>& mixed, std::vector<int>& row) {
  const int cw = f.stride[plane];
  const int ch = static_cast<int>(f.planes[plane].size()) / cw;
  const std::uint8_t* base = f.planes[plane].data();
  if (f.chromaShiftY == 0) {
    const std::uint8_t* r = base + static_cast<std::size_t>(y) * cw;
    for (int x = 0; x < cw; ++x) mixed[static_cast<std::size_t>(x)] = 4 * r[x];
  } else {
    const int near = std::min(y >> 1, ch - 1);
    const int far = (y & 1) != 0 ? std::min(near + 1, ch - 1) : std::max(near - 1, 0);
    const std::uint8_t* a = base + static_cast<std::size_t>(near) * cw;
    const std::uint8_t* b = base + static_cast<std::size_t>(far) * cw;
    for (int x = 0; x < cw; ++x) mixed[static_cast<std::size_t>(x)] = 3 * a[x] + b[x];
  }
  int* out = row.data();
  const int* m = mixed.data();
  if (f.chromaShiftX == 0) {
    for (int x = 0; x < cw; ++x) out[x] = 4 * m[x];
    return;
  }
  // `row` holds 2 * cw samples (one more than an odd width needs); the ends repeat the edge.
  out[0] = 4 * m[0];
  for (int k = 1; k < cw; ++k) {
    out[2 * k - 1] = 3 * m[k - 1] + m[k];
    out[2 * k] = 3 * m[k] + m[k - 1];
  }
  out[2 * cw - 1] = 4 * m[cw - 1];
}

// YUV to RGBA with 8-bit fixed-point coefficients: BT.601 unless the clip says BT.709, limited
// range unless it says full.
int Convert(SheepishVideoClip* clip, uint8_t* rgba, int width, int height, int pitch) {
  const Picture& f = clip->shown;
  if (f.width != width || f.height != height || f.planes[0].empty() || f.stride[1] <= 0) return 0;
  const double kr = f.bt709 ? 0.2126 : 0.299, kb = f.bt709 ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
  const double yScale = f.fullRange ? 1.0 : 255.0 / 219.0, cScale = f.fullRange ? 1.0 : 255.0 / 224.0;
  const int yOffset = f.fullRange ? 0 : 16;
  auto fixed = [](double v) { return static_cast<int>(v * 256 + 0.5); };
  const int ky = fixed(yScale);
  const int rv = fixed(2 * (1 - kr) * cScale);
  const int gu = fixed(2 * (1 - kb) * kb / kg * cScale);
  const int gv = fixed(2 * (1 - kr) * kr / kg * cScale);
  const int bu = fixed(2 * (1 - kb) * cScale);

  std::vector<int> mixed(static_cast<std::size_t>(f.stride[1]));
  const std::size_t rowLength = static_cast<std::size_t>(f.stride[1]) << f.chromaShiftX;
  std::vector<int> uRow(rowLength), vRow(rowLength);
  // Luma is scaled by 16 to match the chroma sixteenths; 12 bits come off at the end.
  constexpr int kShift = 12, kRound = 1 << (kShift - 1);
  for (int y = 0; y < height; ++y) {
    ChromaRow(f, 1, y, mixed, uRow);
    ChromaRow(f, 2, y, mixed, vRow);
    const std::uint8_t* luma = f.planes[0].data() + static_cast<std::size_t>(y) * f.stride[0];
    const int* us = uRow.data();
    const int* vs = vRow.data();
    // Whole pixels at a time, which the compiler turns into vector code.
    std::uint8_t* out = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const int l = ky * 16 * (luma[x] - yOffset) + kRound;
      const int u = us[x] - 128 * 16, v = vs[x] - 128 * 16;
      const std::uint32_t r = Clamp255((l + rv * v) >> kShift);
      const std::uint32_t g = Clamp255((l - gu * u - gv * v) >> kShift);
      const std::uint32_t b = Clamp255((l + bu * u) >> kShift);
      const std::uint32_t pixel = r | g << 8 | b << 16 | 0xff000000u;
      std::memcpy(out + 4 * x, &pixel, 4);
    }
  }
  return 1;
}

// Pixels are put together as one little-endian word: R in the low byte comes first in memory.
static_assert(std::endian::native == std::endian::little, "the RGBA packing assumes a little-endian machine");

const SheepishVideoApi kApi = {SHEEPISH_VIDEO_API_VERSION, Open, Close, Decode, Take, ShownDuration, Convert};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SheepishVideoApi* sheepish_video_api() { return &kApi; }
