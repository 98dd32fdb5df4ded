// Compile messages in the author's terms: each driver's way of writing a location
// in a joined text becomes the file and line it came from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_check/GlslangReport.h"
#include "ffgl/ffglex/SourceMarkers.h"

namespace {

// A header of five lines (as the host's composition puts before the assembly),
// then a library file and the effect, each behind its marker.
const std::string kJoined = "#version 410 core\nuniform float A;\nuniform float B;\nout vec4 fragColor;\n\n" +
                            ffglex::SourceMarker(2, "shaders/library_core.glsl") + "\nfloat f() { return 1.0; }\n" +
                            ffglex::SourceMarker(1, "my (effect).glsl") + "// 1\n// 2\nvoid main() {}\n";

TEST(SourceMarkers, LocationsOfEveryDriverNameTheFileAndLine) {
  const struct {
    const char* log;
    const char* named;
  } cases[] = {
      {"0:100007(23): error: `Glw' undeclared", "my (effect).glsl:7:23: error: `Glw' undeclared"},  // Mesa
      {"ERROR: 1:100007: 'Glw' : undeclared identifier", "ERROR: my (effect).glsl:7: 'Glw' : undeclared identifier"},
      {"0(100003) : error C1008: undefined variable", "my (effect).glsl:3 : error C1008: undefined variable"},
      {"0:200002(5): error: in the library", "shaders/library_core.glsl:2:5: error: in the library"},
      // Before the first marker: the host's header, as the driver counts it.
      {"0:3(15): error: redefinition", "0:3(15): error: redefinition"},
      // Not a location.
      {"error: linking failed", "error: linking failed"},
      {"3 errors", "3 errors"},
  };
  for (const auto& c : cases) EXPECT_EQ(ffglex::NameSources(kJoined, c.log), c.named) << c.log;
  EXPECT_EQ(ffglex::NameSources(kJoined, "0:100002(1): a\nwarning: b\n0:100003(2): c\n"),
            "my (effect).glsl:2:1: a\nwarning: b\nmy (effect).glsl:3:2: c\n");
  // A text without markers leaves every log alone.
  EXPECT_EQ(ffglex::NameSources("void main() {}", "0:100007(1): error: x"), "0:100007(1): error: x");
}

TEST(GlslangReport, ErrorsAndWarningsInTheFormCompilersUse) {
  const std::string output =
      "/tmp/main.frag\n"
      "WARNING: 0:2: 'x' : something to note \n"
      "ERROR: 1:100007: 'Glw' : undeclared identifier \n"
      "ERROR: 1:100007: '' : compilation terminated \n"
      "ERROR: 2 compilation errors.  No code generated.\n";
  EXPECT_EQ(fx::CompilerStyleReport(kJoined, output),
            (std::vector<std::string>{"0:2: warning: 'x' : something to note",
                                      "my (effect).glsl:7: error: 'Glw' : undeclared identifier"}));
}

}  // namespace
