#pragma once
// Small shared helpers: item creation from templates, layer masks, number and time texts,
// date conversions, list lookups, key-value text files, distances, file digests, the
// once-a-day and once-ever checks, layer changes, store links, camera pictures and greying.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/Value.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

// A calendar date and wall-clock time, with no zone of its own; the functions below say
// whether they read it as local time.
namespace eng {
class Camera;
}

struct DateTime {
  int year = 1, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

class Util {
 public:
  // Preference keys of the first-start checks.
  static constexpr const char* Key_LastEnterYear = "lastEnterYear";
  static constexpr const char* Key_LastEnterMonth = "lastEnterMonth";
  static constexpr const char* Key_LastEnterDay = "lastEnterDay";
  static constexpr const char* Key_IsFirstEnterGame = "IsFirstEnterGame";

  // Builds the template (a path below data/ without ".json"), attaches it under `parent` (or as
  // a scene root), resets its local position to 0 and scale to 1, activates it and returns its
  // T on the root node. Null, logged, when the template fails or carries no T.
  template <typename T>
  static T* CreateItem(const std::string& templatePath, eng::Node* parent);

  // Bit (layer mod 32) of the mask; negative layers wrap the same way (-1 is bit 31).
  static bool IsInLayerMask(int layer, eng::LayerMask layerMask) {
    return (layerMask.bits >> (static_cast<unsigned>(layer) & 31u)) & 1u;
  }

  // At least two digits: 5 -> "05", 123 -> "123", -5 -> "-05".
  static std::string NumFormatting(int num);
  // "mm:ss" below an hour, else "hh:mm:ss" (hours widen: 360000 s -> "100:00:00").
  static std::string GetStringByTime(int sec);

  // Whole seconds since 0001-01-01 00:00 of the same calendar, no zone conversion.
  static int64_t DateTime2SecondTime(const DateTime& dt);
  // Milliseconds since 1970-01-01 00:00 UTC of a local date-time.
  static int64_t DateTime2Mesc(const DateTime& localDate);
  // The local date-time `t` ms after 1970-01-01 00:00 UTC.
  static DateTime Msec2DateTime(int64_t t);
  static DateTime Now();

  static bool IsIntExistArray(int val, std::span<const int> arr);
  // False for a missing list.
  static bool IsIntExistIntList(int val, const std::vector<int>* arr);
  // Whether the very object `val` is in the list; false when either is missing or empty.
  template <typename T>
  static bool IsTExistTList(const T* val, const std::vector<T*>* arr) {
    if (!val || !arr || arr->empty()) return false;
    for (const T* t : *arr)
      if (t == val) return true;
    return false;
  }

  // Each string as a 32-bit integer (surrounding blanks and a sign allowed). Nothing for a
  // missing list, and nothing, logged, when any string is not an integer.
  static std::optional<std::vector<int>> ConventStringList2IntList(const std::vector<std::string>* strList);
  // "1,2,3" split at every `sign`, then converted as above ("1,,3" fails on the empty piece).
  static std::optional<std::vector<int>> ConventString2IntBySplitSign(std::string_view splitStr, char sign);

  // Key-value text: lines split at CR and LF; "key = value" split at every "="; text after a
  // second "=" is dropped; a later key replaces an earlier one. `path` is below data/.
  static std::unordered_map<std::string, std::string> GetDicFromText(std::string_view path);
  static std::unordered_map<std::string, std::string> String2Map(const std::vector<std::string>& lines);

  static float SqrDistance(eng::Vec3 a, eng::Vec3 b);
  // From currentPos through every point of the list, in order.
  static float Vector3ListDistance(const std::vector<eng::Vec3>& vList, eng::Vec3 currentPos);
  static eng::Vec3 Vector2ToVector3(eng::Vec2 v) { return {v.x, v.y, 0}; }

  // 32 lower-case hex digits of the file's MD5; "" (logged) on any error.
  static std::string GetMD5HashFromFile(const std::string& filePath);

  // True once per local calendar day; the overload takes "today" so callers and tests can
  // supply the clock.
  static bool IsTodayFirstEnterGame();
  static bool IsTodayFirstEnterGame(const DateTime& today);
  // True only the first time it is ever called on this device.
  static bool IsFirstEnterGame();

  // Puts obj, and with incoludChild every active node below it, on the named layer. An unknown
  // name is logged and changes nothing.
  static void ChangeNodeLayer(eng::Node* obj, std::string_view layerName, bool incoludChild);

  // Store and community links. The addresses are settings (environment, then the build's
  // settings file): the market's details page "marketUrl" (default "market://details?id="), the
  // player group's invitation "qqGroupUrl", and the maker's developer pages "devPagePelto",
  // "devPageGooglePlay", "devPageTapTap". A link left unset is logged and opens nothing.
  static void OpenOnMarket(const std::string& bundleId);
  // True when the group's invitation was handed to the browser.
  static bool JionQQ();
  // `channelName` as the shell spells the channel ("Pelto", "GooglePlay"): the publisher's store
  // for Pelto, Google Play for GooglePlay, TapTap for TapTap and every other channel.
  static void MoreGame(std::string_view channelName);
  static std::string MoreGameUrl(std::string_view channelName);

  // The camera's view drawn once at half the screen's pixel size, as an RGB(A) picture; empty
  // for no camera or no renderer.
  static eng::Image GetCamViewTex(const eng::Camera* cam);
  // Writes the picture as a PNG file (a longer file of that name is replaced whole); nothing
  // for an empty picture or path. False when nothing was written.
  static bool SaveTexToPng(const eng::Image& tex, const std::string& pngPath);

  // Greys out (or restores) the images and texts on `go` itself, or on it and everything below
  // it, active or not.
  static void SetGrey(eng::Node* go, bool changeGrey);
  static void SetGreyWithChildren(eng::Node* go, bool changeGrey);

  // A uniformly chosen element; T{} (logged) for an empty array.
  template <typename T>
  static T GetRandomValueInArray(const std::vector<T>& tarray) {
    if (tarray.empty()) {
      eng::Log::Error("Util.GetRandomValueInArray: empty array");
      return T{};
    }
    std::uniform_int_distribution<size_t> pick(0, tarray.size() - 1);
    return tarray[pick(Random())];
  }
  // The generator behind the random helpers; seeded fixed so headless runs repeat.
  static std::mt19937& Random();
};

#include "core/Singleton.hpp"
#include "engine/data/Template.hpp"
#include "engine/scene/Engine.hpp"

template <typename T>
T* Util::CreateItem(const std::string& templatePath, eng::Node* parent) {
  std::unique_ptr<eng::Node> tree = eng::Templates::Build(templatePath);
  if (!tree) return nullptr;  // Build logged why
  eng::Node* item = parent ? parent->AddChild(std::move(tree)) : eng::Engine::Get().AddRoot(std::move(tree));
  item->SetLocalPosition({0, 0, 0});
  item->SetLocalScale({1, 1, 1});
  item->SetActive(true);
  T* t = item->GetComponent<T>();
  if (!t) eng::Log::ErrorS("Util.CreateItem: ", templatePath, " has no ", QualifiedTypeName(typeid(T)));
  return t;
}
