#pragma once
// A standard parameter with a declared range. The host exchanges real values
// inside the range; a value outside it is kept as given, never clamped.

#include "ffgl/ffglqs/Param.h"

namespace ffglqs {

class ParamRange : public Param {
 public:
  static std::shared_ptr<ParamRange> Create(std::string name, float defaultValue, RangeStruct range);

  void SetValue(float value) override { StoreValue(value); }
  std::string DisplayText() const override;

 private:
  using Param::Param;
};

}  // namespace ffglqs
