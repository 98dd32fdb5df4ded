#pragma once
// A host around the title-card example, with a folder of its own for the logos
// a test writes (ctest may run the cases side by side).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/core/media/ImageIO.h"
#include "tests/FieldsFixture.h"

namespace fxtest {

class TitleCardFixture : public FieldsFixture {
 protected:
  TitleCardFixture() : FieldsFixture(kTitleCardPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = std::filesystem::path(::testing::TempDir()) / ("title_card_" + name);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void SetText(const char* name, const std::string& text) {
    ASSERT_EQ(instance_->SetParamText(host_.ParameterIndex(name), text.c_str()), FF_SUCCESS);
  }
  // `picture` as a PNG file of the test's folder.
  std::string WriteLogo(const fxhost::Image& picture) {
    const std::string path = (folder_ / ("logo" + std::to_string(logos_++) + ".png")).string();
    fxhost::WritePng(path, picture);
    return path;
  }
  void SetLogo(const fxhost::Image& picture) { SetText("Logo", WriteLogo(picture)); }

  std::filesystem::path folder_;
  int logos_ = 0;
};

}  // namespace fxtest
