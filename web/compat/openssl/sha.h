#pragma once

// OpenSSL's one-shot SHA1(), served in the browser build by libmd (see evp.h).

#include <sha1.h>
#include <stddef.h>

#define SHA_DIGEST_LENGTH 20

inline unsigned char* SHA1(const unsigned char* data, size_t count, unsigned char* md) {
  SHA1_CTX ctx;
  SHA1Init(&ctx);
  SHA1Update(&ctx, data, count);
  SHA1Final(md, &ctx);
  return md;
}
