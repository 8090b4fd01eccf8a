#include "text/Utf8.h"

namespace lark {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`; returns its length in bytes (at least 1) and sets `ok`.
std::size_t DecodeOne(std::string_view s, std::size_t i, char32_t& cp, bool& ok) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  ok = false;
  cp = kReplacement;
  if (b0 < 0x80) {
    cp = b0;
    ok = true;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    cp = kReplacement;
    return 1;  // a stray continuation byte or an invalid lead byte
  }
  if (i + len > s.size()) {
    cp = kReplacement;
    return 1;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = kReplacement;
      return 1;  // resynchronise on the next byte
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = kReplacement;
    return len;
  }
  ok = true;
  return len;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string SanitizeUtf8(std::string_view in, std::size_t maxCodepoints, LineBreaks breaks) {
  std::string out;
  out.reserve(in.size() < 4096 ? in.size() : 4096);
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < in.size() && count < maxCodepoints) {
    char32_t cp;
    bool ok;
    i += DecodeOne(in, i, cp, ok);
    if (cp == '\r') continue;  // "\r\n" from other systems reads as one break
    if (cp == '\n' || cp == '\t') {
      if (breaks == LineBreaks::ToSpaces) cp = ' ';
    } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      continue;  // control characters have no place in shown text
    }
    AppendUtf8(out, cp);
    ++count;
  }
  return out;
}

bool IsValidUtf8(std::string_view in) {
  std::size_t i = 0;
  while (i < in.size()) {
    char32_t cp;
    bool ok;
    i += DecodeOne(in, i, cp, ok);
    if (!ok) return false;
  }
  return true;
}

std::size_t Utf8Length(std::string_view in) {
  std::size_t n = 0, i = 0;
  while (i < in.size()) {
    char32_t cp;
    bool ok;
    i += DecodeOne(in, i, cp, ok);
    ++n;
  }
  return n;
}

std::size_t Utf8Offset(std::string_view in, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < index && i < in.size(); ++n) {
    char32_t cp;
    bool ok;
    i += DecodeOne(in, i, cp, ok);
  }
  return i;
}

std::vector<char32_t> DecodeUtf8(std::string_view in) {
  std::vector<char32_t> out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    char32_t cp;
    bool ok;
    i += DecodeOne(in, i, cp, ok);
    out.push_back(cp);
  }
  return out;
}

std::string AsciiLower(std::string_view in) {
  std::string out(in);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace lark
