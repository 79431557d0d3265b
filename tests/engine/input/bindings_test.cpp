// Rebinding: a key (or controller button) taken from another action is swapped, never lost; the
// keys the menus live by cannot be bound; the preferences keep the bindings and a damaged set is
// refused whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/InputBindings.hpp"
#include "engine/services/Prefs.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh preferences directory and default bindings. If Open fails, ASSERT_TRUE
// leaves SetUp and gtest skips the test body, but TearDown still runs.
struct BindingsFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "sheepish-bind-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    ASSERT_TRUE(Prefs::Open(dir.string()));
    InputBindings::Get().ResetAll();
  }
  void TearDown() override {
    // The bindings are one shared object, so changes left in it would reach the next test. Flush
    // has to come before the directory is removed.
    InputBindings::Get().ResetAll();
    Prefs::Flush();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static std::vector<Key> Keys(InputAction a) { return InputBindings::Get().Of(a).keys; }
};

TEST_F(BindingsFixture, ATakenKeyIsSwappedNeverLost) {
  InputBindings& b = InputBindings::Get();
  struct Case {
    const char* what;
    InputAction action;
    Key key;
    // The whole lists, shown key first. By default Jump has Space, P, W, Up and WalkLeft has Left,
    // A. Giving A to Jump puts Space in A's old slot, so WalkLeft becomes Left, Space.
    std::vector<Key> left, right, jump;
  } cases[] = {
      {"a free key replaces the shown one", InputAction::Jump, Key::J, {Key::Left, Key::A}, {Key::Right, Key::D},
       {Key::J, Key::P, Key::W, Key::Up}},
      {"another action's shown key: they trade", InputAction::WalkLeft, Key::Right, {Key::Right, Key::A},
       {Key::Left, Key::D}, {Key::Space, Key::P, Key::W, Key::Up}},
      {"another action's second key takes its place", InputAction::Jump, Key::A, {Key::Left, Key::Space},
       {Key::Right, Key::D}, {Key::A, Key::P, Key::W, Key::Up}},
      {"the action's own second key moves up", InputAction::Jump, Key::W, {Key::Left, Key::A}, {Key::Right, Key::D},
       {Key::W, Key::P, Key::Space, Key::Up}},
  };
  // All three lists are checked for each row, since a swap also changes the action that lost the
  // key.
  for (const Case& c : cases) {
    b.ResetAll();
    EXPECT_TRUE(b.SetKey(c.action, c.key)) << c.what;
    EXPECT_EQ(Keys(InputAction::WalkLeft), c.left) << c.what;
    EXPECT_EQ(Keys(InputAction::WalkRight), c.right) << c.what;
    EXPECT_EQ(Keys(InputAction::Jump), c.jump) << c.what;
  }
  b.ResetAll();
  // Buttons trade too: A was Jump's, which gets DPadLeft in return.
  EXPECT_TRUE(b.SetPad(InputAction::WalkLeft, PadButton::A));
  EXPECT_EQ(b.Pad(InputAction::WalkLeft), PadButton::A);
  EXPECT_EQ(b.Pad(InputAction::Jump), PadButton::DPadLeft);
}

TEST_F(BindingsFixture, MenuKeysCannotBeBound) {
  InputBindings& b = InputBindings::Get();
  for (Key k : {Key::Escape, Key::F11, Key::Unknown}) EXPECT_FALSE(b.SetKey(InputAction::Jump, k));
  for (PadButton p : {PadButton::B, PadButton::Back, PadButton::Start, PadButton::Guide})
    EXPECT_FALSE(b.SetPad(InputAction::Jump, p));
  // A refusal must also leave the binding untouched, not just return false.
  EXPECT_EQ(b.Of(InputAction::Jump), InputBindings::Default(InputAction::Jump));
}

TEST_F(BindingsFixture, KeptInThePreferencesAndADamagedSetIsRefusedWhole) {
  InputBindings& b = InputBindings::Get();
  b.SetKey(InputAction::Jump, Key::J);
  b.SetPad(InputAction::Jump, PadButton::X);
  // SetKey and SetPad store the names themselves, with no separate save call.
  EXPECT_EQ(Prefs::GetString("bindKeysJump"), "J,P,W,Up");
  EXPECT_EQ(Prefs::GetString("bindPadJump"), "X");
  EXPECT_FALSE(Prefs::HasKey("bindKeysWalkLeft")) << "defaults are not stored";
  b.Load();
  EXPECT_EQ(b.PrimaryKey(InputAction::Jump), Key::J);
  EXPECT_EQ(b.Pad(InputAction::Jump), PadButton::X);

  const char* damaged[][2] = {
      {"bindKeysJump", "J,Nope"},                // an unknown key: that action's defaults
      {"bindKeysWalkLeft", "J,A"},               // J on two actions: every default
      {"bindKeysJump", "Escape"},                // a key that cannot be bound
  };
  for (auto& d : damaged) {
    // ResetAll must also drop the strings of the row before, or the third row would load WalkLeft
    // as J,A again. Jump is then given J so that the second row has a clash to find.
    b.ResetAll();
    b.SetKey(InputAction::Jump, Key::J);
    Prefs::SetString(d[0], d[1]);
    b.Load();
    EXPECT_EQ(b.Of(InputAction::WalkLeft), InputBindings::Default(InputAction::WalkLeft)) << d[1];
    EXPECT_NE(b.PrimaryKey(InputAction::Jump), Key::Escape) << d[1];
    // In the clash row Jump's own string, J,P,W,Up, is well formed, yet it must fall back to its
    // defaults as well.
    if (std::string(d[0]) == "bindKeysWalkLeft") {
      EXPECT_EQ(b.Of(InputAction::Jump), InputBindings::Default(InputAction::Jump)) << d[1];
    }
  }
}

}  // namespace
