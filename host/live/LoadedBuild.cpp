/*
 * Brings one build of the plug-in up from a private copy of its file, and carries parameter values
 * over from another build. The constructor's steps depend on each other in order, and when one
 * throws, the members made so far are undone in reverse, the copy last.
 */
#include "host/live/LoadedBuild.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "host/core/base/HostError.h"
#include "host/live/WholeLibrary.h"

namespace fxhost {
namespace {

// Values a host keeps as numbers: text, file and buffer parameters hold none.
bool HoldsNumber(FFUInt32 type) { return type != FF_TYPE_TEXT && type != FF_TYPE_FILE && type != FF_TYPE_BUFFER; }

// `text` with every `from` in it replaced by `to`.
std::string NamedAs(std::string text, const std::string& from, const std::string& to) {
  // Stepping past the inserted text keeps a `to` that contains `from` from being replaced again
  // without end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

LoadedBuild::CopiedFile::CopiedFile(const std::string& from, const std::string& to) : path(to) {
  std::error_code error;
  // Replaces a file already at `to`, which would otherwise make the copy fail.
  std::filesystem::copy_file(std::filesystem::path(from), std::filesystem::path(to),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) throw HostError("cannot copy " + from + " to " + to + ": " + error.message());
}

LoadedBuild::CopiedFile::~CopiedFile() {
  // A failed removal is passed over, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path), ignored);
}

LoadedBuild::LoadedBuild(const std::string& path, const std::string& copyPath, const FFGLViewportStruct& viewport,
                         GLuint framebuffer)
    : file_(path, copyPath) {
  try {
    // Checks the copy, the very file loaded next, since the original may be rewritten meanwhile.
    RequireWholeLibrary(file_.path);
    library_ = std::make_unique<PluginLibrary>(file_.path);
    host_ = std::make_unique<PluginHost>(*library_);
    info_ = host_->StartUp();
    rules_ = ReadParameterRules(*host_, std::cerr);
    instance_ = std::make_unique<HostInstance>(*host_, viewport, framebuffer);
    // Sized only now that the plug-in's parameter table is known.
    visibility_ = ParameterVisibility(host_->Parameters().size());
  } catch (const HostError& e) {
    // The author knows the file they build, not the window's private copy of it.
    throw HostError(NamedAs(e.what(), file_.path, path));
  }
}

std::vector<std::string> LoadedBuild::TakeValuesFrom(const LoadedBuild& from) {
  std::vector<std::string> carried;
  for (const ParameterInfo& theirs : from.Host().Parameters()) {
    if (!HoldsNumber(theirs.type)) continue;
    for (const ParameterInfo& ours : host_->Parameters()) {
      // Matched by name because a rebuild may move a parameter: "Speed" at index 2 there may be at
      // 5 here.
      if (ours.name != theirs.name || !HoldsNumber(ours.type)) continue;
      instance_->SetParam(ours.index, from.instance_->GetParam(theirs.index));
      char value[32];
      // Read back from this instance, and rounded to six digits in the text only: 0.12345678 is
      // reported as 0.123457.
      std::snprintf(value, sizeof value, "%g", instance_->GetParam(ours.index));
      carried.push_back(ours.name + "=" + value);
    }
  }
  return carried;
}

}  // namespace fxhost
