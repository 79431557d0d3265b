#include "app/CheckData.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "core/ESound.hpp"
#include "core/Localization.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/Utf8.hpp"
#include "game/GameCtrl.hpp"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct TemplateFile {
  std::string rel;  // "GameLevel/LA_1.json"
  json doc;
  bool scene = false;
};

// A path or key a template names in a field marked with its kind.
struct FieldUse {
  std::string where;  // "GameLevel/LA_1.json: /LA_1/Door: field 'SpriteRenderer.picture'"
  eng::AssetKind kind;
  std::string value;
};

// GameLevel and scenes count only as the first folder, Prefabs at any depth: "UI/Prefabs/A.json"
// is inside, "UI/scenes/A.json" is not.
bool InTemplateFolder(const fs::path& rel) {
  auto it = rel.begin();
  if (it != rel.end() && (*it == "GameLevel" || *it == "scenes")) return true;
  return std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == "Prefabs"; });
}

// Every template under the data folder, scenes first, each group in name order, so the report
// reads the same on every machine.
std::vector<TemplateFile> ReadTemplateFiles(std::vector<std::string>& problems) {
  std::vector<TemplateFile> files;
  const fs::path dir = eng::Resources::DataDir();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    problems.push_back(dir.string() + ": no data folder");
    return files;
  }
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const fs::path rel = fs::relative(it->path(), dir);
    if (rel.generic_string() == GameCtrl::kCatalogueFile) continue;  // the catalogue's own check reads it
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TemplateFile f{rel.generic_string(), {}, false};
    try {
      f.doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
      problems.push_back(f.rel + ": " + e.what());
      continue;
    }
    const bool shaped =
        f.doc.is_object() && f.doc.contains("version") && (f.doc.contains("root") || f.doc.contains("roots"));
    if (!shaped) {
      if (InTemplateFolder(rel))
        problems.push_back(f.rel + ": not a template: needs \"version\" and \"root\" or \"roots\"");
      continue;
    }
    f.scene = f.doc.contains("roots");
    files.push_back(std::move(f));
  }
  if (ec) problems.push_back(dir.string() + ": " + ec.message());
  std::sort(files.begin(), files.end(), [](const TemplateFile& a, const TemplateFile& b) {
    return a.scene != b.scene ? a.scene : a.rel < b.rel;
  });
  return files;
}

// Walks the nodes as the loader does (same node paths), collecting the values of marked fields.
// Shape errors are the loader's to report; whatever does not fit is passed over here.
void CollectNode(const json& node, const std::string& file, const std::string& parentPath,
                 std::vector<FieldUse>& uses) {
  // A node without a usable name is dropped together with its children, since their paths could
  // not be formed.
  if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) return;
  const std::string path = parentPath + "/" + node["name"].get<std::string>();
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const json& c : *comps) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
      const std::string type = c["type"];
      // The registry decides which values matter: a key counts only if its type is registered and
      // the field carries an asset kind. Type names, unknown keys and plain fields all drop out
      // here.
      const eng::TypeInfo* info = eng::TypeRegistry::Get().Find(type);
      if (!info) continue;
      for (auto& [key, value] : c.items()) {
        const eng::FieldInfo* field = info->FindField(key);
        if (!field || field->asset == eng::AssetKind::None) continue;
        const std::string where = file + ": " + path + ": field '" + type + "." + key + "'";
        // Takes non-empty strings only, so an unset reference is not reported as a missing file.
        auto add = [&](const json& v, const std::string& at) {
          if (v.is_string() && !v.get_ref<const std::string&>().empty())
            uses.push_back({at, field->asset, v.get<std::string>()});
        };
        if (value.is_array()) {
          // Each element gets its own index in the report: the third entry of a list field ends in
          // "[2]'".
          for (size_t i = 0; i < value.size(); ++i)
            add(value[i],
                file + ": " + path + ": field '" + type + "." + key + "[" + std::to_string(i) + "]'");
        } else {
          add(value, where);
        }
      }
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const json& k : *kids) CollectNode(k, file, path, uses);
}

std::vector<FieldUse> CollectUses(const std::vector<TemplateFile>& files) {
  std::vector<FieldUse> uses;
  for (const TemplateFile& f : files) {
    if (f.scene) {
      if (f.doc["roots"].is_array())
        for (const json& r : f.doc["roots"]) CollectNode(r, f.rel, "", uses);
    } else {
      CollectNode(f.doc["root"], f.rel, "", uses);
    }
  }
  return uses;
}

// The file a use names, as the component that reads it at run time finds it; empty when there
// is none. Sprites and frame lists name pictures without extension, UI images with or without.
std::optional<std::string> FindAsset(eng::AssetKind kind, const std::string& path) {
  // The extension lists must match what the run-time readers accept, or the check would pass names
  // the game cannot load or refuse ones it can. An empty extension tries the path as written.
  // Kinds that name no file fall to the default.
  switch (kind) {
    case eng::AssetKind::Picture:
      return eng::Resources::Find(path, {".svg", ".png"});
    case eng::AssetKind::UiPicture:
      return eng::Resources::Find(path, {"", ".svg", ".png"});
    case eng::AssetKind::Sound:
      return eng::Resources::Find(path, {".ogg", ".wav"});
    case eng::AssetKind::Video:
      return eng::Resources::Find(path, {""});
    case eng::AssetKind::Template:
      return eng::Resources::Find(path, {".json"});
    default:
      return std::nullopt;
  }
}

const char* Expected(eng::AssetKind kind) {
  switch (kind) {
    case eng::AssetKind::Picture:
      return " (.svg or .png)";
    case eng::AssetKind::UiPicture:
      return " (as named, .svg or .png)";
    case eng::AssetKind::Sound:
      return " (.ogg or .wav)";
    case eng::AssetKind::Template:
      return " (.json)";
    default:
      return "";
  }
}

void CheckAssets(const std::vector<FieldUse>& uses, std::vector<std::string>& problems) {
  for (const FieldUse& u : uses) {
    // Text keys are not files; KeysOf picks them up for the language check.
    if (u.kind == eng::AssetKind::TextKey) continue;
    // Paths that leave the folder were refused when the template was built.
    if (!eng::AssetPathStaysInside(u.value)) continue;
    if (!FindAsset(u.kind, u.value))
      problems.push_back(u.where + ": no " + eng::AssetKindName(u.kind) + " '" + u.value + "'" +
                         Expected(u.kind));
  }
}

// Data names sounds by ESound (an event's sound, a sound list); each one's name is its file
// below Sound/. A missing file is silent at run time, by design, so only this check sees it.
void CheckSounds(std::vector<std::string>& problems) {
  // The names come from the registered enum, so a newly registered ESound value is checked without
  // a change here.
  const eng::EnumInfo* sounds = eng::FindEnumInfo(typeid(ESound));
  if (!sounds) {
    problems.push_back("ESound: not registered");
    return;
  }
  for (const auto& [name, value] : sounds->values) {
    if (value == static_cast<int>(ESound::None)) continue;
    if (!eng::Resources::Find("Sound/" + name, {".ogg", ".wav"}))
      problems.push_back("Sound/" + name + ": no sound for ESound " + name + " (.ogg or .wav)");
  }
}

void CheckCatalogue(bool strict, CheckDataReport& report) {
  for (const std::string& p : GameCtrl::CatalogueProblems()) report.problems.push_back(p);
  for (ELevelType lt : GameCtrl::CatalogueChapters()) {
    const auto& names = GameCtrl::CatalogueNames(lt);
    for (size_t i = 0; i < names.size(); ++i) {
      if (GameCtrl::HasTemplate(names[i])) continue;
      const std::string line = GameCtrl::TemplateFile(names[i]) + ": catalogue entry " + ELevelTypeName(lt) +
                               " " + std::to_string(i + 1) + " (" + names[i] + "): not built yet";
      report.notBuilt.push_back(line);
      if (strict) report.problems.push_back(line);
    }
  }
}

std::map<std::string, std::string> KeysOf(const std::vector<FieldUse>& uses) {
  std::map<std::string, std::string> keys;
  for (const char* k : TextKey::kAll) keys.emplace(k, "code");
  for (const char* k : TextKey::kCueKeys) keys.emplace(k, "code (sound captions)");
  for (ELevelType lt : GameCtrl::CatalogueChapters()) {
    keys.emplace(GameCtrl::ChapterNameKey(lt), "code (chapter name)");
    const auto& names = GameCtrl::CatalogueNames(lt);
    for (size_t i = 0; i < names.size(); ++i) {
      const GameLevelData d = GameCtrl::CatalogueEntry(static_cast<int>(i + 1), lt, names[i]);
      const std::string who = "catalogue " + ELevelTypeName(lt) + " " + std::to_string(d.id);
      keys.emplace(d.tip, who);
      keys.emplace(d.levelDesc, who);
    }
  }
  for (const FieldUse& u : uses)
    if (u.kind == eng::AssetKind::TextKey) keys.emplace(u.value, u.where);
  return keys;
}

// The longest text on any screen is a few hundred bytes; a line far past that is a broken file
// (a lost line feed, a pasted blob) and would cost the screen that shows it.
constexpr size_t kMaxLanguageLineBytes = 4096;

void CheckLineLengths(const std::string& rel, std::string_view text, std::vector<std::string>& problems) {
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const size_t nl = text.find('\n');
    const size_t length = nl == std::string_view::npos ? text.size() : nl;
    if (length > kMaxLanguageLineBytes)
      problems.push_back(rel + ":" + std::to_string(lineNo) + ": a line of " + std::to_string(length) +
                         " bytes (the limit is " + std::to_string(kMaxLanguageLineBytes) + ")");
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
  }
}

std::string GlyphName(char32_t cp) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  std::string text;
  eng::utf8::Append(text, cp);
  return std::string(code) + " '" + text + "'";
}

// A data folder that ships its own fonts (the browser build's subsets) must hold a glyph for
// every character its texts use, or the player sees a blank box. `text` is checked against the
// packed face of `lang`; nothing is checked where the folder packs no fonts.
void CheckGlyphs(const std::string& where, std::string_view text, eng::TextLang lang,
                 std::vector<std::string>& problems) {
  const eng::FontFace face = eng::FontLibrary::PackedFace(lang);
  if (!face.Found()) return;
  const std::vector<char32_t> missing = eng::FontLibrary::MissingGlyphs(face, text);
  if (missing.empty()) return;
  std::string list;
  for (size_t i = 0; i < missing.size() && i < 8; ++i) list += (i ? ", " : "") + GlyphName(missing[i]);
  if (missing.size() > 8) list += " and " + std::to_string(missing.size() - 8) + " more";
  problems.push_back(where + ": no glyph in " + fs::path(face.path).filename().string() + " for " + list);
}

eng::TextLang FaceFor(SystemLanguage sl) {
  if (sl == SystemLanguage::Chinese) return eng::TextLang::SimplifiedChinese;
  if (sl == SystemLanguage::ChineseTraditional) return eng::TextLang::TraditionalChinese;
  return eng::TextLang::Latin;
}

// Literal "text" fields of templates may be drawn in any language's face: checked against each.
void CheckTemplateGlyphs(const std::vector<TemplateFile>& files, std::vector<std::string>& problems) {
  std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& rel) {
    if (node.is_object()) {
      for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "text" && it->is_string()) {
          for (eng::TextLang lang : {eng::TextLang::SimplifiedChinese, eng::TextLang::TraditionalChinese})
            CheckGlyphs(rel + ": text \"" + it->get<std::string>().substr(0, 40) + "\"", it->get<std::string>(), lang,
                        problems);
        } else {
          walk(*it, rel);
        }
      }
    } else if (node.is_array()) {
      for (const auto& item : node) walk(item, rel);
    }
  };
  for (const auto& f : files) walk(f.doc, f.rel);
}

void CheckLanguages(const std::map<std::string, std::string>& keys, std::vector<std::string>& problems) {
  for (SystemLanguage sl :
       {SystemLanguage::Chinese, SystemLanguage::ChineseTraditional, SystemLanguage::English}) {
    const std::string name = Localization::GetLanguageFileName(sl);
    const auto rel = eng::Resources::Find(name, {"", ".txt"});
    const auto text = rel ? eng::Resources::ReadText(*rel) : std::nullopt;
    if (!text) {
      problems.push_back(name + ".txt: no language file");
      continue;
    }
    CheckLineLengths(*rel, *text, problems);
    std::vector<Localization::LineProblem> lines;
    const auto dic = Localization::ParseLanguageText(*text, nullptr, &lines);
    for (const auto& p : lines) problems.push_back(*rel + ":" + std::to_string(p.line) + ": " + p.message);
    for (const auto& [key, who] : keys)
      if (!dic.contains(key)) problems.push_back(*rel + ": no text for key '" + key + "', used by " + who);
    std::map<std::string, std::string> sorted(dic.begin(), dic.end());  // a stable report
    for (const auto& [key, value] : sorted) CheckGlyphs(*rel + ": key '" + key + "'", value, FaceFor(sl), problems);
  }
}

}  // namespace

CheckDataReport CheckData(bool strict) {
  CheckDataReport report;
  auto& problems = report.problems;
  const std::vector<TemplateFile> files = ReadTemplateFiles(problems);
  if (!fs::is_directory(eng::Resources::DataDir())) return report;

  bool mainLoaded = false;
  for (const auto& f : files) {
    if (!f.scene && !mainLoaded) {
      // Levels may point at the running main scene ("/Main/Player").
      mainLoaded = true;
      if (eng::Engine* engine = eng::Engine::Instance();
          engine && eng::Resources::Exists("scenes/Main.json")) {
        engine->LoadScene("Main");
        engine->Frame(1.0 / 30.0);
      }
    }
    ++report.templates;
    std::vector<std::string> errors;
    const bool built = f.scene ? !eng::Templates::BuildScene(f.doc, f.rel, &errors).empty()
                               : eng::Templates::BuildFromJson(f.doc, f.rel, &errors) != nullptr;
    if (!built && errors.empty()) errors.push_back(f.rel + ": did not build");
    problems.insert(problems.end(), errors.begin(), errors.end());
  }

  const std::vector<FieldUse> uses = CollectUses(files);
  CheckAssets(uses, problems);
  CheckSounds(problems);
  CheckCatalogue(strict, report);
  CheckLanguages(KeysOf(uses), problems);
  CheckTemplateGlyphs(files, problems);
  return report;
}

std::map<std::string, std::string> UsedTextKeys() {
  // Reading problems are dropped here because CheckData reports them; a file that does not parse
  // adds no keys.
  std::vector<std::string> ignored;
  return KeysOf(CollectUses(ReadTemplateFiles(ignored)));
}

}  // namespace app
