#pragma once
// Runs its children one after another, each after its own delay, and finishes after the last.
// Without children it reports its finish as soon as it plays, then counts as playing until
// Stop, Finish or Release.
#include "acts/ActList.hpp"

class ActSerial : public ActList {
 public:
  void Play() override;
  void Stop() override;
  void Finish() override;
  void Release() override;
  void OnChildActFinishCallBack(Act* act) override;

  int CurIndex() const { return m_curIndex; }

 protected:
  // The child now running; the child count once all are done.
  int m_curIndex = 0;

 private:
  void PlayNextChild();
};
