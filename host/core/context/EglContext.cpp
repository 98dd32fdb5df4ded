// GlContext on EGL: Mesa's surfaceless platform, no window and no surface.

#include "host/core/context/GlContext.h"

#include <GL/glew.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "host/core/context/GlDriver.h"
#include "host/core/context/GlEntryPoints.h"
#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Looks for a whole word in a space-separated list. strstr alone would also accept a longer name
// that merely contains this one, so both neighbours are checked and the search moves on after a
// partial hit.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

EGLDisplay OpenDisplay() {
  // Asked without a display, EGL lists its client extensions; an EGL that has none to report
  // returns null, which HasExtension counts as absent.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (display != EGL_NO_DISPLAY) return display;
    }
  }
  // Reached when the surfaceless platform is not offered or gives no display; the default display
  // must still pass the constructor's checks.
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

EGLContext CreateCoreContext(EGLDisplay display, EGLConfig config) {
  // Newest first: llvmpipe offers 4.5; hosts in the field run 4.1 at the least.
  constexpr EGLint kVersions[][2] = {{4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}};
  // A refused version returns no context instead of ending the run: on a driver that stops at 4.3,
  // the first two tries fail and the third succeeds.
  for (const auto& version : kVersions) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, version[0],
                                 EGL_CONTEXT_MINOR_VERSION, version[1],
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context != EGL_NO_CONTEXT) return context;
  }
  throw HostError("EGL: no OpenGL 4.1+ core context available");
}

}  // namespace

// Owns the context so that a GlContext constructor that throws midway still cleans up: impl_ is
// already built by then, and this destructor copes with a display or context not yet made.
struct GlContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  std::string version;

  // The display stays initialised: eglTerminate makes Mesa unload its driver, whose
  // once-only allocations then show up as leaks under the sanitizers. The process
  // owns one display for its whole life anyway.
  ~Impl() {
    if (display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context while it is current, so it is released first. This clears
    // whichever context the calling thread has current, even another GlContext's.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
  }
};

// The steps depend on each other: driver variables before the display opens, initialisation before
// extensions and configs are queried, the API bound before the context is created, and the context
// current before the GL entry points load.
GlContext::GlContext() : impl_(std::make_unique<Impl>()) {
  Impl& gl = *impl_;
  ApplyGlDriverChoice();
  gl.display = OpenDisplay();
  if (gl.display == EGL_NO_DISPLAY) throw HostError("EGL: no display");
  if (!eglInitialize(gl.display, nullptr, nullptr)) throw HostError("EGL: eglInitialize failed");
  if (!HasExtension(eglQueryString(gl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    throw HostError("EGL: EGL_KHR_surfaceless_context is missing");
  // EGL starts out bound to OpenGL ES; without this call the context request below would not be
  // one for desktop OpenGL.
  if (!eglBindAPI(EGL_OPENGL_API)) throw HostError("EGL: desktop OpenGL is not offered");

  // No surface will ever be made, so accept any surface type.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // eglChooseConfig can succeed with zero matches, so the count is tested as well.
  if (!eglChooseConfig(gl.display, configAttributes, &config, 1, &configCount) || configCount < 1)
    throw HostError("EGL: no config for desktop OpenGL");

  gl.context = CreateCoreContext(gl.display, config);
  if (!eglMakeCurrent(gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, gl.context))
    throw HostError("EGL: eglMakeCurrent without a surface failed");

  gl.version = LoadGlEntryPoints();
}

GlContext::~GlContext() = default;

void GlContext::MakeCurrent() const {
  if (!eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context))
    throw HostError("EGL: eglMakeCurrent failed");
}

// Static, so it works from the thread's current display and does nothing when no context is
// current.
void GlContext::ReleaseCurrent() {
  const EGLDisplay display = eglGetCurrentDisplay();
  if (display != EGL_NO_DISPLAY) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

const void* GlContext::Handle() const { return impl_->context; }

const std::string& GlContext::Version() const { return impl_->version; }

}  // namespace fxhost
