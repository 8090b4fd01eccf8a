// The reference for start-up times: a window with an OpenGL context that draws one empty
// frame and closes, timed from launch by bench/startup.sh like the game's first frames.
#include "EngineRegistration.h"
#include "app/Application.h"

int main() {
  lark::RegisterEngineFolders();
  lark::ApplicationOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.maxFrames = 1;
  lark::Application app(o);
  if (!app.Open()) return 3;
  int code = app.Run();
  app.Close();
  return code;
}
