#pragma once
// Shared pieces of the panel and widget tests: an engine with input and UI, a 1334 x 750 root
// canvas, the UI types registered, rectangles and touches through the real pointer path, and a
// scratch data folder for layouts and pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiRegistration.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/data_dir_fixture.hpp"
#include "ui/UiRegistration.hpp"

namespace ui_test {

constexpr double kFrame = 0.05;  // seconds per test frame

class UiPanelTest : public ::testing::Test {
 protected:
  UiPanelTest() {
    auto& r = eng::TypeRegistry::Get();
    r.Clear();
    eng::RegisterUiComponents(r);
    eng::RegisterAnimComponents(r);  // the menus' decorative sheep
    RegisterUiPanelComponents(r);
    ui->SetScreenSize({1334, 750});
    in->SetScreenSize({1334, 750});
    canvasNode = engine.CreateRoot("Canvas");
    canvasNode->AddComponent<eng::RectTransform>();
    canvas = canvasNode->AddComponent<eng::Canvas>();
    scaler = canvasNode->AddComponent<eng::CanvasScaler>();
  }
  ~UiPanelTest() override {
    eng::Platform::SetScreenSize(0, 0);
    if (!scratch.empty()) {
      std::filesystem::remove_all(scratch);
    }
    eng::TypeRegistry::Get().Clear();
  }

  // A centred element of `size` canvas units at `pos` from the parent's centre.
  static eng::Node* Element(eng::Node* parent, const std::string& name, eng::Vec2 pos = {0, 0},
                            eng::Vec2 size = {100, 100}) {
    eng::Node* n = parent->CreateChild(name);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return n;
  }
  // An element with an image that catches touches.
  static eng::Node* Touchable(eng::Node* parent, const std::string& name, eng::Vec2 pos = {0, 0}) {
    eng::Node* n = Element(parent, name, pos);
    n->AddComponent<eng::UiImage>();
    return n;
  }

  static eng::Vec2 CentreOf(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->ScreenCenter(); }
  void Down(eng::Node* n, int finger = 1) {
    const eng::Vec2 p = CentreOf(n);
    in->InjectTouch(finger, eng::TouchPhase::Began, p.x, p.y);
  }
  void Up(eng::Node* n, int finger = 1) {
    const eng::Vec2 p = CentreOf(n);
    in->InjectTouch(finger, eng::TouchPhase::Ended, p.x, p.y);
  }
  void MoveTo(eng::Vec2 p, int finger = 1) { in->InjectTouch(finger, eng::TouchPhase::Moved, p.x, p.y); }
  void Click(eng::Node* n) {
    Down(n);
    Frames(1);
    Up(n);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed since now.
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // Writes `text` to <scratch>/<relPath> and makes the scratch folder the data folder.
  void WriteData(const std::string& relPath, const std::string& text) {
    if (scratch.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "sheepish-ui-XXXXXX").string();
      scratch = mkdtemp(pattern.data());
      dataDir.Set(scratch);
    }
    const std::filesystem::path file = scratch / relPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    eng::Resources::ClearCache();
  }

  eng::Engine engine;
  eng::InputSystem* in = engine.AddSystem<eng::InputSystem>(false);
  eng::UiSystem* ui = engine.AddSystem<eng::UiSystem>();
  eng::Node* canvasNode = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::CanvasScaler* scaler = nullptr;
  std::filesystem::path scratch;
  testsupport::ScopedDataDir dataDir;  // back where it was after the scratch folder is gone
};

}  // namespace ui_test
