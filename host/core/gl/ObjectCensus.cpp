/*
 * Takes snapshots of the live GL names by asking about each number in turn, and compares two of
 * them as sorted sets. The kind table drives everything: its order decides which list in a census
 * belongs to which kind, so TakeCensus, Compare and DescribeCounts depend on the same indexes. The
 * scan needs the context of interest to be current, while comparing and describing work on the
 * stored numbers without GL.
 */
#include "host/core/gl/ObjectCensus.h"

#include <algorithm>
#include <iterator>

namespace fxhost {
namespace {

// What `exists` accepts decides what counts as alive: a texture name generated but never bound
// does not, while a deleted program still in use does.
struct Kind {
  const char* name;
  GLboolean (*exists)(GLuint);
  GLuint (*freshName)();  // made and deleted again: above every name alive
};

// GLEW's entry points are variables filled in at run time, so wrap them.
const Kind kKinds[] = {
    {"texture", [](GLuint n) { return glIsTexture(n); },
     [] { GLuint n = 0; glGenTextures(1, &n); glDeleteTextures(1, &n); return n; }},
    {"buffer", [](GLuint n) { return glIsBuffer(n); },
     [] { GLuint n = 0; glGenBuffers(1, &n); glDeleteBuffers(1, &n); return n; }},
    {"framebuffer", [](GLuint n) { return glIsFramebuffer(n); },
     [] { GLuint n = 0; glGenFramebuffers(1, &n); glDeleteFramebuffers(1, &n); return n; }},
    {"renderbuffer", [](GLuint n) { return glIsRenderbuffer(n); },
     [] { GLuint n = 0; glGenRenderbuffers(1, &n); glDeleteRenderbuffers(1, &n); return n; }},
    {"vertex array", [](GLuint n) { return glIsVertexArray(n); },
     [] { GLuint n = 0; glGenVertexArrays(1, &n); glDeleteVertexArrays(1, &n); return n; }},
    {"program", [](GLuint n) { return glIsProgram(n); },
     [] { const GLuint n = glCreateProgram(); glDeleteProgram(n); return n; }},
    {"shader", [](GLuint n) { return glIsShader(n); },
     [] { const GLuint n = glCreateShader(GL_FRAGMENT_SHADER); glDeleteShader(n); return n; }},
    {"sampler", [](GLuint n) { return glIsSampler(n); },
     [] { GLuint n = 0; glGenSamplers(1, &n); glDeleteSamplers(1, &n); return n; }},
    {"query", [](GLuint n) { return glIsQuery(n); },
     [] { GLuint n = 0; glGenQueries(1, &n); glDeleteQueries(1, &n); return n; }},
};

// A driver may hand out ever higher names in a long-lived context (Mesa does),
// or reuse the lowest free ones: scan to the newest name or to a floor that
// covers any dense numbering.
constexpr GLuint kScanAtLeast = 4096;

void AppendNames(const char* kind, const std::vector<GLuint>& names, std::vector<std::string>& out) {
  for (GLuint n : names) out.push_back(std::string(kind) + " " + std::to_string(n));
}

}  // namespace

ObjectCensus TakeCensus() {
  ObjectCensus census;
  for (const Kind& kind : kKinds) {
    std::vector<GLuint>& alive = census.names.emplace_back();
    // A fresh name of 12 still scans 1 to 4096, one of 5000 scans to 5000. The fresh name is
    // deleted before the scan starts, so it does not count itself.
    const GLuint last = std::max(kind.freshName(), kScanAtLeast);
    // Zero is never an object's name. Counting upwards leaves each list sorted, which
    // set_difference in Compare relies on.
    for (GLuint n = 1; n <= last; ++n)
      if (kind.exists(n)) alive.push_back(n);
  }
  return census;
}

// Both censuses must hold a list for every kind, as those from TakeCensus do. Names are compared
// by number alone: texture 12 deleted and made again in between is no change.
CensusChange Compare(const ObjectCensus& before, const ObjectCensus& after) {
  CensusChange change;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    std::vector<GLuint> created, deleted;
    const auto& b = before.names[k];
    const auto& a = after.names[k];
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(created));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(deleted));
    AppendNames(kKinds[k].name, created, change.created);
    AppendNames(kKinds[k].name, deleted, change.deleted);
  }
  return change;
}

std::string Describe(const CensusChange& change) {
  if (change.Empty()) return "no change";
  std::string text;
  auto append = [&](const char* verb, const std::vector<std::string>& items) {
    // The empty text marks the first item, so the separator also falls correctly between the
    // created and deleted groups.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + std::string(verb) + " " + item;
  };
  append("created", change.created);
  append("deleted", change.deleted);
  return text;
}

std::size_t Total(const ObjectCensus& census) {
  std::size_t total = 0;
  for (const auto& names : census.names) total += names.size();
  return total;
}

std::string DescribeCounts(const ObjectCensus& census) {
  std::string text;
  // Bounded by both sizes, so a default-constructed census without lists gives "none".
  for (std::size_t k = 0; k < census.names.size() && k < std::size(kKinds); ++k)
    if (!census.names[k].empty())
      text += (text.empty() ? "" : ", ") + std::string(kKinds[k].name) + " " + std::to_string(census.names[k].size());
  return text.empty() ? "none" : text;
}

}  // namespace fxhost
