// Drawing a screen of 40 widgets (images, labels, buttons) when nothing changed: text pictures
// must not be made again, so the cost is layout and draw items only.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gfx/DrawList.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

void BM_UiScreenUnchanged(benchmark::State& state) {
  eng::Engine engine;
  auto* ui = engine.AddSystem<eng::UiSystem>();
  ui->SetScreenSize({1334, 750});
  eng::Node* root = engine.CreateRoot("Canvas");
  root->AddComponent<eng::RectTransform>();
  root->AddComponent<eng::Canvas>();
  // 20 buttons, each an image with a label: 40 widgets.
  for (int i = 0; i < 20; ++i) {
    eng::Node* btn = root->CreateChild("Button" + std::to_string(i));
    auto* rt = btn->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {20.f + (i % 5) * 260.f, -20.f - (i / 5) * 180.f};
    rt->sizeDelta = {240, 160};
    btn->AddComponent<eng::UiImage>()->color = {0.6f, 0.8f, 0.4f, 1};
    btn->AddComponent<eng::Button>();
    eng::Node* label = btn->CreateChild("Label");
    auto* lrt = label->AddComponent<eng::RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {};
    auto* text = label->AddComponent<eng::UIText>();
    text->text = i % 2 ? "第 " + std::to_string(i + 1) + " 关" : "Level " + std::to_string(i + 1);
    text->language = i % 2 ? eng::UiLanguage::SimplifiedChinese : eng::UiLanguage::Latin;
    text->alignment = eng::TextAnchor::MiddleCenter;
  }
  eng::DrawList list;
  ui->Draw(list);  // the first draw makes every text picture
  const int before = ui->Text().RenderCount();
  for (auto _ : state) {
    list.Clear();
    ui->Draw(list);
    benchmark::DoNotOptimize(list.Size());
  }
  const int redrawn = ui->Text().RenderCount() - before;
  state.counters["text_redraws"] = redrawn;
  state.counters["items"] = static_cast<double>(list.Size());
  if (redrawn != 0) state.SkipWithError("unchanged texts were drawn again");
}
BENCHMARK(BM_UiScreenUnchanged);

}  // namespace
