// A preloaded library that counts the GL queries a plug-in makes: every call
// that asks the driver for state (glGet*, glIs*, glCheckFramebufferStatus),
// uniform and attribute look-ups by name included. On drivers that run GL on a
// thread of their own each of these can make the caller wait for the driver.
//
// Only calls made from the module whose path contains $FX_COUNT_MODULE are
// counted (the host's own queries are not the plug-in's). At exit the counts
// go to the file named by $FX_COUNT_OUT, one "name count" line each.
//
//   LD_PRELOAD=libfx_gl_query_counter.so FX_COUNT_MODULE=VobFlintgale.so
//     FX_COUNT_OUT=counts.txt fxhost bench ...
//
// Functions of GL 1.x come through the loader's exported symbols; later ones
// through glXGetProcAddressARB, which GLEW uses, and which this library answers
// with its counting wrappers.

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Query {
  kGetIntegerv, kGetBooleanv, kGetFloatv, kIsEnabled, kIsTexture, kGetError, kGetTexLevelParameteriv,
  kGetUniformLocation, kGetAttribLocation, kGetProgramiv, kGetShaderiv, kGetIntegeri_v,
  kCheckFramebufferStatus, kIsFramebuffer, kIsProgram, kGetQueryObjectiv, kGetQueryObjectui64v,
  kQueryCount
};

constexpr const char* kNames[kQueryCount] = {
    "glGetIntegerv", "glGetBooleanv", "glGetFloatv", "glIsEnabled", "glIsTexture", "glGetError",
    "glGetTexLevelParameteriv", "glGetUniformLocation", "glGetAttribLocation", "glGetProgramiv",
    "glGetShaderiv", "glGetIntegeri_v", "glCheckFramebufferStatus", "glIsFramebuffer", "glIsProgram",
    "glGetQueryObjectiv", "glGetQueryObjectui64v"};

std::atomic<std::uint64_t> counts[kQueryCount];
void* real[kQueryCount];

struct Range {
  std::uintptr_t begin = 0, end = 0;
};
Range module;

int FindModule(dl_phdr_info* info, size_t, void* wanted) {
  if (!info->dlpi_name || !std::strstr(info->dlpi_name, static_cast<const char*>(wanted))) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
    module.begin = info->dlpi_addr + header.p_vaddr;
    module.end = module.begin + header.p_memsz;
    return 1;
  }
  return 0;
}

// The module is loaded by the host after this library starts, so it is looked
// for on the first calls.
bool FromCountedModule(void* returnAddress) {
  const auto address = reinterpret_cast<std::uintptr_t>(returnAddress);
  if (module.end == 0) {
    const char* wanted = std::getenv("FX_COUNT_MODULE");
    if (!wanted || !*wanted) return false;
    dl_iterate_phdr(FindModule, const_cast<char*>(wanted));
  }
  return address >= module.begin && address < module.end;
}

template <typename F>
F Real(Query query) {
  if (!real[query]) real[query] = dlsym(RTLD_NEXT, kNames[query]);
  return reinterpret_cast<F>(real[query]);
}

void Count(Query query, void* returnAddress) {
  if (FromCountedModule(returnAddress)) counts[query].fetch_add(1, std::memory_order_relaxed);
}

#define FX_COUNTED(query) Count(query, __builtin_return_address(0))

// Wrappers handed out by glXGetProcAddressARB, which forward to the driver's entry.
GLint GetUniformLocation(GLuint program, const GLchar* name) {
  FX_COUNTED(kGetUniformLocation);
  return reinterpret_cast<PFNGLGETUNIFORMLOCATIONPROC>(real[kGetUniformLocation])(program, name);
}
GLint GetAttribLocation(GLuint program, const GLchar* name) {
  FX_COUNTED(kGetAttribLocation);
  return reinterpret_cast<PFNGLGETATTRIBLOCATIONPROC>(real[kGetAttribLocation])(program, name);
}
void GetProgramiv(GLuint program, GLenum name, GLint* value) {
  FX_COUNTED(kGetProgramiv);
  reinterpret_cast<PFNGLGETPROGRAMIVPROC>(real[kGetProgramiv])(program, name, value);
}
void GetShaderiv(GLuint shader, GLenum name, GLint* value) {
  FX_COUNTED(kGetShaderiv);
  reinterpret_cast<PFNGLGETSHADERIVPROC>(real[kGetShaderiv])(shader, name, value);
}
void GetIntegeri_v(GLenum name, GLuint index, GLint* value) {
  FX_COUNTED(kGetIntegeri_v);
  reinterpret_cast<PFNGLGETINTEGERI_VPROC>(real[kGetIntegeri_v])(name, index, value);
}
GLenum CheckFramebufferStatus(GLenum target) {
  FX_COUNTED(kCheckFramebufferStatus);
  return reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(real[kCheckFramebufferStatus])(target);
}
GLboolean IsFramebuffer(GLuint framebuffer) {
  FX_COUNTED(kIsFramebuffer);
  return reinterpret_cast<PFNGLISFRAMEBUFFERPROC>(real[kIsFramebuffer])(framebuffer);
}
GLboolean IsProgram(GLuint program) {
  FX_COUNTED(kIsProgram);
  return reinterpret_cast<PFNGLISPROGRAMPROC>(real[kIsProgram])(program);
}
void GetQueryObjectiv(GLuint query, GLenum name, GLint* value) {
  FX_COUNTED(kGetQueryObjectiv);
  reinterpret_cast<PFNGLGETQUERYOBJECTIVPROC>(real[kGetQueryObjectiv])(query, name, value);
}
void GetQueryObjectui64v(GLuint query, GLenum name, GLuint64* value) {
  FX_COUNTED(kGetQueryObjectui64v);
  reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(real[kGetQueryObjectui64v])(query, name, value);
}

struct Wrapper {
  Query query;
  void* function;
};
const Wrapper kWrappers[] = {
    {kGetUniformLocation, reinterpret_cast<void*>(GetUniformLocation)},
    {kGetAttribLocation, reinterpret_cast<void*>(GetAttribLocation)},
    {kGetProgramiv, reinterpret_cast<void*>(GetProgramiv)},
    {kGetShaderiv, reinterpret_cast<void*>(GetShaderiv)},
    {kGetIntegeri_v, reinterpret_cast<void*>(GetIntegeri_v)},
    {kCheckFramebufferStatus, reinterpret_cast<void*>(CheckFramebufferStatus)},
    {kIsFramebuffer, reinterpret_cast<void*>(IsFramebuffer)},
    {kIsProgram, reinterpret_cast<void*>(IsProgram)},
    {kGetQueryObjectiv, reinterpret_cast<void*>(GetQueryObjectiv)},
    {kGetQueryObjectui64v, reinterpret_cast<void*>(GetQueryObjectui64v)},
};

struct Report {
  ~Report() {
    const char* path = std::getenv("FX_COUNT_OUT");
    std::FILE* out = path && *path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    for (int i = 0; i < kQueryCount; ++i)
      std::fprintf(out, "%s %llu\n", kNames[i], static_cast<unsigned long long>(counts[i].load()));
    std::fclose(out);
  }
} report;

}  // namespace

extern "C" {

using GetProcAddress = void (*(*)(const GLubyte*))();

__attribute__((visibility("default"))) void (*glXGetProcAddressARB(const GLubyte* name))() {
  static const auto next = reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
  void (*function)() = next ? next(name) : nullptr;
  if (!function) return function;
  for (const Wrapper& wrapper : kWrappers) {
    if (std::strcmp(reinterpret_cast<const char*>(name), kNames[wrapper.query]) != 0) continue;
    real[wrapper.query] = reinterpret_cast<void*>(function);
    return reinterpret_cast<void (*)()>(wrapper.function);
  }
  return function;
}

__attribute__((visibility("default"))) void glGetIntegerv(GLenum name, GLint* value) {
  FX_COUNTED(kGetIntegerv);
  Real<decltype(&::glGetIntegerv)>(kGetIntegerv)(name, value);
}
__attribute__((visibility("default"))) void glGetBooleanv(GLenum name, GLboolean* value) {
  FX_COUNTED(kGetBooleanv);
  Real<decltype(&::glGetBooleanv)>(kGetBooleanv)(name, value);
}
__attribute__((visibility("default"))) void glGetFloatv(GLenum name, GLfloat* value) {
  FX_COUNTED(kGetFloatv);
  Real<decltype(&::glGetFloatv)>(kGetFloatv)(name, value);
}
__attribute__((visibility("default"))) GLboolean glIsEnabled(GLenum capability) {
  FX_COUNTED(kIsEnabled);
  return Real<decltype(&::glIsEnabled)>(kIsEnabled)(capability);
}
__attribute__((visibility("default"))) GLboolean glIsTexture(GLuint texture) {
  FX_COUNTED(kIsTexture);
  return Real<decltype(&::glIsTexture)>(kIsTexture)(texture);
}
__attribute__((visibility("default"))) GLenum glGetError() {
  FX_COUNTED(kGetError);
  return Real<decltype(&::glGetError)>(kGetError)();
}
__attribute__((visibility("default"))) void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum name,
                                                                      GLint* value) {
  FX_COUNTED(kGetTexLevelParameteriv);
  Real<decltype(&::glGetTexLevelParameteriv)>(kGetTexLevelParameteriv)(target, level, name, value);
}

}  // extern "C"
