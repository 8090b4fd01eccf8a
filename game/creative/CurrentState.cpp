/*
 * Turns a custom environment into a share code and back. Going out, LoadState copies the live
 * editor into MyStateInfo, StateToJson writes it as text and GenerateShareCode wraps that in
 * Base64. Coming in, DecodeShareCode checks length, Base64 and UTF-8 in turn, then StateFromJson
 * parses the text and checks each value's type and range. A failed check throws ShareCodeError,
 * whose text is a clause such as "it is empty"; LoadShareCode builds the player's sentence around
 * it and replaces the record only after the whole code has passed.
 */
#include "creative/CurrentState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "core/Log.h"
#include "foundation/Base64.h"

namespace larkspur {

using lark::Log;
using nlohmann::json;

namespace {

// ------------------------------------------------------------------------------ writing

void AppendVector(std::string& out, const SerializableVector3& v) {
  out += "{\"x\":" + FloatText(v.x) + ",\"y\":" + FloatText(v.y) + ",\"z\":" + FloatText(v.z) + "}";
}

void AppendCell(std::string& out, const HeightmapItem& h) {
  out += "{\"z\":" + std::to_string(h.z) + ",\"x\":" + std::to_string(h.x) + ",\"height\":" + FloatText(h.height) + "}";
}

// Lets the JSON library quote and escape the text, so a quote or backslash in a name cannot end
// the string early. The library throws on bytes that are not UTF-8, and that becomes a
// ShareCodeError like the other failures here.
void AppendString(std::string& out, const std::string& s) {
  try {
    out += json(s).dump();
  } catch (const json::exception&) {
    throw ShareCodeError("a name in the layout is not UTF-8 text");
  }
}

// Writes one list member with a leading comma, so something must already stand before it in the
// record. An absent list becomes null and an empty one [], which keeps the two apart when read
// back. The name is written without escaping and must be plain text.
template <class T, class Append>
void AppendList(std::string& out, const char* name, const std::optional<std::vector<T>>& list, Append append) {
  out += ",\"";
  out += name;
  out += "\":";
  if (!list) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) out += ',';
    append(out, (*list)[i]);
  }
  out += ']';
}

// ------------------------------------------------------------------------------ reading

// The library's document builder, except that a number with a fraction or exponent is read
// from its text straight to the nearest 32-bit float (every float field of the record is
// one), so a code's floats come back bit for bit without a detour through a double.
class FloatDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  // The false turns off the base's own throwing on errors; parse_error below records the failure
  // instead.
  explicit FloatDomParser(json& out) : json_sax_dom_parser(out, false) {}
  // Hides the base's function of the same name. sax_parse is a template on the handler's type, so
  // it calls this one. Numbers written without a fraction or exponent do not come through here;
  // they stay integers.
  bool number_float(double value, const std::string& text) {
    float f = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    // Out of a float's range: the double stays, and the range checks refuse it.
    if (ec == std::errc() && end == text.data() + text.size()) value = static_cast<double>(f);
    return json_sax_dom_parser::number_float(value, text);
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    // Returning false ends the parse, and the flag and message tell StateFromJson why.
    failed = true;
    message = ex.what();
    return false;
  }
  bool failed = false;
  std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error ..." reads
// as "syntax error ...".
std::string PlainJsonMessage(const std::string& what) {
  // Without a "] " the message is passed on whole.
  auto close = what.find("] ");
  return close != std::string::npos ? what.substr(close + 2) : what;
}

[[noreturn]] void Refuse(const std::string& what) { throw ShareCodeError(what); }

// Names the failing entry for a message: list "MarkerPostions" and i = 3 give "MarkerPostions[3]",
// to which Vector adds ".x", ".y" or ".z".
std::string Where(const char* list, std::size_t i, const char* member = nullptr) {
  std::string w = std::string(list) + "[" + std::to_string(i) + "]";
  if (member) w += std::string(".") + member;
  return w;
}

// Whole numbers pass too, so a height written as 1 is as good as 1.0.
double Number(const json& v, const std::string& where) {
  if (!v.is_number()) Refuse(where + " is not a number");
  return v.get<double>();
}

// Takes only numbers written as integers: 3 passes, 3.0 is refused. The bounds must lie within 32
// bits, as those of the callers here do, or the final cast would lose bits.
std::int32_t Integer(const json& v, const std::string& where, std::int64_t lo, std::int64_t hi) {
  if (!v.is_number_integer()) Refuse(where + " is not a whole number");
  // Unsigned values above the signed range compare as too large.
  const std::int64_t n = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : v.get<std::int64_t>();
  if (n < lo || n > hi)
    Refuse(where + " is " + std::to_string(n) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<std::int32_t>(n);
}

float Float(const json& v, const std::string& where, double lo, double hi) {
  const double d = Number(v, where);
  // Tested as a double, before narrowing, so a value too large for a float is refused here and
  // never reaches the cast.
  if (!std::isfinite(d) || d < lo || d > hi) {
    // The library writes a non-finite number as null, so the message spells it out instead.
    std::string shown = std::isfinite(d) ? json(d).dump() : std::string("not a finite number");
    Refuse(where + " is " + shown + ", outside " + json(lo).dump() + " to " + json(hi).dump());
  }
  return static_cast<float>(d);
}

// A member of a record; absent members keep their defaults.
const json* Member(const json& object, const char* name) {
  // The pointer leads into the parsed document and holds only while that document lives.
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A list member: absent or null is an absent list; anything else must be a list no longer
// than `limit`.
const json* List(const json& root, const char* name, std::size_t limit) {
  const json* v = Member(root, name);
  if (!v || v->is_null()) return nullptr;
  if (!v->is_array()) Refuse(std::string(name) + " is not a list");
  // Checked before the caller converts any entry, so an overlong list costs no further work.
  if (v->size() > limit)
    Refuse(std::string(name) + " has " + std::to_string(v->size()) + " entries, more than " + std::to_string(limit));
  return v;
}

SerializableVector3 Vector(const json& v, const std::string& where) {
  if (!v.is_object()) Refuse(where + " is not a position");
  SerializableVector3 out;
  const double r = kMaxShareCoordinate;
  // A missing coordinate stays 0, but one given as null is refused, since null is not a number.
  if (const json* m = Member(v, "x")) out.x = Float(*m, where + ".x", -r, r);
  if (const json* m = Member(v, "y")) out.y = Float(*m, where + ".y", -r, r);
  if (const json* m = Member(v, "z")) out.z = Float(*m, where + ".z", -r, r);
  return out;
}

std::string Name(const json& v, const std::string& where) {
  if (!v.is_string()) Refuse(where + " is not a name");
  const auto& s = v.get_ref<const std::string&>();
  // Counts bytes, not characters: a name of 101 two-byte letters is 202 bytes and too long.
  if (s.size() > kMaxShareName) Refuse(where + " is longer than " + std::to_string(kMaxShareName) + " bytes");
  return s;
}

// An absent list counts as empty, so null and [] agree when the list lengths are compared.
std::size_t LengthOf(const auto& list) { return list ? list->size() : 0; }

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsUtf8(std::span<const std::uint8_t> b) {
  std::size_t i = 0;
  while (i < b.size()) {
    const std::uint8_t c = b[i];
    std::size_t n = 0;
    // The range allowed for the first byte after the lead byte. Some lead bytes narrow it below;
    // later bytes always use 0x80 to 0xBF.
    std::uint32_t lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      // C0 and C1 are left out because they could only begin overlong forms of ASCII.
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      // After E0, a byte below A0 would spell a character that fits in two bytes; after ED, one
      // above 9F would spell a surrogate.
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      // After F0, a byte below 90 would spell a character that fits in three bytes; after F4, one
      // above 8F would pass U+10FFFF.
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The last byte needed is at i + n. With 3 bytes in all, i = 1 and n = 2 ask for index 3,
    // which is past the end.
    if (i + n >= b.size()) return false;  // the sequence runs past the end
    for (std::size_t k = 1; k <= n; ++k) {
      const std::uint8_t t = b[i + k];
      const std::uint32_t first = k == 1 ? lo : 0x80, last = k == 1 ? hi : 0xBF;
      if (t < first || t > last) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace

// ------------------------------------------------------------------------------ floats

std::string FloatText(float value) {
  if (!std::isfinite(value)) throw ShareCodeError("a value in the layout is not a finite number");
  char buf[32];
  // Called with a float and no precision, to_chars gives the shortest digits that read back to the
  // same float; through a double it would write many more.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) throw ShareCodeError("a value in the layout cannot be written");
  std::string s(buf, end);
  // "1" becomes "1.0" and "1e+20" becomes "1.0e+20". The point also keeps the reader on its float
  // path: negative zero is written "-0.0", while a bare "-0" would be read as an integer and lose
  // its sign.
  if (s.find('.') == std::string::npos) {
    const auto e = s.find('e');
    if (e == std::string::npos)
      s += ".0";
    else
      s.insert(e, ".0");
  }
  return s;
}

// ------------------------------------------------------------------------------ JSON

std::string StateToJson(const StateInfo& state) {
  // TrackIndex comes first and without a comma; the lists after it each bring their own.
  std::string out = "{\"TrackIndex\":" + std::to_string(state.TrackIndex);
  AppendList(out, "PlacedObjectsPosition", state.PlacedObjectsPosition, AppendVector);
  AppendList(out, "PlacedObjectsRotate", state.PlacedObjectsRotate, [](std::string& o, float f) { o += FloatText(f); });
  AppendList(out, "PlacedObjectsIndex", state.PlacedObjectsIndex,
             [](std::string& o, std::int32_t i) { o += std::to_string(i); });
  AppendList(out, "MarkerPostions", state.MarkerPostions, AppendVector);
  AppendList(out, "TrackMarkerSplineName", state.TrackMarkerSplineName, AppendString);
  AppendList(out, "TrackMarkerSegmentName", state.TrackMarkerSegmentName, AppendString);
  AppendList(out, "HeightmapData", state.HeightmapData, AppendCell);
  out += '}';
  return out;
}

// Builds the record in a local and returns it only when every check has passed. Members it does
// not know are ignored, and missing ones keep their defaults.
StateInfo StateFromJson(std::string_view text) {
  json root;
  FloatDomParser sax(root);
  bool ok = false;
  try {
    // The handler's flag is tested as well as the result, and an exception from the parser leaves
    // ok false, so all three kinds of failure end in the same refusal.
    ok = json::sax_parse(text, &sax) && !sax.failed;
  } catch (const std::exception& e) {
    sax.message = e.what();
  }
  if (!ok) Refuse("it is not a layout (" + PlainJsonMessage(sax.message) + ")");
  if (!root.is_object()) Refuse("it is not a layout (the text is not a record)");

  StateInfo s;
  if (const json* t = Member(root, "TrackIndex")) s.TrackIndex = Integer(*t, "TrackIndex", 0, kMaxShareTracks - 1);

  if (const json* l = List(root, "PlacedObjectsPosition", kMaxShareObjects)) {
    // Created even when the list has no entries, so an empty list does not turn into an absent
    // one.
    s.PlacedObjectsPosition.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.PlacedObjectsPosition->push_back(Vector((*l)[i], Where("PlacedObjectsPosition", i)));
  }
  if (const json* l = List(root, "PlacedObjectsRotate", kMaxShareObjects)) {
    s.PlacedObjectsRotate.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.PlacedObjectsRotate->push_back(
          Float((*l)[i], Where("PlacedObjectsRotate", i), -kMaxShareAngle, kMaxShareAngle));
  }
  if (const json* l = List(root, "PlacedObjectsIndex", kMaxShareObjects)) {
    s.PlacedObjectsIndex.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.PlacedObjectsIndex->push_back(Integer((*l)[i], Where("PlacedObjectsIndex", i), 0, kMaxShareItemIndex));
  }
  if (const json* l = List(root, "MarkerPostions", kMaxShareMarkers)) {
    s.MarkerPostions.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.MarkerPostions->push_back(Vector((*l)[i], Where("MarkerPostions", i)));
  }
  if (const json* l = List(root, "TrackMarkerSplineName", kMaxShareMarkers)) {
    s.TrackMarkerSplineName.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.TrackMarkerSplineName->push_back(Name((*l)[i], Where("TrackMarkerSplineName", i)));
  }
  if (const json* l = List(root, "TrackMarkerSegmentName", kMaxShareMarkers)) {
    s.TrackMarkerSegmentName.emplace();
    for (std::size_t i = 0; i < l->size(); ++i)
      s.TrackMarkerSegmentName->push_back(Name((*l)[i], Where("TrackMarkerSegmentName", i)));
  }
  if (const json* l = List(root, "HeightmapData", kMaxShareCells)) {
    s.HeightmapData.emplace();
    for (std::size_t i = 0; i < l->size(); ++i) {
      const json& v = (*l)[i];
      const std::string where = Where("HeightmapData", i);
      if (!v.is_object()) Refuse(where + " is not a terrain cell");
      HeightmapItem h;
      if (const json* m = Member(v, "z")) h.z = Integer(*m, where + ".z", 0, kMaxShareCell);
      if (const json* m = Member(v, "x")) h.x = Integer(*m, where + ".x", 0, kMaxShareCell);
      if (const json* m = Member(v, "height")) h.height = Float(*m, where + ".height", 0.0, 1.0);
      s.HeightmapData->push_back(h);
    }
  }

  // The lists that run in step must have one entry per object and per marker.
  const std::size_t objects = LengthOf(s.PlacedObjectsIndex);
  if (LengthOf(s.PlacedObjectsPosition) != objects || LengthOf(s.PlacedObjectsRotate) != objects)
    Refuse("its object lists differ in length (" + std::to_string(LengthOf(s.PlacedObjectsPosition)) + " positions, " +
           std::to_string(LengthOf(s.PlacedObjectsRotate)) + " angles, " + std::to_string(objects) + " items)");
  const std::size_t markers = LengthOf(s.MarkerPostions);
  if (LengthOf(s.TrackMarkerSplineName) != markers || LengthOf(s.TrackMarkerSegmentName) != markers)
    Refuse("its marker lists differ in length (" + std::to_string(markers) + " positions, " +
           std::to_string(LengthOf(s.TrackMarkerSplineName)) + " spline names, " +
           std::to_string(LengthOf(s.TrackMarkerSegmentName)) + " point names)");
  return s;
}

StateInfo DecodeShareCode(std::string_view code) {
  // The length comes first, so the size of the text is bounded before anything is decoded or
  // copied.
  if (code.size() > kMaxShareCodeLength)
    Refuse("it is too long (" + std::to_string(code.size()) + " characters, at most " +
           std::to_string(kMaxShareCodeLength) + ")");
  // Stays true for text with no characters at all, so empty and whitespace-only codes get the same
  // message.
  bool blank = true;
  for (char c : code) blank = blank && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
  if (blank) Refuse("it is empty");
  auto bytes = Base64Decode(code);
  if (!bytes) Refuse("it is not Base64 text");
  if (!IsUtf8(*bytes)) Refuse("it is not UTF-8 text");
  // The view borrows the decoded bytes, which live until this function returns; the record holds
  // its own copies of the names.
  return StateFromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// ------------------------------------------------------------------------------ CurrentState

void CurrentState::LoadState(const std::vector<glm::vec3>& placedObjectsPosition,
                             std::vector<float> placedObjectsRotate, std::vector<std::int32_t> placedObjectsIndex,
                             std::span<const MarkerHolder* const> modifyTrackControllers, std::int32_t trackIndex,
                             std::span<const float> heightmapData, int heightmapWidth, int heightmapHeight) {
  Log::Info("Start Load State");
  StateInfo& s = MyStateInfo;
  // Positions, markers and heights are each guarded apart, so a failure in one is logged and the
  // others are still filled.
  lark::Guarded("Exception in LoadState foreach PlacedObjectsPosition: ", [&] {
    s.PlacedObjectsPosition.emplace();
    for (const glm::vec3& p : placedObjectsPosition) s.PlacedObjectsPosition->emplace_back(p);
  });
  s.PlacedObjectsRotate = std::move(placedObjectsRotate);
  s.PlacedObjectsIndex = std::move(placedObjectsIndex);

  // Created even if no marker follows, so the code carries [] for them and not null.
  s.MarkerPostions.emplace();
  s.TrackMarkerSplineName.emplace();
  s.TrackMarkerSegmentName.emplace();
  lark::Guarded("Exception in LoadState foreach Loading Markers: ", [&] {
    for (const MarkerHolder* holder : modifyTrackControllers) {
      if (!holder || !holder->IsActiveInScene()) continue;
      // MarkerRecords() finishes before any of this holder's markers are added, so if it throws,
      // the three marker lists still match in length; holders after it are then skipped.
      for (const MarkerRecord& m : holder->MarkerRecords()) {
        s.MarkerPostions->emplace_back(m.position);
        s.TrackMarkerSplineName->push_back(m.splineName);
        s.TrackMarkerSegmentName->push_back(m.segmentName);
      }
    }
  });

  s.TrackIndex = trackIndex;

  s.HeightmapData.emplace();
  lark::Guarded("Exception in LoadState foreach Loading heightmapData: ", [&] {
    // A negative size counts as 0; cast as it is, it would become a huge unsigned number.
    const std::size_t w = static_cast<std::size_t>(std::max(heightmapWidth, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(heightmapHeight, 0));
    if (heightmapData.size() < w * h)
      throw std::out_of_range("the heightmap holds " + std::to_string(heightmapData.size()) + " cells, not " +
                              std::to_string(w) + " x " + std::to_string(h));
    for (std::size_t z = 0; z < h; ++z)
      for (std::size_t x = 0; x < w; ++x) {
        // Row-major: with a width of 4, row 2 and column 1 are cell 2 * 4 + 1 = 9.
        const float height = heightmapData[z * w + x];
        // Only cells that differ from the base are kept, which keeps codes short. The comparison
        // is exact, so whoever applies the record must fill the left-out cells with this same
        // constant.
        if (height != kBaseTerrainHeight)
          s.HeightmapData->push_back({static_cast<std::int32_t>(z), static_cast<std::int32_t>(x), height});
      }
  });
}

std::string CurrentState::GenerateShareCode() {
  try {
    const std::string text = StateToJson(MyStateInfo);
    std::string code = Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // Base64 turns 3 bytes into 4 characters, so the limit of 262144 characters leaves room for
    // 196608 bytes of JSON. The check precedes the assignment, so a failure leaves the former
    // ShareCode in place.
    if (code.size() > kMaxShareCodeLength)
      throw ShareCodeError("the layout is too large to share (" + std::to_string(code.size()) +
                           " characters, at most " + std::to_string(kMaxShareCodeLength) + ")");
    ShareCode = std::move(code);
    return ShareCode;
  } catch (...) {
    Log::Failure("Exception in GenerateShareCode: ", lark::ExceptionMessage(std::current_exception()));
    return "";
  }
}

bool CurrentState::LoadShareCode(std::string_view code) {
  try {
    // Decoded into a local first: if this throws, MyStateInfo has not been touched. ShareCode is
    // not changed by loading.
    StateInfo read = DecodeShareCode(code);
    MyStateInfo = std::move(read);
    lastError_.clear();
    return true;
  } catch (...) {
    const std::string message = lark::ExceptionMessage(std::current_exception());
    Log::Failure("Exception in LoadShareCode: ", message);
    lastError_ = "This share code cannot be used: " + message + ".";
    return false;
  }
}

}  // namespace larkspur
