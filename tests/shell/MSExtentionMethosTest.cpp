/*
 * Checks the static helpers of MSExtentionMethos, which write ordinal endings, wrap text, blend
 * pictures and turn a UI rect into a screen rect. The text and blend tests feed in values and
 * compare results, with expected colours worked out by hand. AlphaBlend writes into the first
 * picture it is given, so its tests look at the inputs after the call as well. The rect test
 * builds a scaled parent and child and sets the screen height first, because the result is
 * measured from the top of the screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ports/Platform.h"
#include "engine/render/Picture.h"
#include "engine/ui/UI.h"
#include "shell/MSExtentionMethos.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// GetWorldRect reads the screen of the headless platform; the other helpers need no engine.
class MSExtentionMethosTest : public testsupport::EngineTest {};

TEST_F(MSExtentionMethosTest, OrdinalSuffixes) {
  // The last two digits decide before the last one: 11 to 13 take "th", and so do 111 to 113,
  // while 101 takes "st". Negative numbers take "th" whatever their digits, so -22 differs from
  // 22. The last value does not fit in 32 bits.
  const std::pair<int64_t, const char*> cases[] = {
      {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {0, "th"},   {11, "th"},
      {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"}, {101, "st"}, {111, "th"},
      {112, "th"}, {113, "th"}, {123, "rd"}, {-1, "th"}, {-22, "th"}, {1000000000001, "st"}};
  for (auto [value, suffix] : cases)
    EXPECT_EQ(MSExtentionMethos::ToOrdinal(value), suffix) << value;
}

TEST_F(MSExtentionMethosTest, WordWrapping) {
  struct Case {
    const char* sentence;
    int width;
    const char* wrapped;
  };
  // Each word keeps a space after it, even before a break and at the end. That space does not
  // count against the width: "aa bb" fills 5 exactly, so only "cc" moves to the next line.
  const Case cases[] = {
      {"aa bb cc", 5, "aa bb \ncc "},
      {"abcdefgh xy", 5, "\nabcdefgh \nxy "},  // a first word too long starts with an empty line
      {"a  b", 10, "a  b "},                   // two spaces make an empty word
      {"one two three", 100, "one two three "},
      {"", 5, " "},
      {"日本 語", 2, "日本 \n語 "},  // counted in text units, not bytes
  };
  for (const Case& c : cases)
    EXPECT_EQ(MSExtentionMethos::WrapText(c.sentence, c.width), c.wrapped)
        << '"' << c.sentence << "\" / " << c.width;
}

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(MSExtentionMethosTest, AlphaBlendLaysEachLayerOverTheBaseInOrder) {
  std::vector<Picture> layers(3);
  // Each picture is width, height, then its pixels as r, g, b, a; the alpha is not multiplied into
  // the colour.
  layers[0] = {2, 1, {{1, 0, 0, 1}, {0, 1, 0, 0.5f}}};
  layers[1] = {2, 1, {{0, 0, 1, 0.5f}, {1, 1, 1, 0.5f}}};
  layers[2] = {2, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}}};  // transparent: changes nothing

  Picture& result = MSExtentionMethos::AlphaBlend(layers);

  EXPECT_EQ(&result, &layers[0]) << "the base is changed in place and returned";
  ExpectColor(result.pixels[0], {0.5f, 0.0f, 0.5f, 1.0f});
  // Half-clear white over half-clear green: alpha is 0.5 + 0.5 * 0.5 = 0.75, red is 0.5 / 0.75 =
  // 2/3, and green is (0.5 + 0.25) / 0.75 = 1.
  ExpectColor(result.pixels[1], {2.0f / 3.0f, 1.0f, 2.0f / 3.0f, 0.75f});
  ExpectColor(layers[1].pixels[0], {0, 0, 1, 0.5f});

  // Order matters: an opaque layer on top hides what was below.
  std::vector<Picture> opaqueLast(2);
  opaqueLast[0] = {1, 1, {{0, 1, 0, 0.5f}}};
  opaqueLast[1] = {1, 1, {{0.2f, 0.4f, 0.6f, 1.0f}}};
  ExpectColor(MSExtentionMethos::AlphaBlend(opaqueLast).pixels[0], {0.2f, 0.4f, 0.6f, 1.0f});
}

TEST_F(MSExtentionMethosTest, AlphaBlendOfTwoTransparentPixelsIsTransparent) {
  std::vector<Picture> layers(2);
  layers[0] = {1, 1, {{0.3f, 0.3f, 0.3f, 0.0f}}};
  layers[1] = {1, 1, {{0.9f, 0.1f, 0.1f, 0.0f}}};
  // With a combined alpha of 0 there is nothing to divide the colour by; the result is Clear, not
  // the grey of the base.
  EXPECT_EQ(MSExtentionMethos::AlphaBlend(layers).pixels[0], Color::Clear());
}

TEST_F(MSExtentionMethosTest, AlphaBlendRejectsAShortLayerAndAnEmptyArray) {
  std::vector<Picture> layers(3);
  layers[0] = {2, 1, {{1, 0, 0, 1}, {1, 0, 0, 1}}};
  layers[1] = {2, 1, {{0, 0, 1, 1}, {0, 0, 1, 1}}};
  // The short layer stands behind a valid blue one, so the sizes of all layers have to be checked
  // before the first blend. Otherwise the base would already be blue when the call throws.
  layers[2] = {1, 1, {{0, 1, 0, 1}}};
  EXPECT_THROW(MSExtentionMethos::AlphaBlend(layers), std::invalid_argument);
  EXPECT_EQ(layers[0].pixels[0], (Color{1, 0, 0, 1})) << "a rejected call changes nothing";

  std::vector<Picture> none;
  EXPECT_THROW(MSExtentionMethos::AlphaBlend(none), std::invalid_argument);
}

TEST_F(MSExtentionMethosTest, WorldRectUsesWorldScaleWorldPositionAndPivot) {
  headless.platform().height = 1000;
  GameObject* parent = GameObject::Create("panel");
  parent->transform().SetPosition({100.0f, 100.0f});
  parent->transform().SetLocalScale(2.0f);
  GameObject* child = GameObject::Create("button", &parent->transform());
  // The parent's scale applies to the child's offset as well: 100 + 2 * 100 = 300 across and 100 +
  // 2 * 200 = 500 up. The scales multiply to 3 and 2, which makes 100 by 40 into 300 by 80.
  child->transform().SetLocalPosition({100.0f, 200.0f});
  child->transform().SetLocalScale({1.5f, 1.0f});
  auto* rect = child->AddComponent<UIRect>();
  rect->sizeDelta = {100.0f, 40.0f};
  rect->pivot = {0.25f, 0.75f};

  ScreenRect r = MSExtentionMethos::GetWorldRect(rect);

  // World position (300, 500), world size (300, 80).
  EXPECT_FLOAT_EQ(r.width, 300.0f);
  EXPECT_FLOAT_EQ(r.height, 80.0f);
  EXPECT_FLOAT_EQ(r.left, 300.0f - 0.25f * 300.0f);
  // World y grows upwards and top is counted downwards, so y is flipped with the screen height.
  // The pivot lies at 0.75 of the height, which leaves 0.25 * 80 = 20 above it: 1000 - 500 - 20 =
  // 480.
  EXPECT_FLOAT_EQ(r.top, 1000.0f - 500.0f - 0.25f * 80.0f);
}

}  // namespace
