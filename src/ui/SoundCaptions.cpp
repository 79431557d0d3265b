/*
 * Turns played sounds into short captions on the canvas of its own node. A listener set at start
 * passes on a sound's name and optional world point, and Show goes ahead only when the option is
 * on, the name is a known cue and the language has words for it. An inactive plate counts as free,
 * so when Update hides an expired one it also returns it for reuse.
 */
#include "ui/SoundCaptions.hpp"

#include <algorithm>

#include "core/Localization.hpp"
#include "core/PlayerOptions.hpp"
#include "core/SoundManager.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"

bool SoundCaptions::HasCaption(const std::string& sound) {
  return std::any_of(std::begin(TextKey::kCueSounds), std::end(TextKey::kCueSounds),
                     [&](const char* s) { return sound == s; });
}

void SoundCaptions::Start() {
  // The listener is kept outside this component, so it captures a handle it can test rather than a
  // bare pointer.
  eng::Handle<SoundCaptions> self(this);
  SoundManager::SetPlayListener([self](const std::string& path, const eng::Vec3* where) {
    if (self) self->Show(path, where);
  });
}

void SoundCaptions::OnDestroy() {
  SoundManager::SetPlayListener(nullptr);
}

// The returned reference points into the vector and a later call may grow it, so finish with one
// caption before taking another. The list grows to the largest number of captions up at once.
SoundCaptions::Caption& SoundCaptions::Take() {
  for (Caption& c : captions_)
    if (c.node && !c.node->ActiveSelf()) return c;
  // A plate with the words on it, drawn above the screens (the canvas's last child).
  eng::Node* plate = node()->CreateChild("SoundCaption");
  auto* rt = plate->AddComponent<eng::RectTransform>();
  // Anchoring both corners at the bottom left makes anchoredPosition count from there, as the
  // coordinates worked out in Show do.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {420, 64};
  auto* bg = plate->AddComponent<eng::UiImage>();
  bg->sprite = "UI/Art/UI/Plate.svg";
  bg->border = {32, 32, 32, 32};
  bg->raycastTarget = false;
  eng::Node* words = plate->CreateChild("Text");
  auto* wr = words->AddComponent<eng::RectTransform>();
  wr->anchorMin = {0, 0};
  wr->anchorMax = {1, 1};
  auto* text = words->AddComponent<eng::UIText>();
  text->fontSize = fontSize;
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->color = {1.f, 0.97f, 0.9f, 1.f};
  // The plate is see-through over varying scenes: a dark rim keeps the words clear.
  text->outlineColor = {0.1f, 0.08f, 0.07f, 1.f};
  text->raycastTarget = false;
  captions_.push_back({eng::Handle<eng::Node>(plate), 0});
  return captions_.back();
}

void SoundCaptions::Show(const std::string& sound, const eng::Vec3* where) {
  if (!PlayerOptions::SoundCues() || !HasCaption(sound)) return;
  const Localization* loc = Localization::Instance();
  const std::string words = loc ? loc->GetString(TextKey::CuePrefix + sound) : std::string();
  if (words.empty()) return;
  const auto* canvas = node()->GetComponent<eng::Canvas>();
  if (!canvas) return;
  Caption& c = Take();
  eng::Node* plate = c.node.Get();
  plate->SetActive(true);
  plate->SetAsLastSibling();
  auto* text = plate->Find("Text")->GetComponent<eng::UIText>();
  text->SetText(words);
  // Canvas units from the bottom-left corner; kept inside the screen.
  const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.f;
  const eng::Vec2 screen = canvas->ScreenSize();
  const eng::Vec2 size{screen.x / scale, screen.y / scale};
  eng::Vec2 at{size.x / 2, size.y - 140};
  const eng::Camera* camera = eng::Camera::Main();
  if (where && camera) {
    const eng::Vec3 p = camera->WorldToScreen(*where);
    // Screen y counts down from the top, so it is flipped: on a 1000-pixel-high screen at scale 2,
    // y 200 becomes 800 / 2 = 400, plus a lift of 90 gives 490.
    at = {p.x / scale, (screen.y - p.y) / scale + lift};
  }
  auto* rt = plate->GetComponent<eng::RectTransform>();
  const eng::Vec2 half = rt->sizeDelta * 0.5f;
  // On a 750-wide canvas a 420-wide plate keeps x between 220 and 530. The inner max stops the
  // upper bound falling below the lower one on a very narrow canvas, which std::clamp does not
  // allow.
  at.x = std::clamp(at.x, half.x + 10, std::max(half.x + 10, size.x - half.x - 10));
  at.y = std::clamp(at.y, half.y + 10, std::max(half.y + 10, size.y - half.y - 10));
  rt->anchoredPosition = at;
  c.until = eng::Time::Now() + seconds;
}

void SoundCaptions::Update() {
  for (Caption& c : captions_)
    if (c.node && c.node->ActiveSelf() && eng::Time::Now() >= c.until) c.node->SetActive(false);
}

int SoundCaptions::Shown() const {
  return static_cast<int>(std::count_if(captions_.begin(), captions_.end(),
                                        [](const Caption& c) { return c.node && c.node->ActiveSelf(); }));
}

void SoundCaptions::Bind(eng::TypeBuilder<SoundCaptions>& b) {
  b.Field("seconds", &SoundCaptions::seconds)
      .Field("fontSize", &SoundCaptions::fontSize)
      .Field("lift", &SoundCaptions::lift)
      .Property("shown", &SoundCaptions::Shown);
}
