// Web requests in the browser: the page's own fetch (emscripten's fetch API, XMLHttpRequest under
// it) instead of curl on a worker. Requests start and finish on the main thread; each reply still
// reaches its caller through MainQueue, so callers see the same order and rules as on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"
#include "engine/services/Web.hpp"

namespace eng {
namespace {

struct Job {
  QueueOwner owner;
  std::string url;
  std::string sent;  // "name=value, ..." with secret values masked; written only on failure
  Web::ReplyCallback onReply;
  std::string form;  // the body fetch sends; must live until the transfer ends
  double started = 0;
  double timeoutSeconds = 0;
  size_t maxBodyBytes = 0;
};

struct WebState {
  bool closed = false;
  std::map<emscripten_fetch_t*, std::unique_ptr<Job>> running;
  std::atomic<size_t> inFlight{0};
  std::optional<NetReachability> reachabilityOverride;
};

WebState& State() {
  static auto* state = new WebState;
  return *state;
}

void Deliver(Job job, WebReply reply) {
  MainQueue::Post(QueueOwner::Process(), [job = std::move(job), reply = std::move(reply)] {
    if (reply.TransportOk()) {
      Log::InfoS("web reply ", job.url, " status ", reply.status, " (", reply.body.size(), " bytes)");
    } else {
      Log::ErrorS("web failed ", job.url, ": ", WebFailureName(reply.failure), ", ", reply.error, "; sent ",
                  job.sent);
    }
    if (!job.owner.Alive()) {
      Log::InfoS("web reply ", job.url, " dropped: its owner is gone");
      return;
    }
    if (job.onReply) job.onReply(reply);
  });
  State().inFlight.fetch_sub(1);
}

void Fail(Job job, WebFailure failure, std::string error) {
  WebReply reply;
  reply.failure = failure;
  reply.error = std::move(error);
  Deliver(std::move(job), std::move(reply));
}

std::unique_ptr<Job> Take(emscripten_fetch_t* fetch) {
  auto& running = State().running;
  auto found = running.find(fetch);
  if (found == running.end()) return nullptr;
  std::unique_ptr<Job> job = std::move(found->second);
  running.erase(found);
  return job;
}

void OnSuccess(emscripten_fetch_t* fetch) {
  std::unique_ptr<Job> job = Take(fetch);
  if (job && fetch->numBytes > job->maxBodyBytes) {
    // The page has it whole by now; the game still refuses it, as the desktop does.
    Fail(std::move(*job), WebFailure::TooLarge, "the reply is longer than " + std::to_string(job->maxBodyBytes) + " bytes");
  } else if (job) {
    WebReply reply;
    reply.status = fetch->status;
    reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    Deliver(std::move(*job), std::move(reply));
  }
  emscripten_fetch_close(fetch);
}

// fetch reports an HTTP error status as a failure too; a status means the server answered.
void OnError(emscripten_fetch_t* fetch) {
  std::unique_ptr<Job> job = Take(fetch);
  if (job && fetch->status != 0) {
    WebReply reply;
    reply.status = fetch->status;
    if (fetch->data) reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    Deliver(std::move(*job), std::move(reply));
  } else if (job) {
    const bool late = emscripten_get_now() / 1000.0 - job->started >= job->timeoutSeconds;
    const std::string text = fetch->statusText[0] ? fetch->statusText : "no reply";
    Fail(std::move(*job), late ? WebFailure::Timeout : WebFailure::Connect, text);
  }
  emscripten_fetch_close(fetch);
}

}  // namespace

void Web::PostForm(QueueOwner owner, WebRequest request, ReplyCallback onReply) {
  WebState& state = State();
  auto job = std::make_unique<Job>();
  job->owner = std::move(owner);
  job->url = request.url;
  job->onReply = std::move(onReply);
  std::string names;
  for (const auto& field : request.fields) {
    if (!names.empty()) names += ", ";
    if (!job->sent.empty()) job->sent += ", ";
    names += field.name;
    job->sent += field.name + "=" + (field.secret ? std::string("***") : field.value);
  }
  Log::InfoS("web POST ", request.url, " fields: ", names);
  state.inFlight.fetch_add(1);
  if (state.closed) {
    Fail(std::move(*job), WebFailure::Cancelled, "cancelled: web requests are shut down");
    return;
  }
  if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
    Fail(std::move(*job), WebFailure::Other, "only http and https addresses are fetched");
    return;
  }
  job->form = EncodeForm(request.fields);
  job->started = emscripten_get_now() / 1000.0;
  job->timeoutSeconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : WebRequest{}.timeoutSeconds;
  job->maxBodyBytes = request.maxBodyBytes;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  static const char* kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  attr.requestHeaders = kHeaders;
  attr.requestData = job->form.data();
  attr.requestDataSize = job->form.size();
  attr.timeoutMSecs = static_cast<unsigned long>(job->timeoutSeconds * 1000.0);
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  Job* raw = job.get();
  // Callbacks come later, from the page's event loop, never inside this call.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, raw->url.c_str());
  if (!fetch) {
    Fail(std::move(*job), WebFailure::Other, "the browser refused the request");
    return;
  }
  state.running.emplace(fetch, std::move(job));
}

void Web::Shutdown() {
  WebState& state = State();
  state.closed = true;
  auto running = std::move(state.running);
  state.running.clear();
  for (auto& [fetch, job] : running) {
    emscripten_fetch_close(fetch);  // aborts; its callbacks no longer find the job
    Fail(std::move(*job), WebFailure::Cancelled, "cancelled: web requests are shut down");
  }
}

void Web::Start() { State().closed = false; }

size_t Web::InFlight() { return State().inFlight.load(); }

NetReachability Web::Reachability() {
  WebState& state = State();
  if (state.reachabilityOverride) return *state.reachabilityOverride;
  // The page knows only whether it is online, not over which kind of network (under node, with
  // no navigator, the host's network counts as there).
  return EM_ASM_INT({ return (typeof navigator == 'undefined' || navigator.onLine) ? 1 : 0; }) ? NetReachability::ReachableViaLocalAreaNetwork
                                                         : NetReachability::NotReachable;
}

void Web::SetReachabilityOverride(std::optional<NetReachability> value) { State().reachabilityOverride = value; }

}  // namespace eng
