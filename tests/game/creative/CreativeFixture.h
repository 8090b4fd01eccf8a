#pragma once
// A fresh runtime and a settings store of its own for each creative test (the levels' fixture);
// the log echoes again afterwards.
#include "content/levels/LevelFixture.h"
#include "core/Log.h"

namespace larkspur {

struct CreativeFixture : content::LevelFixture {
  void TearDown() override {
    LevelFixture::TearDown();
    lark::Log::SetEcho(true);
  }
};

}  // namespace larkspur
