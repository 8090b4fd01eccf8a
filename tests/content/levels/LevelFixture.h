#pragma once
// A fresh runtime and a settings store of its own for each test of a level; the log is quiet
// and its captured lines start empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Log.h"
#include "core/Runtime.h"
#include "store/SettingsStore.h"

namespace larkspur::content {

struct LevelFixture : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    dir = std::filesystem::temp_directory_path() / ("lark-level-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    lark::SettingsStore::Open(dir.string());
    lark::Log::ClearCaptured();
  }
  void TearDown() override {
    lark::Runtime::Reset();
    lark::SettingsStore::Close();
    std::filesystem::remove_all(dir);
  }
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) lark::Runtime::Get().Step(dt);
  }
};

}  // namespace larkspur::content
