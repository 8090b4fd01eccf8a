#pragma once
// Random identities and the hashes the service keeps instead of secrets.
#include <cstddef>
#include <string>

namespace lark::services {

// `bytes` bytes from the kernel's random source, as lower-case hex (2 characters a byte).
std::string RandomHex(std::size_t bytes);
// SHA-256 of the text, as lower-case hex.
std::string Sha256Hex(const std::string& text);
// Compares two texts in time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace lark::services
