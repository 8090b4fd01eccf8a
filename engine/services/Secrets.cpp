/*
 * Makes random hex identities and hashes and compares secrets, with getrandom as the source of
 * bytes and OpenSSL for the digest and the comparison.
 */
#include "services/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lark::services {

namespace {

std::string ToHex(const unsigned char* data, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 15];
  }
  return out;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from got until the buffer is full.
    ssize_t n = getrandom(buf.data() + got, bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("no random source: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  return ToHex(buf.data(), bytes);
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // SHA-256 fills 32 of the buffer's bytes, so the result has 64 characters.
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("hashing failed");
  return ToHex(digest, length);
}

bool SameSecret(const std::string& a, const std::string& b) {
  // The length test must come first, since CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace lark::services
