#pragma once

// The digest calls the engine makes of OpenSSL's EVP interface (EVP_Digest with MD5 or SHA-1),
// served in the browser build by libmd, built from its Debian source like the other libraries.

#include <md5.h>
#include <sha1.h>
#include <stddef.h>

#define EVP_MAX_MD_SIZE 64

struct evp_md_st {
  unsigned size;
  void (*digest)(const void* data, size_t count, unsigned char* out);
};
typedef struct evp_md_st EVP_MD;
typedef struct engine_st ENGINE;

inline void SheepishMd5(const void* data, size_t count, unsigned char* out) {
  MD5_CTX ctx;
  MD5Init(&ctx);
  MD5Update(&ctx, static_cast<const uint8_t*>(data), count);
  MD5Final(out, &ctx);
}

inline void SheepishSha1(const void* data, size_t count, unsigned char* out) {
  SHA1_CTX ctx;
  SHA1Init(&ctx);
  SHA1Update(&ctx, static_cast<const uint8_t*>(data), count);
  SHA1Final(out, &ctx);
}

inline const EVP_MD* EVP_sha1() {
  static const EVP_MD sha1 = {SHA1_DIGEST_LENGTH, SheepishSha1};
  return &sha1;
}

inline const EVP_MD* EVP_md5() {
  static const EVP_MD md5 = {MD5_DIGEST_LENGTH, SheepishMd5};
  return &md5;
}

inline int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
                      ENGINE*) {
  if (!type || !md) return 0;
  type->digest(data, count, md);
  if (size) *size = type->size;
  return 1;
}
