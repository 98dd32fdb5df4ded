#pragma once
// The live window: a desktop window with an OpenGL 4.1+ core context (GLFW), GLEW's
// entry points loaded in it, and Dear ImGui set up over it for the controls.

#include <string>

#include "host/live/ViewLayout.h"

struct GLFWwindow;

namespace fxhost {

class LiveWindow {
 public:
  // Opens the window, sized by WindowSize for an output of `output` on the screen's free
  // area, and makes its context current. Throws HostError when there is no display to
  // open it on (with the advice to use xvfb-run) or no such context.
  LiveWindow(PixelSize output, const std::string& title);
  ~LiveWindow();
  LiveWindow(const LiveWindow&) = delete;
  LiveWindow& operator=(const LiveWindow&) = delete;

  bool ShouldClose() const;
  void Close();
  // Takes the window system's events and starts a new ImGui frame.
  void BeginFrame();
  // Draws the ImGui frame over what was drawn and shows the result.
  void EndFrame();
  // Draws the ImGui frame without showing it yet, for a screenshot of the whole window.
  void DrawControls();
  void Present();

  // Window size in pixels (the default framebuffer's size).
  int Width() const;
  int Height() const;
  // "4.6 (Core Profile) Mesa … / llvmpipe …"
  const std::string& GlVersion() const { return glVersion_; }

  // A key pressed since the last BeginFrame (GLFW key codes), unless ImGui has the
  // keyboard (a text field being edited).
  bool Pressed(int key) const;

 private:
  GLFWwindow* window_ = nullptr;
  std::string glVersion_;
  bool controlsDrawn_ = false;
};

}  // namespace fxhost
