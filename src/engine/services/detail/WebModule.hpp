#pragma once

// The table the web module hands the engine: curl's entry points, so the game binary does not
// link curl and the two dozen libraries under it until the first request is sent. The types and
// constants are curl's own, from its header; only the calls go through here.

#include <curl/curl.h>

#define SHEEPISH_WEB_API_VERSION 1
#define SHEEPISH_WEB_ENTRY "sheepish_web_api"

extern "C" {

struct SheepishWebApi {
  int version;
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easyStrerror)(CURLcode code);
  void (*easyCleanup)(CURL* easy);
  CURLM* (*multiInit)();
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiPerform)(CURLM* multi, int* running);
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* left);
  CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
  CURLMcode (*multiWakeup)(CURLM* multi);
  CURLMcode (*multiCleanup)(CURLM* multi);
};

using SheepishWebEntry = const SheepishWebApi* (*)();
}
