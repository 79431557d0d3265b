// A world text made solid: its box follows the text's laid-out width in metres, in each script.
#include <gtest/gtest.h>

#include "actors/TextCollider.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Engine.hpp"

namespace {

TEST(TextColliderTest, TheBoxTakesTheWidthOfTheTextAsItChanges) {
  eng::Engine engine;
  auto* render = engine.AddSystem<eng::RenderSystem>(eng::RenderSettings{1334, 750, true});
  ASSERT_TRUE(render->Ok());
  engine.AddSystem<eng::PhysicsWorld>();
  eng::Node* n = engine.CreateRoot("Line");
  auto* text = n->AddComponent<eng::TextMesh>();
  text->fontSize = 0.5f;
  text->language = eng::TextMeshLang::SimplifiedChinese;
  auto* box = n->AddComponent<eng::BoxCollider2D>();
  box->SetSize({3, 1});
  auto* fit = n->AddComponent<TextCollider>();
  fit->padding = {0.2f, 0};
  engine.Frame(1.0 / 30);
  EXPECT_NEAR(box->Size().x, 3, 1e-5) << "no text yet: the size from the data stays";

  struct Step {
    const char* what;
    const char* text;
    float scale;
    float width;  // m in the world: one em per Chinese character at 0.5 m, plus the padding
  };
  const Step steps[] = {
      {"four characters", "读读读读", 1, 2.2f},
      {"eight characters", "读读读读读读读读", 1, 4.2f},
      {"the node scaled twice: twice the text, the same shape size in its own units", "读读读读", 2, 4.2f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    text->SetText(s.text);
    n->SetLocalScale({s.scale, s.scale, 1});
    engine.Frame(1.0 / 30);
    EXPECT_NEAR(fit->FittedWidth(), s.width, 0.08);
    EXPECT_NEAR(box->Bounds().w, s.width, 0.08);
    EXPECT_GT(box->Size().y, 0.5f) << "at least a line's height";
  }

  // The same letters in the Latin face are narrower than full-width characters.
  text->SetText("mmmm");
  text->language = eng::TextMeshLang::Latin;
  n->SetLocalScale({1, 1, 1});
  engine.Frame(1.0 / 30);
  EXPECT_GT(fit->FittedWidth(), 0.2f + 4 * 0.3f);
  EXPECT_LT(fit->FittedWidth(), 0.2f + 4 * 0.5f);
}

}  // namespace
