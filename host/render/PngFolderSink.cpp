/*
 * Each frame goes to disk as it arrives, while a composited copy stays in memory for the contact
 * sheet. Finish writes that sheet and only then tells the guard to keep the output.
 */
#include "host/render/PngFolderSink.h"

#include <cstdio>

#include "host/render/ContactSheet.h"
#include "host/core/media/ImageIO.h"

namespace fxhost {
namespace {

std::string FramePath(const std::string& folder, std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04zu.png", index);
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

PngFolderSink::PngFolderSink(const std::string& folder, Background background)
    : folder_(folder), background_(background) {
  guard_.MakeFolder(folder);
}

void PngFolderSink::Write(const Image& frame) {
  const std::string path = FramePath(folder_, sheetFrames_.size());
  // Claimed before writing, so a half-written file goes too.
  guard_.Claim(path);
  WritePng(path, frame);
  // Pushed after the write, because the count is the next frame's number.
  sheetFrames_.push_back(OverBackground(frame, background_));
}

void PngFolderSink::Finish() {
  const std::string path = (std::filesystem::path(folder_) / "contact_sheet.png").string();
  guard_.Claim(path);
  WritePng(path, MakeContactSheet(sheetFrames_));
  guard_.Keep();
}

}  // namespace fxhost
