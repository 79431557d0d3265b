/*
 * Hashes the bytes in one OpenSSL call and spells the result as hex; the public functions differ
 * only in the algorithm they pass.
 */
#include "engine/services/Digest.hpp"

#include <openssl/evp.h>

namespace eng {

namespace {

std::string HexDigest(std::string_view bytes, const EVP_MD* kind) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first, and leading zeros stay: byte 0x0F becomes "0f".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return HexDigest(bytes, EVP_md5()); }

std::string Sha1Hex(std::string_view bytes) { return HexDigest(bytes, EVP_sha1()); }

}  // namespace eng
