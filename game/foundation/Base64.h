#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding), used by the stored
// position form and the creative share code.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// The decoded bytes, or nothing when the text is not Base64 (a character outside the
// alphabet, a length that is not a multiple of four, misplaced padding). ASCII whitespace
// is skipped, since pasted text often carries line breaks.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace larkspur
