// The build's check of one effect: constructs it as a host would (no GL needed),
// writes each pass the plug-in will compile, lets glslangValidator read it and
// fails with the author's file and line when it finds an error.
// Usage: <effect>_shader_check GLSLANGVALIDATOR OUTPUT_FOLDER

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effect_check/GlslangReport.h"
#include "effect_check/PassOfLine.h"
#include "ffgl/CFFGLPluginInfo.h"
#include "framework/FXBase.h"
#include "platform/Process.h"

namespace {

struct Run {
  int status = -1;
  std::string output;
};

Run RunGlslang(const std::string& glslang, const std::string& file) {
  std::string error;
  platform::ChildPipe pipe = platform::StartPiped({glslang, file}, platform::PipeEnd::ChildOutput, true, &error);
  if (!pipe.stream) return {-1, glslang + ": " + error};
  Run run;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.stream)) > 0;) run.output.append(chunk, got);
  run.status = platform::FinishPiped(pipe);
  return run;
}

std::unique_ptr<FXBase> MakeEffect() {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  CFFGLPlugin* instance = nullptr;
  if (!info || info->CreateInstance(&instance) != FF_SUCCESS || !instance) return nullptr;
  std::unique_ptr<CFFGLPlugin> owned(instance);
  if (!dynamic_cast<FXBase*>(instance)) return nullptr;
  return std::unique_ptr<FXBase>(static_cast<FXBase*>(owned.release()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " GLSLANGVALIDATOR OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string glslang = argv[1];
  const std::filesystem::path folder = argv[2];
  const std::unique_ptr<FXBase> effect = MakeEffect();
  if (!effect) {
    std::cerr << "the module registers no effect built on FXBase\n";
    return 1;
  }
  std::filesystem::create_directories(folder);
  // An error in a text every pass shares is found in each: said once, naming them.
  std::vector<std::pair<std::string, std::string>> findings;  // line, passes
  bool clean = true;
  const std::vector<FXBase::ComposedPass> passes = effect->ComposedPasses();
  for (const FXBase::ComposedPass& pass : passes) {
    const std::string file = (folder / (pass.name + ".frag")).string();
    std::ofstream(file) << pass.fragmentText;
    const Run run = RunGlslang(glslang, file);
    if (run.status == 0) continue;
    clean = false;
    const std::vector<std::string> report = fx::CompilerStyleReport(pass.fragmentText, run.output);
    // Without a located line (glslangValidator missing, say) the output is shown whole.
    if (report.empty()) findings.push_back({run.output, file});
    for (const std::string& line : report) {
      auto same = std::find_if(findings.begin(), findings.end(), [&](const auto& f) { return f.first == line; });
      if (same == findings.end())
        findings.push_back({line, pass.name});
      else
        same->second += ", " + pass.name;
    }
  }
  // The effect's own lines are placed in the function, and so the pass, that holds them.
  const fx::EffectFile effectFile = fx::EffectFileIn(passes.front().fragmentText);
  const std::string prefix = std::string(effectFile.name) + ":";
  for (const auto& [line, reportedBy] : findings) {
    int number = 0;
    const bool own = !effectFile.name.empty() && line.rfind(prefix, 0) == 0 &&
                     std::sscanf(line.c_str() + prefix.size(), "%d", &number) == 1;
    std::cerr << line << " (" << (own ? fx::WherePassesMeetIt(effectFile.text, number, reportedBy) : reportedBy) << ")\n";
  }
  return clean ? 0 : 1;
}
