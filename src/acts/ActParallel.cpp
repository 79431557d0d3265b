#include "acts/ActParallel.hpp"

#include <algorithm>

#include "engine/services/Log.hpp"

bool ActParallel::IsRecorded(const Act* act) const {
  return std::find(m_finishChildAct.begin(), m_finishChildAct.end(), act) != m_finishChildAct.end();
}

void ActParallel::Play() {
  if (m_playing) {
    eng::Log::Error("行为正在播放中");
    return;
  }
  if (m_childAct.empty()) eng::Log::Error("该行为没有子行为节点");
  Act::Play();
  m_finishChildAct.clear();
  for (const ActPtr& child : std::vector<ActPtr>(m_childAct)) child->BeginPlay();
  m_playing = true;
}

void ActParallel::OnChildActFinishCallBack(Act* act) {
  if (!act || IsRecorded(act)) return;
  m_finishChildAct.push_back(act);
  if (m_finishChildAct.size() >= m_childAct.size()) Finish();
}

void ActParallel::Stop() {
  Act::Stop();
  for (const ActPtr& child : std::vector<ActPtr>(m_childAct)) {
    if (IsRecorded(child.get())) continue;
    child->Stop();
    m_finishChildAct.push_back(child.get());
  }
  m_playing = false;
}

void ActParallel::Finish() {
  // Cleared before the report, so that a finish callback may play the list again.
  m_playing = false;
  Act::Finish();
}

void ActParallel::Release() {
  Act::Release();
  // Moved out first: a child's release must not see a half-emptied list.
  std::vector<ActPtr> children = std::move(m_childAct);
  m_childAct.clear();
  m_finishChildAct.clear();
  m_playing = false;
  for (const ActPtr& child : children) child->Release();
}
