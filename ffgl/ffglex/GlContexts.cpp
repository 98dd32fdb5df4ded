#include "ffgl/ffglex/GlContexts.h"

#include <GL/glew.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Platform.h"

namespace ffglex {
namespace {

constexpr GLuint kTagAttribute = 15;  // every GL 4.1 context has 16 vertex attributes

struct ContextRecord {
  const void* handle = nullptr;
  ContextId id = kUnnamedContext;
  GLuint tag = 0;      // the vertex array
  GLuint divisor = 0;  // what its attribute 15 holds
  int users = 0;
};

struct Registry {
  std::mutex mutex;
  std::vector<ContextRecord> records;
  ContextId lastId = kUnnamedContext;
  std::uint32_t salt = 0;
};

std::atomic<bool> aliasing{false};

const void* CurrentHandle() {
  static const int alias = 0;
  const void* handle = platform::CurrentGlContext();
  return handle && aliasing ? &alias : handle;
}

// Made as the library loads, before any instance: it is still here when an
// unload destroys the instances a host never released.
Registry contextRegistry;

Registry& Contexts() { return contextRegistry; }

// Different in every process and for every context, never 0 (the divisor of a
// vertex array nobody set) and below 2^31, so it reads back unchanged as a GLint.
GLuint DrawDivisor(Registry& registry, ContextId id) {
  if (registry.salt == 0) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto here = reinterpret_cast<std::uintptr_t>(&registry);
    registry.salt = static_cast<std::uint32_t>(ticks ^ (ticks >> 32) ^ here ^ (here >> 32)) | 1u;
  }
  const GLuint divisor = (registry.salt ^ static_cast<GLuint>(id * 0x9E3779B1u)) & 0x7fffffffu;
  return divisor ? divisor : 1u;
}

GLuint BoundVertexArray() {
  GLint bound = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
  return static_cast<GLuint>(bound);
}

GLuint MakeTag(GLuint divisor) {
  const GLuint previous = BoundVertexArray();
  GLuint tag = 0;
  glGenVertexArrays(1, &tag);
  glBindVertexArray(tag);
  glVertexAttribDivisor(kTagAttribute, divisor);
  glBindVertexArray(previous);
  return tag;
}

bool TagAnswers(const ContextRecord& record) {
  if (!record.tag || !glIsVertexArray(record.tag)) return false;
  const GLuint previous = BoundVertexArray();
  glBindVertexArray(record.tag);
  GLint divisor = 0;
  glGetVertexAttribiv(kTagAttribute, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
  glBindVertexArray(previous);
  return static_cast<GLuint>(divisor) == record.divisor;
}

std::vector<ContextRecord>::iterator Find(Registry& registry, const void* handle) {
  return std::find_if(registry.records.begin(), registry.records.end(),
                      [handle](const ContextRecord& r) { return r.handle == handle; });
}

std::vector<ContextRecord>::iterator Find(Registry& registry, ContextId id) {
  return std::find_if(registry.records.begin(), registry.records.end(),
                      [id](const ContextRecord& r) { return r.id == id; });
}

// The record for `handle`, copied: the GL calls that check its tag are made
// after the lock is let go (a host's synchronous debug callback may call in).
std::optional<ContextRecord> CopyRecord(Registry& registry, const void* handle) {
  const std::lock_guard<std::mutex> lock(registry.mutex);
  const auto record = Find(registry, handle);
  if (record == registry.records.end()) return std::nullopt;
  return *record;
}

void Forget(Registry& registry, ContextId id) {
  const std::lock_guard<std::mutex> lock(registry.mutex);
  const auto record = Find(registry, id);
  if (record != registry.records.end()) registry.records.erase(record);
}

// One more user of the record `id`; false when it went meanwhile (its last
// user released elsewhere).
bool AddUser(Registry& registry, ContextId id) {
  const std::lock_guard<std::mutex> lock(registry.mutex);
  const auto record = Find(registry, id);
  if (record == registry.records.end()) return false;
  ++record->users;
  return true;
}

}  // namespace

// A context is current on one thread at a time, so no other thread adds a
// record for this handle between the look-ups below.
ContextId EnterCurrentContext() {
  const void* handle = CurrentHandle();
  if (!handle) return kUnnamedContext;
  Registry& registry = Contexts();
  if (const std::optional<ContextRecord> known = CopyRecord(registry, handle)) {
    if (TagAnswers(*known) && AddUser(registry, known->id)) return known->id;
    // The old context is gone: its tag and everything kept for it mean nothing here.
    Forget(registry, known->id);
  }
  ContextRecord record;
  record.handle = handle;
  record.users = 1;
  {
    const std::lock_guard<std::mutex> lock(registry.mutex);
    record.id = ++registry.lastId;
    record.divisor = DrawDivisor(registry, record.id);
  }
  record.tag = MakeTag(record.divisor);
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.records.push_back(record);
  return record.id;
}

bool IsCurrentContext(ContextId id) {
  if (id == kUnnamedContext) return true;
  const void* handle = CurrentHandle();
  if (!handle) return false;
  Registry& registry = Contexts();
  const std::optional<ContextRecord> record = CopyRecord(registry, handle);
  if (!record || record->id != id) return false;
  if (TagAnswers(*record)) return true;
  Forget(registry, id);
  return false;
}

void LeaveContext(ContextId id, bool current) {
  if (id == kUnnamedContext) return;
  Registry& registry = Contexts();
  GLuint tag = 0;
  {
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto record = Find(registry, id);
    if (record == registry.records.end() || --record->users > 0) return;
    tag = record->tag;
    registry.records.erase(record);
  }
  if (current) glDeleteVertexArrays(1, &tag);
}

ContextId KnownCurrentContext() {
  const void* handle = CurrentHandle();
  if (!handle) return kUnnamedContext;
  Registry& registry = Contexts();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  const auto record = Find(registry, handle);
  return record == registry.records.end() ? kUnnamedContext : record->id;
}

void AliasContextHandlesForTesting(bool on) { aliasing = on; }

}  // namespace ffglex
