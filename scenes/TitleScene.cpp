#include "scenes/TitleScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/audio/AudioEngine.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "scenes/GameFeatBanner.h"
#include "widgets/AlertSettingNode.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "TitleScene";
constexpr const char* kMusic = "op.mp3";
constexpr const char* kShareText =
    "【Dorvale】圆圆的头是萌点的「平田真悲剧平男」。他的未来由究极的二选一来开辟 #velmora";
constexpr const char* kShareImage = "sns_title.png";
constexpr const char* kVersionUpMessage = "请期待最新的版本升级。";
constexpr const char* kLogoFrames[] = {"logo_walk_0.png", "logo_walk_1.png", "logo_walk_2.png",
                                       "logo_walk_3.png"};

using ShareCall = void (*)(const char* text, const char* url, const char* image);

struct ShareButton {
  const char* picture;
  float dx;
  // The event label; the tracking name doubles as the button's name in the trace.
  const char* label;
  const char* trackingName;
  ShareCall post;
  // The picture's name for self-voicing.
  const char* spokenName;
};

constexpr ShareButton kShareButtons[] = {
    {"title_btn_fb.png", -113.0f, "facebook", "title_facebook",
     &CommonNative::postFacebookWithImage, "分享到Facebook"},
    {"title_btn_tw.png", -38.0f, "twitter", "title_twitter", &CommonNative::postTwitterWithImage,
     "分享到Twitter"},
    {"title_btn_line.png", 38.0f, "line", "title_line", &CommonNative::postLineWithImage,
     "分享到LINE"},
};

// A labelled button on the layer. The name is given last: a named button reports its state
// changes to the trace, and what happens while it is being built is no change a player sees.
UIButtonOption* addButton(Node* parent, const char* picture, const char* text, const Vec2& at,
                          const char* name, UIButtonOption::Callback action, bool visible = true) {
  UIButtonOption* button = UIButtonOption::create(picture, std::move(action));
  if (!button) {
    ENGINE_LOGE(kLogTag, "the button %s could not be made", name);
    return nullptr;
  }
  if (text) button->setText(text);
  button->setPosition(at);
  button->setVisible(visible);
  parent->addChild(button, 0);
  button->setName(name);
  return button;
}

}  // namespace

Scene* TitleScene::createScene() {
  return wrapInScene(makeAutoreleased<TitleScene>(), "TitleScene");
}

bool TitleScene::init() {
  if (!AbstractScene::init()) return false;
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the title cannot be built");
    return false;
  }
  AudioEngine::getInstance()->preloadBackgroundMusic(kMusic);

  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;

  addChild(ColorLayer::create(Color4B(255, 255, 255, 255), w, h), 0);

  Sprite* logo = Sprite::create("title_logo.png");
  logo->setPosition(cx, cy + 100);
  addChild(logo, 0);

  SpriteFrameCache::instance().addSpriteFramesWithFile("logo_walk.plist");
  walkingLogo = Sprite::createWithSpriteFrameName(kLogoFrames[0]);
  walkingLogo->setPosition(cx, cy + 160);
  addChild(walkingLogo.get(), 0);

  addEntryButtons(cx, cy);
  addPromotionButtons(cx, cy);
  addShareRow(cx, cy - 153);

  // Short screens have no room under the share row.
  if (h > 480) {
    Sprite* copyright = Sprite::create("title_copy_right.png");
    copyright->setPosition(cx, 78);
    addChild(copyright, 0);
  }

  addBanner();
  addKeys();
  return true;
}

void TitleScene::addKeys() {
  // Every button in reading order, row by row; all four arrows walk through them.
  static const char* const kReadingOrder[] = {"title_start",    "title_continue", "title_gamefeat",
                                              "title_platform", "title_facebook", "title_twitter",
                                              "title_line",     "title_setting"};
  for (const char* name : kReadingOrder) {
    if (auto* button = dynamic_cast<UIButtonOption*>(getChildByName(name)))
      keys()->addTarget(button->focusTarget());
  }
  if (bannerItem) {
    FocusTarget banner = FocusTarget::forMenuItem("title_banner", bannerItem.get());
    banner.spokenName = [] { return std::string("推荐游戏"); };
    keys()->addTarget(banner);
  }
  keys()->setWalkKeys({Key::Left, Key::Up}, {Key::Right, Key::Down});
  keys()->setPreferredFocus({"title_start"});
}

void TitleScene::addEntryButtons(float cx, float cy) {
  addButton(this, "title_btn_bg_1.png", "开始", Vec2(cx - 75, cy), "title_start",
            [this](UIButtonOption*) {
              if (!startLeaving()) return;
              CommonNative::hideAdIconBanner();
              app->showInit();
            });
  addButton(this, "title_btn_bg_1.png", "继续", Vec2(cx + 75, cy), "title_continue",
            [this](UIButtonOption*) {
              if (!startLeaving()) return;
              CommonNative::hideAdIconBanner();
              app->showMokuji();
            });
}

void TitleScene::addPromotionButtons(float cx, float cy) {
  const bool promoted = app->promotionsEnabled;
  // A host without the app wall or the platform page gets no button that leads there.
  const HostFeatures offered = CommonNative::hostFeatures();
  if (offered.appWall) {
    wallButton = addButton(
        this, "title_btn_bg_0.png", "讨厌二选一\n请点这里", Vec2(cx - 75, cy - 75),
        "title_gamefeat",
        [this](UIButtonOption*) {
          CommonNative::trackEvent("title", "gamefeat", "gamefeat", 1);
          CommonNative::trackMbgad("title_gamefeat", "", "");
          app->showGFWall();
        },
        promoted);
  }
  if (offered.platformScreen) {
    platformButton = addButton(
        this, "title_btn_bg_0.png", "和丸男交谈", Vec2(cx + 75, cy - 75), "title_platform",
        [](UIButtonOption*) {
          CommonNative::trackEvent("title", "platform", "platform", 1);
          CommonNative::trackMbgad("title_platform", "", "");
          CommonNative::showPlatform();
        },
        promoted);
  }
}

void TitleScene::addShareRow(float cx, float y) {
  for (const ShareButton& share : kShareButtons) {
    UIButtonOption* button =
        addButton(this, share.picture, nullptr, Vec2(cx + share.dx, y), share.trackingName,
                  [this, share](UIButtonOption*) {
                    // Tracking first: the share call may take the player out of the game.
                    CommonNative::trackEvent("title", share.label, share.label, 1);
                    CommonNative::trackMbgad(share.trackingName, "", "");
                    const std::string url = app->settings.publicShareLink();
                    share.post(kShareText, url.c_str(), kShareImage);
                  });
    if (button) button->setSpokenName(share.spokenName);
  }
  UIButtonOption* settings =
      addButton(this, "title_btn_setting.png", nullptr, Vec2(cx + 113, y), "title_setting",
                [this](UIButtonOption*) { openSettings(); });
  if (settings) settings->setSpokenName("设置");
}

void TitleScene::addBanner() {
  bannerItem = addGameFeatBanner(this, app, kOverlayZ);
}

void TitleScene::openSettings() {
  // Two quick taps would otherwise stack two panels.
  if (getChildByTag(kSettingsPopupTag)) return;
  AlertSettingNode* settings = AlertSettingNode::create();
  if (!settings) {
    ENGINE_LOGE(kLogTag, "the settings pop-up could not be made");
    return;
  }
  settings->setTag(kSettingsPopupTag);
  addChild(settings, kOverlayZ);
  settings->show();
}

bool TitleScene::startLeaving() {
  if (leaving) return false;
  leaving = true;
  return true;
}

void TitleScene::onEnter() {
  AbstractScene::onEnter();
  AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);

  walkingLogo->stopAllActions();
  Animation* walk = Animation::createWithFrameNames(
      std::vector<std::string>(std::begin(kLogoFrames), std::end(kLogoFrames)), kLogoFrameSeconds);
  walkingLogo->runAction(RepeatForever::create(Animate::create(walk)));

  runAction(Sequence::create({Delay::create(kAdvertisingDelay), CallFunc::create([] {
                                CommonNative::showOverlay();
                                CommonNative::showAdIconBanner();
                              })}));

  CommonNative::trackView("title_imp");
  CommonNative::trackMbgad("title_imp", "", "");

  // The answer may have come while an earlier screen was on stage.
  showVersionCheck();
  app->setVersionCheckListener([this] { showVersionCheck(); });
}

void TitleScene::onExit() {
  app->setVersionCheckListener(nullptr);
  AbstractScene::onExit();
  // Stopped, not released: the title comes back often.
  AudioEngine::getInstance()->stopBackgroundMusic();
}

void TitleScene::showVersionCheck() {
  if (app->versionUpPending) {
    // Consumed before the call, so an alert is never shown twice for one answer.
    app->versionUpPending = false;
    // The game's public page is where a new version is announced; without one the alert
    // offers only closing.
    const std::string url = app->settings.publicShareLink();
    CommonNative::showVersionUpAlert(kVersionUpMessage, url.c_str());
  }
  if (app->promotionsEnabled) {
    // Nothing hides them again while the title runs.
    if (bannerItem) bannerItem->setVisible(true);
    if (wallButton) wallButton->setVisible(true);
    if (platformButton) platformButton->setVisible(true);
  }
}
