/*
 * Decodes fuzzer bytes into the input value of one plugin call. The call's code selects which
 * member struct is filled, and the value then holds either a plain number or a pointer to that
 * struct. Structs, strings, textures and buffers are all kept in the object, so it must stay alive
 * and in place until the call returns.
 */
#include "fuzz/CallInput.h"

#include <cstring>

#include "fuzz/HostileValues.h"

namespace fxfuzz {
namespace {

// The repeated 1 makes a single input texture the choice for three of the six entries.
constexpr FFUInt32 kInputCounts[] = {0, 1, 1, 1, 2, 3};
constexpr FFUInt32 kCaps[] = {0, 1, 2, 3, 4, 5, 10, 11, 15, 16, 17, 0xFFFFFFFFu};
constexpr FFUInt32 kSampleRates[] = {0, 44100, 48000, 1, 0xFFFFFFFFu};

// All eight bytes zero, then the value, as hosts pass it.
FFMixed UInt(FFUInt32 value) {
  FFMixed mixed;
  mixed.PointerValue = nullptr;
  mixed.UIntValue = value;
  return mixed;
}

}  // namespace

template <class T>
void CallInput::PointTo(T& storage, ByteReader& in) {
  // One byte value in sixteen gives a null pointer instead of the struct. The byte is read after
  // the struct is filled, so null inputs use up the same bytes as others.
  value_.PointerValue = in.Byte() % 16 == 0 ? nullptr : &storage;
}

CallInput::CallInput() { value_.PointerValue = nullptr; }

// For calls with a known viewport, without any fuzzer choice.
CallInput::CallInput(const FFGLViewportStruct& viewport) : viewport_(viewport) { value_.PointerValue = &viewport_; }

CallInput::CallInput(FFUInt32 code, ByteReader& in, const FuzzHost& host, GLuint hostFramebuffer, double& clock)
    : CallInput() {
  const FFUInt32 parameters = host.ParameterCount();
  switch (code) {
    case FF_GET_PARAMETER_NAME: case FF_GET_PARAMETER_DEFAULT: case FF_GET_PARAMETER_DISPLAY:
    case FF_GET_PARAMETER: case FF_GET_PARAMETER_TYPE: case FF_GET_NUM_PARAMETER_ELEMENTS:
    case FF_GET_PARAMETER_USAGE: case FF_GET_PARAMETER_VISIBILITY: case FF_GET_OPTION_SEPARATOR:
      value_ = UInt(PickIndex(in, parameters));
      break;
    case FF_GET_PLUGIN_CAPS: case FF_ENABLE_PLUGIN_CAP:
      value_ = UInt(in.Pick(kCaps));
      break;
    case FF_GET_INPUT_STATUS:
      value_ = UInt(PickIndex(in, 2));
      break;
    case FF_SET_SAMPLERATE:
      value_ = UInt(in.Pick(kSampleRates));
      break;
    case FF_SET_PARAMETER:
      setParameter_.ParameterNumber = PickIndex(in, parameters);
      // The float travels as its bit pattern in the integer field, so unusual values arrive
      // unchanged.
      setParameter_.NewParameterValue.UIntValue = FloatBits(PickFloat(in));
      PointTo(setParameter_, in);
      break;
    case FF_INSTANTIATE_GL: case FF_RESIZE:
      viewport_ = PickViewportStruct(in);
      PointTo(viewport_, in);
      break;
    case FF_SET_TIME:
      // The clock is passed by reference and belongs to the caller, so it can carry on from call
      // to call.
      seconds_ = PickSeconds(in, clock);
      PointTo(seconds_, in);
      break;
    case FF_SET_BEATINFO:
      // A braced list is evaluated left to right, so the same bytes give the same pair with every
      // compiler.
      beat_ = {PickFloat(in), PickFloat(in)};
      PointTo(beat_, in);
      break;
    case FF_SET_HOSTINFO:
      DecodeHostInfo(in);
      break;
    case FF_GET_PARAMETER_ELEMENT_NAME: case FF_GET_PARAMETER_ELEMENT_VALUE:
      element_ = {PickIndex(in, parameters), PickIndex(in, 12)};
      PointTo(element_, in);
      break;
    case FF_SET_PARAMETER_ELEMENT_VALUE:
      setElement_.ParameterNumber = PickIndex(in, parameters);
      setElement_.ElementNumber = PickIndex(in, 12);
      setElement_.NewParameterValue.UIntValue = FloatBits(PickFloat(in));
      PointTo(setElement_, in);
      break;
    case FF_GET_RANGE:
      range_.parameterNumber = PickIndex(in, parameters);
      PointTo(range_, in);
      break;
    case FF_GET_THUMBNAIL:
      // Each side is 0 to 4, so empty thumbnails occur too. The buffer has exactly four bytes per
      // pixel, at most 64, so a memory checker can notice a write past its end.
      thumbnail_.width = in.Byte() % 5;
      thumbnail_.height = in.Byte() % 5;
      if (in.Byte() % 2) {
        buffer_ = std::make_unique<char[]>(std::size_t{thumbnail_.width} * thumbnail_.height * 4);
        thumbnail_.rgbaPixelBuffer = buffer_.get();
      }
      PointTo(thumbnail_, in);
      break;
    case FF_GET_PARAMETER_EVENTS:
      // Set before the buffer is sized from it. The count stays even when no buffer is made, so a
      // plugin can meet events announced without an array.
      events_.numEvents = in.Byte() % 4;
      if (in.Byte() % 2) {
        buffer_ = std::make_unique<char[]>(sizeof(ParamEventStruct) * events_.numEvents);
        events_.events = reinterpret_cast<ParamEventStruct*>(buffer_.get());
      }
      PointTo(events_, in);
      break;
    case FF_GET_PARAM_GROUP: case FF_GET_PARAM_DISPLAY_NAME:
      DecodeString(in, parameters);
      break;
    case FF_PROCESS_OPENGL:
      DecodeFrame(in, host, hostFramebuffer);
      break;
    case FF_GET_INFO: case FF_DEINITIALISE: case FF_GET_NUM_PARAMETERS: case FF_GET_EXTENDED_INFO:
    case FF_DEINSTANTIATE_GL: case FF_CONNECT: case FF_DISCONNECT: case FF_GET_PLUGIN_SHORT_NAME:
    case FF_INITIALISE_V2: case FF_GET_NUM_OPTION_SEPARATORS: case 44:
      break;  // no input: the host passes 0
    default:  // retired, unused and unknown codes: the input means nothing, any bits go
      value_ = UInt(in.Word());
      break;
  }
}

void CallInput::DecodeFrame(ByteReader& in, const FuzzHost& host, GLuint hostFramebuffer) {
  frame_.numInputTextures = in.Pick(kInputCounts);
  frame_.HostFBO = hostFramebuffer;
  // Needed because texturePointers_ keeps addresses of elements of textures_; if the vector grew
  // and moved, the earlier pointers would dangle.
  textures_.reserve(frame_.numInputTextures);
  for (FFUInt32 i = 0; i < frame_.numInputTextures; ++i) {
    textures_.push_back(host.PickTexture(in));
    texturePointers_.push_back(in.Byte() % 8 == 0 ? nullptr : &textures_.back());
  }
  // The count is not reset when the array is left out, so the plugin may see a positive count with
  // no array.
  if (in.Byte() % 16 != 0) frame_.inputTextures = texturePointers_.data();
  PointTo(frame_, in);
}

void CallInput::DecodeString(ByteReader& in, FFUInt32 parameterCount) {
  string_.ParameterNumber = PickIndex(in, parameterCount);
  // The buffer below gets exactly this size, so writing more than MaxToWrite bytes runs off its
  // end.
  string_.MaxToWrite = PickBufferSize(in);
  if (in.Byte() % 8 != 0) {
    buffer_ = std::make_unique<char[]>(string_.MaxToWrite);
    string_.Address = buffer_.get();
  }
  PointTo(string_, in);
}

void CallInput::DecodeHostInfo(ByteReader& in) {
  hostName_ = PickText(in);
  hostVersion_ = PickText(in);
  const std::uint8_t nulls = in.Byte();
  // Bits 0 and 1 drop name and version independently; 3 drops both. The pointers lead into the
  // member strings, which must not change afterwards.
  hostInfo_.name = nulls & 1 ? nullptr : hostName_.c_str();
  hostInfo_.version = nulls & 2 ? nullptr : hostVersion_.c_str();
  PointTo(hostInfo_, in);
}

}  // namespace fxfuzz
