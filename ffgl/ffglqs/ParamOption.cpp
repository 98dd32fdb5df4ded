/*
 * Keeps an option's value as a whole-number index into its labels, stored as a float. Creation and
 * SetValue both fall back to index 0 when the requested one has no label.
 */
#include "ffgl/ffglqs/ParamOption.h"

#include <cmath>

namespace ffglqs {

std::shared_ptr<ParamOption> ParamOption::Create(std::string name, std::vector<std::string> labels,
                                                 std::size_t defaultIndex) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_OPTION;
  info.defaultValue = defaultIndex < labels.size() ? static_cast<float>(defaultIndex) : 0.0f;
  info.range = {0.0f, labels.empty() ? 0.0f : static_cast<float>(labels.size() - 1)};
  for (std::size_t k = 0; k < labels.size(); ++k)
    info.elements.push_back({std::move(labels[k]), static_cast<float>(k)});
  return std::shared_ptr<ParamOption>(new ParamOption(std::move(info)));
}

void ParamOption::SetValue(float value) {
  // Hosts may send any value: never let one become an index unchecked.
  const double whole = std::floor(static_cast<double>(value));
  // With three labels, 2.7 is stored as 2, while 3.0, -0.5 (floored to -1) and NaN are stored as
  // 0.
  const bool selectsLabel = std::isfinite(whole) && whole >= 0.0 &&
                            whole < static_cast<double>(GetInfo().elements.size());
  StoreValue(selectsLabel ? static_cast<float>(whole) : 0.0f);
}

std::string ParamOption::DisplayText() const {
  const auto& elements = GetInfo().elements;
  const std::size_t index = GetSelectedIndex();
  // With no labels even index 0 is out of range, so the text is empty.
  return index < elements.size() ? elements[index].name : std::string();
}

}  // namespace ffglqs
