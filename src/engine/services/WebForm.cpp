// The parts of web requests that are the same on every platform: the form body, failure names
// and what counts as a usable network.
#include <string>
#include <vector>

#include "engine/services/Web.hpp"

namespace eng {
namespace {

bool Routable(const std::string& address) {
  if (address.empty()) return false;
  if (address.rfind("169.254.", 0) == 0) return false;  // IPv4 link-local: no DHCP lease
  std::string lower;
  for (char c : address) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.rfind("fe80:", 0) != 0;  // IPv6 link-local exists on every interface that is up
}

}  // namespace

const char* WebFailureName(WebFailure failure) {
  switch (failure) {
    case WebFailure::None:
      return "none";
    case WebFailure::Timeout:
      return "timeout";
    case WebFailure::Connect:
      return "connect";
    case WebFailure::Resolve:
      return "resolve";
    case WebFailure::Tls:
      return "tls";
    case WebFailure::Cancelled:
      return "cancelled";
    case WebFailure::TooLarge:
      return "too large";
    case WebFailure::Other:
      return "other";
  }
  return "other";
}

std::string Web::EncodeForm(const std::vector<WebField>& fields) {
  static const char* kHex = "0123456789ABCDEF";
  auto append = [](std::string& out, const std::string& text) {
    for (unsigned char c : text) {
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '*';
      if (plain) {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
  };
  std::string out;
  for (const auto& field : fields) {
    if (!out.empty()) out += '&';
    append(out, field.name);
    out += '=';
    append(out, field.value);
  }
  return out;
}

NetReachability Web::ReachabilityOf(const std::vector<NetInterface>& interfaces) {
  for (const auto& entry : interfaces) {
    if (entry.up && !entry.loopback && Routable(entry.address))
      return NetReachability::ReachableViaLocalAreaNetwork;
  }
  return NetReachability::NotReachable;
}

}  // namespace eng
