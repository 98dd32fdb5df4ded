/*
 * Owns the window, its GL context and the ImGui setup over it. A frame runs from BeginFrame, which
 * gathers key presses and opens the ImGui frame, through the caller's drawing to EndFrame, which
 * renders the controls on top and swaps. For a screenshot the caller may call DrawControls itself
 * first; controlsDrawn_ then keeps EndFrame from rendering them again. GLFW is started and ended
 * here, so only one such window can live at a time.
 */
#include "host/live/LiveWindow.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <bitset>
#include <optional>

#include "host/core/base/HostError.h"
#include "host/core/context/GlDriver.h"
#include "host/core/context/GlEntryPoints.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

// Keys pressed between two frames; the window is the only one, so one set serves.
std::bitset<GLFW_KEY_LAST + 1> pressedKeys;

void KeyCallback(GLFWwindow*, int key, int, int action, int) {
  // Repeats of a held key have another action and are left out; keys GLFW does not know arrive as
  // -1, which would be no valid bit.
  if (action == GLFW_PRESS && key >= 0 && key <= GLFW_KEY_LAST) pressedKeys.set(static_cast<std::size_t>(key));
}

std::string glfwFailure;

void ErrorCallback(int, const char* description) { glfwFailure = description ? description : "unknown"; }

void RequireDisplay() {
#ifndef _WIN32
  const std::optional<std::string> display = platform::GetEnv("DISPLAY");
  if (!display || display->empty())
    throw HostError(
        "no display: $DISPLAY is not set. Run the window on a desktop, or without one under a virtual "
        "display: xvfb-run -a fxhost live ...");
#endif
}

// The primary screen less its task bars, and less a title bar's height.
PixelSize FreeScreenArea() {
  constexpr int kTitleBar = 48;
  int x = 0, y = 0, width = 1280, height = 720 + kTitleBar;
  // Needs GLFW to be initialised. Without a monitor the defaults stand and the result is 1280 by
  // 720; a work area 1080 high leaves 1032.
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
  return {width, std::max(1, height - kTitleBar)};
}

}  // namespace

LiveWindow::LiveWindow(PixelSize output, const std::string& title) {
  RequireDisplay();
  ApplyGlDriverChoice();
  // Set ahead of glfwInit, so that a failing start already has its reason in glfwFailure.
  glfwSetErrorCallback(ErrorCallback);
  if (!glfwInit()) throw HostError("cannot open the window system: " + glfwFailure);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  const PixelSize size = WindowSize(output.width, output.height, FreeScreenArea());
  window_ = glfwCreateWindow(size.width, size.height, title.c_str(), nullptr, nullptr);
  if (!window_) {
    glfwTerminate();
    throw HostError("cannot open a window with an OpenGL 4.1 core context: " + glfwFailure);
  }
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(0);  // the loop paces itself to --fps
  // The destructor does not run for a constructor that throws, so the window and GLFW are taken
  // down by hand here.
  try {
    glVersion_ = LoadGlEntryPoints();
  } catch (...) {
    glfwDestroyWindow(window_);
    glfwTerminate();
    throw;
  }
  // Installed before ImGui's, which then calls it after its own.
  glfwSetKeyCallback(window_, KeyCallback);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplGlfw_InitForOpenGL(window_, true);
  ImGui_ImplOpenGL3_Init("#version 410 core");
  // Its GL objects now, not at the first frame, so a census taken after this sees
  // every object the window itself keeps.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
}

LiveWindow::~LiveWindow() {
  // Taken down in reverse order: the renderer deletes its GL objects while the context still
  // exists, and both backends go before the ImGui context they belong to.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window_);
  glfwTerminate();
}

bool LiveWindow::ShouldClose() const { return glfwWindowShouldClose(window_); }

void LiveWindow::Close() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

void LiveWindow::BeginFrame() {
  pressedKeys.reset();
  glfwPollEvents();
  // The presses just polled are dropped when ImGui wants the keyboard. The flag dates from the
  // previous ImGui frame, as NewFrame below is what updates it.
  if (ImGui::GetIO().WantCaptureKeyboard) pressedKeys.reset();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  controlsDrawn_ = false;
}

void LiveWindow::DrawControls() {
  // Makes a second call within a frame do nothing, until BeginFrame clears the flag.
  if (controlsDrawn_) return;
  ImGui::Render();
  // Whatever framebuffer and viewport the drawing before this left set, the controls have to land
  // in the window itself and cover all of it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Width(), Height());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  controlsDrawn_ = true;
}

void LiveWindow::Present() { glfwSwapBuffers(window_); }

void LiveWindow::EndFrame() {
  DrawControls();
  Present();
}

int LiveWindow::Width() const {
  int width = 0, height = 0;
  // The framebuffer's size, not the window's: on a scaled display the two differ, and GL viewports
  // count in pixels.
  glfwGetFramebufferSize(window_, &width, &height);
  return width;
}

int LiveWindow::Height() const {
  int width = 0, height = 0;
  glfwGetFramebufferSize(window_, &width, &height);
  return height;
}

bool LiveWindow::Pressed(int key) const {
  return key >= 0 && key <= GLFW_KEY_LAST && pressedKeys.test(static_cast<std::size_t>(key));
}

}  // namespace fxhost
