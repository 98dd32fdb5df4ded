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

void Count(Query query, void* returnAddress) {
  if (FromCountedModule(returnAddress)) counts[query].fetch_add(1, std::memory_order_relaxed);
}

// Counts a call made from `from`, then makes it on the driver's entry.
template <Query query, typename R, typename... Args>
R Forward(void* from, Args... args) {
  Count(query, from);
  if (!real[query]) real[query] = dlsym(RTLD_NEXT, kNames[query]);
  return reinterpret_cast<R (*)(Args...)>(real[query])(args...);
}

// What glXGetProcAddressARB hands out in place of the driver's entry.
template <Query query, typename R, typename... Args>
R Counted(Args... args) {
  return Forward<query, R, Args...>(__builtin_return_address(0), args...);
}

struct Wrapper {
  Query query;
  void* function;
};
const Wrapper kWrappers[] = {
    {kGetUniformLocation, reinterpret_cast<void*>(Counted<kGetUniformLocation, GLint, GLuint, const GLchar*>)},
    {kGetAttribLocation, reinterpret_cast<void*>(Counted<kGetAttribLocation, GLint, GLuint, const GLchar*>)},
    {kGetProgramiv, reinterpret_cast<void*>(Counted<kGetProgramiv, void, GLuint, GLenum, GLint*>)},
    {kGetShaderiv, reinterpret_cast<void*>(Counted<kGetShaderiv, void, GLuint, GLenum, GLint*>)},
    {kGetIntegeri_v, reinterpret_cast<void*>(Counted<kGetIntegeri_v, void, GLenum, GLuint, GLint*>)},
    {kCheckFramebufferStatus, reinterpret_cast<void*>(Counted<kCheckFramebufferStatus, GLenum, GLenum>)},
    {kIsFramebuffer, reinterpret_cast<void*>(Counted<kIsFramebuffer, GLboolean, GLuint>)},
    {kIsProgram, reinterpret_cast<void*>(Counted<kIsProgram, GLboolean, GLuint>)},
    {kGetQueryObjectiv, reinterpret_cast<void*>(Counted<kGetQueryObjectiv, void, GLuint, GLenum, GLint*>)},
    {kGetQueryObjectui64v, reinterpret_cast<void*>(Counted<kGetQueryObjectui64v, void, GLuint, GLenum, GLuint64*>)},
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

#define FX_EXPORT __attribute__((visibility("default")))
#define FX_FROM __builtin_return_address(0)

using GetProcAddress = void (*(*)(const GLubyte*))();

FX_EXPORT void (*glXGetProcAddressARB(const GLubyte* name))() {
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

FX_EXPORT void glGetIntegerv(GLenum n, GLint* v) { Forward<kGetIntegerv, void>(FX_FROM, n, v); }
FX_EXPORT void glGetBooleanv(GLenum n, GLboolean* v) { Forward<kGetBooleanv, void>(FX_FROM, n, v); }
FX_EXPORT void glGetFloatv(GLenum n, GLfloat* v) { Forward<kGetFloatv, void>(FX_FROM, n, v); }
FX_EXPORT GLboolean glIsEnabled(GLenum c) { return Forward<kIsEnabled, GLboolean>(FX_FROM, c); }
FX_EXPORT GLboolean glIsTexture(GLuint t) { return Forward<kIsTexture, GLboolean>(FX_FROM, t); }
FX_EXPORT GLenum glGetError() { return Forward<kGetError, GLenum>(FX_FROM); }
FX_EXPORT void glGetTexLevelParameteriv(GLenum t, GLint l, GLenum n, GLint* v) {
  Forward<kGetTexLevelParameteriv, void>(FX_FROM, t, l, n, v);
}

}  // extern "C"
