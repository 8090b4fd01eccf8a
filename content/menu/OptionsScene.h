#pragma once
// The options screen ("Options"): a title bar with the way back, three tabs (game options,
// sound and display, controls) and their panels. Sizes are reference pixels of the 800 x 480
// layout, from the top left, so a test can aim at a control.
#include "core/Scene.h"

namespace larkspur::content {

inline constexpr int kOptionsBuildIndex = 3;

namespace options_layout {
inline constexpr float kPanelLeft = 20.0f, kPanelTop = 76.0f;  // the panels' top-left corner
inline constexpr float kPanelWidth = 760.0f, kPanelHeight = 384.0f;
inline constexpr float kTabTop = 14.0f, kTabHeight = 44.0f, kTabWidth = 150.0f, kTabsLeft = 300.0f, kTabGap = 8.0f;
// Controls: two columns of rows, each a label, a key button and a controller button.
inline constexpr float kControlsTop = 16.0f, kControlsRowHeight = 42.0f;
inline constexpr float kControlsColumnWidth = 370.0f, kControlsColumnGap = 0.0f;
inline constexpr float kControlsLabelWidth = 150.0f, kControlsKeyWidth = 124.0f, kControlsPadWidth = 84.0f;
inline constexpr int kControlsRowsPerColumn = 7;

// The centre of the key button of the action in row `row` of the bindings, in window pixels
// of an 800 x 480 window.
inline float KeyButtonX(int row) {
  const int column = row / kControlsRowsPerColumn;
  return kPanelLeft + 12.0f + column * (kControlsColumnWidth + kControlsColumnGap) + kControlsLabelWidth +
         kControlsKeyWidth / 2.0f;
}
inline float KeyButtonY(int row) {
  return kPanelTop + kControlsTop + (row % kControlsRowsPerColumn) * kControlsRowHeight +
         (kControlsRowHeight - 6.0f) / 2;
}
inline float TabX(int tab) { return kTabsLeft + tab * (kTabWidth + kTabGap) + kTabWidth / 2.0f; }
inline float TabY() { return kTabTop + kTabHeight / 2.0f; }
}  // namespace options_layout

void BuildOptions(lark::Scene& scene);

}  // namespace larkspur::content
