// Compile messages in the author's terms: each driver's way of writing a location
// in a joined text becomes the file and line it came from.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect_check/GlslangReport.h"
#include "effect_check/PassOfLine.h"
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

// Every pass compiles the whole effect file; a finding is placed in the function,
// and so the pass, that holds its line. Comments, preprocessor lines, a struct and
// a prototype hold no function; braces and parentheses inside a body are its own.
TEST(GlslangReport, AFindingNamesThePassWhoseFunctionHoldsIt) {
  constexpr char kEffect[] =
      "// fxPre( is only a comment { \n"            // 1
      "#define GLOW(x) (x) { \n"                    // 2
      "struct Spot { vec2 at; };\n"                  // 3
      "float glow(float x);\n"                       // 4
      "float glow(float x)\n"                        // 5
      "{ return x * 2.0; }\n"                        // 6
      "vec4 fxPre(vec2 uv) {\n"                      // 7
      "  /* } main() { */ vec4 s = vec4(0.0);\n"     // 8
      "  for (int k = 0; k < 2; ++k) { s += srcPM(uv); }\n"  // 9
      "  return s;\n"                                // 10
      "}\n"                                          // 11
      "uniform float Glow;\n"                        // 12
      "void fxMainVob() {\n"                         // 13
      "  fragColor = preAt(uv) * Glw;\n"             // 14
      "}\n"                                          // 15
      "vec4 fxState(vec2 uv) { return stateAt(uv); }\n";  // 16
  const struct {
    int line;
    const char* said;
  } cases[] = {
      {1, "outside any function, compiled by main, pre"}, {2, "outside any function, compiled by main, pre"},
      {3, "outside any function, compiled by main, pre"}, {4, "outside any function, compiled by main, pre"},
      {5, "in glow(), compiled by main, pre"},           {6, "in glow(), compiled by main, pre"},
      {7, "in fxPre(), the pre pass"},                   {8, "in fxPre(), the pre pass"},
      {9, "in fxPre(), the pre pass"},                   {11, "in fxPre(), the pre pass"},
      {12, "outside any function, compiled by main, pre"}, {13, "in main(), the main pass"},
      {14, "in main(), the main pass"},                  {16, "in fxState(), the state pass"},
  };
  for (const auto& c : cases) EXPECT_EQ(fx::WherePassesMeetIt(kEffect, c.line, "main, pre"), c.said) << c.line;

  // The effect's file is found in an assembled pass by its marker.
  const std::string pass = "#line 1 0 // lib.glsl\nvoid f() {}\n" + ffglex::SourceMarker(1, "my fx.glsl") + kEffect +
                           "#line 200001 2 // wrapper.glsl\nvoid main() {}\n";
  const fx::EffectFile file = fx::EffectFileIn(pass);
  EXPECT_EQ(file.name, "my fx.glsl");
  EXPECT_EQ(std::string(file.text) + "\n", kEffect);
}

}  // namespace
