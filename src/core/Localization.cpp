/*
 * Chooses the game's language, loads its table of texts and answers lookups by key. Awake saves
 * the engine's text languages and calls InitSystemLanguage, which takes the stored choice or asks
 * the device, then goes through SetLanguage. SetLanguage switches the engine's text languages and
 * replaces curLanguageDic with the result of ParseLanguageText; GetString and GetFormatString read
 * from that table. The device language provider and the saved text languages are shared by all
 * managers, and a provider matters to the first start only if set before Awake.
 */
#include "core/Localization.hpp"

#include <algorithm>
#include <cctype>

#include "core/UConst.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

// A function-local static is built on first use, so a provider can be set even during static
// initialisation.
std::function<std::string()>& Provider() {
  static std::function<std::string()> provider;
  return provider;
}

bool ValidUtf8(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t at = pos;
    // A genuine U+FFFD in the text decodes to the same value as a broken sequence, so the bytes
    // where it began are compared to tell the two apart.
    if (eng::utf8::Next(s, pos) == 0xFFFD && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// The result is a view into s and lives no longer than the text behind it. Only ASCII white space
// is cut.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  // For blank input b is npos, and substr would throw on it.
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Only backslash plus n is replaced; any other backslash stays as written, also one at the very
// end.
std::string UnescapeLineBreaks(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

// "Data/Chinese.txt" -> "Chinese".
std::string_view FileStem(std::string_view path) {
  // The folder goes first, so a dot in a folder name cannot be taken for the start of the
  // extension.
  size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  size_t dot = path.find_last_of('.');
  // A name that begins with its only dot is kept whole instead of becoming empty.
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return path;
}

// Chinese is absent because the language code alone cannot tell simplified from traditional;
// FromLocale decides that from script and region.
constexpr std::pair<const char*, SystemLanguage> kLocales[] = {
    {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"it", SystemLanguage::Italian},
};

// "zh_TW.UTF-8" is cut to "zh_TW", becomes "zh-tw", has the language "zh" and matches "-tw", which
// gives ChineseTraditional. "en_US" becomes "en-us" and finds "en" in kLocales.
SystemLanguage FromLocale(std::string_view tag) {
  std::string t(tag.substr(0, tag.find_first_of(".@")));  // drop ".UTF-8", "@euro"
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return c == '_' ? '-' : std::tolower(c); });
  std::string_view lang = std::string_view(t).substr(0, t.find('-'));
  if (lang == "zh") {
    // Script beats region: zh-Hant-CN is traditional, zh-Hans-HK simplified.
    if (t.find("-hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (t.find("-hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    for (const char* region : {"-tw", "-hk", "-mo"})
      if (t.find(region) != std::string::npos) return SystemLanguage::ChineseTraditional;
    // Plain "zh" and regions not listed above count as simplified.
    return SystemLanguage::ChineseSimplified;
  }
  for (auto& [code, sl] : kLocales)
    if (lang == code) return sl;
  return SystemLanguage::Unknown;
}

}  // namespace

std::string Localization::LanguageName(SystemLanguage sl) {
  return eng::EnumName(sl, "Unknown");
}

// Identifier names are tried first, because FromLocale knows only language codes and would return
// Unknown for "English".
SystemLanguage Localization::SystemLanguageFromName(std::string_view name) {
  SystemLanguage sl = SystemLanguage::Unknown;
  return kSystemLanguageNames.ValueOf(name, sl) ? sl : FromLocale(name);
}

void Localization::SetSystemLanguageProvider(std::function<std::string()> provider) {
  Provider() = std::move(provider);
}

// The provider is asked on each call; nothing is cached.
SystemLanguage Localization::DeviceLanguage() {
  return Provider() ? SystemLanguageFromName(Provider()()) : SystemLanguage::Unknown;
}

std::string Localization::GetLanguageShowName(SystemLanguage sl) {
  switch (sl) {
    case SystemLanguage::Chinese:
      return "简体中文";
    case SystemLanguage::ChineseTraditional:
      return "繁體中文";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Japanese:
      return "日本語";
    case SystemLanguage::Korean:
      return "한국어";
    default:
      return "......";
  }
}

// These are file stems, which SetLanguage compares with the stems of the entries in languages.
std::string Localization::GetLanguageFileName(SystemLanguage sl) {
  switch (sl) {
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseTraditional:
      return "ChineseT";
    case SystemLanguage::English:
      return "English";
    default:
      return "";
  }
}

// A device reporting "zh-CN" reads as ChineseSimplified and is mapped to Chinese, the identifier
// that has a file; one reporting "fr" gets English.
void Localization::InitSystemLanguage() {
  std::string stored = eng::Prefs::GetString(UConst::Key_SystemLanguage, "");
  if (stored.empty()) {
    SystemLanguage device = DeviceLanguage();
    SystemLanguage chosen = SystemLanguage::English;
    if (device == SystemLanguage::Chinese || device == SystemLanguage::ChineseSimplified)
      chosen = SystemLanguage::Chinese;
    else if (device == SystemLanguage::ChineseTraditional)
      chosen = SystemLanguage::ChineseTraditional;
    eng::Log::InfoS("Localization: first start, device language ", LanguageName(device), ", chose ",
                    LanguageName(chosen));
    // Once stored, the choice wins on later starts, even if the device's language changes.
    UpdateSystemLanguage(chosen);
    SetLanguage(chosen);
    return;
  }
  // Only languages with a file are accepted. Any other stored name is logged and leaves
  // curLanguage and the table as they were.
  for (SystemLanguage sl :
       {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
    if (stored == LanguageName(sl)) {
      SetLanguage(sl);
      return;
    }
  }
  eng::Log::InfoS("Localization: stored language '", stored, "' has no table");
}

// Writes the preference only and does not switch the language. InitSystemLanguage compares against
// the same LanguageName text, so renaming an enumerator would orphan choices already stored.
void Localization::UpdateSystemLanguage(SystemLanguage sl) {
  eng::Prefs::SetString(UConst::Key_SystemLanguage, LanguageName(sl));
}

namespace {
// The engine's text languages from before any manager set them, kept while managers live.
struct TextLanguagesBefore {
  // Awake calls not yet matched by OnDestroy.
  int managers = 0;
  eng::TextLang ui = eng::TextLang::Latin;
  eng::TextLang mesh = eng::TextLang::SimplifiedChinese;
};
TextLanguagesBefore& Before() {
  static TextLanguagesBefore before;
  return before;
}
}  // namespace

// Only the first manager saves the engine's values; a later one would save what the first had
// already set. The saving must come before InitSystemLanguage, which can overwrite them through
// SetLanguage.
void Localization::Awake() {
  if (Before().managers++ == 0) {
    Before().ui = eng::UiSystem::DefaultLanguage();
    Before().mesh = eng::TextMesh::DefaultLanguage();
  }
  InitSystemLanguage();
}

void Localization::OnDestroy() {
  if (--Before().managers > 0) return;
  eng::UiSystem::SetDefaultLanguage(Before().ui);
  eng::TextMesh::SetDefaultLanguage(Before().mesh);
}

eng::TextLang Localization::TextLanguageFor(SystemLanguage sl) {
  switch (sl) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return eng::TextLang::SimplifiedChinese;
    case SystemLanguage::ChineseTraditional:
      return eng::TextLang::TraditionalChinese;
    default:
      return eng::TextLang::Latin;
  }
}

void Localization::SetLanguage(SystemLanguage language) {
  // Setting the current language again does nothing, so its file is not read anew.
  if (language == curLanguage) return;
  curLanguage = language;
  // Texts that do not name a language of their own (UI labels, world text) are drawn in the
  // game's language, so traditional Chinese gets its own glyph forms.
  eng::UiSystem::SetDefaultLanguage(TextLanguageFor(language));
  eng::TextMesh::SetDefaultLanguage(TextLanguageFor(language));
  std::string fileName = GetLanguageFileName(language);
  // A language without a file still changes curLanguage and the engine's text languages, but the
  // loaded table stays.
  if (fileName.empty()) return;
  // Comparing stems lets "Chinese" and "Data/Chinese.txt" both match.
  auto file = std::find_if(languages.begin(), languages.end(),
                           [&](const std::string& path) { return FileStem(path) == fileName; });
  if (file == languages.end()) {
    eng::Log::ErrorS("Localization: no language file '", fileName, "' among the languages");
    return;
  }
  auto found = eng::Resources::Find(*file, {"", ".txt"});
  auto text = found ? eng::Resources::ReadText(*found) : std::nullopt;
  if (!text) {
    eng::Log::ErrorS("Localization: language file '", *file, "' not found");
    return;
  }
  std::vector<LineProblem> problems;
  // The table is replaced, not merged, so no text of the previous language shows through. Problem
  // lines are logged while the other entries remain usable.
  curLanguageDic = ParseLanguageText(*text, nullptr, &problems);
  for (auto& p : problems) eng::Log::ErrorS("Localization: ", *found, ":", p.line, ": ", p.message);
}

std::unordered_map<std::string, std::string> Localization::ParseLanguageText(
    std::string_view text, std::vector<std::string>* duplicates, std::vector<LineProblem>* problems) {
  std::unordered_map<std::string, std::string> dic;
  // Serves only the message about a repeated key.
  std::unordered_map<std::string, int> firstLine;
  auto problem = [problems](int line, std::string message) {
    if (problems) problems->push_back({line, std::move(message)});
  };
  // Trim does not remove the mark, so it would become part of the first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark of some editors
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    // Without a final line break nl is npos, and substr then takes all that is left. A carriage
    // return before the break is removed later by Trim.
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before any line is skipped, so reported numbers match the file.
    ++lineNo;
    if (!ValidUtf8(line)) {
      // A file saved in a legacy code page: its texts would show as boxes.
      problem(lineNo, "not UTF-8 text");
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key(Trim(line.substr(0, eq)));
    // Trimming comes before unescaping, so a line break written as an escape at the end of a text
    // survives. A later "=" belongs to the text: "a = b=c" gives "b=c".
    std::string value = UnescapeLineBreaks(Trim(line.substr(eq + 1)));
    if (key.empty()) {
      problem(lineNo, "an entry without a key");
      continue;
    }
    // Reported, but the entry is still stored, so GetFormatString returns an empty text for it and
    // not the key.
    if (value.empty()) problem(lineNo, "'" + key + "' has no text");
    // emplace leaves an existing entry alone, which keeps the first text. The key is copied
    // because the lines below still need it.
    auto [it, added] = dic.emplace(key, std::move(value));
    if (added) {
      firstLine[key] = lineNo;
      continue;
    }
    if (duplicates) duplicates->push_back(key);
    problem(lineNo, "duplicate key '" + key + "' (first on line " + std::to_string(firstLine[key]) + ")");
  }
  return dic;
}

std::string Localization::GetString(const std::string& key) const {
  auto it = curLanguageDic.find(key);
  return it == curLanguageDic.end() ? std::string() : it->second;
}

// Copies the format from left to right and fills placeholders on the way: "{0}-{1}" with "2" and
// "5" gives "2-5". Inserted arguments are not scanned again, so braces inside them stay as they
// are.
std::string Localization::GetFormatString(const std::string& key, const std::vector<std::string>& p) const {
  auto it = curLanguageDic.find(key);
  const std::string& format = it == curLanguageDic.end() ? key : it->second;
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces are checked before placeholders, so "{{0}}" comes out as "{0}" and takes no
    // argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      std::string_view inner = close == std::string::npos
                                   ? std::string_view{}
                                   : std::string_view(format).substr(i + 1, close - i - 1);
      // "{0:D2}" is read as index 0.
      inner = inner.substr(0, inner.find_first_of(",:"));  // width and format parts are not used
      size_t index = 0;
      bool digits = !inner.empty() &&
                    std::all_of(inner.begin(), inner.end(), [](char d) { return d >= '0' && d <= '9'; });
      // Nine digits fit an unsigned long on every platform; a longer number could make stoul
      // throw.
      if (digits && inner.size() <= 9) index = std::stoul(std::string(inner));
      if (digits && inner.size() <= 9 && index < p.size()) {
        out += p[index];
        // The loop's own increment then steps past the closing brace.
        i = close;
        continue;
      }
      eng::Log::ErrorS("Localization: '", key, "': bad placeholder or too few arguments in '", format, "'");
    }
    // Ordinary characters, a lone "}" and the "{" of a bad placeholder end up here, so "{5}" with
    // too few arguments stays visible in the text.
    out += c;
  }
  return out;
}

// curLanguage is chosen in code at wake-up; data reads it only.
void Localization::Bind(eng::TypeBuilder<Localization>& b) {
  b.Field("languages", &Localization::languages).Property("curLanguage", &Localization::curLanguage);
}
