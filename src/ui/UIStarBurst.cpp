/*
 * Play tops up a pool of child stars, notes the time and places them at progress 0; Update turns
 * elapsed time into progress k and calls Place until k reaches 1, then hides them. Place works out
 * position, size and alpha afresh from k, the star's index and the fields, so nothing builds up
 * between frames.
 */
#include "ui/UIStarBurst.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/PlayerOptions.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"

void UIStarBurst::Play() {
  if (PlayerOptions::ReducedMotion()) return;  // the win is still said by the text and sound
  const int want = std::max(0, count);
  // Stars already made are reused, so a replay creates only the shortfall; picture and size are
  // set at creation.
  while (static_cast<int>(stars_.size()) < want) {
    eng::Node* star = node()->CreateChild("Star" + std::to_string(stars_.size()));
    auto* rt = star->AddComponent<eng::RectTransform>();
    rt->sizeDelta = {starSize, starSize};
    auto* image = star->AddComponent<eng::UiImage>();
    image->sprite = starPicture;
    image->raycastTarget = false;
    stars_.emplace_back(star);
  }
  playing_ = true;
  started_ = eng::Time::Now();
  Place(0);
}

void UIStarBurst::Update() {
  if (!playing_) return;
  // A duration of zero or less counts as finished, which also avoids dividing by zero.
  const double k = duration > 0 ? (eng::Time::Now() - started_) / duration : 1;
  if (k >= 1) {
    playing_ = false;
    HideStars();
    return;
  }
  Place(k);
}

void UIStarBurst::Place(double k) {
  const double out = 1 - (1 - k) * (1 - k) * (1 - k);  // fast out, settling
  const int n = static_cast<int>(stars_.size());
  for (int i = 0; i < n; ++i) {
    eng::Node* star = stars_[i].Get();
    if (!star) continue;
    star->SetActive(true);
    // Evenly round, each a little off its spoke and at its own reach, so it reads as a burst.
    const double angle = 2 * std::numbers::pi * (i + 0.3 * ((i * 7) % 5) / 5.0) / n;
    // The remainder runs from 0 to 6, so reach is 65% to 100% of distance: star 1 gives 5 / 6,
    // about 94%.
    const double reach = distance * (0.65 + 0.35 * ((i * 5) % 7) / 6.0) * out;
    auto* rt = star->GetComponent<eng::RectTransform>();
    rt->anchoredPosition = {static_cast<float>(std::cos(angle) * reach * widthScale),
                          static_cast<float>(std::sin(angle) * reach)};
    // Scale starts at 0.5, peaks at 1.2 near k = 0.36, and is back at 0.5 from about k = 0.71,
    // where min holds it.
    const float grow = static_cast<float>(0.5 + 0.7 * std::sin(std::numbers::pi * std::min(1.0, k * 1.4)));
    star->SetLocalScale({grow, grow, 1});
    if (auto* image = star->GetComponent<eng::UiImage>()) image->color.a = static_cast<float>(1 - k * k);
  }
}

void UIStarBurst::HideStars() {
  for (auto& star : stars_)
    if (star) star->SetActive(false);
}

void UIStarBurst::OnDisable() {
  playing_ = false;
  HideStars();
}

void UIStarBurst::Bind(eng::TypeBuilder<UIStarBurst>& b) {
  b.Field("starPicture", &UIStarBurst::starPicture, eng::UiPicturePath)
      .Field("count", &UIStarBurst::count)
      .Field("distance", &UIStarBurst::distance)
      .Field("widthScale", &UIStarBurst::widthScale)
      .Field("starSize", &UIStarBurst::starSize)
      .Field("duration", &UIStarBurst::duration)
      .Property("playing", &UIStarBurst::IsPlaying)
      .Op("Play", &UIStarBurst::Play);
}
