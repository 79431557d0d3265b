#pragma once
// Lower-case hex digests of bytes, for signatures and file checks. Empty when the crypto
// library fails (it does not for these digests, but nothing here pretends).
#include <string>
#include <string_view>

namespace eng {

std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);

}  // namespace eng
