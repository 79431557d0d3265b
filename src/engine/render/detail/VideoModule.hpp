#pragma once
// The plain-C face of the video module, a shared object loaded on the first clip. The decoder
// libraries (libvpx, libwebm) sit behind it, so a run that plays no video never maps them.
#include <cstdint>

extern "C" {

// One open clip inside the module.
struct SheepishVideoClip;

struct SheepishVideoInfo {
  int width;
  int height;
  double duration;  // seconds as the container states it, 0 when unknown
  int timeBaseNum;  // one tick of the timestamps, in seconds: num / den
  int timeBaseDen;
};

// Errors and warnings go to `log` as whole lines, without the clip's path.
typedef void (*SheepishVideoLog)(void* context, const char* line);

struct SheepishVideoApi {
  // SHEEPISH_VIDEO_API_VERSION of the module; the engine refuses any other.
  int version;
  // Null on failure, after one line to `log`.
  SheepishVideoClip* (*open)(const char* path, SheepishVideoInfo* info, SheepishVideoLog log, void* context);
  void (*close)(SheepishVideoClip* clip);
  // Decodes the next frame into the clip's pending slot. 1: a frame, `ticks` its timestamp or
  // INT64_MIN when it has none; 0: the end of the clip (a decoder failure is logged and ends it).
  int (*decode)(SheepishVideoClip* clip, int64_t* ticks);
  // Makes the pending frame the shown one.
  void (*take)(SheepishVideoClip* clip);
  // The shown frame's own duration in ticks, 0 when it states none.
  int64_t (*shown_duration)(const SheepishVideoClip* clip);
  // Converts the shown frame to RGBA rows of `pitch` bytes, `width` x `height`. 0 on failure.
  int (*convert)(SheepishVideoClip* clip, uint8_t* rgba, int width, int height, int pitch);
};

#define SHEEPISH_VIDEO_API_VERSION 1
#define SHEEPISH_VIDEO_ENTRY "sheepish_video_api"
typedef const SheepishVideoApi* (*SheepishVideoEntry)(void);
}
