#pragma once
// A bar chart of 100 values for inspection during development; key U deals new values.
// Bars are copies of a template (`itemObj`, a layout file below data/) laid out by a grid.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/ui/GridLayout.hpp"
#include "ui/CurueItem.hpp"

class CuruePanel : public eng::Component {
 public:
  static constexpr int kValueCount = 100;

  float times = 1.f;  // bar height per unit of value, canvas units
  eng::Color barColor = eng::Color::White();
  eng::Handle<eng::GridLayout> grid;
  std::string itemObj;
  std::vector<float> valueList;
  std::vector<eng::Handle<CurueItem>> itemList;

  void Start() override;
  void Update() override;

  // Appends one bar per value (existing bars stay).
  void CreateItems(const std::vector<float>& list);
  // Re-sets the bars; nothing when the counts differ.
  void UpdateItems(const std::vector<float>& list);

  // k + a random integer in [lo, hi] for k = 0..99.
  static std::vector<float> RandomValues(int lo, int hi);

  static void Bind(eng::TypeBuilder<CuruePanel>& b);

 private:
  CurueItem* CreateItem(int index, float value);
};
