// Pictures drawn much larger than usual: SDL's software renderer is given triangles it can
// sample correctly.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::Pixels;

namespace {

class TextureCache : public SdlFixture {
 protected:
  // Red on the left half, blue on the right.
  void WriteHalves(const std::string& name) {
    std::ofstream(assets / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
           "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#00ff00\"/></svg>";
  }
};

const Color kRed{1, 0, 0, 1};
const Color kGreenHalf{0, 1, 0, 1};

// SDL 2.26's software renderer multiplies a texel coordinate by a triangle's doubled area in 32
// bits; past 2^31 it samples the wrong texels or reads outside the texture. These sizes are past
// that with a texture of about their own size (side x side x 4 x side > 2^31 from ~820 px).
TEST_F(TextureCache, LargePicturesSampleTheRightTexels) {
  WriteHalves("halves");
  OpenApp(1080, 1920);
  MakeCamera(1.0f);                                            // 960 px a unit
  SpriteRenderer* sr = MakeSprite("halves", {0.0f, 0.0f}, 0);  // one unit square
  struct Case {
    float units;  // the sprite's side, in units
    float turn;   // degrees
  };
  for (Case c : {Case{0.9f, 0.0f}, Case{1.05f, 0.0f}, Case{1.05f, 30.0f}, Case{4.0f, 0.0f},
                 Case{12.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.units << " units turned " << c.turn);
    sr->transform().SetLocalScale({c.units, c.units});
    sr->transform().SetLocalRotation(c.turn);
    Pixels px = Draw();
    ASSERT_EQ(px.height, 1920);
    // Points either side of the line between the halves, in both triangles of the quad and
    // away from the seam between them; rotated with the sprite.
    float half = 480.0f * c.units;
    float reach = std::min(half * 0.8f, 800.0f);
    float rad = c.turn * kDegToRad;
    for (float along : {-0.8f, -0.4f, 0.4f, 0.8f}) {
      for (float side : {-12.0f, 12.0f}) {
        // Picture coordinates from the centre: x to the right, y up.
        float x = side, y = along * reach;
        float sx = 540.0f + x * std::cos(rad) - y * std::sin(rad);
        float sy = 960.0f - x * std::sin(rad) - y * std::cos(rad);
        EXPECT_TRUE(Near(px.At(static_cast<int>(sx), static_cast<int>(sy)),
                         side < 0.0f ? kRed : kGreenHalf, 8))
            << "at (" << sx << ", " << sy << ")";
      }
    }
  }
}

}  // namespace
