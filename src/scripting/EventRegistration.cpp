/*
 * Fills the given registry with the event component types, pairing each C++ type with the string
 * name it is registered under. The order of the lines carries no base-to-derived relation here,
 * unlike in the trigger registration.
 */
#include "scripting/EventRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "scripting/EventBase.hpp"
#include "scripting/EventBody2D.hpp"
#include "scripting/EventBoxMove.hpp"
#include "scripting/EventCameraMove.hpp"
#include "scripting/EventExplode.hpp"
#include "scripting/EventGameLevel.hpp"
#include "scripting/EventMoveToPosition.hpp"
#include "scripting/EventMoveToTarget.hpp"
#include "scripting/EventPlaySound.hpp"
#include "scripting/EventPlayerJump.hpp"
#include "scripting/EventSetDirPosition.hpp"
#include "scripting/EventSetParent.hpp"

// A new event component needs both its include above and a line here. No line passes a second
// name, so EventBase stands as a component in its own right, not as the registered base of the
// others.
void RegisterEventComponents(eng::TypeRegistry& r) {
  r.Register<EventBase>("EventBase");
  r.Register<EventBoxMove>("EventBoxMove");
  r.Register<EventCameraMove>("EventCameraMove");
  r.Register<EventExplode>("EventExplode");
  r.Register<EventGameLevel>("EventGameLevel");
  r.Register<EventMoveToPosition>("EventMoveToPosition");
  r.Register<EventMoveToTarget>("EventMoveToTarget");
  r.Register<EventBody2D>("EventBody2D");
  r.Register<EventPlaySound>("EventPlaySound");
  r.Register<EventPlayerJump>("EventPlayerJump");
  r.Register<EventSetDirPosition>("EventSetDirPosition");
  r.Register<EventSetParent>("EventSetParent");
}
