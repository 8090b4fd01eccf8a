#pragma once
// The game's car sets: one template per index 0..68, in the order the trains' `Cars` lists
// hold them. Every index has a set; the special roles are kept: 24 and 25 the kids' sets, 26
// the regional units of engine 38, 27 a regular set, 28 the empty yard set (its instance is
// "28_EmptyCars(Clone)"), 30 the crane set.
//
//   carController.Cars = larkspur::content::CarSetTemplates();
#include <string>
#include <vector>

#include "core/Template.h"

namespace larkspur::content {

inline constexpr int kCarSetCount = 69;

// All entries in index order, for a CarController's `Cars` field.
std::vector<lark::TemplateRef> CarSetTemplates();
// One entry; empty outside 0..68. Also registered with lark::Templates under its name.
lark::TemplateRef CarSetTemplate(int index);
// "<index>_<name>", e.g. "9_MixedFreight"; empty outside 0..68.
std::string CarSetTemplateName(int index);
// What the set is, in a few words ("Amtrak Amfleet coaches"); empty outside 0..68.
const std::string& CarSetTitle(int index);

}  // namespace larkspur::content
