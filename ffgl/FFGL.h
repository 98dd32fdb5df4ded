#pragma once
// The FFGL 2.x binary interface shared by plug-ins and hosts: function codes,
// result codes and the structures that travel through plugMain.

#include <bit>
#include <cstddef>
#include <cstdint>

using FFUInt32 = std::uint32_t;
using FFResult = std::uint32_t;

// Both members start at the same address, so writing UIntValue sets four of the eight bytes. Code
// that then reads PointerValue also sees four bytes this write did not set.
union FFMixed {
  FFUInt32 UIntValue;
  void* PointerValue;
};
static_assert(sizeof(FFMixed) == 8 && alignof(FFMixed) == 8);

constexpr FFResult FF_SUCCESS = 0;
// Read as float bits this is a NaN, so an answer that carries an ordinary float value cannot be
// mistaken for a failure.
constexpr FFResult FF_FAIL = 0xFFFFFFFFu;
constexpr FFUInt32 FF_TRUE = 1;
constexpr FFUInt32 FF_FALSE = 0;
constexpr FFUInt32 FF_SUPPORTED = 1;
constexpr FFUInt32 FF_UNSUPPORTED = 0;
// A pointer-valued call that fails answers with this value (or NULL).
constexpr std::uintptr_t FF_FAIL_POINTER = 0x00000000FFFFFFFFull;

// The numbers are the protocol: keep them explicit and never renumber. They have gaps, such as 3
// and 11, and because the underlying type is fixed, a host's unlisted number is still a valid
// value of the enum, so a switch needs a path for it.
enum FFFunctionCode : FFUInt32 {
  FF_GET_INFO = 0,
  FF_DEINITIALISE = 2,
  FF_GET_NUM_PARAMETERS = 4,
  FF_GET_PARAMETER_NAME = 5,
  FF_GET_PARAMETER_DEFAULT = 6,
  FF_GET_PARAMETER_DISPLAY = 7,
  FF_SET_PARAMETER = 8,
  FF_GET_PARAMETER = 9,
  FF_GET_PLUGIN_CAPS = 10,
  FF_GET_EXTENDED_INFO = 13,
  FF_GET_PARAMETER_TYPE = 15,
  FF_GET_INPUT_STATUS = 16,
  FF_PROCESS_OPENGL = 17,
  FF_INSTANTIATE_GL = 18,
  FF_DEINSTANTIATE_GL = 19,
  FF_SET_TIME = 20,
  FF_CONNECT = 21,
  FF_DISCONNECT = 22,
  FF_RESIZE = 23,
  FF_GET_NUM_PARAMETER_ELEMENTS = 31,
  FF_GET_PARAMETER_USAGE = 32,
  FF_GET_PLUGIN_SHORT_NAME = 33,
  FF_INITIALISE_V2 = 34,
  FF_GET_PARAMETER_ELEMENT_NAME = 35,
  FF_GET_PARAMETER_ELEMENT_VALUE = 36,
  FF_SET_PARAMETER_ELEMENT_VALUE = 37,
  FF_SET_BEATINFO = 38,
  FF_SET_HOSTINFO = 39,
  FF_SET_SAMPLERATE = 40,
  FF_GET_RANGE = 41,
  FF_GET_THUMBNAIL = 42,
  FF_GET_NUM_FILE_PARAMETER_EXTENSIONS = 43,
  FF_GET_FILE_PARAMETER_EXTENSION = 44,
  FF_GET_PARAMETER_VISIBILITY = 45,
  FF_GET_PARAMETER_EVENTS = 46,
  FF_GET_NUM_OPTION_SEPARATORS = 47,
  FF_GET_OPTION_SEPARATOR = 48,
  FF_ENABLE_PLUGIN_CAP = 49,
  FF_GET_PARAM_GROUP = 50,
  FF_GET_PARAM_DISPLAY_NAME = 51,
};

enum FFPluginType : FFUInt32 { FF_EFFECT = 0, FF_SOURCE = 1, FF_MIXER = 2 };

enum FFCapability : FFUInt32 {
  FF_CAP_SET_TIME = 5,
  FF_CAP_MINIMUM_INPUT_FRAMES = 10,
  FF_CAP_MAXIMUM_INPUT_FRAMES = 11,
  FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION = 16,
};

enum FFParameterType : FFUInt32 {
  FF_TYPE_BOOLEAN = 0,
  FF_TYPE_EVENT = 1,
  FF_TYPE_RED = 2,
  FF_TYPE_GREEN = 3,
  FF_TYPE_BLUE = 4,
  FF_TYPE_XPOS = 5,
  FF_TYPE_YPOS = 6,
  FF_TYPE_STANDARD = 10,
  FF_TYPE_OPTION = 11,
  FF_TYPE_BUFFER = 12,
  FF_TYPE_INTEGER = 13,
  FF_TYPE_FILE = 14,
  FF_TYPE_TEXT = 100,
  FF_TYPE_HUE = 200,
  FF_TYPE_SATURATION = 201,
  FF_TYPE_BRIGHTNESS = 202,
  FF_TYPE_ALPHA = 203,
};

// Text and file parameters travel as char pointers instead of float bits: in
// SET_PARAMETER, GET_PARAMETER and GET_PARAMETER_DEFAULT.
inline bool CarriesText(FFUInt32 type) { return type == FF_TYPE_TEXT || type == FF_TYPE_FILE; }

// A 16-character name fills PluginName to its last byte, so a reader has to stop at the array
// size; strlen would run on into PluginType.
struct PluginInfoStruct {
  FFUInt32 APIMajorVersion;
  FFUInt32 APIMinorVersion;
  char PluginUniqueID[4];  // not NUL-terminated
  char PluginName[16];     // not NUL-terminated
  FFUInt32 PluginType;
};
static_assert(sizeof(PluginInfoStruct) == 32);

struct PluginExtendedInfoStruct {
  FFUInt32 PluginMajorVersion;
  FFUInt32 PluginMinorVersion;
  const char* Description;
  const char* About;
  FFUInt32 FreeFrameExtendedDataSize;
  void* FreeFrameExtendedDataBlock;
};
// 4 + 4 + 8 + 8 + 4, then 4 bytes of padding so that the last pointer is aligned, then 8: 40.
static_assert(sizeof(PluginExtendedInfoStruct) == 40);

// The union's 8-byte alignment puts NewParameterValue at offset 8, after 4 bytes of padding.
// CarriesText on the parameter's type tells which member of it to read.
struct SetParameterStruct {
  FFUInt32 ParameterNumber;
  FFMixed NewParameterValue;
};
static_assert(sizeof(SetParameterStruct) == 16);

struct FFGLViewportStruct {
  FFUInt32 x, y, width, height;  // x, y: the bottom-left corner
};
static_assert(sizeof(FFGLViewportStruct) == 16);

// The picture may fill just part of the texture, so sampling has to scale: a Width of 1920 in a
// HardwareWidth of 2048 ends at u = 1920 / 2048 = 0.9375, not at 1.
struct FFGLTextureStruct {
  FFUInt32 Width, Height;
  FFUInt32 HardwareWidth, HardwareHeight;
  FFUInt32 Handle;  // GL_TEXTURE_2D name; picture in the lower-left Width x Height
};
static_assert(sizeof(FFGLTextureStruct) == 20);

struct ProcessOpenGLStruct {
  FFUInt32 numInputTextures;
  FFGLTextureStruct** inputTextures;  // entries may be NULL
  FFUInt32 HostFBO;
};
static_assert(sizeof(ProcessOpenGLStruct) == 24);

// The text is written into the buffer at Address. One of exactly MaxToWrite chars leaves no room
// for a terminator, so the reader must bound its read by that count.
struct GetStringStruct {
  FFUInt32 ParameterNumber;
  char* Address;
  FFUInt32 MaxToWrite;  // at most this many chars, NUL not required
};
static_assert(sizeof(GetStringStruct) == 24);

struct GetParameterElementNameStruct {
  FFUInt32 ParameterNumber;
  FFUInt32 ElementNumber;
};

// Input of GET_FILE_PARAMETER_EXTENSION: which extension of which file parameter.
struct GetFileParamExtensionStruct {
  FFUInt32 ParameterNumber;
  FFUInt32 ExtensionNumber;
};

// The two numbers fill the first 8 bytes, so unlike in SetParameterStruct the value follows
// without padding.
struct SetParameterElementValueStruct {
  FFUInt32 ParameterNumber;
  FFUInt32 ElementNumber;
  FFMixed NewParameterValue;
};

struct SetBeatinfoStruct {
  float bpm;
  float barPhase;
};

struct SetHostinfoStruct {
  const char* name;
  const char* version;
};

struct RangeStruct {
  float min, max;
};

struct GetRangeStruct {
  FFUInt32 parameterNumber;
  RangeStruct range;
};
static_assert(sizeof(GetRangeStruct) == 12);

struct GetThumbnailStruct {
  FFUInt32 width, height;
  void* rgbaPixelBuffer;
};
static_assert(sizeof(GetThumbnailStruct) == 16 && offsetof(GetThumbnailStruct, rgbaPixelBuffer) == 8);

// The event flag of a parameter whose visibility changed (display name 0x02,
// value 0x04 and option elements 0x08 are never raised here).
constexpr std::uint64_t FF_EVENT_FLAG_VISIBILITY = 0x01;

struct ParamEventStruct {
  FFUInt32 ParameterNumber;
  std::uint64_t eventFlags;
};
static_assert(sizeof(ParamEventStruct) == 16 && offsetof(ParamEventStruct, eventFlags) == 8);

struct GetParamEventsStruct {
  FFUInt32 numEvents;
  ParamEventStruct* events;
};
static_assert(sizeof(GetParamEventsStruct) == 16 && offsetof(GetParamEventsStruct, events) == 8);

#if defined(_WIN32)
#define FF_EXPORT extern "C" __declspec(dllexport)
#define FF_STDCALL __stdcall
#else
#define FF_EXPORT extern "C" __attribute__((visibility("default")))
#define FF_STDCALL
#endif

using FFLogCallback = void(FF_STDCALL*)(const char*);
using FFPlugMainFunc = FFMixed (*)(FFUInt32, FFMixed, void*);
using FFSetLogCallbackFunc = void (*)(FFLogCallback);

// Copies the bits and converts nothing: 1.0f becomes 0x3F800000, not 1. Reading a plain integer 1
// back through BitsToFloat would give about 1.4e-45.
inline FFUInt32 FloatBits(float f) { return std::bit_cast<FFUInt32>(f); }
inline float BitsToFloat(FFUInt32 u) { return std::bit_cast<float>(u); }
