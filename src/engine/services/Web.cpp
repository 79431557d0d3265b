#include "engine/services/Web.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "engine/services/Log.hpp"
#include "engine/platform/detail/ModuleSearch.hpp"
#include "engine/services/MainQueue.hpp"
#include "engine/services/detail/WebModule.hpp"

namespace eng {
namespace {

constexpr const char* kModuleFile = "libsheepish_web.so";

// Loads the module on the first request and keeps it (curl and the TLS library under it clean
// up at exit, not at unload). A failure is retried next time.
const SheepishWebApi* LoadModule(std::string& why) {
  return OpenModule<SheepishWebApi>(Web::kModuleEnvVar, kModuleFile, SHEEPISH_WEB_ENTRY, "web",
                                    SHEEPISH_WEB_API_VERSION, why);
}

// Set once the module is loaded, before the worker starts; every curl call below goes through it.
const SheepishWebApi* curl = nullptr;

// What travels with a request to its reply: the caller's callback, whom it belongs to, and
// the log's view of it.
struct Job {
  QueueOwner owner;
  std::string url;
  std::string sent;  // "name=value, ..." with secret values masked; written only on failure
  Web::ReplyCallback onReply;
};

struct Pending {
  WebRequest request;
  Job job;
};

// One transfer owned by the worker thread while curl runs it.
struct Transfer {
  CURL* easy = nullptr;
  Job job;
  std::string form;  // curl reads the body from here; must outlive the transfer
  WebReply reply;
  size_t maxBody = 0;
  size_t maxHeaders = 0;
  size_t headerBytes = 0;
  bool tooLarge = false;  // set by the body or header callback when it cut the transfer
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl->easyCleanup(easy);
  }
};

enum class Phase { Idle, Running, Closed };

struct WebState {
  std::mutex mutex;
  Phase phase = Phase::Idle;
  bool stopping = false;
  bool exiting = false;  // the program is ending: nobody drains the queue any more
  std::deque<Pending> queued;
  std::thread worker;
  CURLM* multi = nullptr;  // created before the worker starts, freed after it is joined
  std::atomic<size_t> inFlight{0};
  std::optional<NetReachability> reachabilityOverride;
};

// Never destroyed: a worker still running at process exit must not find its state gone.
WebState& State() {
  static auto* state = new WebState;
  return *state;
}

// Hands the reply to the main thread. The log is main-thread only, so the outcome is written
// there too; the outcome is logged even when the caller is gone and its callback is skipped.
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
  // Counted down only once posted, so InFlight() == 0 means every reply waits in the queue.
  State().inFlight.fetch_sub(1);
}

void Fail(Job job, WebFailure failure, std::string error) {
  WebReply reply;
  reply.failure = failure;
  reply.error = std::move(error);
  Deliver(std::move(job), std::move(reply));
}

void Cancel(Job job) {
  Fail(std::move(job), WebFailure::Cancelled, "cancelled: web requests are shut down");
}

WebFailure Classify(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return WebFailure::None;
    case CURLE_OPERATION_TIMEDOUT:
      return WebFailure::Timeout;
    case CURLE_COULDNT_CONNECT:
      return WebFailure::Connect;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return WebFailure::Resolve;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return WebFailure::Tls;
    default:
      return WebFailure::Other;
  }
}

// Returning less than was handed over makes curl abort the transfer with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string& body = transfer.reply.body;
  if (bytes > transfer.maxBody - body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  try {
    body.append(data, bytes);
  } catch (const std::bad_alloc&) {  // must not unwind through curl's C frames
    transfer.tooLarge = true;
    return 0;
  }
  return bytes;
}

size_t CountHeader(char*, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  transfer.headerBytes += bytes;
  if (transfer.headerBytes > transfer.maxHeaders) {
    transfer.tooLarge = true;
    return 0;
  }
  return bytes;
}

// No timeout at all is never what a caller means: a silent server would hold the request forever.
long Millis(double seconds, double fallback) {
  if (!(seconds > 0)) seconds = fallback;
  return static_cast<long>(std::min(seconds, 3600.0) * 1000.0 + 0.5);
}

std::unique_ptr<Transfer> MakeTransfer(Pending&& pending) {
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(pending.job);
  transfer->form = Web::EncodeForm(pending.request.fields);
  transfer->maxBody = pending.request.maxBodyBytes;
  transfer->maxHeaders = pending.request.maxHeaderBytes;
  CURL* easy = curl->easyInit();
  if (!easy) return transfer;
  transfer->easy = easy;
  curl->easySetopt(easy, CURLOPT_URL, pending.request.url.c_str());
  curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easySetopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
  curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
  curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, CountHeader);
  curl->easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
  // An announced length over the bound is refused before the body starts.
  curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
  curl->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // The total timeout runs from the start to the last byte, so a trickle ends on time too.
  curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, Millis(pending.request.timeoutSeconds, 10.0));
  curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(pending.request.connectTimeoutSeconds, 5.0));
  curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a background thread
  curl->easySetopt(easy, CURLOPT_PRIVATE, transfer.get());
  return transfer;
}

void Finish(Transfer& transfer, CURLcode code) {
  WebReply& reply = transfer.reply;
  curl->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.failure = Classify(code);
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    reply.failure = WebFailure::TooLarge;
    reply.error = "the reply passed its bound of " + std::to_string(transfer.maxBody) + " bytes (headers " +
                  std::to_string(transfer.maxHeaders) + ")";
    reply.body.clear();
    reply.body.shrink_to_fit();
  } else if (code != CURLE_OK) {
    reply.error = curl->easyStrerror(code);
    if (transfer.errorText[0]) reply.error += std::string(": ") + transfer.errorText;
  }
  Deliver(std::move(transfer.job), std::move(reply));
}

void RunWorker(CURLM* multi) {
  WebState& state = State();
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  for (;;) {
    std::deque<Pending> incoming;
    bool stop = false;
    {
      std::lock_guard lock(state.mutex);
      incoming.swap(state.queued);
      stop = state.stopping;
    }
    if (stop) {
      // At program exit the callbacks are dropped with the transfers: no drain would run them.
      bool exiting = false;
      {
        std::lock_guard lock(state.mutex);
        exiting = state.exiting;
      }
      auto end = [exiting, &state](Job& job) {
        if (exiting) state.inFlight.fetch_sub(1);
        else Cancel(std::move(job));
      };
      for (auto& pending : incoming) end(pending.job);
      for (auto& [easy, transfer] : active) {
        curl->multiRemoveHandle(multi, easy);
        end(transfer->job);
      }
      return;
    }
    for (auto& pending : incoming) {
      auto transfer = MakeTransfer(std::move(pending));
      if (!transfer->easy || curl->multiAddHandle(multi, transfer->easy) != CURLM_OK) {
        Fail(std::move(transfer->job), WebFailure::Other, "could not set up the transfer");
        continue;
      }
      CURL* easy = transfer->easy;
      active.emplace(easy, std::move(transfer));
    }
    int running = 0;
    curl->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active.find(message->easy_handle);
      if (found == active.end()) continue;
      CURLcode code = message->data.result;
      curl->multiRemoveHandle(multi, found->first);
      Finish(*found->second, code);
      active.erase(found);
    }
    // Sleeps until a socket is ready, curl's own timer fires, or PostForm/Shutdown wakes it.
    curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
  }
}

std::vector<NetInterface> ListInterfaces() {
  std::vector<NetInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Error("web: cannot list network interfaces");
    return out;
  }
  for (ifaddrs* at = list; at; at = at->ifa_next) {
    if (!at->ifa_addr) continue;
    int family = at->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ifa_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ifa_addr)->sin6_addr);
    if (!inet_ntop(family, raw, text, sizeof text)) continue;
    NetInterface entry;
    entry.name = at->ifa_name ? at->ifa_name : "";
    entry.up = (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING);
    entry.loopback = at->ifa_flags & IFF_LOOPBACK;
    entry.address = text;
    out.push_back(std::move(entry));
  }
  freeifaddrs(list);
  return out;
}

// Registered once curl (and the TLS library under it) is set up, so it runs before their own
// exit-time cleanup: the worker must be gone before the libraries it uses are torn down.
void ShutdownAtExit() {
  WebState& state = State();
  bool running = false;
  {
    std::lock_guard lock(state.mutex);
    state.exiting = true;
    running = state.phase == Phase::Running;
  }
  const size_t unfinished = state.inFlight.load();
  Web::Shutdown();
  if (running && unfinished > 0) Log::InfoS("web: stopped at exit, ", unfinished, " unfinished request(s) dropped");
}

}  // namespace

void Web::PostForm(QueueOwner owner, WebRequest request, ReplyCallback onReply) {
  WebState& state = State();
  Job job{std::move(owner), request.url, {}, std::move(onReply)};
  std::string names;
  for (const auto& field : request.fields) {
    if (!names.empty()) names += ", ";
    if (!job.sent.empty()) job.sent += ", ";
    names += field.name;
    job.sent += field.name + "=" + (field.secret ? std::string("***") : field.value);
  }
  Log::InfoS("web POST ", request.url, " fields: ", names);

  std::unique_lock lock(state.mutex);
  state.inFlight.fetch_add(1);
  if (state.phase == Phase::Closed) {
    lock.unlock();
    Cancel(std::move(job));
    return;
  }
  if (state.phase == Phase::Idle) {
    if (!curl) {
      std::string why;
      curl = LoadModule(why);
      if (!curl) {
        lock.unlock();
        Fail(std::move(job), WebFailure::Other, "the web module is missing (" + why + ")");
        return;
      }
    }
    static std::once_flag globalInit;
    std::call_once(globalInit, [] {
      curl->globalInit(CURL_GLOBAL_DEFAULT);
      std::atexit(ShutdownAtExit);
    });
    state.multi = curl->multiInit();
    if (!state.multi) {
      lock.unlock();
      Fail(std::move(job), WebFailure::Other, "could not start the web worker");
      return;
    }
    state.stopping = false;
    state.worker = std::thread(RunWorker, state.multi);
    state.phase = Phase::Running;
  }
  state.queued.push_back({std::move(request), std::move(job)});
  curl->multiWakeup(state.multi);
}

void Web::Shutdown() {
  WebState& state = State();
  std::thread worker;
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(state.mutex);
    if (state.phase == Phase::Running) {
      state.stopping = true;
      curl->multiWakeup(state.multi);
      worker = std::move(state.worker);
      multi = state.multi;
    }
    state.phase = Phase::Closed;
  }
  if (!worker.joinable()) return;
  worker.join();
  curl->multiCleanup(multi);
  std::lock_guard lock(state.mutex);
  if (state.multi == multi) state.multi = nullptr;
}

void Web::Start() {
  WebState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.phase == Phase::Closed && !state.exiting) state.phase = Phase::Idle;
}

size_t Web::InFlight() {
  return State().inFlight.load();
}

NetReachability Web::Reachability() {
  {
    WebState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.reachabilityOverride) return *state.reachabilityOverride;
  }
  return ReachabilityOf(ListInterfaces());
}

void Web::SetReachabilityOverride(std::optional<NetReachability> value) {
  WebState& state = State();
  std::lock_guard lock(state.mutex);
  state.reachabilityOverride = value;
}

}  // namespace eng
