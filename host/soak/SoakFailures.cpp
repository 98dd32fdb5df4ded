#include "host/soak/SoakFailures.h"

#include "host/core/base/Hex.h"
#include "host/core/plugin/GlStateCheck.h"

namespace fxhost {
namespace {

constexpr std::size_t kKept = 10;
constexpr int kErrorsRead = 8;  // a lost context may report its error on every read

}  // namespace

void SoakFailures::Add(const std::string& what) {
  ++count_;
  if (kept_.size() < kKept) kept_.push_back("cycle " + std::to_string(cycle_) + ": " + what);
}

void SoakFailures::ExpectSuccess(FFResult result, const std::string& what) {
  if (result != FF_SUCCESS) Add(what + " answered " + Hex(result));
}

void SoakFailures::ExpectGlState(const ExpectedGlState& expected, const std::string& what) {
  for (const std::string& violation : CheckGlState(expected)) Add("after " + what + ": " + violation);
  for (int read = 0; read < kErrorsRead; ++read) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    Add("after " + what + ": GL error " + Hex(error) + " pending");
  }
}

}  // namespace fxhost
