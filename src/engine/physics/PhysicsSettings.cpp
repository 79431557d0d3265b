/*
 * Turns the parsed project JSON into a PhysicsSettings value. FromJson starts from the defaults
 * and overwrites only what passes its checks, so one bad entry costs that entry and an error line.
 * Layer names are read before the collision matrix, because the matrix refers to layers by name.
 * LoadProject supplies the JSON and logs the collected errors.
 */
#include "engine/physics/PhysicsSettings.hpp"

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/services/Log.hpp"

namespace eng {

// A layer outside 0 to 31 collides with nothing, which also keeps the shift within the 32 bits.
bool CollisionMatrix::Collides(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (masks_[a] >> b) & 1u;
}

// Writes both halves of the pair so that Collides(a, b) and Collides(b, a) agree: for layers 3 and
// 5 it changes bit 5 of masks_[3] and bit 3 of masks_[5].
void CollisionMatrix::SetCollides(int a, int b, bool on) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (on) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

namespace {

// A layer named in the matrix: its name, or its number as a string.
int LayerOf(const std::string& name) {
  // The name lookup comes first, so a layer that is itself named "7" wins over layer number 7.
  int n = Layers::FromName(name);
  if (n >= 0) return n;
  // Digits only and at most two of them, so stoi cannot throw; "40" passes this test but fails the
  // range check and yields -1.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 2) {
    int v = std::stoi(name);
    if (v < 32) return v;
  }
  return -1;
}

void ReadMatrix(const nlohmann::json& j, CollisionMatrix& m, std::vector<std::string>& errors) {
  // { "Border": {"only": ["Player"]}, "Trigger": {"not": ["Trigger", "Ground"]} }, applied in
  // file order: "only" clears every pair of the layer first, then sets the listed ones.
  for (auto& [layerName, rule] : j.items()) {
    int layer = LayerOf(layerName);
    if (layer < 0) {
      errors.push_back("collisionMatrix: unknown layer '" + layerName + "'");
      continue;
    }
    if (!rule.is_object()) {
      errors.push_back("collisionMatrix: " + layerName + ": expected {\"only\": [...]} or {\"not\": [...]}");
      continue;
    }
    for (auto& [kind, list] : rule.items()) {
      bool only = kind == "only";
      if ((!only && kind != "not") || !list.is_array()) {
        errors.push_back("collisionMatrix: " + layerName + ": unknown rule '" + kind + "'");
        continue;
      }
      // With {"only": ["Player"]} on Border, this clears Border against all 32 layers, itself
      // included, and the loop below then sets just Border with Player.
      if (only)
        for (int other = 0; other < 32; ++other) m.SetCollides(layer, other, false);
      for (auto& e : list) {
        int other = e.is_string() ? LayerOf(e.get<std::string>()) : -1;
        if (other < 0) {
          errors.push_back("collisionMatrix: " + layerName + ": unknown layer " + e.dump());
          continue;
        }
        // The flag doubles as the value: "only" sets the listed pairs, "not" clears them and
        // leaves the others as they were.
        m.SetCollides(layer, other, only);
      }
    }
  }
}

std::string Fmt(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& project, std::vector<std::string>* errors) {
  PhysicsSettings s;
  std::vector<std::string> local;
  std::vector<std::string>& errs = errors ? *errors : local;
  if (auto it = project.find("layers"); it != project.end() && it->is_object()) {
    for (auto& [key, name] : it->items()) {
      int n = -1;
      try {
        // A key that does not start with a number makes stoi throw; n then stays -1 and the check
        // below rejects it.
        n = std::stoi(key);
      } catch (const std::exception&) {
      }
      if (n < 0 || n >= 32 || !name.is_string()) {
        errs.push_back("layers: bad entry '" + key + "'");
        continue;
      }
      Layers::SetName(n, name.get<std::string>());
    }
  }
  if (auto it = project.find("collisionMatrix"); it != project.end()) ReadMatrix(*it, s.matrix, errs);
  if (auto it = project.find("physics"); it != project.end() && it->is_object()) {
    const auto& p = *it;
    if (auto g = p.find("gravity"); g != p.end()) {
      // A typo such as 1e9 would fling every body out of the world in one step; keep the default.
      constexpr double kMaxGravity = 1000;
      // Call only after is_number has passed, since get<double> throws on other types; the order
      // of the && tests below sees to that.
      auto component = [&](size_t i) {
        const double v = (*g)[i].get<double>();
        return std::isfinite(v) && std::abs(v) <= kMaxGravity;
      };
      if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number() && component(0) &&
          component(1))
        s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
      else
        errs.push_back("physics: gravity: expected [x, y] within +-1000 m/s^2, got " + g->dump());
    }
    // Copies an optional number into `out`, in its own type, when it lies from lo to hi inclusive.
    // A missing key is no error and keeps the default; fixedStep 0.5 is above 0.1, so it is
    // reported and 0.02 stays.
    auto number = [&](const char* key, auto& out, double lo, double hi) {
      if (auto v = p.find(key); v != p.end()) {
        const double d = v->is_number() ? v->get<double>() : 0;
        if (v->is_number() && std::isfinite(d) && d >= lo && d <= hi)
          out = v->get<std::decay_t<decltype(out)>>();
        else
          errs.push_back(std::string("physics: ") + key + ": expected a number from " + Fmt(lo) + " to " + Fmt(hi) +
                         ", got " + v->dump());
      }
    };
    auto flag = [&](const char* key, bool& out) {
      if (auto v = p.find(key); v != p.end()) {
        if (v->is_boolean())
          out = v->get<bool>();
        else
          errs.push_back(std::string("physics: ") + key + ": expected a bool");
      }
    };
    number("fixedStep", s.fixedStep, 0.001, 0.1);
    number("velocityIterations", s.velocityIterations, 1, 100);
    number("positionIterations", s.positionIterations, 1, 100);
    flag("allowSleep", s.allowSleep);
    flag("queriesHitTriggers", s.queriesHitTriggers);
    flag("queriesStartInColliders", s.queriesStartInColliders);
  }
  return s;
}

PhysicsSettings PhysicsSettings::LoadProject() {
  auto j = Resources::ReadJson("project.json");
  if (!j) {
    Log::Error("physics: project.json missing or broken; default physics settings");
    return {};
  }
  std::vector<std::string> errors;
  PhysicsSettings s = FromJson(*j, &errors);
  for (auto& e : errors) Log::Error("project.json: " + e);
  return s;
}

}  // namespace eng
