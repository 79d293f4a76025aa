#pragma once
// The situations' timeline tables: one row type for "run these pages, then this one, and see
// when its text comes and what the stage did meanwhile", one check of such a row, and one name
// for it. A table runs either as a parameterised suite (one case a row, on the fixture's own
// stage) or inside one case (a fresh stage for every row).

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>

#include "tests/play/PlayTestFixture.h"

namespace playtest {

using Sounds = std::vector<std::string>;

struct TimelineRow {
  std::vector<int> before;  // pages run first, each to its text, for what they leave
  int page;
  // Every time the page sets its text, in seconds from its dispatch (most pages: once).
  std::vector<double> textAt;
  // One warning naming the page (a figure or prop it acts on was never placed), and no other.
  bool reportsMissingFigure = false;
  // Every sound the page plays, in order; not checked when absent.
  std::optional<Sounds> sounds = std::nullopt;
  // The hero's picture as the text comes and still at the end; nullptr: not checked.
  const char* heroPicture = nullptr;
};

// "page5_after3_after1": the page and the pages run before it.
inline std::string timelineRowName(const TimelineRow& row) {
  std::string name = "page" + std::to_string(row.page);
  for (int page : row.before)
    name += "_after" + std::to_string(page);
  return name;
}

// Names the cases of a parameterised table.
struct TimelineRowName {
  std::string operator()(const ::testing::TestParamInfo<TimelineRow>& info) const {
    return timelineRowName(info.param);
  }
};

// Keeps the listed names (and so the test runner's) free of the row's raw bytes.
inline void PrintTo(const TimelineRow& row, std::ostream* out) {
  *out << timelineRowName(row);
}

template <Situation S, int PageCount>
class TimelineStage : public SituationStage<S, PageCount> {
 protected:
  using Stage = SituationStage<S, PageCount>;
  using Stage::director;
  using Stage::eventsSince;
  using Stage::pictureOf;
  using Stage::play;
  using Stage::runner;
  using Stage::timeToText;
  using Stage::trace;

  // Long enough for the pages run before to finish their stagings.
  static constexpr double kSettle = 3;
  // How long a row watches the stage after the last time its text is set.
  static constexpr double kAfterText = 3;

  // Enters `situation` afresh, its opening done: a table run inside one case starts every
  // row on a stage of its own, as a parameterised case does.
  void restage(Situation situation = S) {
    director()->reset();
    director()->setDesignResolutionSize(320, 568);
    director()->setContentScaleFactor(2.0f);
    TextureCache::instance().setLoader(std::make_unique<AnyPictureLoader>());
    current_ = situation;
    play = this->enter(situation);
    runner.advance(6);
  }

  // A fresh stage with the given pages run in order, each to its text, and a second to rest.
  PlayScene* freshStage(const std::vector<int>& before = {}) {
    restage();
    for (int page : before)
      EXPECT_GE(timeToText(play, Stage::name(), page), 0) << "page " << page;
    runner.advance(1);
    return play;
  }

  // Pages that keep the old picture until the hero has walked off. When given, every row
  // also checks the picture: its own at the dispatch unless the page keeps the old one, and
  // its own by the time the text comes.
  std::optional<std::set<int>> keepsPicture;

  void expectTimeline(const TimelineRow& row) {
    constexpr double sameFrame = engine::testing::kFrame / 2;
    ASSERT_FALSE(row.textAt.empty()) << "a row says when the text comes";
    const std::string situation = GameApp::getSituation(static_cast<int>(current_));
    for (int page : row.before)
      ASSERT_GE(timeToText(play, situation, page), 0) << "page " << page << " run before";
    runner.advance(kSettle);

    const size_t since = trace.events.size();
    play->setQuiz(situation, row.page);
    play->drawSituation();
    const std::string own = "play_bg_" + situation + "_" + std::to_string(row.page) + ".png";
    if (keepsPicture) {
      EXPECT_EQ(pictureOf(play->background()) == own, keepsPicture->count(row.page) == 0)
          << "the picture at the dispatch";
    }

    const double window = row.textAt.back() + kAfterText;
    ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(since, "quiz").empty(); }, window))
        << "no text within " << window << " s";
    if (keepsPicture) {
      EXPECT_EQ(pictureOf(play->background()), own) << "as the text comes";
    }
    if (row.heroPicture) {
      EXPECT_EQ(pictureOf(play->hero()), row.heroPicture) << "as the text comes";
    }
    const auto dispatched = eventsSince(since, "page");
    ASSERT_FALSE(dispatched.empty());
    runner.advance(std::max(0.0, dispatched[0].time + window - runner.now()));

    const auto draws = eventsSince(since, "quiz");
    ASSERT_EQ(draws.size(), row.textAt.size()) << "how often the text is set";
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_NEAR(draws[i].time - dispatched[0].time, row.textAt[i], sameFrame) << "draw " << i;
      EXPECT_EQ(draws[i].fields["situation"].asString(), situation) << "draw " << i;
      EXPECT_EQ(draws[i].fields["page"].asInt(), row.page) << "draw " << i;
    }
    const auto warnings = eventsSince(since, "warn");
    ASSERT_EQ(warnings.size(), row.reportsMissingFigure ? 1u : 0u);
    for (const auto& warning : warnings)
      EXPECT_NE(
          warning.fields["msg"].asString().find(situation + " page " + std::to_string(row.page)),
          std::string::npos);
    if (row.sounds) {
      EXPECT_EQ(this->soundsSince(since), *row.sounds);
    }
    if (row.heroPicture) {
      EXPECT_EQ(pictureOf(play->hero()), row.heroPicture) << "at the end";
    }
  }

  // A whole table in one case, each row on a fresh stage of `situation`.
  void expectTimelines(const std::vector<TimelineRow>& rows, Situation situation = S) {
    for (const TimelineRow& row : rows) {
      SCOPED_TRACE(GameApp::getSituation(static_cast<int>(situation)) + " " + timelineRowName(row));
      restage(situation);
      expectTimeline(row);
    }
  }

 private:
  Situation current_ = S;
};

}  // namespace playtest
