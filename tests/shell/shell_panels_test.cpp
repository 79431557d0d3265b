// The consent dialog and its link phrases, the promotion carousel, the rating panel, and the
// shell's store and community links.
#include <algorithm>
#include <cstdlib>

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "core/Util.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "shell/PrivacyUI.hpp"
#include "game/IAppShell.hpp"
#include "shell/RateUsPanel.hpp"
#include "shell/VexoGameCatalog.hpp"
#include "shell/VexoGameItem.hpp"
#include "support/recording_bridge.hpp"
#include "support/ui_fixture.hpp"
#include "ui/AdsPanel.hpp"
#include "ui/ScreenShot.hpp"
#include "ui/UIManager.hpp"

namespace ui_test {
namespace {

// Entries are numbered in the order of the OnClick calls, not by their place in the text: the
// privacy phrase is registered first and gets index 0, although the agreement phrase stands before
// it. RangeAt returns that index, or -1 for a character outside the marks.
TEST(PrivacyHyperTextTest, PhrasesMarkTheirFirstPlaceInCharacters) {
  PrivacyHyperText t;
  t.SetText("请阅读《用户协议》与《隐私政策》。《隐私政策》");
  std::vector<std::string> clicked;
  auto note = [&](const std::string& p) { clicked.push_back(p); };
  t.OnClick("", note);                        // ignored: no phrase
  t.OnClick("《隐私政策》", nullptr);         // ignored: no callback
  EXPECT_TRUE(t.entries.empty());
  t.OnClick("《隐私政策》", eng::Color{0, 0, 1, 1}, note);
  t.OnClick("《用户协议》", note);
  t.OnClick("《不存在》", note);  // kept, but marks nothing
  EXPECT_EQ(t.entries.size(), 3u);
  EXPECT_EQ(t.RangeCount(), 2u);
  // Characters, not bytes: the privacy phrase starts at character 10, its first occurrence.
  EXPECT_EQ(t.RangeAt(9), -1);
  // 请阅读 takes characters 0 to 2, the agreement phrase 3 to 8, 与 is 9, the privacy phrase 10 to 15
  // and the full stop 16. In UTF-8 each of these takes three bytes, so a byte offset would put the
  // phrase at 30.
  EXPECT_EQ(t.RangeAt(10), 0);
  EXPECT_EQ(t.RangeAt(15), 0);
  EXPECT_EQ(t.RangeAt(16), -1);
  EXPECT_EQ(t.RangeAt(3), 1);
  EXPECT_EQ(t.RangeAt(18), -1);  // the second occurrence is plain text
  // A new text moves the marks with it; RemoveListeners forgets everything.
  t.SetHyperText("《隐私政策》");
  // The entries outlive the text: the phrase is looked up again in the new one and now starts at
  // 0, without another OnClick.
  EXPECT_EQ(t.RangeAt(0), 0);
  t.RemoveListeners();
  EXPECT_TRUE(t.entries.empty());
  EXPECT_EQ(t.RangeCount(), 0u);
}

// Builds the consent dialog by hand: PrivacyUI sits on an outer node and shows or hides the Root
// child, while the bridge records addresses instead of opening them. The UConst addresses and the
// stored acceptance are shared by the whole process, so the destructor clears them for later
// tests.
class PrivacyUITest : public UiPanelTest {
 public:
  PrivacyUITest() {
    Localization::Instance()->SetLanguage(SystemLanguage::English);  // whatever a test before chose
    // A stored acceptance would suppress the dialog that the first-start test waits for.
    eng::Prefs::DeleteKey(UConst::Key_Show_Privacy);
    UConst::PrivacyUrl = "https://docs.example/privacy";
    UConst::UserAgreementUrl = "https://docs.example/agreement";
    eng::Node* node = Element(canvasNode, "Privacy", {0, 0}, {900, 600});
    root = Element(node, "Root", {0, 0}, {900, 600});
    root->SetActive(false);
    privacy = node->AddComponent<PrivacyUI>();
    privacy->rootRect = root->GetComponent<eng::RectTransform>();
    auto* text = Element(root, "Content", {0, 100}, {800, 200})->AddComponent<PrivacyHyperText>();
    // One component serves as both members, so text set through privacyText is the same text in
    // which hyperText marks its phrases.
    privacy->hyperText = text;
    privacy->privacyText = text;
    ok = Touchable(root, "OK", {-150, -200});
    cancel = Touchable(root, "Cancel", {150, -200});
    privacy->okButton = ok->AddComponent<eng::Button>();
    privacy->cancelButton = cancel->AddComponent<eng::Button>();
    privacy->okText = Element(ok, "Label")->AddComponent<eng::UIText>();
    privacy->cancelText = Element(cancel, "Label")->AddComponent<eng::UIText>();
    // Stands for a label that comes with the layout; passing "" to ShowPrivacyUI later must leave
    // it as it is.
    privacy->cancelText->SetText("layout decline");
  }
  ~PrivacyUITest() override {
    UConst::PrivacyUrl.clear();
    UConst::UserAgreementUrl.clear();
    eng::Prefs::DeleteKey(UConst::Key_Show_Privacy);
  }
  eng::Node *root = nullptr, *ok = nullptr, *cancel = nullptr;
  PrivacyUI* privacy = nullptr;
  testsupport::ScopedRecordingBridge bridge;
};

TEST_F(PrivacyUITest, ShowFillsTheGameNameAndKeepsLabelsGivenEmpty) {
  Frames(1);
  EXPECT_FALSE(root->ActiveSelf());  // not its own caller unless the layout says so
  privacy->privacyText->SetText("欢迎来到GameName！GameName 《隐私政策》");
  std::vector<std::string> journal;
  privacy->ShowPrivacyUI("同意", "", [&] { journal.push_back("ok"); }, [&] { journal.push_back("cancel"); });
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(privacy->privacyText->text, "欢迎来到Sheepish！Sheepish 《隐私政策》");
  EXPECT_EQ(privacy->okText->text, "同意");
  EXPECT_EQ(privacy->cancelText->text, "layout decline");
  EXPECT_EQ(PrivacyUI::FillGameName("no placeholder", "X"), "no placeholder");
  // The new name contains the placeholder itself, so the search has to go on behind the inserted
  // text. Starting over from the front would find "GameName" in "GameName!" again and never end.
  EXPECT_EQ(PrivacyUI::FillGameName("GameNameGameName", "GameName!"), "GameName!GameName!");
  // Decline runs its callback and the dialog stays; accept runs its own and closes it.
  Click(cancel);
  EXPECT_TRUE(root->ActiveSelf());
  Click(ok);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"cancel", "ok"}));
}

TEST_F(PrivacyUITest, FirstStartAsksOnceAndTheLinksOpenTheDocuments) {
  // Set before the first frame, because that is when the dialog decides whether to show itself.
  privacy->showOnFirstStart = true;
  Frames(1);
  ASSERT_TRUE(root->ActiveSelf());
  const std::string& text = privacy->hyperText->text;
  EXPECT_NE(text.find("Sheepish"), std::string::npos) << text;
  EXPECT_EQ(text.find("GameName"), std::string::npos) << text;
  // Both phrases of the shown language are marked, and each opens its own document.
  ASSERT_EQ(privacy->hyperText->RangeCount(), 2u);
  // Calls the callbacks directly instead of clicking on a character, which keeps text layout out
  // of the test. The recorded order is the order of the entries: privacy first, then the
  // agreement.
  for (const auto& e : privacy->hyperText->entries) e.Callback(e.ClickStr);
  EXPECT_EQ(bridge.opened,
            (std::vector<std::string>{"https://docs.example/privacy", "https://docs.example/agreement"}));
  Click(ok);
  EXPECT_FALSE(root->ActiveSelf());
  // This stored 1 is what the next test sets beforehand to get no dialog at all.
  EXPECT_EQ(eng::Prefs::GetInt(UConst::Key_Show_Privacy), 1);
}

TEST_F(PrivacyUITest, AcceptedBeforeMeansNoDialog) {
  eng::Prefs::SetInt(UConst::Key_Show_Privacy, 1);
  privacy->showOnFirstStart = true;
  Frames(2);
  EXPECT_FALSE(root->ActiveSelf());
}

// Gives the carousel three pages of different kinds, a web address, a store id and a group link,
// so the button's label can be seen to change with the page. UIManager gets its array before the
// panel is added, since the panel takes its pages from there.
class AdsPanelTest : public UiPanelTest {
 public:
  AdsPanelTest() {
    Localization::Instance()->SetLanguage(SystemLanguage::English);
    auto* ui = canvasNode->AddComponent<UIManager>();
    ui->canvasScaler = scaler;
    ui->adsDataArray = {AdsPanelData(ETipType::OPEN_URL, EGameType::WoolRush, "", "https://promo.example/wool", "WoolRush"),
                        AdsPanelData(ETipType::APP_STORE, EGameType::HoneyHive, "com.vexogame.honey&x=1", "", "WoolRush"),
                        AdsPanelData(ETipType::QUN, EGameType::None, "null", "https://group.example/join", "QQ")};
    eng::Node* node = Element(canvasNode, "Ads", {0, 0}, {1000, 600});
    root = Element(node, "Root", {0, 0}, {1000, 600});
    root->SetActive(false);
    ads = node->AddComponent<AdsPanel>();
    ads->rootRect = root->GetComponent<eng::RectTransform>();
    eng::Node* play = Touchable(root, "Play", {0, -250});
    ads->freePlayButton = play->AddComponent<eng::Button>();
    ads->freeButtonText = Element(play, "Label")->AddComponent<eng::UIText>();
    Frames(1);
  }
  eng::Node* root = nullptr;
  AdsPanel* ads = nullptr;
  testsupport::ScopedRecordingBridge bridge;
};

TEST_F(AdsPanelTest, PagesWrapAndEachKindActs) {
  ASSERT_EQ(ads->data.size(), 3u);
  // The last constructor argument ends up as the image name: "QQ" gives UI/Art/AdsImage/QQ.
  EXPECT_EQ(ads->data[2].imagePath, "UI/Art/AdsImage/QQ");
  ads->ShowAds();
  EXPECT_TRUE(root->ActiveSelf());
  ads->UpdateBackground(2);
  EXPECT_EQ(ads->freeButtonText->text, "Join");
  ads->Next();
  EXPECT_EQ(ads->curIndex, 0);  // after the last page, the first
  EXPECT_EQ(ads->freeButtonText->text, "Free Play");
  ads->Previous();
  EXPECT_EQ(ads->curIndex, 2);  // before the first, the last
  ads->UpdateBackground(7);     // not a page: nothing changes
  EXPECT_EQ(ads->curIndex, 2);
  // Page 1 is the store page with the id "com.vexogame.honey&x=1". In the address below, & has
  // become %26 and = has become %3D, so the whole text stays the value of id.
  ads->UpdateBackground(1);
  ads->FreePlayBtnClick();
  // The store id is encoded: it cannot add query keys of its own.
  ASSERT_EQ(bridge.opened.size(), 1u);
  EXPECT_EQ(bridge.opened[0], "market://details?id=com.vexogame.honey%26x%3D1");
  // The carousel ends for good after its act button.
  eng::Handle<AdsPanel> gone(ads);
  // The handle turns false once the component is destroyed, which has happened by the end of this
  // frame. The raw pointer ads must not be used after it.
  Frames(1);
  EXPECT_FALSE(gone);
}

TEST(ShellLinks, SettingsChooseTheAddresses) {
  // Records the addresses in call order, so one comparison at the end checks both the choice and
  // the sequence.
  testsupport::ScopedRecordingBridge bridge;
  setenv("SHEEPISH_QQ_GROUP_URL", "https://group.example/join", 1);
  setenv("SHEEPISH_DEV_PAGE_PELTO", "https://pelto.example/dev", 1);
  setenv("SHEEPISH_DEV_PAGE_TAPTAP", "https://tap.example/dev", 1);
  Util::JionQQ();
  Util::MoreGame("Pelto");
  Util::MoreGame("CoolApk");  // every other channel goes to TapTap
  Util::MoreGame("GooglePlay");  // unset: logged, nothing opened
  // Five calls leave three addresses: JionQQ, Pelto, and CoolApk with the TapTap page.
  EXPECT_EQ(bridge.opened, (std::vector<std::string>{"https://group.example/join", "https://pelto.example/dev",
                                                     "https://tap.example/dev"}));
  unsetenv("SHEEPISH_QQ_GROUP_URL");
  unsetenv("SHEEPISH_DEV_PAGE_PELTO");
  unsetenv("SHEEPISH_DEV_PAGE_TAPTAP");
}

TEST(ScreenShotTest, FileNameFollowsChannelSizeAndTime) {
  // Prefix and channel name are joined without a separator, and the time parts are not padded:
  // 9:05:07 becomes 9_5_7. An empty prefix simply leaves the channel name in front.
  EXPECT_EQ(ScreenShot::FileName("shot", EChannelType::TapTap, 1920, 1080, 9, 5, 7), "shotTapTap_1920X1080_9_5_7.png");
  EXPECT_EQ(ScreenShot::FileName("", EChannelType::None, 1334, 750, 23, 59, 0), "None_1334X750_23_59_0.png");
}

TEST_F(UiPanelTest, GreyingReachesInactiveChildrenAndComesBack) {
  eng::Node* top = Touchable(canvasNode, "Top");
  auto* topText = top->AddComponent<eng::UIText>();
  eng::Node* hidden = Touchable(top, "Hidden");
  hidden->SetActive(false);
  eng::Node* child = Element(top, "Child");
  auto* childText = child->AddComponent<eng::UIText>();
  childText->color = {1, 0, 0, 1};
  Util::SetGrey(top, true);
  EXPECT_TRUE(top->GetComponent<eng::UiImage>()->grey);
  EXPECT_TRUE(topText->Greyed());
  EXPECT_FALSE(hidden->GetComponent<eng::UiImage>()->grey);  // SetGrey is the node alone
  // Inactive nodes have to be reached as well; otherwise a child activated later would appear in
  // full colour inside a grey parent.
  Util::SetGreyWithChildren(top, true);
  EXPECT_TRUE(hidden->GetComponent<eng::UiImage>()->grey);
  const eng::Color shown = childText->ShownColor();
  EXPECT_FLOAT_EQ(shown.r, shown.g);  // red loses its hue
  // 0.299 is the usual luma weight of red, so pure red (1, 0, 0) turns into a grey of 0.299.
  EXPECT_NEAR(shown.r, 0.299f, 1e-4);
  Util::SetGreyWithChildren(top, false);
  EXPECT_FALSE(hidden->GetComponent<eng::UiImage>()->grey);
  // Red comes back exactly, which works only if greying leaves the text's own colour alone and
  // affects just the shown one.
  EXPECT_EQ(childText->ShownColor(), (eng::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// A shell in the scene that answers the channel, as the application shell does.
class FakeShell : public eng::Component, public IAppShell {
 public:
  // Tests change this field to switch the channel under a card that already exists.
  EChannelType channel = EChannelType::None;
  EChannelType ChannelType() const override { return channel; }
  void OpenPrivacy() override {}
  void OpenGamePrivacy() override {}
  void OpenGameUserAgreement() override {}
};

class CardTest : public UiPanelTest {
 public:
  CardTest() {
    Localization::Instance()->SetLanguage(SystemLanguage::English);
    canvasNode->AddComponent<UIManager>()->canvasScaler = scaler;
    shell = engine.CreateRoot("Shell")->AddComponent<FakeShell>();
    // The catalogue is one shared object, so it is built again for each test and does not depend
    // on what ran before.
    VexoGameCatalog::Get().Build(EChannelType::None);
    card = Touchable(canvasNode, "Card");
    item = card->AddComponent<VexoGameItem>();
    item->btn = card->AddComponent<eng::Button>();
    item->name = Element(card, "Name")->AddComponent<eng::UIText>();
    item->icon = Touchable(card, "Icon")->GetComponent<eng::UiImage>();
  }
  FakeShell* shell = nullptr;
  eng::Node* card = nullptr;
  VexoGameItem* item = nullptr;
  testsupport::ScopedRecordingBridge bridge;
};

TEST_F(CardTest, FixedTitleShowsItsRowAndOpensTheChannelsStore) {
  // Fixes the title of the card; RandomCardsShowPromotedTitles leaves adType at its default and
  // gets a random one.
  item->adType = EGameType::WoolRush;
  item->UpdateAds();
  Frames(1);
  EXPECT_EQ(item->name->text, "Wool Rush");
  EXPECT_EQ(item->icon->sprite, "UI/Art/ICON/WoolRush.svg");
  // The channel changes after the card has been filled, and the click still opens the CoolApk
  // page, so the store is chosen at the click.
  shell->channel = EChannelType::CoolApk;
  Click(card);
  item->isPelto = true;  // English and isPelto: the publisher's store app, not a web page
  Click(card);
  EXPECT_EQ(bridge.opened, (std::vector<std::string>{"https://www.coolapk.com/game/com.vexogame.woolrush"}));
  // Each click lands in one list only: the first opened a web address, the second passed on a page
  // id.
  EXPECT_EQ(bridge.peltoPages, (std::vector<std::string>{"1002"}));
}

TEST_F(CardTest, RandomCardsShowPromotedTitles) {
  const auto& promoted = VexoGameCatalog::Get().adGameList;
  // The title is drawn at random, so the test repeats the draw and checks membership in the
  // promoted list, not a particular title.
  for (int i = 0; i < 10; ++i) {
    item->UpdateAds();
    EXPECT_NE(std::find(promoted.begin(), promoted.end(), item->data.gameType), promoted.end());
  }
}

}  // namespace
}  // namespace ui_test
