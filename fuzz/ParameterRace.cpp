/*
 * Sends parameter calls from a second thread while the caller's thread releases the same instance.
 * The constructor decodes every call beforehand, so the threads share no reader of the input, and
 * Run joins the second thread before it returns.
 */
#include "fuzz/ParameterRace.h"

#include <latch>
#include <thread>

#include "fuzz/HostileValues.h"
#include "fuzz/ResultReader.h"

namespace fxfuzz {
namespace {

constexpr int kMaxCalls = 24;

}  // namespace

ParameterRace::ParameterRace(const FuzzHost& host, ByteReader& in) : host_(host) {
  const std::vector<fxhost::ParameterInfo>& parameters = host.Parameters();
  // Avoids a remainder by zero below; calls_ stays empty and Run then just releases.
  if (parameters.empty()) return;
  const int count = 1 + in.Byte() % kMaxCalls;
  for (int i = 0; i < count; ++i) {
    const bool display = in.Byte() % 3 == 0;
    const fxhost::ParameterInfo& parameter = parameters[in.Byte() % parameters.size()];
    Call call{display ? FFUInt32{FF_GET_PARAMETER_DISPLAY} : FFUInt32{FF_SET_PARAMETER}, parameter.index,
              CarriesText(parameter.type), 0.0f, {}};
    if (!display && call.text) call.words = PickText(in);
    else if (!display) call.value = PickFloat(in);
    calls_.push_back(std::move(call));
  }
}

void ParameterRace::Run(void* id, const std::function<void()>& release) const {
  // One count for each thread, so neither starts before the other is ready.
  std::latch start(2);
  std::thread controls([&] {
    start.arrive_and_wait();
    for (const Call& call : calls_) Make(call, id);
  });
  start.arrive_and_wait();
  // Runs on the calling thread, where the GL context is current.
  release();
  controls.join();
}

void ParameterRace::Make(const Call& call, void* id) const {
  if (call.code == FF_GET_PARAMETER_DISPLAY) {
    ReadAsHost(call.code, host_.Library().Call(call.code, call.index, id));
    return;
  }
  SetParameterStruct request{};
  request.ParameterNumber = call.index;
  if (call.text) request.NewParameterValue.PointerValue = const_cast<char*>(call.words.c_str());
  else request.NewParameterValue.UIntValue = FloatBits(call.value);
  // The request and the text in calls_ both outlive this call.
  host_.Library().CallPointer(call.code, &request, id);
}

}  // namespace fxfuzz
