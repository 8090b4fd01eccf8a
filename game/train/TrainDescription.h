#pragma once
// The real-world data of the roster's engines and the description texts the information
// panel and the train chooser show for an engine index.
//
//   std::optional<std::string> text = larkspur::TrainDescription(12);
//   // "<b>Flying Scotsman</b>\n\nBuilder: LNER Doncaster Works\nBuild Date: 1923\n..."
//
// A text is rich text: the bold title, a blank line, then "Label: value" lines. The kids
// trains (32-37) all read "Kids Train\n\n"; engine 40 and indexes outside 0..85 have none.
#include <cstdint>
#include <optional>
#include <string>

namespace larkspur {

// One engine's facts; an empty value is a line the text leaves out.
struct EngineFacts {
  const char* title = "";
  const char* builder = "";      // "Builder"
  const char* buildDate = "";    // "Build Date"
  const char* produced = "";     // "Number Built"
  const char* topSpeed = "";     // "Top Speed"
  const char* wheel = "";        // "Wheel Arrangement"
  const char* gauge = "";        // "Track Gauge"
  const char* length = "";       // "Length"
  const char* weight = "";       // "Weight"
  const char* power = "";        // "Power output"
  const char* operated = "";     // "Operated by"
  const char* current = "";      // "Disposition"
  const char* altNames = "";     // "Also known as"
  const char* notes = "";        // "Notes"
};

// The facts of an engine index, or nullptr for the kids trains (32-37), engine 40 and
// indexes outside 0..85.
const EngineFacts* RosterFacts(std::int32_t engineIndex);

// The description text of an engine index, or none (40, negative, above 85).
std::optional<std::string> TrainDescription(std::int32_t selectedEngine);

}  // namespace larkspur
