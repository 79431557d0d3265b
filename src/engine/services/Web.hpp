#pragma once
// Web requests: HTML form POSTs run on one background thread; each reply comes back to the
// main thread through MainQueue, so callbacks run when the frame loop drains the queue.
// Every request gets exactly one callback, whether it succeeded, failed or was cancelled, as
// long as its owner is alive when the reply is drained; a reply whose owner is gone is logged
// and dropped. At program exit the worker is stopped and joined, running transfers are
// aborted and their callbacks dropped (no frame loop is left to run them).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/MainQueue.hpp"

namespace eng {

// The log names every field of a request; values are written only in the error line of a
// failed transfer, and a secret field's value (key, token, signature) never.
struct WebField {
  std::string name;
  std::string value;
  bool secret = false;
};

struct WebRequest {
  std::string url;
  std::vector<WebField> fields;  // sent in this order
  double timeoutSeconds = 10.0;  // whole transfer, seconds, a trickle too; 0 or less: the default
  double connectTimeoutSeconds = 5.0;
  // A reply longer than this is cut off as it arrives and the request fails with TooLarge: a
  // hostile or broken server must not fill the memory. The headers have their own bound.
  size_t maxBodyBytes = 64 * 1024;
  size_t maxHeaderBytes = 16 * 1024;
};

// Why a request got no complete reply.
enum class WebFailure { None, Timeout, Connect, Resolve, Tls, Cancelled, TooLarge, Other };

struct WebReply {
  long status = 0;  // HTTP status; 0 when no reply line arrived
  std::string body;
  WebFailure failure = WebFailure::None;
  std::string error;  // readable transport error; empty when the transfer completed

  bool TransportOk() const { return failure == WebFailure::None; }
};

enum class NetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// One network interface as the reachability check sees it; address is numeric text.
struct NetInterface {
  std::string name;
  bool up = false;
  bool loopback = false;
  std::string address;
};

class Web {
 public:
  // Names the web module file to load instead of looking beside the executable.
  static constexpr const char* kModuleEnvVar = "SHEEPISH_WEB_MODULE";

 public:
  using ReplyCallback = std::function<void(const WebReply&)>;

  // Queues a form POST (application/x-www-form-urlencoded); starts the worker on first use.
  // `onReply` runs only if `owner` is still alive when the reply is drained. After Shutdown
  // (and before Start) the request is refused with a Cancelled reply.
  static void PostForm(QueueOwner owner, WebRequest request, ReplyCallback onReply);

  // The form body: names and values percent-encoded as UTF-8 bytes, space as '+'.
  static std::string EncodeForm(const std::vector<WebField>& fields);

  // Desktop: reachable when a non-loopback interface is up with a routable address. Makes no
  // network traffic. An override (tests, a settings switch) replaces the check.
  static NetReachability Reachability();
  static void SetReachabilityOverride(std::optional<NetReachability> value);
  static NetReachability ReachabilityOf(const std::vector<NetInterface>& interfaces);

  // Stops the worker: every queued or running request is cancelled and its Cancelled reply
  // posted to MainQueue (drain once more to deliver them); then joins. Safe to call twice.
  // Shutdown and Start are called from the main thread.
  static void Shutdown();
  // Accepts requests again after Shutdown (not once the program is exiting).
  static void Start();

  // Requests posted whose reply has not yet been handed to MainQueue.
  static size_t InFlight();
};

const char* WebFailureName(WebFailure failure);

}  // namespace eng
