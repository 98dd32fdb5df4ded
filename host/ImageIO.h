#pragma once
// PNG files in and out. Files hold straight alpha, top row first; Image holds
// premultiplied alpha, bottom row first.

#include <string>

#include "host/Image.h"

namespace fxhost {

void WritePng(const std::string& path, const Image& image);  // throws HostError
Image ReadPng(const std::string& path);                       // throws HostError

}  // namespace fxhost
