#pragma once
// Text made safe to put inside a URL's path or query.
#include <string>
#include <string_view>

namespace eng {

// Percent-encodes every byte but ASCII letters, digits and "-._~" (upper-case hex), so an id
// from data cannot add path parts or query keys of its own. UTF-8 is encoded byte by byte.
std::string UrlEncode(std::string_view text);

}  // namespace eng
