#pragma once
// An act made of child acts, held in order. Adding a child makes this list the receiver of the
// child's finish (replacing any callback the child had), so a child belongs to one list at a
// time. The children cannot be changed while the list plays.
#include <vector>

#include "acts/Act.hpp"

class ActList : public Act {
 public:
  void AddChildAct(const ActPtr& act);
  // Each element in order, as above; a list given by reference cannot be none.
  void AddChildAct(const std::vector<ActPtr>& actList);
  void RemoveChildAct(const ActPtr& act);
  void RemoveChildAct(const std::vector<ActPtr>& listAct);

  // A child has reported its finish.
  virtual void OnChildActFinishCallBack(Act* act);

  const std::vector<ActPtr>& Children() const { return m_childAct; }
  bool IsPlaying() const { return m_playing; }
  bool HasChild(const Act* act) const;
  // `act` is somewhere below `root`.
  static bool IsInTree(const Act* root, const Act* act);

 protected:
  std::vector<ActPtr> m_childAct;
  bool m_playing = false;
};
