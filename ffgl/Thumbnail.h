#pragma once
// The picture a host shows for the plug-in in its effect browser (FF_GET_THUMBNAIL).
// The build embeds it: a generated source of the module defines one static
// Thumbnail, which registers itself on construction; a module without one answers
// "no thumbnail".
//
// The pixels are RGBA8, opaque, tightly packed, rows top-down: the first row is the
// picture's top. A thumbnail is not a GL texture but a picture for the host's own
// user interface, whose image types and files keep the top row first; a host that
// uploads it to GL flips it as it does every picture it loads from a file.

#include "ffgl/FFGL.h"

namespace ffgl {

class Thumbnail {
 public:
  // `rgba` holds width * height * 4 bytes and outlives the library (static data).
  Thumbnail(FFUInt32 width, FFUInt32 height, const unsigned char* rgba);
  Thumbnail(const Thumbnail&) = delete;
  Thumbnail& operator=(const Thumbnail&) = delete;

  // The thumbnail registered by the library, or nullptr when it has none.
  static const Thumbnail* Registered();

  FFUInt32 Width() const { return width_; }
  FFUInt32 Height() const { return height_; }
  const unsigned char* Pixels() const { return rgba_; }

 private:
  FFUInt32 width_, height_;
  const unsigned char* rgba_;
};

// FF_GET_THUMBNAIL. The host asks twice: with rgbaPixelBuffer NULL it learns the
// size (width and height written, FF_SUCCESS); then it passes a buffer of
// width * height * 4 bytes and declares its size in width and height, as the first
// answer left them. A buffer declared narrower or lower than the picture gets
// FF_FAIL and no pixel, with width and height set to the size it needs; a larger
// one gets the picture packed from its first byte, width and height set to the
// picture's. No request, or no thumbnail: FF_FAIL (without one, width = height = 0).
FFResult AnswerThumbnail(GetThumbnailStruct* request);

}  // namespace ffgl
