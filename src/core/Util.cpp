/*
 * Stateless helpers that turn numbers, times, dates and text into one another, with thin wrappers
 * over preferences, node layers, links, camera pictures and greying. Text passes through Trim and
 * ParseInt on its way to integer lists, and through Trim to key-value maps. Clock values pass
 * through Msec2DateTime, so Now and the daily check work in local time. What outlasts a call is
 * the shared random generator and the preference keys written by the first-start checks, whose
 * answers therefore change once asked.
 */
#include "core/Util.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/data/Resources.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/services/Digest.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/UrlEncode.hpp"

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Text of blanks
// alone leaves early with an empty view; past that check a last non-blank is certain to exist.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The whole trimmed text must be the number: "12x" stops before the end and fails, and a value
// beyond int sets the error code. from_chars takes a minus but no plus, so a leading plus is
// removed first.
std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Integer division rounds toward zero; this rounds down by taking off one when there is a
// remainder and the signs differ. -1 / 1000 is 0, less 1 gives -1. `b` must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::string Util::NumFormatting(int num) {
  // Widened before negating, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(num < 0 ? -static_cast<int64_t>(num) : num);
  if (digits.size() < 2) digits.insert(0, "0");
  return num < 0 ? "-" + digits : digits;
}

// 3725 s is 1 hour with 125 s left, giving "01:02:05"; 125 s alone gives "02:05".
std::string Util::GetStringByTime(int sec) {
  if (sec < 3600) return NumFormatting(sec / 60) + ":" + NumFormatting(sec % 60);
  int rest = sec % 3600;
  return NumFormatting(sec / 3600) + ":" + NumFormatting(rest / 60) + ":" + NumFormatting(rest % 60);
}

int64_t Util::DateTime2SecondTime(const DateTime& dt) {
  using namespace std::chrono;
  // Counting days from year 1 makes 0001-01-01 day 0, so 0001-01-02 01:00 is 86400 + 3600 = 90000.
  // Milliseconds are ignored.
  sys_days date{year{dt.year} / month{static_cast<unsigned>(dt.month)} / day{static_cast<unsigned>(dt.day)}};
  sys_days first{year{1} / January / 1};
  return (date - first).count() * 86400LL + dt.hour * 3600LL + dt.minute * 60LL + dt.second;
}

int64_t Util::DateTime2Mesc(const DateTime& localDate) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, while DateTime holds the calendar's own numbers.
  tm.tm_year = localDate.year - 1900;
  tm.tm_mon = localDate.month - 1;
  tm.tm_mday = localDate.day;
  tm.tm_hour = localDate.hour;
  tm.tm_min = localDate.minute;
  tm.tm_sec = localDate.second;
  tm.tm_isdst = -1;  // let the zone rules decide summer time
  return static_cast<int64_t>(std::mktime(&tm)) * 1000 + localDate.millisecond;
}

DateTime Util::Msec2DateTime(int64_t t) {
  // Rounding down keeps the millisecond part in 0..999 before 1970 too: t = -1 becomes second -1
  // and -1 + 1000 = 999 ms.
  std::time_t secs = static_cast<std::time_t>(FloorDiv(t, 1000));
  std::tm tm{};
  localtime_r(&secs, &tm);
  return DateTime{tm.tm_year + 1900,
                  tm.tm_mon + 1,
                  tm.tm_mday,
                  tm.tm_hour,
                  tm.tm_min,
                  tm.tm_sec,
                  static_cast<int>(t - FloorDiv(t, 1000) * 1000)};
}

DateTime Util::Now() {
  using namespace std::chrono;
  return Msec2DateTime(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

bool Util::IsIntExistArray(int val, std::span<const int> arr) {
  for (int v : arr)
    if (v == val) return true;
  return false;
}

bool Util::IsIntExistIntList(int val, const std::vector<int>* arr) {
  return arr && IsIntExistArray(val, *arr);
}

// All or nothing: one bad string discards the numbers already converted. An empty list is valid
// and gives an empty vector, unlike a missing one.
std::optional<std::vector<int>> Util::ConventStringList2IntList(const std::vector<std::string>* strList) {
  if (!strList) return std::nullopt;
  std::vector<int> out;
  out.reserve(strList->size());
  for (const std::string& s : *strList) {
    auto v = ParseInt(s);
    if (!v) {
      eng::Log::ErrorS("Util.ConventStringList2IntList: '", s, "' is not an integer");
      return std::nullopt;
    }
    out.push_back(*v);
  }
  return out;
}

std::optional<std::vector<int>> Util::ConventString2IntBySplitSign(std::string_view splitStr, char sign) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Runs one step past the last character so that the end closes the final piece. Empty text
  // therefore yields one empty piece, and "1,2," ends in one; both make the conversion fail.
  for (size_t i = 0; i <= splitStr.size(); ++i) {
    if (i == splitStr.size() || splitStr[i] == sign) {
      pieces.emplace_back(splitStr.substr(start, i - start));
      start = i + 1;
    }
  }
  return ConventStringList2IntList(&pieces);
}

std::unordered_map<std::string, std::string> Util::GetDicFromText(std::string_view path) {
  auto text = eng::Resources::ReadText(path);
  if (!text) return {};  // ReadText logged
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text->size(); ++i) {
    if (i == text->size() || (*text)[i] == '\r' || (*text)[i] == '\n') {
      // Empty runs are dropped, which skips blank lines and the gap between CR and LF.
      if (i > start) lines.push_back(text->substr(start, i - start));
      start = i + 1;
    }
  }
  return String2Map(lines);
}

std::unordered_map<std::string, std::string> Util::String2Map(const std::vector<std::string>& lines) {
  std::unordered_map<std::string, std::string> map;
  for (const std::string& line : lines) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    size_t second = line.find('=', eq + 1);
    // Takes what lies between the first two "=" signs: in "k=v=w" they sit at 1 and 3, so one
    // character, "v", is kept.
    std::string_view value = std::string_view(line).substr(
        eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1);
    map[std::string(Trim(std::string_view(line).substr(0, eq)))] = std::string(Trim(value));
  }
  return map;
}

// Without the square root; compare it with a squared range.
float Util::SqrDistance(eng::Vec3 a, eng::Vec3 b) {
  eng::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

float Util::Vector3ListDistance(const std::vector<eng::Vec3>& vList, eng::Vec3 currentPos) {
  float total = 0;
  eng::Vec3 from = currentPos;
  for (const eng::Vec3& p : vList) {
    total += (p - from).Length();
    from = p;
  }
  return total;
}

std::string Util::GetMD5HashFromFile(const std::string& filePath) {
  // Binary mode, so the digest covers the bytes as stored, with no line-end translation.
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    eng::Log::ErrorS("GetMD5HashFromFile() fail, error: cannot open ", filePath);
    return "";
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    eng::Log::ErrorS("GetMD5HashFromFile() fail, error: cannot read ", filePath);
    return "";
  }
  std::string out = eng::Md5Hex(bytes);
  if (out.empty()) eng::Log::ErrorS("GetMD5HashFromFile() fail, error: digest failed for ", filePath);
  return out;
}

bool Util::IsTodayFirstEnterGame() {
  return IsTodayFirstEnterGame(Now());
}

bool Util::IsTodayFirstEnterGame(const DateTime& today) {
  // The default 0 matches no real date, so a device without stored keys counts as a first entry.
  // Any differing date does, an earlier one included.
  if (eng::Prefs::GetInt(Key_LastEnterYear, 0) == today.year &&
      eng::Prefs::GetInt(Key_LastEnterMonth, 0) == today.month &&
      eng::Prefs::GetInt(Key_LastEnterDay, 0) == today.day)
    return false;
  // Storing today makes the next call on the same date return false, so one caller should ask and
  // share the answer.
  eng::Prefs::SetInt(Key_LastEnterYear, today.year);
  eng::Prefs::SetInt(Key_LastEnterMonth, today.month);
  eng::Prefs::SetInt(Key_LastEnterDay, today.day);
  return true;
}

bool Util::IsFirstEnterGame() {
  int seen = eng::Prefs::GetInt(Key_IsFirstEnterGame, 0);
  if (seen > 0) return false;
  eng::Prefs::SetInt(Key_IsFirstEnterGame, seen + 1);
  return true;
}

namespace {
// Leaves `n` itself alone; the caller sets its layer.
void SetLayerOfActiveChildren(eng::Node* n, int layer) {
  for (size_t i = 0; i < n->ChildCount(); ++i) {
    eng::Node* child = n->Child(i);
    if (!child->ActiveInHierarchy()) continue;  // its whole subtree is inactive too
    child->SetLayer(layer);
    SetLayerOfActiveChildren(child, layer);
  }
}
}  // namespace

void Util::ChangeNodeLayer(eng::Node* obj, std::string_view layerName, bool incoludChild) {
  if (!obj) return;
  int layer = eng::Layers::FromName(layerName);
  // Checked before anything is touched, so an unknown name leaves the tree as it was.
  if (layer < 0) {
    eng::Log::ErrorS("Util.ChangeNodeLayer: no layer named '", layerName, "' for ", obj->Path());
    return;
  }
  obj->SetLayer(layer);
  // Below an inactive `obj` no child is active in the hierarchy, so only `obj` changes layer.
  if (incoludChild) SetLayerOfActiveChildren(obj, layer);
}

// Built on the first call and shared by reference: every draw shifts the results of later ones,
// and a copy would repeat the same numbers.
std::mt19937& Util::Random() {
  static std::mt19937 rng(20240101u);
  return rng;
}

// --- store and community links ---------------------------------------------------------------

namespace {
std::string LinkSetting(const char* envVar, const char* key) { return eng::Settings::Get(envVar, key); }

bool OpenLink(const std::string& url, const char* what) {
  if (url.empty()) {
    eng::Log::ErrorS("Util: no address set for ", what);
    return false;
  }
  return eng::Platform::OpenURL(url);
}
}  // namespace

void Util::OpenOnMarket(const std::string& bundleId) {
  std::string base = LinkSetting("SHEEPISH_MARKET_URL", "marketUrl");
  // The id is appended directly, so a configured base must likewise end where the id belongs.
  if (base.empty()) base = "market://details?id=";
  // The id is data from the catalogue: encoded, so it cannot add query keys of its own.
  OpenLink(base + eng::UrlEncode(bundleId), "the market page");
}

bool Util::JionQQ() { return OpenLink(LinkSetting("SHEEPISH_QQ_GROUP_URL", "qqGroupUrl"), "the player group"); }

// Names are compared exactly, case included; whatever matches neither falls through to the last
// address.
std::string Util::MoreGameUrl(std::string_view channelName) {
  if (channelName == "Pelto") return LinkSetting("SHEEPISH_DEV_PAGE_PELTO", "devPagePelto");
  if (channelName == "GooglePlay") return LinkSetting("SHEEPISH_DEV_PAGE_GOOGLE_PLAY", "devPageGooglePlay");
  return LinkSetting("SHEEPISH_DEV_PAGE_TAPTAP", "devPageTapTap");
}

void Util::MoreGame(std::string_view channelName) { OpenLink(MoreGameUrl(channelName), "the developer page"); }

// --- camera pictures ---------------------------------------------------------------------------

eng::Image Util::GetCamViewTex(const eng::Camera* cam) {
  if (!cam) return {};
  const int w = eng::Platform::ScreenWidth() / 2, h = eng::Platform::ScreenHeight() / 2;
  // Halving drops the remainder, so a side of 1 pixel becomes 0 and is refused here as well.
  if (w <= 0 || h <= 0) {
    eng::Log::Error("Util.GetCamViewTex: no screen size");
    return {};
  }
  return cam->RenderToImage(w, h);
}

bool Util::SaveTexToPng(const eng::Image& tex, const std::string& pngPath) {
  if (tex.Empty() || pngPath.empty()) return false;
  return eng::SavePNG(tex, pngPath);
}

// --- greying -----------------------------------------------------------------------------------

void Util::SetGrey(eng::Node* go, bool changeGrey) {
  if (!go) return;
  if (auto* image = go->GetComponent<eng::UiImage>()) image->SetGrey(changeGrey);
  for (auto* g : go->GetComponents<eng::Graphic>()) g->SetGreyed(changeGrey);
}

void Util::SetGreyWithChildren(eng::Node* go, bool changeGrey) {
  if (!go) return;
  SetGrey(go, changeGrey);
  // Inactive children are visited too, and all get the same flag: restoring a parent also restores
  // a child that was greyed separately.
  for (size_t i = 0; i < go->ChildCount(); ++i) SetGreyWithChildren(go->Child(i), changeGrey);
}
