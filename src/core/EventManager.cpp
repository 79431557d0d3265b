/*
 * Keeps a list of handlers per event name and calls them directly from PushEvent. A push first
 * drops dead handlers from the stored list, then walks a copy of it, handing the same Event to
 * each handler.
 */
#include "core/EventManager.hpp"

#include <algorithm>
#include <exception>

#include "engine/services/Log.hpp"

namespace VexoEvent {

void EventManager::Register(const std::string& type, const EventHandler& handler) {
  m_dicHandlerDic[type].push_back(handler);
}

void EventManager::UnRegister(const std::string& type, const EventHandler& handler) {
  auto it = m_dicHandlerDic.find(type);
  if (it == m_dicHandlerDic.end()) return;
  auto& list = it->second;
  // The search runs backwards to find the latest equal handler. A reverse iterator's base() lies
  // one element further on, hence the std::next: in [A, B, A], removing A erases index 2.
  auto last = std::find(list.rbegin(), list.rend(), handler);
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventManager::PushEvent(const std::string& type, eng::Object* obj, std::vector<std::any> args) {
  auto it = m_dicHandlerDic.find(type);
  if (it == m_dicHandlerDic.end()) return;
  // Targets destroyed since the last push would only be skipped: drop them.
  std::erase_if(it->second, [](const EventHandler& h) { return !h.IsLive(); });
  if (it->second.empty()) return;
  Event e{type, obj, MEventArgs{std::move(args)}};
  const std::vector<EventHandler> snapshot = it->second;  // handlers may change the list
  for (const EventHandler& h : snapshot) {
    try {
      h(obj, e);
    } catch (const std::exception& ex) {
      eng::Log::ErrorS("EventManager: handler of '", type, "' failed: ", ex.what());
      return;
    } catch (...) {
      eng::Log::ErrorS("EventManager: handler of '", type, "' failed");
      return;
    }
  }
}

// Looks up with find, since operator[] would add an entry for an unknown type.
size_t EventManager::HandlerCount(const std::string& type) const {
  auto it = m_dicHandlerDic.find(type);
  return it == m_dicHandlerDic.end() ? 0 : it->second.size();
}

}  // namespace VexoEvent
