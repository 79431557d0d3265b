/*
 * Connects the scene to the one shared SponsorAds object, giving it settings, a clip screen and
 * the time. Awake reads the user's file over the component's fields, sends them on and sets the
 * presenter; Update then moves the clock, and OnDestroy takes the presenter away. The setters
 * change one field and send the whole settings record again.
 */
#include "sdk/SponsorAdService.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace {
constexpr const char* kUserFile = "SponsorAds.json";  // beside the preferences

// {"fillRate": 0.5, "loadDelay": 2, "clipLength": 4}; other keys are errors.
void ReadUserSettings(float& fill, float& delay, float& clip) {
  // Without open preferences there is no folder to look in, so the fields keep their values. A
  // missing file ends the same way, without an error.
  if (!eng::Prefs::IsOpen()) return;
  std::ifstream in(std::filesystem::path(eng::Prefs::FilePath()).parent_path() / kUserFile);
  if (!in) return;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  // Broken JSON parses to a discarded value, which is not an object either, so this one test
  // covers bad syntax and a wrong top-level type.
  if (!j.is_object()) {
    eng::Log::ErrorS("house ads: ", kUserFile, " is not a JSON object; ignored");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Null marks an unknown key. Entries are independent: {"fillRate": 0.5, "loadDelay": "2"} sets
    // the fill rate to 0.5, reports loadDelay and leaves it unchanged.
    float* target = it.key() == "fillRate" ? &fill : it.key() == "loadDelay" ? &delay
                    : it.key() == "clipLength" ? &clip : nullptr;
    if (!target) eng::Log::ErrorS("house ads: ", kUserFile, ": unknown setting '", it.key(), "'");
    else if (!it->is_number()) eng::Log::ErrorS("house ads: ", kUserFile, ": '", it.key(), "' must be a number");
    else *target = it->get<float>();
  }
}
}  // namespace

void SponsorAdService::Awake() {
  // Has to come before Apply, so that the user's values replace the component's own before they
  // are sent.
  ReadUserSettings(fillRate, loadDelay, clipLength);
  Apply();
  sponsor::SponsorAds::Get().SetPresenter(clipUI.Get());
}

void SponsorAdService::Update() { sponsor::SponsorAds::Get().AdvanceClock(eng::Time::Now()); }

// SponsorAds is shared and outlives this component, so it must not keep a pointer to a screen that
// may go with the scene.
void SponsorAdService::OnDestroy() { sponsor::SponsorAds::Get().SetPresenter(nullptr); }

void SponsorAdService::Apply() {
  sponsor::Settings s;
  s.fillRate = fillRate;
  s.loadDelay = loadDelay;
  s.clipLength = clipLength;
  sponsor::SponsorAds::Get().Configure(s);
}

// Writing the field alone does not reach SponsorAds; the setters call Apply so that a change takes
// effect.
void SponsorAdService::SetFillRate(float v) {
  fillRate = v;
  Apply();
}
void SponsorAdService::SetLoadDelay(float v) {
  loadDelay = v;
  Apply();
}
void SponsorAdService::SetClipLength(float v) {
  clipLength = v;
  Apply();
}

void SponsorAdService::Bind(eng::TypeBuilder<SponsorAdService>& b) {
  b.Field("fillRate", &SponsorAdService::fillRate)
      .Field("loadDelay", &SponsorAdService::loadDelay)
      .Field("clipLength", &SponsorAdService::clipLength)
      .Field("clipUI", &SponsorAdService::clipUI)
      .Property("interShows",
                [](const SponsorAdService&) {
                  // The count is read from SponsorAds at each query; this component keeps no copy.
                  return sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::Interstitial);
                })
      .Property("rewardShows",
                [](const SponsorAdService&) {
                  return sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::RewardVideo);
                })
      .Op("SetFillRate", &SponsorAdService::SetFillRate)
      .Op("SetLoadDelay", &SponsorAdService::SetLoadDelay)
      .Op("SetClipLength", &SponsorAdService::SetClipLength);
}
