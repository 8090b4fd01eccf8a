#include "foundation/SceneContract.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "input/Input.h"

namespace larkspur {
namespace {

// Every axis and button the game reads must be one the input system provides.
TEST(SceneContract, InputNamesAreKnownToTheInputSystem) {
  for (const char* axis : axes::All) EXPECT_TRUE(lark::Input::IsKnownAxis(axis)) << axis;
  for (const char* button : buttons::All) EXPECT_TRUE(lark::Input::IsKnownButton(button)) << button;
}

TEST(SceneContract, TagsAreDistinct) {
  std::set<std::string> seen(tags::All.begin(), tags::All.end());
  EXPECT_EQ(seen.size(), tags::All.size());
}

TEST(SceneContract, PivotPointNamesAreRecognisedByPrefix) {
  EXPECT_TRUE(names::IsPivotPoint("PivotPoint"));
  EXPECT_TRUE(names::IsPivotPoint("PivotPointCrane"));
  EXPECT_FALSE(names::IsPivotPoint("pivotPointCrane"));
  EXPECT_FALSE(names::IsPivotPoint("WheelPivotPoint"));
}

}  // namespace
}  // namespace larkspur
