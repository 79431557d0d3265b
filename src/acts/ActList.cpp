#include "acts/ActList.hpp"

#include <algorithm>

#include "engine/services/Log.hpp"

bool ActList::HasChild(const Act* act) const {
  return std::any_of(m_childAct.begin(), m_childAct.end(), [act](const ActPtr& c) { return c.get() == act; });
}

bool ActList::IsInTree(const Act* root, const Act* act) {
  auto* list = dynamic_cast<const ActList*>(root);
  if (!list) return false;
  for (const ActPtr& c : list->m_childAct)
    if (c.get() == act || IsInTree(c.get(), act)) return true;
  return false;
}

void ActList::AddChildAct(const ActPtr& act) {
  if (!act) {
    eng::Log::Error("行为节点为空");
    return;
  }
  if (m_playing) {
    eng::Log::Error("行为正在播放中，不能新增子节点");
    return;
  }
  if (HasChild(act.get())) return;
  // A list inside itself would start, stop and release itself without end.
  if (act.get() == this || IsInTree(act.get(), this)) {
    eng::Log::Error("行为节点不能包含自己");
    return;
  }
  eng::Handle<ActList> self(this);
  act->SetFinishCallBack([self](Act* child) {
    // A child removed from the list keeps this callback; its later finishes are not ours.
    if (ActList* list = self.Get(); list && list->HasChild(child)) list->OnChildActFinishCallBack(child);
  });
  m_childAct.push_back(act);
  eng::Log::Info("新增行为节点");
}

void ActList::AddChildAct(const std::vector<ActPtr>& actList) {
  if (m_playing) {
    eng::Log::Error("行为正在播放中，不能新增子节点列表");
    return;
  }
  for (const ActPtr& act : actList) AddChildAct(act);
}

void ActList::RemoveChildAct(const ActPtr& act) {
  if (!act) {
    eng::Log::Error("要移除的子节点为null");
    return;
  }
  if (m_playing) {
    eng::Log::Error("行为正在播放，不能移除子节点");
    return;
  }
  std::erase(m_childAct, act);
}

void ActList::RemoveChildAct(const std::vector<ActPtr>& listAct) {
  if (m_playing) {
    eng::Log::Error("行为正在播放中，不能移除子节点列表");
    return;
  }
  // A copy: the list given may be this list's own children.
  std::vector<ActPtr> toRemove = listAct;
  for (const ActPtr& act : toRemove) RemoveChildAct(act);
}

void ActList::OnChildActFinishCallBack(Act* /*act*/) {}
