// Effect shader assembly as text: entry and coordinate renames, the safe-math
// rewrite's boundary rules, and the feature defines.

#include <gtest/gtest.h>

#include "framework/SafeMathRewrite.h"
#include "framework/ShaderAssembly.h"

namespace {

// A row whose two texts are equal states that the input must be left alone.
struct RewriteCase {
  const char* in;
  const char* out;
};

class SafeMath : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SafeMath, RewritesOnlyCalls) {
  EXPECT_EQ(fx::SafeMathRewrite(GetParam().in), GetParam().out);
  // Idempotent: the replacements never match again.
  EXPECT_EQ(fx::SafeMathRewrite(GetParam().out), GetParam().out);
}

// A name counts as a call when only spaces or tabs stand before its parenthesis; a newline there
// prevents the rewrite. A dot, letter, digit or underscore in front also prevents it, which is why
// inversesqrt keeps its sqrt. Comments are rewritten like code, and a bare name without a
// parenthesis stays.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SafeMath,
    ::testing::Values(RewriteCase{"pow(x,2.0)", "fxPow(x,2.0)"},
                      RewriteCase{"a = pow \t (x, y);", "a = fxPow \t (x, y);"},
                      RewriteCase{"pow\n(x, y)", "pow\n(x, y)"},
                      RewriteCase{"v.pow(x)", "v.pow(x)"},
                      RewriteCase{"mypow(x) _pow(x) 2pow(x)", "mypow(x) _pow(x) 2pow(x)"},
                      RewriteCase{"fxPow(x, y)", "fxPow(x, y)"},
                      RewriteCase{"log2(x) + log(x)", "fxLog2(x) + fxLog(x)"},
                      RewriteCase{"inversesqrt(x) * sqrt(x)", "inversesqrt(x) * fxSqrt(x)"},
                      RewriteCase{"// smoothstep(a)\nnormalize(v)", "// fxSmoothstep(a)\nfxNormalize(v)"},
                      RewriteCase{"atan(y, x) atan2", "fxAtan(y, x) atan2"},
                      RewriteCase{"pow", "pow"}));

TEST(Assembly, EntryRenameTakesOnlyTheFirstExactEntry) {
  const fx::FeatureSwitches features;
  // The search is plain text and does not skip comments. The first "void main()" is the one in the
  // comment, so that one is renamed and the real entry keeps its name.
  const std::string main = fx::AssembleMainPass("// void main() here\nvoid main() {}", features);
  EXPECT_NE(main.find("// void fxMainVob() here\nvoid main() {}"), std::string::npos);
  // Other spellings are not the entry: fxMainVob stays undefined and the
  // main pass will not compile.
  for (const char* entry : {"void main( ) {}", "void  main() {}", "void main(void) {}"})
    EXPECT_EQ(fx::AssembleMainPass(entry, features).find("void fxMainVob()"), std::string::npos)
        << entry;
}

TEST(Assembly, CoordinateRenameReachesEveryIuvOfTheEffectOnly) {
  // The rename replaces substrings, not whole identifiers, so my_i_uv turns into my_fxUV, and the
  // comment at the end changes as well.
  const std::string main =
      fx::AssembleMainPass("void main() { vec2 my_i_uv = i_uv; } // i_uv", {});
  EXPECT_NE(main.find("vec2 my_fxUV = fxUV; } // fxUV"), std::string::npos);
  // The library and the wrapper keep reading the undisplaced coordinate.
  EXPECT_NE(main.find("vec2 uv0 = i_uv / maxUV;"), std::string::npos);
  // A hook pass does not run the effect's main, so it is renamed out of the way to
  // fxUnusedMainVob. Its i_uv is left as written, unlike in the main pass.
  const std::string pre = fx::AssembleHookPass("void main() { x = i_uv; }", fx::HookPass::Pre);
  EXPECT_NE(pre.find("void fxUnusedMainVob() { x = i_uv; }"), std::string::npos);
  // The text starts with the define for the pass, where a main pass starts with its feature
  // defines.
  EXPECT_EQ(pre.rfind("#define FX_PRE 1\nvec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n", 0), 0u);
}

TEST(Assembly, DefineBlockAndHeader) {
  // The four switches are positional and match the defines in order: inertia, 3D, motion reveal,
  // brand. The expected text also fixes that the globals are declared ahead of the library, whose
  // #line directive gives it line numbers of its own in compiler messages.
  const std::string main = fx::AssembleMainPass("void main() {}", {true, true, true, false});
  EXPECT_EQ(main.rfind("#define FX_GENERIC_INERTIA 1\n#define FX_MAKE_3D 1\n#define FX_MOTION_REVEAL 1\n"
                       "#define FX_BRAND 0\nvec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n"
                       "#line 800001 8 // shaders/safe_math.glsl\n\n",
                       0),
            0u);
}

// A mention in a comment is enough. The second text has no "inertia" in it, so bodyVelP counts by
// itself, while the capital in "Inertia" does not match.
TEST(Assembly, PhysicsAwarenessIsACaseSensitiveSubstring) {
  EXPECT_TRUE(fx::IsPhysicsAware("// rides the inertia"));
  EXPECT_TRUE(fx::IsPhysicsAware("vec2 v = bodyVelP(uv);"));
  EXPECT_FALSE(fx::IsPhysicsAware("float x = Inertia;"));
}

}  // namespace
