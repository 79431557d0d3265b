#pragma once
// The UI tween acts: one leaf that tweens one value of a UI element from a start value to an end
// value over its duration, and the kinds of value it tweens:
//   UIActColor     the colour of the element's first graphic (RGBA);
//   UIActPosition  x, y its anchored position in canvas units, z its drawing depth (local z);
//   UIActScale     its uniform local scale (s, s, s).
#include "acts/UIAct.hpp"
#include "engine/scene/Math.hpp"

// A kind names the value, finds the part of the element it writes (null when the element lacks
// it) and writes the value at `t` of the way from `from` to `to`.
template <typename Kind>
class UIActTween : public UIAct {
 public:
  using Value = typename Kind::Value;

  UIActTween(eng::Node* uiElement, Value start, Value end, float duration)
      : m_uiElement(uiElement), m_start(start), m_end(end), m_duration(duration) {}

  void Play() override {
    UIAct::Play();
    // A tween of an earlier run would fight this one and finish the act at its own end.
    KillTween(m_tween);
    eng::Node* element = m_uiElement.Get();
    eng::Object* part = element ? Kind::Find(element) : nullptr;
    if (!part) {
      ReportMissing(Kind::kName, Kind::kMissing);
      return;
    }
    eng::Tweens* tweens = TweenSystemForPlay(Kind::kName);
    if (!tweens) return;
    eng::Handle<eng::Object> target(part);
    const Value from = m_start, to = m_end;
    m_tween = tweens->Add(part, m_duration, nullptr, [target, from, to](float t) {
      if (eng::Object* p = target.Get()) Kind::Apply(*p, from, to, t);
    });
    Configure(m_tween);
  }

  void Stop() override {
    KillTween(m_tween);
    UIAct::Stop();
  }

  void Release() override {
    UIAct::Release();
    KillTween(m_tween);
    m_uiElement.Reset();
  }

 private:
  eng::Handle<eng::Node> m_uiElement;
  Value m_start;
  Value m_end;
  float m_duration;  // seconds of game time
  eng::Tween m_tween;
};

struct UIColorTween {
  using Value = eng::Color;
  static constexpr const char* kName = "UIActColor";
  static constexpr const char* kMissing = " or has no graphic";
  static eng::Object* Find(eng::Node* element);
  static void Apply(eng::Object& graphic, const Value& from, const Value& to, float t);
};

struct UIPositionTween {
  using Value = eng::Vec3;
  static constexpr const char* kName = "UIActPosition";
  static constexpr const char* kMissing = " or has no rectangle";
  static eng::Object* Find(eng::Node* element);
  static void Apply(eng::Object& rect, const Value& from, const Value& to, float t);
};

struct UIScaleTween {
  using Value = float;
  static constexpr const char* kName = "UIActScale";
  static constexpr const char* kMissing = "";
  static eng::Object* Find(eng::Node* element) { return element; }
  static void Apply(eng::Object& node, const Value& from, const Value& to, float t);
};

using UIActColor = UIActTween<UIColorTween>;
using UIActPosition = UIActTween<UIPositionTween>;
using UIActScale = UIActTween<UIScaleTween>;
