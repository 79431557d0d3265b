/*
 * Builds a set of bars once in Start and from then on rewrites those same bars when the key is
 * pressed. UpdateItems pairs itemList and valueList by position, so both must keep the same order
 * and length; labels count from 1.
 */
#include "ui/CuruePanel.hpp"

#include <random>

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

std::vector<float> CuruePanel::RandomValues(int lo, int hi) {
  std::uniform_int_distribution<int> extra(lo, hi);
  std::vector<float> values;
  values.reserve(kValueCount);
  // Start's range of 1 to 9 gives 1..9 for k = 0 and 100..108 for k = 99.
  for (int k = 0; k < kValueCount; ++k) values.push_back(static_cast<float>(k + extra(Util::Random())));
  return values;
}

void CuruePanel::Start() {
  CreateItems(RandomValues(1, 9));
}

void CuruePanel::Update() {
  eng::InputSystem* input = eng::InputSystem::Current();
  if (!input || !input->GetKeyDown(eng::Key::U)) return;
  UpdateItems(RandomValues(0, 1));
}

void CuruePanel::CreateItems(const std::vector<float>& list) {
  valueList = list;
  // A bar that could not be made is kept as an empty entry, so later bars hold their place;
  // UpdateItems skips it.
  for (size_t i = 0; i < valueList.size(); ++i)
    itemList.emplace_back(CreateItem(static_cast<int>(i) + 1, valueList[i]));
}

CurueItem* CuruePanel::CreateItem(int index, float value) {
  if (!grid) {
    eng::Log::ErrorS("CuruePanel: ", node()->Path(), " has no grid");
    return nullptr;
  }
  CurueItem* item = Util::CreateItem<CurueItem>(itemObj, grid->node());
  if (item) item->Init(index, times * value, barColor);
  return item;
}

void CuruePanel::UpdateItems(const std::vector<float>& list) {
  // The values are stored even when the counts differ and no bar changes.
  valueList = list;
  if (itemList.size() != valueList.size()) return;
  for (size_t i = 0; i < itemList.size(); ++i)
    if (itemList[i]) itemList[i]->Init(static_cast<int>(i) + 1, times * valueList[i], barColor);
}

void CuruePanel::Bind(eng::TypeBuilder<CuruePanel>& b) {
  b.Field("times", &CuruePanel::times)
      .Field("barColor", &CuruePanel::barColor)
      .Field("grid", &CuruePanel::grid, eng::Required)
      .Field("itemObj", &CuruePanel::itemObj, eng::Required);
}
