#pragma once
// Which GL object names are alive right now, by kind: the proof that a plug-in makes no
// objects per frame and leaves none behind after its instances are gone.

#include <GL/glew.h>

#include <string>
#include <vector>

namespace fxhost {

struct ObjectCensus {
  // One sorted name list per kind: texture, buffer, framebuffer, renderbuffer, vertex
  // array, program, shader, sampler, query.
  std::vector<std::vector<GLuint>> names;
};

struct CensusChange {
  std::vector<std::string> created, deleted;  // e.g. "texture 12"
  bool Empty() const { return created.empty() && deleted.empty(); }
};

// Scans the names of every kind with the glIs* queries, up to a name of that kind
// made (and deleted) for the purpose, so that no live name is above the scan.
ObjectCensus TakeCensus();
CensusChange Compare(const ObjectCensus& before, const ObjectCensus& after);
// "created texture 12, deleted buffer 3" or "no change".
std::string Describe(const CensusChange& change);
// All the names alive, of every kind.
std::size_t Total(const ObjectCensus& census);
// "texture 3, framebuffer 1" (kinds with none left out) or "none".
std::string DescribeCounts(const ObjectCensus& census);

}  // namespace fxhost
