// larkspur-script: runs the game headless from a scenario script (see --help).
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "ContentRegistration.h"
#include "EngineRegistration.h"
#include "GameRegistration.h"
#include "LarkspurBuild.h"
#include "MissionPlayer.h"
#include "ScriptRunner.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "store/SettingsStore.h"

// Exit status 0 covers a finished script, --help and --version, while bad usage, an unreadable
// file or a failed script gives 2. Folder registration and the missionPlayer hook come first, so
// both are in place before a script line can run.
int main(int argc, char** argv) {
  lark::RegisterEngineFolders();
  larkspur::RegisterGameFolders();
  larkspur::content::RegisterContentFolders();
  larkspur::script::RegisterScriptProbe();
  // ScriptRunner leaves this hook empty by itself; without the assignment mission.play would stop
  // the script with an error.
  larkspur::script::ScriptRunner::missionPlayer = larkspur::script::PlayMission;
  bool verbose = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::cout << larkspur::script::ScriptRunner::HelpText();
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::cout << "larkspur-script " << LARKSPUR_VERSION << "\ndata: " << lark::AssetsDirectory() << "\n";
      return 0;
    }
    if (!std::strcmp(argv[i], "--verbose") || !std::strcmp(argv[i], "-v")) {
      verbose = true;
      continue;
    }
    // Options may stand before or after the script name, but a second name is refused rather than
    // silently replacing the first.
    if (!path.empty()) {
      std::cerr << "larkspur-script: only one script may be given (try --help)\n";
      return 2;
    }
    path = argv[i];
  }
  if (path.empty()) {
    std::cerr
        << "usage: larkspur-script [--verbose] SCRIPT.lks   (or - for standard input; --help lists the commands,\n"
           "       --version prints the version)\n";
    return 2;
  }
  // No window, GPU or sound card: the audio layer keeps its state without opening a device.
  ::setenv("LARKSPUR_HEADLESS", "1", 0);
  lark::Device::SetHeadless(true);
  lark::Log::SetEcho(verbose);
  std::string dir = ".";
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path);
    if (!file) {
      std::cerr << "larkspur-script: cannot read " << path << "\n";
      return 2;
    }
    in = &file;
    // The script's folder goes to the runner: "tests/jump.lks" gives "tests", while a bare
    // "jump.lks" or standard input keeps ".".
    auto slash = path.rfind('/');
    if (slash != std::string::npos) dir = path.substr(0, slash);
  }
  larkspur::script::ScriptRunner runner(std::cout, dir);
  // The result is held in rc so that the flush, the runtime reset and the closing of the settings
  // store also happen after a failed script.
  int rc = runner.Run(*in, path == "-" ? "stdin" : path, std::cerr);
  std::cout.flush();
  lark::Runtime::Reset();
  lark::SettingsStore::Close();
  return rc;
}
