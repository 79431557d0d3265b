// The web module: built on its own and loaded by Web.cpp on the first request.
#include "engine/services/detail/WebModule.hpp"

// curl's header wraps these two in type-checking macros; the table wants the functions.
#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace {

const SheepishWebApi kApi = {
    SHEEPISH_WEB_API_VERSION,
    curl_global_init,
    curl_easy_init,
    curl_easy_setopt,
    curl_easy_getinfo,
    curl_easy_strerror,
    curl_easy_cleanup,
    curl_multi_init,
    curl_multi_add_handle,
    curl_multi_remove_handle,
    curl_multi_perform,
    curl_multi_info_read,
    curl_multi_poll,
    curl_multi_wakeup,
    curl_multi_cleanup,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SheepishWebApi* sheepish_web_api() {
  return &kApi;
}
