// storycheck against the screens its texts are shown on: the play screen taken from the
// packaged pictures, the page text's room on the text panel, the ending texts' lines, and
// the README that says what every place shows.

#include <vector>

#include "tests/story/StorycheckHarness.h"

namespace {

using engine::Value;
using engine::ValueArray;
using storycheck::Findings;
using storycheck::Severity;
using storytest::all;
using storytest::found;
using storytest::setKey;
using storytest::Story;

class StorycheckScreenTest : public storytest::StorycheckHarness {};

// ---- the play screen ----

// The panel's inside edges, from play_bg.svg's rect (y 290, 220 high, a 3-wide border) on
// a 568-high frame centred on the screen; the buttons' top from their picture's height.
TEST(PlayScreenTest, RoomIsTwiceTheNearerEdgeFromTheTextsCentre) {
  const storycheck::PlayScreen screen = storycheck::playScreenWith(engine::Size(140, 56));
  EXPECT_FLOAT_EQ(screen.panelTop, -7.5f);
  EXPECT_FLOAT_EQ(screen.panelBottom, -224.5f);
  EXPECT_FLOAT_EQ(screen.optionsTop, -112.0f);
  EXPECT_EQ(screen.optionTextArea, engine::Size(120, 36));
  EXPECT_FLOAT_EQ(screen.pageTextWidth, 300.0f);
  // The text is centred at -40: 32.5 up to the border, 72 down to the buttons.
  EXPECT_FLOAT_EQ(screen.pageTextRoom(true), 65.0f);
  EXPECT_FLOAT_EQ(screen.pageTextRoom(false), 65.0f);

  const struct {
    const char* what;
    engine::Size button;
    bool withOptions;
    float room;
  } rows[] = {
      // Buttons tall enough to reach within 20 of the text's centre leave 40.
      {"tall buttons", engine::Size(140, 160), true, 40.0f},
      {"tall buttons on a page without them", engine::Size(140, 160), false, 65.0f},
      // Buttons whose top is above the text's centre leave nothing.
      {"buttons over the text's centre", engine::Size(140, 240), true, 0.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FLOAT_EQ(storycheck::playScreenWith(row.button).pageTextRoom(row.withOptions), row.room);
  }
}

TEST_F(StorycheckScreenTest, TheScreenComesFromThePackagesPictures) {
  storytest::writePngHeader(package / "play_btn_bg.png", 300, 100);
  Findings findings;
  const auto screen = storycheck::playScreenOfPackage(package.string(), findings);
  ASSERT_TRUE(screen) << all(findings);
  EXPECT_EQ(screen->optionTextArea, engine::Size(130, 30));
  EXPECT_FLOAT_EQ(screen->optionsTop, -115.0f);
  EXPECT_TRUE(findings.all().empty()) << all(findings);
}

TEST_F(StorycheckScreenTest, APictureItCannotUseIsAnError) {
  const struct {
    const char* what;
    const char* picture;
    std::function<void(const storytest::fs::path&)> spoil;
    const char* words;
  } rows[] = {
      {"no button picture", "play_btn_bg.png",
       [](const storytest::fs::path& p) { storytest::fs::remove(p); }, "missing or no PNG"},
      {"a button picture that is no PNG", "play_btn_bg.png",
       [](const storytest::fs::path& p) { std::ofstream(p) << "GIF89a and more bytes here"; },
       "missing or no PNG"},
      {"a button picture of width 0", "play_btn_bg.png",
       [](const storytest::fs::path& p) { storytest::writePngHeader(p, 0, 112); },
       "missing or no PNG"},
      {"no frame", "play_bg.png", [](const storytest::fs::path& p) { storytest::fs::remove(p); },
       "missing or no PNG"},
      {"a frame redrawn at another size", "play_bg.png",
       [](const storytest::fs::path& p) { storytest::writePngHeader(p, 640, 1000); },
       "is 320 x 500 design units, but the text panel"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    row.spoil(package / row.picture);
    Findings findings;
    EXPECT_FALSE(storycheck::playScreenOfPackage(package.string(), findings));
    EXPECT_TRUE(found(findings, Severity::Error, row.picture, -1, row.words)) << all(findings);
  }
}

// ---- the page text on the text panel ----

TEST_F(StorycheckScreenTest, ThreeLinesFitThePanelAndFourDoNot) {
  const struct {
    const char* what;
    int page;  // of tokyo: 1 is a game over (no options), 2 shows its options
    const char* text;
    bool fits;
  } rows[] = {
      {"three lines", 2, "平男往前走。\n又往前走。\n还在往前走。", true},
      {"three lines of a game over", 1, "平男往前走。\n又往前走。\n轰！", true},
      {"four lines", 2, "平男往前走。\n又往前走。\n还在往前走。\n到了。", false},
      {"four lines of a game over", 1, "平男往前走。\n又往前走。\n还在往前走。\n轰！", false},
      {"two lines, one of them wrapped into two", 2,
       "平男往前走，又往前走，还在往前走，一直往前走，终于到了车站。\n到了。", true},
      {"three lines, one of them wrapped into two", 2,
       "平男往前走，又往前走，还在往前走，一直往前走，终于到了车站。\n到了。\n好。", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Story story = ministory::pages();
    setKey(story["tokyo"][static_cast<size_t>(row.page)], "text", Value(row.text));
    const Findings findings = check(story);
    EXPECT_EQ(
        found(findings, Severity::Error, "tokyo.plist", row.page, "over the panel's top border"),
        !row.fits)
        << all(findings);
  }
}

// Larger text: 1.25 times the size, centred between the panel's top border and the buttons.
TEST(PlayScreenTest, LargerTextHasTheRoomBetweenTheBorderAndTheButtons) {
  const storycheck::PlayScreen large =
      storycheck::playScreenWith(engine::Size(140, 56)).withLargeText();
  EXPECT_TRUE(large.largeText);
  EXPECT_FLOAT_EQ(large.pageTextSize, 17.5f);
  EXPECT_FLOAT_EQ(large.optionTextSize, 15.0f);
  EXPECT_FLOAT_EQ(large.pageTextRoom(true), 104.5f);
  EXPECT_FLOAT_EQ(large.pageTextRoom(false), 104.5f);
}

// A text that fits at the usual size but not with larger text is an error of its own; one
// that does not fit at the usual size is told once.
TEST_F(StorycheckScreenTest, EveryTextMustAlsoFitWithLargerText) {
  // 20 characters a line: 280 wide at size 14, and so one line each in the 300 of the panel;
  // at 17.5 each takes two.
  const std::string line = "平男往前走又往前走还在往前走一直往前走";
  const struct {
    const char* what;
    std::string text;
    std::string label;
    bool usualFits, largeFits, labelFitsLarge;
  } rows[] = {
      {"three short lines", "平男往前走。\n又往前走。\n到了。", "往前走", true, true, true},
      {"four short lines: only with larger text", "平男。\n又走。\n还走。\n到了。", "往前走", false,
       true, true},
      {"three long lines", line + "\n" + line + "\n" + line, "往前走", true, false, true},
      {"a label of ten characters", "到了。", "往前走往前走往前走往", true, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Story story = ministory::pages();
    engine::Value& page = story["tokyo"][2];  // a page that shows its options
    setKey(page, "text", Value(row.text));
    setKey(page, "option_text_0", Value(row.label));
    const Findings findings = check(story);
    EXPECT_EQ(found(findings, Severity::Error, "tokyo.plist", 2, "at size 14,"), !row.usualFits)
        << all(findings);
    EXPECT_EQ(found(findings, Severity::Error, "tokyo.plist", 2, "with larger text, at size 18"),
              row.usualFits && !row.largeFits)
        << all(findings);
    EXPECT_EQ(found(findings, Severity::Error, "tokyo.plist", 2, "with larger text, at size 15"),
              !row.labelFitsLarge)
        << all(findings);
  }
}

// ---- the ending texts and the place notes ----

TEST_F(StorycheckScreenTest, EndingLinesAndPlaceNotesAreFound) {
  const auto endings = [](const std::string& second) {
    return [second](const storytest::fs::path& story) {
      ValueArray texts(kEndingCount, Value("终。"));
      texts[1] = Value(second);
      std::ofstream(story / "ending.plist") << engine::toXmlPropertyList(Value(texts));
    };
  };
  const auto readme = [](const std::string& text) {
    return [text](const storytest::fs::path& story) {
      if (text.empty()) {
        storytest::fs::remove(story / "README.md");
      } else {
        std::ofstream(story / "README.md") << text;
      }
    };
  };
  const struct {
    const char* what;
    std::function<void(const storytest::fs::path&)> touchUp;
    const char* file;
    const char* words;
  } rows[] = {
      {"an ending line wider than the window",
       endings("平男在意大利吃了一百盘意大利面，胖成了一个更大的大圆头。\n终。"), "ending.plist",
       "the ending \"italy\": line 1"},
      {"no README", readme(""), "README.md", "is missing"},
      {"a README without places", readme("# The story\n\n## Who is who\n\n- `home` — a room.\n"),
       "README.md", "no \"## Places\" section"},
      {"a place not described", readme("## Places\n\n- `park` — a park.\n"), "README.md",
       "does not describe the place \"home\" (used first by start page 0)"},
      {"a place nobody uses",
       readme("## Places\n\n- `home` — a room.\n- `park` — a park.\n\n## Props\n\n- `cat`\n"),
       "README.md", "describes the place \"park\", which no page uses"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Findings findings =
        check(ministory::pages(), "", Severity::Error, ministory::routines(), row.touchUp);
    EXPECT_TRUE(found(findings, Severity::Warning, row.file, -1, row.words)) << all(findings);
    EXPECT_EQ(findings.errorCount(), 0) << all(findings);
  }
}

// A section after "## Places" ends it: the props listed there are no places.
TEST_F(StorycheckScreenTest, OnlyThePlacesSectionDescribesPlaces) {
  const Findings findings =
      check(ministory::pages(), "", Severity::Error, ministory::routines(),
            [](const storytest::fs::path& story) {
              std::ofstream(story / "README.md")
                  << "## Places\n\n- `home` — a room.\n\n## Props\n\n- `cat` — a cat.\n";
            });
  EXPECT_TRUE(findings.all().empty()) << all(findings);
}

TEST_F(StorycheckScreenTest, TwentyPlacesAreTheBudget) {
  for (const int places : {20, 21}) {
    SCOPED_TRACE(places);
    SetUp();
    Story story = ministory::pages();
    std::string notes = "## Places\n\n";
    int n = 0;
    for (auto& [name, pages] : story) {
      for (Value& page : pages) {
        const std::string place = "place_" + std::to_string(n++ % places);
        setKey(page, "place", Value(place));
        std::ofstream(package / ("play_bg_" + place + ".png")) << "picture";
      }
    }
    ASSERT_GE(n, places);
    for (int i = 0; i < places; ++i)
      notes += "- `place_" + std::to_string(i) + "` — somewhere.\n";
    const Findings findings = check(
        story, "", Severity::Error, ministory::routines(),
        [&](const storytest::fs::path& folder) { std::ofstream(folder / "README.md") << notes; });
    EXPECT_EQ(found(findings, Severity::Warning, "story", -1, "keep it to 20 stage pictures"),
              places > 20)
        << all(findings);
    EXPECT_EQ(findings.errorCount(), 0) << all(findings);
  }
}

}  // namespace
