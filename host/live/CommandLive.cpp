// fxhost live: the plug-in in a window, played like a host plays it, with a panel of
// its parameters; it loads each new build of the plug-in file as it is written.

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <iostream>
#include <thread>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/plugin/Look.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/timing/FrameTiming.h"
#include "host/live/FileWatch.h"
#include "host/live/FrameStats.h"
#include "host/live/LiveInput.h"
#include "host/live/LivePanel.h"
#include "host/live/LivePlugin.h"
#include "host/live/LiveScript.h"
#include "host/live/LiveWindow.h"
#include "host/live/OutputView.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

constexpr double kWaitReloadLimit = 60;  // seconds a wait-reload holds at most
// A build that fails to load while its file may still be changing (a linker that
// pauses) is tried again on its next change; its error counts once the file has
// held still this long.
constexpr double kQuietRetrySeconds = 3;

struct LiveSettings {
  std::string plugin, input;
  Size size;
  FrameRate rate;
  double bpm = 120;
  Background background = Background::Checker;
  bool realTime = true;
  ParameterRequests parameters;
  std::vector<ScriptAction> script;
};

LiveSettings ReadSettings(const Options& o) {
  o.RequireKnown({"input", "size", "fps", "bpm", "background", "set", "look", "every-frame", "script", "shot", "after"});
  LiveSettings s;
  s.plugin = o.Positional()[1];
  s.input = o.Value("input").value_or("synthetic");
  const std::optional<FrameRate> clipRate = LiveInput::ClipRate(s.input);
  s.rate = o.Value("fps") ? ParseFrameRate(*o.Value("fps")) : clipRate.value_or(FrameRate{"60", 60});
  s.size = ParseSize(o.Value("size").value_or("960x540"));
  s.bpm = ParseNumber(o.Value("bpm").value_or("120"));
  if (o.Value("background")) s.background = ParseBackground(*o.Value("background"));
  s.parameters = ReadParameterRequests(o);
  s.realTime = !o.Flag("every-frame");
  if (o.Value("script")) s.script = ReadScript(*o.Value("script"));
  if (o.Value("shot")) {
    const int after = o.Count("after", 1, 1);
    s.script.push_back({after - 1, ScriptAction::Kind::Shot, *o.Value("shot"), "--shot"});
    s.script.push_back({after - 1, ScriptAction::Kind::Quit, "", "--shot"});
  } else if (o.Value("after")) {
    throw HostError("--after goes with --shot FILE.png");
  }
  return s;
}

// The whole window as it is about to be shown.
Image ReadWindow(int width, int height) {
  Image image(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // A window on the screen is opaque, whatever its alpha channel holds.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

class LiveSession {
 public:
  explicit LiveSession(const LiveSettings& s)
      : settings_(s),
        window_({s.size.width, s.size.height}, "fxhost live: " + s.plugin),
        input_(s.input, s.size, s.rate),
        target_(s.size.width, s.size.height),
        viewport_{0, 0, static_cast<FFUInt32>(s.size.width), static_cast<FFUInt32>(s.size.height)},
        watch_(s.plugin),
        script_(s.script),
        playback_(s.rate.value, s.realTime) {
    ShowLoading();
    // Every object the window keeps is made and bound by now: what the census finds
    // beyond this at the end, the plug-in left.
    baseline_ = TakeCensus();
    plugin_.emplace(s.plugin, viewport_, target_.Name());
    // By frame, and within a frame what comes before drawing first, else as written.
    std::stable_sort(script_.begin(), script_.end(), [](const ScriptAction& a, const ScriptAction& b) {
      return a.frame != b.frame ? a.frame < b.frame : a.BeforeFrame() && !b.BeforeFrame();
    });
    playback_.bpm = s.bpm;
    playback_.duration = input_.Duration() > 0 ? input_.Duration() : 60.0;
    ApplyRequests(plugin_->Current().Host(), plugin_->Current().Instance(), s.parameters);
    if (s.parameters.look) lookNote_ = "look " + *s.parameters.look + " loaded";
  }

  // Answers the exit code: 1 when the plug-in broke the host's GL state or left GL
  // objects behind, 0 otherwise.
  int Run() {
    while (!window_.ShouldClose()) Step();
    return Finish();
  }

 private:
  // A first window frame, while the plug-in loads and compiles.
  void ShowLoading() {
    window_.BeginFrame();
    const ViewLayout layout = LayOut(window_.Width(), window_.Height(), settings_.size.width, settings_.size.height);
    view_.Draw(target_, layout, window_.Width(), window_.Height(), settings_.background);
    ImGui::Begin("fxhost live");
    ImGui::Text("loading %s", settings_.plugin.c_str());
    ImGui::End();
    window_.EndFrame();
  }

  void Step() {
    const double now = platform::MonotonicSeconds();
    window_.BeginFrame();
    Keys();
    if (watch_.Changed(now)) Reload(true);
    if (plugin_->HoldsError() && now - watch_.LastChange() >= kQuietRetrySeconds) {
      plugin_->CountHeldError();
      waitingForReload_ = false;
    }
    if (!waitingForReload_ || now - waitStart_ > kWaitReloadLimit) {
      if (waitingForReload_) throw HostError("wait-reload: the plug-in file did not change within 60 s");
      // The frame to draw first: on the real-time clock the one due now.
      if (Drawing()) playback_.Start(now);
      RunActions(true);
    }
    const bool draw = Drawing();
    if (draw) DrawFrame();
    else playback_.Hold();
    const ViewLayout layout = LayOut(window_.Width(), window_.Height(), settings_.size.width, settings_.size.height);
    view_.Draw(target_, layout, window_.Width(), window_.Height(), settings_.background);
    const PanelAsks asks = DrawPanel(layout, window_.Height(), *plugin_, playback_, stats_,
                                     {window_.GlVersion(), stateDifferences_, lookNote_});
    window_.DrawControls();
    if (draw) {
      RunActions(false);
      playback_.Drawn();
    }
    window_.Present();
    if (asks.reload) Reload();
    if (asks.saveLook) SaveLookAs(NextLookName());
    stats_.Refresh(now);
    Pace(now);
  }

  bool Drawing() const { return !waitingForReload_ && (playback_.Playing() || playback_.stepsAsked > 0); }

  // look_001.json, look_002.json, ... in the working folder: the first name not taken.
  static std::string NextLookName() {
    for (int k = 1;; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "look_%03d.json", k);
      if (!std::filesystem::exists(name)) return name;
    }
  }

  // A look that cannot be saved is said in the panel and on the standard error stream,
  // and the session goes on: a full disk must not end a show.
  void SaveLookAs(const std::string& path) {
    try {
      const std::vector<std::string> warnings = SaveLook(path, plugin_->Current().Host(), plugin_->Current().Instance());
      lookNote_ = "look saved to " + path;
      for (const std::string& w : warnings) {
        lookNote_ += "\n" + w;
        std::cerr << "live: warning: " << path << ": " << w << std::endl;
      }
      std::cout << "live: look saved to " << path << std::endl;
    } catch (const HostError& e) {
      lookNote_ = std::string("look not saved: ") + e.what();
      std::cerr << "live: " << lookNote_ << std::endl;
    }
  }

  void Keys() {
    if (window_.Pressed(GLFW_KEY_ESCAPE)) window_.Close();
    if (window_.Pressed(GLFW_KEY_SPACE)) playback_.SetPlaying(!playback_.Playing());
    if (window_.Pressed(GLFW_KEY_R)) Reload();
    if (window_.Pressed(GLFW_KEY_S)) SaveLookAs(NextLookName());
    if (window_.Pressed(GLFW_KEY_RIGHT)) {
      playback_.SetPlaying(false);
      ++playback_.stepsAsked;
    }
    // Back one: the frame before the one shown is drawn again.
    if (window_.Pressed(GLFW_KEY_LEFT)) playback_.StepBack();
  }

  // `changedFile`: the watch saw the file change, and it may not be whole yet.
  void Reload(bool changedFile = false) {
    if (plugin_->Reload(changedFile) || !changedFile) waitingForReload_ = false;
  }

  void DrawFrame() {
    input_.Show(playback_.Frame());
    HostInstance& instance = plugin_->Current().Instance();
    const double seconds = TimeGlWork([&] {
      Require(instance.Frame(playback_.Time(), playback_.bpm, input_.Texture(), target_),
              "frame " + std::to_string(playback_.Frame()) + " (SET_TIME, SET_BEATINFO, PROCESS_OPENGL)");
    });
    stats_.AddFrame(seconds);
    const std::vector<std::string> differences = CheckGlState({target_.Name(), viewport_});
    if (differences.empty()) return;
    if (stateDifferences_++ < 3)
      for (const std::string& d : differences) std::cerr << "live: after frame " << playback_.Frame() << ": " << d << "\n";
  }

  // The script's actions for the frame about to be drawn (`before`) or just shown,
  // each once, in order; an action of a frame the real-time clock passed over runs
  // with the first frame drawn after it.
  void RunActions(bool before) {
    while (nextAction_ < script_.size()) {
      const ScriptAction& a = script_[nextAction_];
      if (a.frame > playback_.Frame() || a.BeforeFrame() != before) return;
      ++nextAction_;
      switch (a.kind) {
        case ScriptAction::Kind::Set:
          ApplyScriptSet(a, plugin_->Current().Host(), plugin_->Current().Instance());
          break;
        case ScriptAction::Kind::Reload: Reload(); break;
        case ScriptAction::Kind::WaitReload:
          waitingForReload_ = true;
          waitStart_ = platform::MonotonicSeconds();
          return;  // the rest of this frame's actions run once the new build is tried
        case ScriptAction::Kind::Shot:
          WritePng(a.argument, ReadWindow(window_.Width(), window_.Height()));
          std::cout << "live: frame " << a.frame << " shot to " << a.argument << std::endl;
          break;
        case ScriptAction::Kind::SaveLook: SaveLookAs(a.argument); break;
        case ScriptAction::Kind::Quit: window_.Close(); break;
      }
    }
  }

  // Holds the loop to the frame rate when frames come faster.
  void Pace(double frameStart) const {
    const double spare = playback_.NextDue(frameStart) - platform::MonotonicSeconds();
    if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }

  // "114 frames drawn, 11.4 a second (median frame time 86.2 ms); the input runs at
  // 60 fps, 491 of its frames dropped to keep up".
  std::string RateLine() const {
    const auto shown = [](std::optional<double> value) {
      char text[32] = "-";
      if (value) std::snprintf(text, sizeof text, *value < 10 ? "%.2f" : "%.1f", *value);
      return std::string(text);
    };
    return std::to_string(playback_.FramesDrawn()) + " frames drawn, " + shown(playback_.DrawnPerSecond()) +
           " a second (median frame time " + shown(stats_.RunMedianMs()) + " ms); the input runs at " +
           settings_.rate.text + " fps, " + std::to_string(playback_.FramesDropped()) +
           " of its frames dropped to keep up";
  }

  int Finish() {
    const int frames = playback_.FramesDrawn();
    if (playback_.RealTime()) std::cout << "live: real time: " << RateLine() << std::endl;
    const int builds = plugin_->Build();
    plugin_.reset();
    const CensusChange left = Compare(baseline_, TakeCensus());
    std::cout << "live: " << frames << " frames, " << builds << " builds; host GL state "
              << (stateDifferences_ ? "not handed back after " + std::to_string(stateDifferences_) + " frames"
                                    : std::string("handed back after every frame"))
              << "; GL objects left by the plug-in: " << (left.created.empty() ? "none" : Describe(left)) << std::endl;
    return stateDifferences_ || !left.created.empty() ? 1 : 0;
  }

  const LiveSettings& settings_;
  FrameStats stats_;  // before the plug-in loads: it reads FX_PASS_TIMES then
  LiveWindow window_;
  OutputView view_;
  LiveInput input_;
  HostFramebuffer target_;
  FFGLViewportStruct viewport_;
  ObjectCensus baseline_;
  std::optional<LivePlugin> plugin_;
  FileWatch watch_;
  std::vector<ScriptAction> script_;
  std::size_t nextAction_ = 0;
  Playback playback_;
  std::string lookNote_;
  int stateDifferences_ = 0;
  bool waitingForReload_ = false;
  double waitStart_ = 0;
};

}  // namespace

int CommandLive(const Options& options) {
  const LiveSettings settings = ReadSettings(options);
  LiveSession session(settings);
  return session.Run();
}

}  // namespace fxhost
