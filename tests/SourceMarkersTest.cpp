// Compile messages in the author's terms: each driver's way of writing a location
// in a joined text becomes the file and line it came from.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect_check/GlslangReport.h"
#include "ffgl/ffglex/SourceMarkers.h"
#include "tests/GlTestEnvironment.h"
#include "tests/ShaderProbe.h"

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
      // A file's first line, right after its marker: the effect's follows the
      // library's last line, the library's follows the host's header.
      {"0:100001(3): error: first", "my (effect).glsl:1:3: error: first"},
      {"ERROR: 1:100001: 'x' : first", "ERROR: my (effect).glsl:1: 'x' : first"},
      {"0(100001) : error C1008: first", "my (effect).glsl:1 : error C1008: first"},
      {"0:200001(1): error: first", "shaders/library_core.glsl:1:1: error: first"},
      {"ERROR: 1:200001: 'y' : first", "ERROR: shaders/library_core.glsl:1: 'y' : first"},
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

// The driver's log of a fragment text that does not compile.
std::string CompileLog(const std::string& text) {
  fxtest::SharedGlContext();
  const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE, length = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  EXPECT_EQ(ok, GL_FALSE) << text;
  return log.c_str();
}

// An error on the very first line of a file of the assembled main pass, as the
// driver reports it: the line right after the file's marker is that file's line 1.
TEST(SourceMarkers, AnErrorOnAFilesFirstLineIsThatFilesLineOne) {
  const struct {
    int number;
    const char* file;
  } files[] = {{1, "effect.glsl"}, {2, "shaders/library_core.glsl"}, {7, "shaders/brand.glsl"}};
  const std::string assembled = fxtest::ComposeProbeShader("vec4 probe(vec2 uv) { return srcPM(uv); }");
  for (const auto& f : files) {
    const std::string marker = ffglex::SourceMarker(f.number, f.file);
    std::string text = assembled;
    const std::size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos) << f.file;
    text.insert(at + marker.size(), "float fxFirstLine = Glw;\n");
    const std::string named = ffglex::NameSources(text, CompileLog(text));
    const std::size_t error = named.find("Glw");
    ASSERT_NE(error, std::string::npos) << named;
    const std::size_t newline = named.rfind('\n', error);
    const std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    EXPECT_EQ(named.substr(lineStart, std::string(f.file).size() + 3), std::string(f.file) + ":1:") << named;
  }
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
