// Parameter visibility as hosts see it through the protocol: hosts that never ask
// for events, and the description, see every parameter; a host that polls
// FF_GET_PARAMETER_EVENTS (count with NULL, then fetch) is told what the rules
// hide, once, and told again when a change hides or shows a parameter.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/HostInstance.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr int kWidth = 64, kHeight = 36;

// Hidden with Flintgale's defaults (Scope Full Frame, Material None, No Motion).
const std::set<std::string> kHiddenByDefault = {"Motion",   "Motion_Sens", "Motion_Decay", "Material", "Debris",
                                                "Collide",  "Ground",      "Mask_Source",  "Luma_Key"};

// An event as the protocol lays it out, read from the bytes the plug-in wrote.
struct Event {
  std::uint32_t parameter;
  std::uint64_t flags;
};

class ParameterEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_.MakeCurrent();
    host_.Initialise();
  }

  // With `events` NULL: the count; else fetches up to `capacity` from the raw bytes.
  std::uint32_t Count(fxhost::HostInstance& instance) {
    GetParamEventsStruct request{0, nullptr};
    EXPECT_EQ(library_.CallPointer(FF_GET_PARAMETER_EVENTS, &request, instance.Id()).UIntValue, FF_SUCCESS);
    return request.numEvents;
  }
  std::vector<Event> Fetch(fxhost::HostInstance& instance, std::uint32_t capacity) {
    // Filled with a marker, one event more than offered: the plug-in must write
    // 16-byte events and nothing beyond what it was offered.
    std::vector<unsigned char> bytes(16 * (capacity + 1), 0xAB);
    GetParamEventsStruct request{capacity, reinterpret_cast<ParamEventStruct*>(bytes.data())};
    EXPECT_EQ(library_.CallPointer(FF_GET_PARAMETER_EVENTS, &request, instance.Id()).UIntValue, FF_SUCCESS);
    EXPECT_LE(request.numEvents, capacity);
    std::vector<Event> events;
    for (std::uint32_t k = 0; k < request.numEvents; ++k) {
      Event e{};
      std::memcpy(&e.parameter, &bytes[16 * k], 4);
      std::memcpy(&e.flags, &bytes[16 * k + 8], 8);
      events.push_back(e);
    }
    for (std::size_t i = 16 * request.numEvents; i < bytes.size(); ++i)
      EXPECT_EQ(bytes[i], 0xAB) << "byte " << i << " beyond the events written";
    return events;
  }
  std::set<std::string> Names(const std::vector<Event>& events) {
    std::set<std::string> names;
    for (const Event& e : events) {
      EXPECT_EQ(e.flags, FF_EVENT_FLAG_VISIBILITY) << "parameter " << e.parameter;
      names.insert(host_.Parameters().at(e.parameter).name);
    }
    EXPECT_EQ(names.size(), events.size()) << "one event per parameter";
    return names;
  }
  std::set<std::string> Hidden(void* instance) {
    std::set<std::string> hidden;
    for (const fxhost::ParameterInfo& p : host_.Parameters())
      if (library_.Call(FF_GET_PARAMETER_VISIBILITY, p.index, instance).UIntValue == 0) hidden.insert(p.name);
    return hidden;
  }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFlintgalePath};
  fxhost::PluginHost host_{library_};
  fxhost::HostFramebuffer target_{kWidth, kHeight};
  fxhost::InputTexture input_{kWidth, kHeight};
};

TEST_F(ParameterEvents, AHostThatNeverAsksAndTheDescriptionSeeEveryParameter) {
  fxhost::HostInstance quiet(host_, {0, 0, kWidth, kHeight}, target_.Name());
  fxhost::HostInstance polling(host_, {0, 0, kWidth, kHeight}, target_.Name());
  polling.ParamEvents();
  input_.Upload(fxhost::SyntheticFrame(0, kWidth, kHeight, false));
  ASSERT_EQ(quiet.Frame(0.0, 120, input_, target_), FF_SUCCESS);
  ASSERT_EQ(quiet.SetParam("Scope", 1.0f), FF_SUCCESS);
  EXPECT_EQ(Hidden(quiet.Id()), std::set<std::string>{});
  EXPECT_EQ(Hidden(nullptr), std::set<std::string>{});
  EXPECT_EQ(Hidden(polling.Id()), kHiddenByDefault) << "the other instance polled";
}

TEST_F(ParameterEvents, FirstPollCountsThenFetchesTheHiddenOnesWhichAreConsumed) {
  fxhost::HostInstance instance(host_, {0, 0, kWidth, kHeight}, target_.Name());
  const std::uint32_t pending = Count(instance);
  EXPECT_EQ(pending, kHiddenByDefault.size());
  EXPECT_EQ(Count(instance), pending) << "counting consumes nothing";
  EXPECT_EQ(Names(Fetch(instance, pending)), kHiddenByDefault);
  EXPECT_EQ(Hidden(instance.Id()), kHiddenByDefault);
  EXPECT_EQ(Count(instance), 0u);
  EXPECT_TRUE(Fetch(instance, 4).empty());
}

TEST_F(ParameterEvents, ASmallArrayGetsTheFirstOnesAndTheRestStayPending) {
  fxhost::HostInstance instance(host_, {0, 0, kWidth, kHeight}, target_.Name());
  const std::vector<Event> first = Fetch(instance, 3);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_LT(first[0].parameter, first[1].parameter);
  EXPECT_LT(first[1].parameter, first[2].parameter);
  EXPECT_EQ(Count(instance), kHiddenByDefault.size() - 3);
  std::set<std::string> all = Names(first);
  for (const std::string& name : Names(Fetch(instance, 16))) EXPECT_TRUE(all.insert(name).second) << name;
  EXPECT_EQ(all, kHiddenByDefault);
  EXPECT_TRUE(Fetch(instance, 0).empty());
}

// Each step sets values, then a poll must raise events for exactly the parameters
// whose visibility changed, and visibility must answer the new state.
TEST_F(ParameterEvents, AChangeRaisesHideAndShowEvents) {
  struct Step {
    const char* what;
    std::vector<std::pair<const char*, float>> values;
    std::set<std::string> changed;
  };
  const Step steps[] = {
      {"Scope Person shows the debris master and the mask source", {{"Scope", 1}}, {"Material", "Mask_Source"}},
      {"a Material shows the debris controls", {{"Material", 3}}, {"Debris", "Collide", "Ground"}},
      {"Debris 0 hides what only debris does", {{"Debris", 0}}, {"Collide", "Ground"}},
      {"the luma key source shows Luma Key", {{"Mask_Source", 1}}, {"Luma_Key"}},
      {"Motion shows the motion controls", {{"Motion_Mode", 1}}, {"Motion", "Motion_Sens", "Motion_Decay"}},
      {"a value that changes no visibility raises nothing", {{"Density", 0.2f}, {"Debris", 0.0005f}}, {}},
      {"hidden and shown again before a poll raises nothing", {{"Scope", 0}, {"Scope", 1}}, {}},
      {"Full Frame hides all that needs a figure",
       {{"Scope", 0}},
       {"Material", "Debris", "Mask_Source", "Luma_Key"}},
  };
  fxhost::HostInstance instance(host_, {0, 0, kWidth, kHeight}, target_.Name());
  std::set<std::string> hidden = Names(Fetch(instance, 32));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const auto& [name, value] : step.values) ASSERT_EQ(instance.SetParam(name, value), FF_SUCCESS);
    const std::set<std::string> changed = Names(Fetch(instance, 32));
    EXPECT_EQ(changed, step.changed);
    for (const std::string& name : changed)
      if (!hidden.erase(name)) hidden.insert(name);
    EXPECT_EQ(Hidden(instance.Id()), hidden);
  }
}

// A host's UI thread sets values while the render thread draws and polls, and a
// third thread polls too: every event is told once, so a host that toggles its view
// at each event ends where the plug-in's visibility is.
TEST_F(ParameterEvents, ThreadsSettingAndPollingAgree) {
  fxhost::HostInstance instance(host_, {0, 0, kWidth, kHeight}, target_.Name());
  input_.Upload(fxhost::SyntheticFrame(0, kWidth, kHeight, false));
  std::vector<int> toggles(host_.ParameterCount(), 0);
  std::mutex toggled;
  const auto poll = [&] {
    GetParamEventsStruct request{0, nullptr};
    library_.CallPointer(FF_GET_PARAMETER_EVENTS, &request, instance.Id());
    std::vector<ParamEventStruct> events(request.numEvents + 2);
    request = {static_cast<FFUInt32>(events.size()), events.data()};
    library_.CallPointer(FF_GET_PARAMETER_EVENTS, &request, instance.Id());
    const std::lock_guard<std::mutex> lock(toggled);
    for (FFUInt32 k = 0; k < request.numEvents; ++k) ++toggles.at(events[k].ParameterNumber);
  };
  // The other threads work for as long as the render thread draws.
  std::atomic<bool> done{false};
  std::thread ui([&] {
    for (int k = 0; !done; ++k) {
      instance.SetParam("Scope", static_cast<float>(k % 2));
      instance.SetParam("Material", static_cast<float>(k % 3));
      instance.SetParam("Motion_Mode", static_cast<float>(k % 5 == 0));
    }
  });
  std::thread other([&] {
    while (!done) {
      poll();
      library_.Call(FF_GET_PARAMETER_VISIBILITY, 12, instance.Id());
    }
  });
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(instance.Frame(frame / 60.0, 120, input_, target_), FF_SUCCESS);
    poll();
  }
  done = true;
  ui.join();
  other.join();
  poll();
  std::set<std::string> toldHidden;
  for (const fxhost::ParameterInfo& p : host_.Parameters())
    if (toggles[p.index] % 2) toldHidden.insert(p.name);
  EXPECT_EQ(toldHidden, Hidden(instance.Id()));
  EXPECT_EQ(Count(instance), 0u);
}

}  // namespace
