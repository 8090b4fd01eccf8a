#include "app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "core/Device.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/WindowBridge.h"
#include "input/Input.h"
#include "render/Renderer.h"

namespace lark {

namespace {
Application* g_current = nullptr;
std::string g_headlessClipboard;
bool g_sdlVideo = false;

bool EnvHeadless() {
  const char* v = std::getenv("LARKSPUR_HEADLESS");
  return v && *v && std::string(v) != "0";
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<PadButton> MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> MapAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
    default: return std::nullopt;
  }
}

void ReleasePad() {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) Input::SetPadButton(static_cast<PadButton>(b), false);
  for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) Input::SetPadAxis(static_cast<PadAxis>(a), 0.0f);
}
}  // namespace

struct Application::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool controllers = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
};

Application::Application(ApplicationOptions options) : options_(std::move(options)), impl_(new Impl) {}

Application::~Application() {
  Close();
  delete impl_;
}

Application* Application::current() { return g_current; }

bool Application::Open() {
  if (open_) return true;
  if (openFailed_) return false;
  openFailed_ = true;  // cleared below once everything is up
  headless_ = options_.headless.value_or(EnvHeadless());
  Device::SetHeadless(headless_);
  if (headless_) {
    Device::SetScreenSize(options_.width, options_.height);
    open_ = true;
    openFailed_ = false;
    g_current = this;
    return true;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open the game window: ") + SDL_GetError() +
               " (is a display available? LARKSPUR_HEADLESS=1 runs without a window)");
    return false;
  }
  g_sdlVideo = true;
  impl_->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!impl_->controllers) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
  if (!impl_->window) {
    Log::Error(std::string("Cannot create an OpenGL 3.3 window: ") + SDL_GetError() +
               " (update the graphics driver, or run with LARKSPUR_HEADLESS=1)");
    Close();
    return false;
  }
  impl_->gl = SDL_GL_CreateContext(impl_->window);
  if (!impl_->gl) {
    Log::Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
               " (Larkspur needs OpenGL 3.3 graphics; update the driver, or run with LARKSPUR_HEADLESS=1)");
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->gl);
  SetVSync(options_.vsync);
  std::string why;
  if (!Renderer::Get().InitGraphics(&why)) {
    Log::Error("Cannot start the renderer: " + why + " (update the graphics driver, or run with LARKSPUR_HEADLESS=1)");
    Close();
    return false;
  }
  WindowBridge::sdlWindow = impl_->window;
  WindowBridge::glContext = impl_->gl;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    Device::SetDpi(ddpi);
  UpdateSizes();
  open_ = true;
  openFailed_ = false;
  g_current = this;
  return true;
}

void Application::Close() {
  if (impl_->gl || impl_->window || g_sdlVideo) {
    WindowBridge::closing.Raise();
    Renderer::Get().ShutdownGraphics();
  }
  for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
  impl_->pads.clear();
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  impl_->gl = nullptr;
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  WindowBridge::sdlWindow = nullptr;
  WindowBridge::glContext = nullptr;
  WindowBridge::drawableWidth = WindowBridge::drawableHeight = 0;
  WindowBridge::windowWidth = WindowBridge::windowHeight = 0;
  if (g_sdlVideo) {
    SDL_Quit();
    g_sdlVideo = false;
  }
  if (g_current == this) g_current = nullptr;
  open_ = false;
}

void Application::Quit() {
  if (quitting_) return;
  quitting_ = true;
  quitRequested.Raise();
}

void Application::SetVSync(bool on) {
  if (!impl_->gl) return;
  if (!on) {
    SDL_GL_SetSwapInterval(0);
  } else if (SDL_GL_SetSwapInterval(-1) != 0) {
    // Adaptive sync is not offered everywhere; plain vsync then.
    SDL_GL_SetSwapInterval(1);
  }
}

void Application::SetFullscreen(bool on) {
  if (impl_->window) SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSizes();
}

void Application::SetWindowSize(int w, int h) {
  if (!impl_->window || w <= 0 || h <= 0) return;
  SDL_SetWindowSize(impl_->window, w, h);
  UpdateSizes();
}

bool Application::fullscreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Application::RequestScreenshot(std::string path) {
  screenshotRequested_ = true;
  screenshotPath_ = std::move(path);
}

void Application::UpdateSizes() {
  if (!impl_->window) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
  bool changed = dw != WindowBridge::drawableWidth || dh != WindowBridge::drawableHeight;
  WindowBridge::windowWidth = ww;
  WindowBridge::windowHeight = wh;
  WindowBridge::drawableWidth = dw;
  WindowBridge::drawableHeight = dh;
  Device::SetScreenSize(dw, dh);
  if (changed) resized.Raise(dw, dh);
}

void Application::PumpEvents() {
  if (!g_sdlVideo) return;
  SDL_Event e;
  auto toPixels = [](float x, float y) {
    // Window coordinates (top-left) to drawable pixels from the bottom-left.
    float sx = WindowBridge::windowWidth > 0
                   ? static_cast<float>(WindowBridge::drawableWidth) / WindowBridge::windowWidth
                   : 1.0f;
    float sy = WindowBridge::windowHeight > 0
                   ? static_cast<float>(WindowBridge::drawableHeight) / WindowBridge::windowHeight
                   : 1.0f;
    return glm::vec2(x * sx, static_cast<float>(WindowBridge::drawableHeight) - y * sy);
  };
  while (SDL_PollEvent(&e)) {
    WindowBridge::eventConsumed = false;
    WindowBridge::rawEvent.Raise(&e);
    bool consumed = WindowBridge::eventConsumed;
    switch (e.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focus_) {
          focus_ = false;
          focusChanged.Raise(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focus_) {
          focus_ = true;
          focusChanged.Raise(true);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          UpdateSizes();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        SDL_Keycode sym = e.key.keysym.sym;
        if (down && sym == SDLK_F12) RequestScreenshot();
        if (down && sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
          SetFullscreen(!fullscreen());
          break;
        }
        std::string name = Lower(SDL_GetKeyName(sym));
        if (name.empty()) break;
        if (!down || !consumed) Input::SetKey(name, down);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
        if (SDL_GetRelativeMouseMode() == SDL_TRUE) {    // a locked cursor stays put: only its movement counts
          Input::AddMouseMovement(glm::vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
          break;
        }
        Input::SetMousePosition(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Input::SetMousePosition(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (b >= 0 && (!down || !consumed)) Input::SetMouseButton(b, down);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || consumed) break;
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::AddScroll(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * dir);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        glm::vec2 p(e.tfinger.x * WindowBridge::drawableWidth, (1.0f - e.tfinger.y) * WindowBridge::drawableHeight);
        int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          if (!consumed) Input::TouchDown(id, p);
        } else if (e.type == SDL_FINGERMOTION) {
          Input::TouchMove(id, p);
        } else {
          Input::TouchUp(id);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          if (impl_->pads.count(id)) {
            SDL_GameControllerClose(pad);
          } else {
            impl_->pads[id] = pad;
            Input::SetControllersConnected(static_cast<int>(impl_->pads.size()));
            const char* n = SDL_GameControllerName(pad);
            Log::Info(std::string("Game controller connected: ") + (n ? n : "unnamed"));
          }
        }
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        // `which` is an instance id here.
        auto it = impl_->pads.find(e.cdevice.which);
        if (it != impl_->pads.end()) {
          SDL_GameControllerClose(it->second);
          impl_->pads.erase(it);
          Input::SetControllersConnected(static_cast<int>(impl_->pads.size()));
          Log::Info("Game controller disconnected");
          // Nothing stays pressed on a controller that is gone.
          if (impl_->pads.empty()) ReleasePad();
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto b = MapButton(e.cbutton.button)) {
          bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          if (!down || !consumed) Input::SetPadButton(*b, down);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (auto a = MapAxis(e.caxis.axis)) Input::SetPadAxis(*a, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
        break;
      default: break;
    }
  }
  WindowBridge::eventConsumed = false;
}

bool Application::RunFrame(double dt) {
  if (!open_ && !Open()) return false;
  Renderer::Get().EnsureHooked();
  Input::BeginFrame();
  PumpEvents();
  if (quitting_) return false;
  UpdateSizes();
  Runtime::Get().Step(dt);
  // The cursor lock a camera asked for this frame takes effect for the next one.
  if (g_sdlVideo && (SDL_GetRelativeMouseMode() == SDL_TRUE) != Input::IsCursorLocked())
    SDL_SetRelativeMouseMode(Input::IsCursorLocked() ? SDL_TRUE : SDL_FALSE);
  if (screenshotRequested_) {
    screenshotRequested_ = false;
    std::string path = screenshotPath_.empty() ? ScreenshotPath(PicturesDirectory()) : screenshotPath_;
    if (Renderer::Get().SaveScreenshot(path)) lastScreenshot_ = path;
  }
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
  return !quitting_;
}

int Application::Run() {
  if (!open_ && !Open()) return 2;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long long frames = 0;
  // Headless frames are paced at 60 per second unless a fixed frame time asks for speed.
  const double headlessFrame = 1.0 / 60.0;
  while (!quitting_) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (a debugger, a dragged window) must not become one giant step.
    dt = std::clamp(dt, 0.0, 0.25);
    if (options_.fixedFrameTime > 0)
      dt = options_.fixedFrameTime;
    else if (headless_)
      dt = headlessFrame;
    if (!RunFrame(dt)) break;
    ++frames;
    if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
    if (headless_ && options_.fixedFrameTime <= 0) {
      auto spent = std::chrono::duration<double>(Clock::now() - now).count();
      if (spent < headlessFrame) std::this_thread::sleep_for(std::chrono::duration<double>(headlessFrame - spent));
    } else if (frameRateCap_ > 0 && options_.fixedFrameTime <= 0) {
      const double capFrame = 1.0 / frameRateCap_;
      auto spent = std::chrono::duration<double>(Clock::now() - now).count();
      if (spent < capFrame) std::this_thread::sleep_for(std::chrono::duration<double>(capFrame - spent));
    }
  }
  return 0;
}

std::string GetClipboardText() {
  if (!g_sdlVideo) return g_headlessClipboard;
  char* t = SDL_GetClipboardText();
  std::string s = t ? t : "";
  SDL_free(t);
  return s;
}

void SetClipboardText(const std::string& text) {
  if (!g_sdlVideo) {
    g_headlessClipboard = text;
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
}

bool OpenWebAddress(const std::string& url) {
  std::string lower = Lower(url);
  bool allowed = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
  bool clean =
      std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x21 || c == 0x7f; });
  if (!allowed || !clean) {
    Log::Warning("Not opening '" + url + "': only web and mail addresses are opened");
    return false;
  }
  if (!g_sdlVideo) {
    Log::Info("Open URL: " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Cannot open '" + url + "': " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace lark
