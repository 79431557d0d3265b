#pragma once
// Runs all its children at once and finishes when every one of them has finished. Without
// children it never finishes.
#include <vector>

#include "acts/ActList.hpp"

class ActParallel : public ActList {
 public:
  void Play() override;
  void Stop() override;
  void Finish() override;
  void Release() override;
  void OnChildActFinishCallBack(Act* act) override;

  size_t FinishedChildCount() const { return m_finishChildAct.size(); }

 protected:
  // Children that have finished or were stopped, in that order; the list holds them.
  std::vector<Act*> m_finishChildAct;

 private:
  bool IsRecorded(const Act* act) const;
};
