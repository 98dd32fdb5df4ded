// GlContext on WGL: a hidden window gives the device context that WGL insists on;
// nothing is ever drawn to it, all rendering goes to framebuffer objects.

#include "host/core/context/GlContext.h"

#include <optional>
#include <string>

#include <GL/glew.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <GL/wglew.h>

#include "host/core/context/GlDriver.h"
#include "host/core/context/GlEntryPoints.h"
#include "host/core/base/HostError.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

constexpr const char* kWindowClass = "fxhost-gl";

// On Windows a window can always be made in a user's session. Under Wine it is an X
// window: without an X display, or in a Wine session started without one and still
// running in the same prefix (it lingers a few seconds), none can.
HostError NoWindow() {
  const DWORD code = GetLastError();  // Wine leaves it at 0
  const std::string failure = "WGL: no window to make an OpenGL context in (CreateWindow failed" +
                              (code ? ", error " + std::to_string(code) : std::string()) + "). ";
  const std::optional<std::string> display = platform::GetEnv("DISPLAY");
  if (!display || display->empty())
    return HostError(failure + "Under Wine this needs an X display and DISPLAY is unset: run it under xvfb-run -a "
                               "(xvfb-run -a wine fxhost.exe ...), or on a desktop");
  return HostError(failure + "Under Wine: is the X server of DISPLAY=" + *display +
                   " running? A Wine session started without a display may still run in this prefix: "
                   "wineserver -k ends it");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

HWND CreateHiddenWindow() {
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kWindowClass;
  // A host may hold several contexts at once (the rescan soak keeps one of its own
  // beside the instances'): the class the first registered serves the others.
  if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw HostError("WGL: RegisterClass failed");
  HWND window = CreateWindowExA(0, kWindowClass, "fxhost", WS_OVERLAPPEDWINDOW, 0, 0, 16, 16, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (!window) throw NoWindow();
  return window;
}

void SetPixelFormatFor(HDC dc) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cDepthBits = 24;
  format.cStencilBits = 8;
  const int index = ChoosePixelFormat(dc, &format);
  if (index == 0 || !SetPixelFormat(dc, index, &format)) throw HostError("WGL: no OpenGL pixel format");
}

// wglCreateContextAttribsARB is only reachable through a context that is current,
// so a legacy one is made first, asked for the entry point and thrown away.
PFNWGLCREATECONTEXTATTRIBSARBPROC LoadCreateContextAttribs(HDC dc) {
  HGLRC legacy = wglCreateContext(dc);
  if (!legacy || !wglMakeCurrent(dc, legacy)) throw HostError("WGL: no legacy context to start from");
  auto create = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(legacy);
  if (!create) throw HostError("WGL: wglCreateContextAttribsARB is missing");
  return create;
}

HGLRC CreateCoreContext(HDC dc) {
  const PFNWGLCREATECONTEXTATTRIBSARBPROC create = LoadCreateContextAttribs(dc);
  // Newest first: llvmpipe offers 4.5; hosts in the field run 4.1 at the least.
  constexpr int kVersions[][2] = {{4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}};
  for (const auto& version : kVersions) {
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, version[0],
                              WGL_CONTEXT_MINOR_VERSION_ARB, version[1],
                              WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                              0};
    if (HGLRC context = create(dc, nullptr, attributes)) return context;
  }
  throw HostError("WGL: no OpenGL 4.1+ core context available");
}

}  // namespace

struct GlContext::Impl {
  HWND window = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
  std::string version;

  ~Impl() {
    wglMakeCurrent(nullptr, nullptr);
    if (context) wglDeleteContext(context);
    if (dc) ReleaseDC(window, dc);
    if (window) DestroyWindow(window);
    UnregisterClassA(kWindowClass, GetModuleHandleA(nullptr));
  }
};

GlContext::GlContext() : impl_(std::make_unique<Impl>()) {
  Impl& gl = *impl_;
  ApplyGlDriverChoice();
  gl.window = CreateHiddenWindow();
  gl.dc = GetDC(gl.window);
  if (!gl.dc) throw HostError("WGL: GetDC failed");
  SetPixelFormatFor(gl.dc);
  gl.context = CreateCoreContext(gl.dc);
  if (!wglMakeCurrent(gl.dc, gl.context)) throw HostError("WGL: wglMakeCurrent failed");

  gl.version = LoadGlEntryPoints();
}

GlContext::~GlContext() = default;

void GlContext::MakeCurrent() const {
  if (!wglMakeCurrent(impl_->dc, impl_->context)) throw HostError("WGL: wglMakeCurrent failed");
}

void GlContext::ReleaseCurrent() { wglMakeCurrent(nullptr, nullptr); }

const void* GlContext::Handle() const { return impl_->context; }

const std::string& GlContext::Version() const { return impl_->version; }

}  // namespace fxhost
