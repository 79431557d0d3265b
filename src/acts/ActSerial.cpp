#include "acts/ActSerial.hpp"

#include <algorithm>
#include <vector>

void ActSerial::Play() {
  if (m_playing) return;
  m_curIndex = 0;
  PlayNextChild();
  // Marked after the first step: an empty list has reported its finish by now and still counts
  // as playing, so a second Play is ignored until Stop, Finish or Release.
  Act::Play();
  m_playing = true;
}

void ActSerial::PlayNextChild() {
  const int count = static_cast<int>(m_childAct.size());
  if (m_curIndex < count) {
    ActPtr child = m_childAct[static_cast<size_t>(m_curIndex)];  // kept alive while it starts
    child->BeginPlay();
  }
  if (m_curIndex >= count) Finish();
}

void ActSerial::OnChildActFinishCallBack(Act* /*act*/) {
  // A stopped or finished serial takes no further steps, so a late report cannot finish it.
  if (!m_playing) return;
  ++m_curIndex;
  PlayNextChild();
}

void ActSerial::Stop() {
  Act::Stop();
  std::vector<ActPtr> children = m_childAct;
  for (size_t i = static_cast<size_t>(std::max(m_curIndex, 0)); i < children.size(); ++i) children[i]->Stop();
  m_curIndex = static_cast<int>(m_childAct.size());
  m_playing = false;
}

void ActSerial::Finish() {
  // Cleared before the report, so that a finish callback may play the list again.
  m_playing = false;
  Act::Finish();
}

void ActSerial::Release() {
  Act::Release();
  m_playing = false;
  std::vector<ActPtr> children = std::move(m_childAct);
  m_childAct.clear();
  for (const ActPtr& child : children) child->Release();
}
