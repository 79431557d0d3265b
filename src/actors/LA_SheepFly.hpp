#pragma once
// The sheep-fly level's script. In this level the play screen's replay button does not reload:
// each press leaves a sheep where the player is, standing or in mid-air, as a solid step, and
// sends the player back to the start with its speed and state. Three sheep are kept; once all
// three stand, each press moves the oldest. A dying sheep is no step: a press then replays the
// level as it does everywhere else.
#include <string>
#include <vector>

#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Node.hpp"

class IPlayer;
class PlayUI;

class LA_SheepFly : public eng::Component {
 public:
  static constexpr int kKeptSheep = 3;
  // Clearance above a left sheep when the start point lies inside one, m.
  static constexpr float kStartLift = 0.02f;

  std::vector<eng::Handle<eng::Node>> sheepList;  // the sheep left behind, inactive until used
  int sheepCount = 0;                             // sheep left so far, up to kKeptSheep
  int firstSheepIndex = 0;                        // the oldest, moved by the next press once all stand

  void OnEnable() override;
  void OnDisable() override;
  void CheckLoaded(std::vector<std::string>& problems) const override;

  void ReplayBtnPress();

  // Where a player whose body has the bounds `body` at the start point stands clear of the
  // given boxes (the left sheep): raised onto the top of each box it would be inside.
  static eng::Vec3 ClearStartPoint(eng::Vec3 start, eng::Rect body, const std::vector<eng::Rect>& sheep);

  static void Bind(eng::TypeBuilder<LA_SheepFly>& b);

 private:
  // The next sheep to place, advancing the counts; null (logged) when its entry is gone.
  eng::Node* TakeSheep();
  void PlaceSheep(eng::Node& sheep, const IPlayer& player) const;
  eng::Vec3 ReturnPoint(const IPlayer& player) const;
  bool DoorHoldsPlayer() const;

  eng::Handle<PlayUI> playUI_;
  eng::ListenerList::ListenerId listener_ = 0;
};
