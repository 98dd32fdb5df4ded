// A host's threads meet inside one instance: the UI thread sets or reads a
// parameter while the render thread releases the instance, a frame is in flight
// while another thread releases, the library is deinitialised while a thread
// reads the parameter table. The call in flight is held at a fixed point (the
// plug-in announces it through its log, FX_TEST_ANNOUNCE_CALLS) while the other
// thread acts: nothing may be freed under it, and a call whose instance was
// released meanwhile answers a failure.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginLog.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr int kSize = 16;
constexpr char kAnnouncement[] = "in flight: ";

// Holds the next announced call of one function code until let go.
class CallGate {
 public:
  void Arm(FFUInt32 code) {
    const std::lock_guard<std::mutex> lock(mutex_);
    code_ = code;
    held_ = open_ = false;
  }
  void HoldIfArmed(FFUInt32 code) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (code_ != code) return;
    code_.reset();
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void LetGo() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WasHeld() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<FFUInt32> code_;
  bool held_ = false, open_ = false;
};

CallGate gate;

void FF_STDCALL HoldingLog(const char* text) {
  const std::string message(text);
  if (message.rfind(kAnnouncement, 0) == 0)
    gate.HoldIfArmed(static_cast<FFUInt32>(std::stoul(message.substr(sizeof kAnnouncement - 1))));
  else
    fxhost::PluginLogCallback(text);
}

using SetLogCallbackFunc = void (*)(FFLogCallback);

class CallsInFlightThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_.MakeCurrent();
    host_.StartUp();
    std::string error;
    library_ = platform::OpenLibrary(fxtest::kProbePath, &error);
    ASSERT_NE(library_, nullptr) << error;
    setLog_ = reinterpret_cast<SetLogCallbackFunc>(platform::FindSymbol(library_, "SetLogCallback"));
    ASSERT_NE(setLog_, nullptr);
    setLog_(HoldingLog);
  }
  void TearDown() override {
    if (setLog_) setLog_(fxhost::PluginLogCallback);
    if (library_) platform::CloseLibrary(library_);
    gl_.MakeCurrent();
  }

  static void SetUpTestSuite() { platform::SetEnv("FX_TEST_ANNOUNCE_CALLS", "1"); }
  static void TearDownTestSuite() { platform::UnsetEnv("FX_TEST_ANNOUNCE_CALLS"); }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary plugin_{fxtest::kProbePath};
  fxhost::PluginHost host_{plugin_};
  platform::LibraryHandle library_ = nullptr;
  SetLogCallbackFunc setLog_ = nullptr;
};

struct InstanceCall {
  const char* name;
  FFUInt32 code;
  // Held on the thread with the instance's context (a frame), released from
  // another with none; else held on a UI thread and released by the render thread.
  bool onRenderThread;
  // True when the call answered a failure.
  std::function<bool(fxhost::HostInstance&, const fxhost::InputTexture&, const fxhost::HostFramebuffer&)> failed;
};

const InstanceCall kInstanceCalls[] = {
    {"SET_PARAMETER on a text", FF_SET_PARAMETER, false,
     [](fxhost::HostInstance& instance, auto&, auto&) { return instance.SetParamText(2, "typed") == FF_FAIL; }},
    {"SET_PARAMETER on a number", FF_SET_PARAMETER, false,
     [](fxhost::HostInstance& instance, auto&, auto&) { return instance.SetParam(0u, 0.5f) == FF_FAIL; }},
    {"GET_PARAMETER_DISPLAY", FF_GET_PARAMETER_DISPLAY, false,
     [](fxhost::HostInstance& instance, auto&, auto&) { return !instance.ParamDisplay(2).has_value(); }},
    {"PROCESS_OPENGL", FF_PROCESS_OPENGL, true,
     [](fxhost::HostInstance& instance, const fxhost::InputTexture& input, const fxhost::HostFramebuffer& target) {
       return instance.Process({&input}, target) == FF_FAIL;
     }},
};

TEST_F(CallsInFlightThreads, ACallWhoseInstanceIsReleasedMeanwhileFailsAndFreesNothingUnderIt) {
  for (const InstanceCall& c : kInstanceCalls) {
    SCOPED_TRACE(c.name);
    const fxhost::HostFramebuffer target(kSize, kSize);
    fxhost::InputTexture input(kSize, kSize);
    fxhost::HostInstance instance(host_, {0, 0, kSize, kSize}, target.Name());
    ASSERT_EQ(instance.Process({&input}, target), FF_SUCCESS);
    void* const id = instance.Id();

    bool failed = false;
    FFResult released = FF_FAIL;
    gate.Arm(c.code);
    auto holdCall = [&] { failed = c.failed(instance, input, target); };
    auto release = [&] {
      gate.WaitUntilHeld();
      released = instance.Destroy();
      gate.LetGo();
    };
    if (c.onRenderThread) {
      std::thread other(release);
      holdCall();
      other.join();
    } else {
      std::thread ui(holdCall);
      release();
      ui.join();
    }
    EXPECT_TRUE(gate.WasHeld());
    EXPECT_EQ(released, FF_SUCCESS) << "the release";
    EXPECT_TRUE(failed) << "the call in flight answered success on a released instance";
    EXPECT_EQ(plugin_.Call(FF_SET_PARAMETER, 0, id).UIntValue, FF_FAIL) << "the released id still answers";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

struct TableQuery {
  const char* name;
  FFUInt32 code;
  std::function<std::string(const fxhost::PluginHost&)> ask;
  std::string expected;
};

const TableQuery kTableQueries[] = {
    {"GET_PARAMETER_NAME", FF_GET_PARAMETER_NAME,
     [](const fxhost::PluginHost& host) { return host.ParameterName(0).value_or("(none)"); }, "Probe_Range"},
    {"GET_PARAMETER_DEFAULT of a text", FF_GET_PARAMETER_DEFAULT,
     [](const fxhost::PluginHost& host) { return host.ParameterDefaultText(2).value_or("(none)"); }, "probe"},
    {"GET_RANGE", FF_GET_RANGE,
     [](const fxhost::PluginHost& host) {
       const std::optional<RangeStruct> range = host.ParameterRange(0);
       return range ? std::to_string(range->min) + " " + std::to_string(range->max) : "(none)";
     },
     "0.000000 1.000000"},
};

// The answer may come from the table as it was before FF_DEINITIALISE, but it
// must be whole, and readable after the call returns.
TEST_F(CallsInFlightThreads, TheParameterTableOutlivesADeinitialiseDuringAQuery) {
  for (const TableQuery& q : kTableQueries) {
    SCOPED_TRACE(q.name);
    host_.Initialise();
    std::string answer;
    gate.Arm(q.code);
    std::thread ui([&] { answer = q.ask(host_); });
    gate.WaitUntilHeld();
    EXPECT_EQ(host_.Deinitialise(), FF_SUCCESS);
    gate.LetGo();
    ui.join();
    EXPECT_EQ(answer, q.expected);
  }
}

}  // namespace
