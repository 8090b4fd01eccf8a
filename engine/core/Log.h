#pragma once
// One line per message, the text exactly as the caller gives it, to stderr and to the
// log file in the user's state directory; tests read the capture sink instead.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lark {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // "Error in ..." and "An error occurred ..." lines belong to the error level.
  static LogLevel LevelFor(std::string_view text);
  // Logs prefix + message at the level the text calls for.
  static void Failure(std::string_view prefix, std::string_view message);

  // Capture sink: every line is also kept here until taken.
  static std::vector<LogLine> TakeCaptured();
  static const std::vector<LogLine>& Captured();
  static void ClearCaptured();
  // Whether lines also go to stderr (the scenario runner turns this off).
  static void SetEcho(bool echo);
  // Redirects the log file (empty: the default file in the state directory; "-": none).
  static void SetFile(const std::string& path);
  static std::string DefaultFilePath();
};

// Runs a step; on an exception logs prefix + message and carries on. Returns whether the
// step finished without throwing.
bool Guarded(std::string_view prefix, const std::function<void()>& step);

// Message of a caught exception (also for non-std exceptions).
std::string ExceptionMessage(std::exception_ptr e);

}  // namespace lark
