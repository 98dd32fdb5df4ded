#pragma once
// The little JSON the commands write by hand.

#include <string>

namespace fxhost {

// `text` as a quoted JSON string, with quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& text);
// `value` with that many significant digits (nine give a float back exactly), or null
// when it is not finite.
std::string JsonNumber(double value, int digits = 9);
// The shortest text that reads back as the same float: "0.15", not "0.150000006".
std::string JsonFloat(float value);

}  // namespace fxhost
