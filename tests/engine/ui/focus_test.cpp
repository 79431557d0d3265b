// Keyboard and controller focus: spatial neighbours, reading order, where focus starts and comes
// back, the ring hidden by a pointer, and the sliders and toggles that left and right change.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 30;

struct FocusFixture : ::testing::Test {
  Engine engine;
  InputSystem* in = engine.AddSystem<InputSystem>(false);
  UiSystem* ui = engine.AddSystem<UiSystem>();
  Node* root = nullptr;
  FocusNavigator nav;
  int clicks = 0;

  void SetUp() override {
    ui->SetScreenSize({1334, 750});
    root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
  }
  // A 100 x 100 element with its top-left corner at screen (x, y).
  template <typename T = Button>
  T* At(const std::string& name, float x, float y, Node* parent = nullptr) {
    Node* n = (parent ? parent : root)->CreateChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = {100, 100};
    n->AddComponent<UiImage>();
    return n->AddComponent<T>();
  }
  FocusScope Scope(unsigned serial = 1, UiPointerTarget* first = nullptr) {
    FocusScope s;
    s.root = root;
    s.serial = serial;
    s.first = first;
    return s;
  }
  void Frame(const FocusScope& scope) {
    engine.Frame(kFrame);
    nav.Update(scope, in, false, kFrame);
  }
  void Key(Key k, const FocusScope& scope) {
    in->InjectKey(k, true);
    Frame(scope);
    in->InjectKey(k, false);
    Frame(scope);
  }
};

// A 3 x 2 grid with a wide button below: each move goes to the element a player sees next in
// that direction, and nothing lies past the edges.
TEST_F(FocusFixture, MovesGoToTheNearestElementInTheirDirection) {
  Button* a = At("A", 100, 100);
  Button* b = At("B", 300, 100);
  Button* c = At("C", 500, 100);
  Button* d = At("D", 100, 300);
  Button* e = At("E", 300, 300);
  Button* f = At("F", 500, 300);
  Button* wide = At("Wide", 250, 500);
  wide->node()->GetComponent<RectTransform>()->sizeDelta = {300, 100};
  const auto items = FocusNavigator::Candidates(root, {1334, 750});
  ASSERT_EQ(items.size(), 7u);
  struct Case {
    Button* from;
    FocusDir dir;
    Button* to;
  } cases[] = {
      {a, FocusDir::Right, b}, {b, FocusDir::Right, c}, {c, FocusDir::Right, nullptr}, {a, FocusDir::Left, nullptr},
      {a, FocusDir::Down, d},  {e, FocusDir::Up, b},    {b, FocusDir::Up, nullptr},   {e, FocusDir::Down, wide},
      {d, FocusDir::Down, wide}, {wide, FocusDir::Up, e}, {f, FocusDir::Left, e},   {d, FocusDir::Right, e},
  };
  for (const Case& k : cases) {
    UiPointerTarget* got = FocusNavigator::Neighbour(items, k.from, k.dir);
    EXPECT_EQ(got, k.to) << k.from->node()->Name() << " dir " << static_cast<int>(k.dir) << " gave "
                         << (got ? got->node()->Name() : "none");
  }
}

TEST_F(FocusFixture, ReadingOrderSkipsWhatCannotHoldFocusAndTabWraps) {
  Button* b = At("B", 300, 102);  // a little lower, still the same row
  Button* a = At("A", 100, 100);
  Button* c = At("C", 100, 300);
  Button* off = At("Locked", 500, 100);
  off->SetInteractable(false);
  Button* hidden = At("Hidden", 700, 100);
  hidden->node()->SetActive(false);
  At("Parked", 1500, 100);  // beside the screen, as a grid waiting to slide in
  const auto items = FocusNavigator::Candidates(root, {1334, 750});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], a);
  EXPECT_EQ(items[1], b);
  EXPECT_EQ(items[2], c);

  const FocusScope s = Scope();
  Frame(s);
  EXPECT_EQ(nav.Focused(), a);  // no natural element named: the first in reading order
  Key(Key::Tab, s);
  EXPECT_EQ(nav.Focused(), b);
  Key(Key::Tab, s);
  Key(Key::Tab, s);
  EXPECT_EQ(nav.Focused(), a);  // wrapped
  in->InjectKey(Key::LeftShift, true);
  Key(Key::Tab, s);
  EXPECT_EQ(nav.Focused(), c);
}

// A screen shown afresh starts on its natural element; one that was only covered gets back the
// element it had; a press key clicks it once and is taken from later readers.
TEST_F(FocusFixture, StartsOnTheNaturalElementAndComesBackAfterACover) {
  Button* a = At("A", 100, 100);
  Button* play = At("Play", 300, 100);
  play->onClick.AddListener([this] { ++clicks; });
  Node* dialog = root->CreateChild("Dialog");
  dialog->AddComponent<RectTransform>()->anchorMax = {1, 1};
  Button* ok = At("OK", 600, 400, dialog);
  dialog->SetActive(false);

  Frame(Scope(1, play));
  EXPECT_EQ(nav.Focused(), play);
  Key(Key::Left, Scope(1, play));
  EXPECT_EQ(nav.Focused(), a);

  dialog->SetActive(true);
  FocusScope over;
  over.root = dialog;
  over.serial = 1;
  Frame(over);
  EXPECT_EQ(nav.Focused(), ok);
  dialog->SetActive(false);
  Frame(Scope(1, play));
  EXPECT_EQ(nav.Focused(), a) << "covered, not closed: the element it had";
  Frame(Scope(2, play));
  EXPECT_EQ(nav.Focused(), play) << "shown afresh: its natural element";

  in->InjectKey(Key::Return, true);
  engine.Frame(kFrame);
  nav.Update(Scope(2, play), in, false, kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(in->GetKeyDown(Key::Return)) << "the press is the menu's, not the level's";
}

TEST_F(FocusFixture, APointerHidesTheRingAndTheNextKeyOnlyShowsIt) {
  Button* a = At("A", 100, 100);
  Button* b = At("B", 300, 100);
  const FocusScope s = Scope(1, a);
  Frame(s);
  EXPECT_TRUE(nav.RingVisible());
  in->InjectMouseMove(900, 600);
  Frame(s);
  EXPECT_FALSE(nav.RingVisible());
  Key(Key::Right, s);
  EXPECT_TRUE(nav.RingVisible());
  EXPECT_EQ(nav.Focused(), a) << "the first key shows where the focus is";
  Key(Key::Right, s);
  EXPECT_EQ(nav.Focused(), b);
  // Without a screen (play) nothing is focused and the keys are left alone.
  FocusScope none;
  Frame(none);
  EXPECT_EQ(nav.Focused(), nullptr);
}

TEST_F(FocusFixture, LeftAndRightChangeSlidersAndTogglesInsteadOfMoving) {
  auto* slider = At<Slider>("Volume", 100, 100);
  Button* next = At("Next", 300, 100);
  auto* toggle = At<Toggle>("Switch", 100, 300);
  float heard = -1;
  slider->onValueChanged.AddListener([&](float v) { heard = v; });
  engine.Frame(kFrame);  // awake: the toggle wires its own press
  const FocusScope s = Scope(1, slider);
  Frame(s);
  Key(Key::Left, s);
  EXPECT_FLOAT_EQ(slider->Value(), 0.9f);
  EXPECT_FLOAT_EQ(heard, 0.9f);
  for (int i = 0; i < 12; ++i) Key(Key::Left, s);
  EXPECT_FLOAT_EQ(slider->Value(), 0.f) << "held at its end";
  EXPECT_EQ(nav.Focused(), slider);
  heard = -1;
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(heard, -1) << "showing a stored value is no change";
  Key(Key::Tab, s);
  EXPECT_EQ(nav.Focused(), next);
  Key(Key::Down, s);
  EXPECT_EQ(nav.Focused(), toggle);
  Key(Key::Right, s);
  EXPECT_TRUE(toggle->IsOn());
  Key(Key::Right, s);
  EXPECT_TRUE(toggle->IsOn()) << "right is on, not a flip";
  Key(Key::Return, s);
  EXPECT_FALSE(toggle->IsOn()) << "a press flips";
}

}  // namespace
