/*
 * Checks the sprite tree and the way sprites land on screen. The tree tests use a probe sprite
 * whose draw hook appends its name to a shared list, so an order of drawing can be compared as a
 * list of names without a renderer. The picture tests start rendering first, draw one frame
 * through a sprite and then read single pixels back. Their test picture is red on the left and
 * green on the right, so a wrong place, mirroring or rotation shows up as a wrong colour at a
 * known pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render_fixture.h"

using namespace engine;
using garvo_test::Near;

namespace {
// Shared by all probes: DrawSelf appends to it and DrawOrder clears it before each walk, so names
// from an earlier walk don't mix into the next.
std::vector<std::string> g_order;

// Notes when it is drawn.
class Probe : public TSprite {
 public:
  Probe(std::string name, int layer) : TSprite(layer), mName(std::move(name)) {}
  static std::shared_ptr<Probe> Make(const std::string& name, int layer) { return std::make_shared<Probe>(name, layer); }

 protected:
  void DrawSelf(const TDrawParams&) override { g_order.push_back(mName); }

 private:
  std::string mName;
};

// Draws with default parameters and returns a copy of the names, which a later walk can't change.
// A depth of -1 sets no limit.
std::vector<std::string> DrawOrder(TSprite& root, int depth = -1) {
  g_order.clear();
  root.Draw(TDrawParams{}, depth);
  return g_order;
}

using Names = std::vector<std::string>;

// Columns 0 to 4 are red and 5 to 9 green. The two halves differ so that a mirrored picture can be
// told from a plain one.
std::shared_ptr<TTexture> HalfTexture() {
  // Left half red, right half green.
  auto t = TTexture::Create(10, 4);
  int pitch = 0;
  uint32_t* p = t->Lock(kLockWriteDiscard, &pitch);
  // The pitch counts pixels, not bytes, so it is used directly as an index step on the 32-bit
  // pointer.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) p[y * pitch + x] = x < 5 ? 0xffff0000u : 0xff00ff00u;
  t->Unlock();
  return t;
}
}  // namespace

TEST(SpriteTreeTest, ChildrenDrawInAscendingLayerStableForEqualLayers) {
  auto root = Probe::Make("root", 0);
  for (auto [n, l] : std::vector<std::pair<const char*, int>>{{"a2", 2}, {"b1", 1}, {"c2", 2}, {"d1", 1}, {"e0", 0}})
    root->AddChild(Probe::Make(n, l));
  // The root comes before its children, then layers 0, 1 and 2 follow. Within a layer the order of
  // adding holds: b1 was added before d1, and a2 before c2.
  EXPECT_EQ(DrawOrder(*root), (Names{"root", "e0", "b1", "d1", "a2", "c2"}));
}

TEST(SpriteTreeTest, LayerChangesResortAndEqualLayersKeepInsertionOrder) {
  auto root = Probe::Make("root", 0);
  auto a = Probe::Make("a", 1), b = Probe::Make("b", 1), c = Probe::Make("c", 1);
  root->AddChild(a);
  root->AddChild(b);
  root->AddChild(c);
  // Layer 3 puts a behind b and c, although it was added first.
  a->SetLayer(3);
  EXPECT_EQ(DrawOrder(*root), (Names{"root", "b", "c", "a"}));
  a->SetLayer(1);  // back among equals: its insertion place, not the end
  EXPECT_EQ(DrawOrder(*root), (Names{"root", "a", "b", "c"}));
}

TEST(SpriteTreeTest, DepthLimitsHowFarDownTheDrawGoes) {
  auto root = Probe::Make("root", 0);
  auto child = Probe::Make("child", 0);
  child->AddChild(Probe::Make("grandchild", 0));
  root->AddChild(child);
  // The root is level 0 and each generation below adds one, so a limit of 1 reaches the child but
  // not the grandchild.
  EXPECT_EQ(DrawOrder(*root, 0), (Names{"root"}));
  EXPECT_EQ(DrawOrder(*root, 1), (Names{"root", "child"}));
  EXPECT_EQ(DrawOrder(*root, -1), (Names{"root", "child", "grandchild"}));
  child->SetVisible(false);  // a hidden sprite hides its subtree
  EXPECT_EQ(DrawOrder(*root), (Names{"root"}));
}

TEST(SpriteTreeTest, AddChildRefusesDuplicatesAndCyclesAndMovesBetweenParents) {
  auto p1 = Probe::Make("p1", 0), p2 = Probe::Make("p2", 0), c = Probe::Make("c", 0);
  p1->AddChild(c);
  p1->AddChild(c);
  EXPECT_EQ(p1->GetChildren().size(), 1u);
  c->AddChild(p1);  // p1 is c's parent: would make a cycle
  EXPECT_TRUE(c->GetChildren().empty());
  // Adding to a new parent takes the child out of the old one, with no RemoveFromParent call in
  // between.
  p2->AddChild(c);
  EXPECT_TRUE(p1->GetChildren().empty());
  EXPECT_EQ(c->GetParent(), p2.get());
  c->RemoveFromParent();
  EXPECT_EQ(c->GetParent(), nullptr);
  EXPECT_TRUE(p2->GetChildren().empty());
  // A parent that goes leaves its children parentless, not dangling.
  auto orphan = Probe::Make("o", 0);
  {
    // tmp is the only owner of this parent, so it dies at the closing brace while orphan lives on.
    auto tmp = Probe::Make("tmp", 0);
    tmp->AddChild(orphan);
  }
  EXPECT_EQ(orphan->GetParent(), nullptr);
}

TEST(SpriteTreeTest, ChildrenCombineTransformTintAndAlpha) {
  TDrawParams parent, local;
  // The scale stands left of the translation and so acts first. For y that gives (5 + 0) * 2 + 50
  // = 60.
  parent.transform = TMatrix3::MakeScale(2, 2) * TMatrix3::MakeTranslation(100, 50);
  parent.tint = {0.5f, 1, 1, 1};
  parent.alpha = 0.5f;
  local.SetPosition(10, 5);
  local.alpha = 0.5f;
  TDrawParams c = TSprite::Combine(local, parent);
  TVec2 at = c.transform.Apply({1, 0});
  EXPECT_FLOAT_EQ(at.x, 122);  // (10 + 1) * 2 + 100
  EXPECT_FLOAT_EQ(at.y, 60);
  EXPECT_FLOAT_EQ(c.alpha, 0.25f);
  EXPECT_FLOAT_EQ(c.tint.r, 0.5f);
}

struct SpriteDrawTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a
    // renderer.
    ASSERT_TRUE(StartRender());
  }
};

TEST_F(SpriteDrawTest, OriginMirrorAndPlacement) {
  auto tex = HalfTexture();
  struct Case {
    const char* what;
    uint32_t flags;
    TVec2 origin;
    int leftX;        // first column of the image on screen, at y = 101
    bool leftIsRed;
  } cases[] = {
      {"centred without explicit origin", 0, {}, 95, true},
      {"explicit origin", kDrawExplicit, {0, 0}, 100, true},
      {"explicit origin moved", kDrawExplicit, {2, 0}, 98, true},
      {"mirrored about the position", kDrawExplicit | kDrawMirrorX, {0, 0}, 90, false},
  };
  // Without an explicit origin the picture is centred: 100 - 10 / 2 = 95. An origin of 2 gives 100
  // - 2 = 98, and mirroring puts columns 90 to 99 left of the position. Row 101 lies inside the
  // picture either way: centred it covers rows 98 to 101, otherwise 100 to 103.
  for (const Case& c : cases) {
    auto s = TSprite::Create(0, tex);
    s->GetDrawParams().flags = c.flags;
    s->GetDrawParams().origin = c.origin;
    s->GetDrawParams().SetPosition(100, 100);
    DrawFrame([&] { s->Draw(TDrawParams{}); });
    garvo_test::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_TRUE(Near(Pixel(c.leftX, 101), c.leftIsRed ? red : green)) << c.what;
    EXPECT_TRUE(Near(Pixel(c.leftX + 9, 101), c.leftIsRed ? green : red)) << c.what;
    // Black on both outer sides proves that the picture is exactly 10 columns wide.
    EXPECT_TRUE(Near(Pixel(c.leftX - 1, 101), {0, 0, 0, 255})) << c.what;
    EXPECT_TRUE(Near(Pixel(c.leftX + 10, 101), {0, 0, 0, 255})) << c.what;
  }
}

TEST_F(SpriteDrawTest, ScaleTintAlphaRotationAndSourceRect) {
  auto tex = HalfTexture();
  auto s = TSprite::Create(0, tex);
  // A reference, so each change below acts on the same sprite in the next frame.
  TDrawParams& p = s->GetDrawParams();
  p.flags = kDrawExplicit;
  p.SetPosition(200, 200);
  p.transform.Scale(2, 2);
  p.tint = {0, 1, 1, 1};  // red goes black, green stays
  DrawFrame([&] { s->Draw(TDrawParams{}); });
  // Doubled, the picture covers x 200 to 219 and y 200 to 207, with the seam at x = 210. Column
  // 221 is past its right edge.
  EXPECT_TRUE(Near(Pixel(201, 201), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(218, 206), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(221, 201), {0, 0, 0, 255}));

  p.tint = {1, 1, 1, 1};
  p.alpha = 0.5f;
  p.sourceRect = {5, 0, 10, 4};  // the green half only
  // Back to single size, the five green columns cover x 200 to 204. With the scale of 2 still in
  // force, x = 206 would be green.
  p.SetScale(1, 1);
  DrawFrame([&] { s->Draw(TDrawParams{}); });
  EXPECT_TRUE(Near(Pixel(201, 201), {0, 128, 0, 255}, 4));
  EXPECT_TRUE(Near(Pixel(206, 201), {0, 0, 0, 255}));

  // A quarter turn about the position: the image hangs down from it.
  p.alpha = 1;
  p.sourceRect = {};
  p.transform.Rotate(90);
  DrawFrame([&] { s->Draw(TDrawParams{}); });
  // Turned, the four rows lie left of the position at x 196 to 199, and the ten columns run down
  // from y = 200, red first. Right of the position nothing is left.
  EXPECT_TRUE(Near(Pixel(198, 202), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(198, 208), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(203, 202), {0, 0, 0, 255}));
}

TEST_F(SpriteDrawTest, APictureScaledFarPastTheScreenDrawsWhatIsSeen) {
  // 10 x 4 scaled by 20000 is 200000 x 80000 pixels: the software renderer's scaled copy would
  // ask for 64 GB. Placed so that the red/green seam crosses the screen at x = 400, mirrored or not.
  auto tex = HalfTexture();
  const struct {
    const char* what;
    float scaleX;
    bool leftIsRed;
  } cases[] = {{"plain", 20000, true}, {"mirrored", -20000, false}};
  for (const auto& c : cases) {
    auto s = TSprite::Create(0, tex);
    TDrawParams& p = s->GetDrawParams();
    p.flags = kDrawExplicit;
    // The origin is the middle of the picture, on the seam, so a negative scale swaps the colours
    // but keeps the seam at x = 400.
    p.origin = {5, 2};
    p.SetPosition(400, 300);
    p.transform.Scale(c.scaleX, 20000);
    DrawFrame([&] { s->Draw(TDrawParams{}); });
    garvo_test::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_TRUE(Near(Pixel(10, 10), c.leftIsRed ? red : green)) << c.what;
    // Five pixels either side of the seam are sampled, as well as the far sides of the screen, so
    // a seam that drifts when the huge picture is cut down to the visible part is caught.
    EXPECT_TRUE(Near(Pixel(395, 590), c.leftIsRed ? red : green)) << c.what;
    EXPECT_TRUE(Near(Pixel(405, 10), c.leftIsRed ? green : red)) << c.what;
    EXPECT_TRUE(Near(Pixel(790, 590), c.leftIsRed ? green : red)) << c.what;
  }
  // Nowhere to draw a NaN position: nothing is drawn, and nothing fails.
  auto s = TSprite::Create(0, tex);
  s->GetDrawParams().SetPosition(std::nanf(""), 300);
  DrawFrame([&] { s->Draw(TDrawParams{}); });
  EXPECT_TRUE(Near(Pixel(400, 300), {0, 0, 0, 255}));
}
