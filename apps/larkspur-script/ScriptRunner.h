#pragma once
// Runs a Larkspur scenario script: the game without a window, sound or GPU, at a fixed
// 60 frames per second of simulated time. See HelpText() for the commands.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace larkspur::script {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a line into words; "double quoted" words may hold blanks (\" and \\ escape).
std::vector<std::string> Tokenize(const std::string& line);

class ScriptRunner {
 public:
  ScriptRunner(std::ostream& out, std::string scriptDir);
  // Runs every line; returns 0, or 2 after writing "FILE:LINE: message" to `err`.
  int Run(std::istream& in, const std::string& name, std::ostream& err);
  // One command line (no comment, not blank). Throws ScriptError.
  void Execute(const std::string& line);

  // The --help text, made from the command table.
  static std::string HelpText();
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // What mission.play runs: the program plays the level's mission (MissionPlayer.h) with the
  // game's classes; a runner built on the engine alone (the fuzz target) has none, and the
  // command then stops the script with an error.
  using MissionPlayer = std::function<void(std::ostream& out, double seconds, const std::function<void()>& frame)>;
  static inline MissionPlayer missionPlayer;

 private:
  // One row of the command table: its name, its arguments as --help shows them, a line of
  // help, how many argument words it takes, and what it does.
  struct Command;
  static const std::vector<Command>& Commands();
  void Frames(long long n);

  std::ostream& out_;
  std::string scriptDir_;
  // Key releases due at the start of the next frame (key.press holds one frame).
  std::vector<std::string> releaseNext_;
  std::vector<std::string> pressNext_;
  // Key, pointer and touch changes made between frames. They take effect at the start of the
  // next frame, after the input's per-frame reset, so that frame sees their presses and moves.
  std::vector<std::function<void()>> inputNext_;
  bool pointerDownNext_ = false, pointerUpNext_ = false;
};

// Registers ScriptProbe, the runner's own test component (ScriptProbe.cpp).
void RegisterScriptProbe();

}  // namespace larkspur::script
