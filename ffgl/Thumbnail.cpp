/*
 * Keeps a pointer to the last Thumbnail constructed and answers size and pixel requests from it.
 */
#include "ffgl/Thumbnail.h"

#include <cstddef>
#include <cstring>

namespace ffgl {
namespace {
// A function-local static is initialised by first use, so a static Thumbnail in another source can
// register in any order.
const Thumbnail*& RegisteredThumbnail() {
  static const Thumbnail* thumbnail = nullptr;
  return thumbnail;
}
}  // namespace

Thumbnail::Thumbnail(FFUInt32 width, FFUInt32 height, const unsigned char* rgba)
    : width_(width), height_(height), rgba_(rgba) {
  RegisteredThumbnail() = this;
}

const Thumbnail* Thumbnail::Registered() { return RegisteredThumbnail(); }

FFResult AnswerThumbnail(GetThumbnailStruct* request) {
  if (!request) return FF_FAIL;
  const Thumbnail* thumbnail = Thumbnail::Registered();
  if (!thumbnail) {
    request->width = 0;
    request->height = 0;
    return FF_FAIL;
  }
  // Decided before the host's declared size is overwritten below; afterwards any buffer would seem
  // to fit.
  const bool fits = request->width >= thumbnail->Width() && request->height >= thumbnail->Height();
  void* pixels = request->rgbaPixelBuffer;
  request->width = thumbnail->Width();
  request->height = thumbnail->Height();
  if (!pixels) return FF_SUCCESS;
  if (!fits) return FF_FAIL;
  std::memcpy(pixels, thumbnail->Pixels(), std::size_t{thumbnail->Width()} * thumbnail->Height() * 4);
  return FF_SUCCESS;
}

}  // namespace ffgl
