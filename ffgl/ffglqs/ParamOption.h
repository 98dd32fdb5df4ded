#pragma once
// An option parameter: element k has label k and value k. The value is the
// selected index; anything that does not name a label selects index 0.

#include <vector>

#include "ffgl/ffglqs/Param.h"

namespace ffglqs {

class ParamOption : public Param {
 public:
  static std::shared_ptr<ParamOption> Create(std::string name, std::vector<std::string> labels,
                                             std::size_t defaultIndex);

  void SetValue(float value) override;
  std::string DisplayText() const override;
  std::size_t GetSelectedIndex() const { return static_cast<std::size_t>(GetValue()); }

 private:
  using Param::Param;
};

}  // namespace ffglqs
