/*
 * Replays a run's plan over the events of its trace and notes which steps held. judgeRun first
 * finds the opening, then takes the steps in order, moving a cursor forward so that each one is
 * judged only on events after those the step before it used up. TraceReader does the searching and
 * sifts the warnings, adding allowed absences to the verdict as it goes. The time of the last
 * thing reached is carried along too, as the start of the next step's time limit.
 */
#include "tests/story/WalkVerdict.h"

#include <fstream>
#include <sstream>

#include "app/Catalogue.h"

namespace walker {
namespace {

using nlohmann::json;

// A frame's length of slack on every limit: the trace stamps events with the frame's time.
constexpr double kFrame = 1.0 / 60.0;

// How the asset loaders word "not in the package": tag, the text before the name, the text
// right after it ("" = the end of the message).
struct MissingAssetWording {
  const char* tag;
  const char* before;
  const char* after;
};
constexpr MissingAssetWording kMissingAsset[] = {
    {"TextureCache", "missing picture: ", ""},
    {"SpriteFrameCache", "missing sprite frame: ", ""},
    {"audio", "missing sound '", "'"},
    {"FileUtils", "missing file \"", "\""},
};

bool endsWith(const std::string& text, const std::string& end) {
  // The size is compared first because the subtraction would wrap round for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isStoryFile(const std::string& name) {
  if (name == "ending.plist") return true;
  for (int i = 0; i < kSituationCount; ++i) {
    if (name == situationName(i) + ".plist") return true;
  }
  return false;
}

// The file a warning says is missing, or "".
std::string missingFileOf(const std::string& tag, const std::string& message) {
  // The tag and the opening words must both match. For the tag "audio" and "missing sound
  // 'click.ogg' here", the rest is "click.ogg' here", and cutting at the next quote leaves
  // "click.ogg". Without the closing mark the answer is "", and the caller then treats the message
  // as an ordinary warning.
  for (const MissingAssetWording& wording : kMissingAsset) {
    const std::string before = wording.before;
    if (tag != wording.tag || message.compare(0, before.size(), before) != 0) continue;
    const std::string rest = message.substr(before.size());
    if (!*wording.after) return rest;
    const auto end = rest.find(wording.after);
    return end == std::string::npos ? std::string() : rest.substr(0, end);
  }
  return std::string();
}

// "" when a missing file is fine for now (a picture or sound nobody has made yet), else why
// it is not.
std::string judgeMissing(const std::string& name, const MadeAssets& made) {
  // Asked before the endings are looked at: a situation's .plist would otherwise pass as an asset
  // not made yet whenever the manifests do not list it.
  if (isStoryFile(name)) return "the story file " + name + " is missing";
  const bool asset = endsWith(name, ".png") || endsWith(name, ".ogg") || endsWith(name, ".mp3") ||
                     endsWith(name, ".plist");
  if (!asset) return "the file " + name + " is missing";
  if (made.files.count(name)) return "the package lacks " + name + ", which its manifest lists";
  return std::string();
}

std::string describe(const json& event) {
  return event.dump();
}

// Holds references only, so the events, the assets and the verdict must outlive it.
class TraceReader {
 public:
  TraceReader(const std::vector<json>& events, const MadeAssets& made, RunVerdict& verdict)
      : events_(events), made_(made), verdict_(verdict) {}

  // The first warning that is not allowed among events [from, to), or "".
  std::string badWarning(size_t from, size_t to) {
    for (size_t i = from; i < to && i < events_.size(); ++i) {
      const json& e = events_[i];
      const std::string kind = e.value("ev", "");
      if (kind == "missing") {
        const std::string name = e.value("file", "");
        const std::string why = judgeMissing(name, made_);
        if (!why.empty()) return why;
        verdict_.notYetMade.insert(name);
      } else if (kind == "warn") {
        const std::string tag = e.value("tag", "");
        const std::string message = e.value("msg", "");
        if (tag == "http") continue;  // the web API, outside the story
        const std::string name = missingFileOf(tag, message);
        // An absence worded as a warning is let through without a note; only "missing" events add
        // to notYetMade.
        if (!name.empty() && judgeMissing(name, made_).empty()) continue;
        return "warning [" + tag + "] " + message;
      }
    }
    return std::string();
  }

  // The index of the first event of `kind` at or after `from` that `match` accepts, or npos.
  template <typename Match>
  size_t find(size_t from, const std::string& kind, Match match) const {
    // A `from` of npos is beyond any index, so the loop is skipped and npos comes back.
    for (size_t i = from; i < events_.size(); ++i) {
      if (events_[i].value("ev", "") == kind && match(events_[i])) return i;
    }
    return std::string::npos;
  }

  const json& at(size_t i) const { return events_[i]; }
  size_t size() const { return events_.size(); }

 private:
  const std::vector<json>& events_;
  const MadeAssets& made_;
  RunVerdict& verdict_;
};

bool isPage(const json& e, const PageRef& page) {
  // The defaults keep an event that lacks these fields from matching a real page.
  return e.value("situation", "") == page.first && e.value("page", -1) == page.second;
}

}  // namespace

MadeAssets MadeAssets::read(const std::string& artManifest, const std::string& soundManifest) {
  MadeAssets made;
  for (const std::string& path : {artManifest, soundManifest}) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string file;
      // Only the first word of a line counts; blank lines and those starting with # are skipped.
      if (!(words >> file) || file[0] == '#') continue;
      // An entry such as "chara.plist:hero.png" puts both "chara.plist" and "hero.png" in the set,
      // since judgeMissing looks up one bare name at a time and either may be the one reported.
      const auto colon = file.find(':');
      if (colon != std::string::npos) {
        made.files.insert(file.substr(0, colon));   // the atlas
        made.files.insert(file.substr(colon + 1));  // its frame
      } else {
        made.files.insert(file);
      }
    }
  }
  return made;
}

RunVerdict judgeRun(const WalkRun& run, const storycheck::Story& story,
                    const storycheck::StoryRules& rules, const std::vector<json>& events,
                    const MadeAssets& made, double secondsPerPage) {
  RunVerdict verdict;
  verdict.walked.assign(run.steps.size(), false);
  TraceReader trace(events, made, verdict);
  const double limit = secondsPerPage + kFrame;
  // Records the failure and hands back a copy of the verdict so far. `return fail(...)` therefore
  // ends the judging, while a bare call only notes the failure and lets it go on.
  auto fail = [&](const std::string& where, const std::string& why) {
    verdict.failures.push_back(where + ": " + why);
    return verdict;
  };

  // The opening: page 99, which reads page 0's record.
  const PageRef opening(run.situation, 99);
  const size_t openedAt = trace.find(0, "page", [&](const json& e) { return isPage(e, opening); });
  if (openedAt == std::string::npos) return fail(run.situation + " opening", "never dispatched");
  const size_t shownAt =
      trace.find(openedAt, "quiz", [&](const json& e) { return isPage(e, opening); });
  if (shownAt == std::string::npos) return fail(run.situation + " opening", "no text and options");
  double shownTime = trace.at(shownAt).value("t", 0.0);
  if (shownTime - trace.at(openedAt).value("t", 0.0) > limit) {
    return fail(run.situation + " opening",
                "took longer than " + std::to_string(secondsPerPage) + " s");
  }
  // Starts at event 0, so warnings from before the opening page was dispatched count against the
  // opening.
  if (std::string bad = trace.badWarning(0, shownAt + 1); !bad.empty()) {
    fail(run.situation + " opening", bad);
  }
  // Entered as page 0 because that is how the plan names the opening, though the trace calls it
  // 99.
  verdict.pagesShown.insert(PageRef(run.situation, 0));

  size_t cursor = shownAt + 1;
  for (size_t index = 0; index < run.steps.size(); ++index) {
    const WalkStep& step = run.steps[index];
    const std::string where = storycheck::pageName(step.from) + " option " +
                              (step.option == 0 ? "A" : "B") + " -> " +
                              storycheck::pageName(step.to);
    // Accepts any page, not just the expected one, so that a wrong turn is caught here instead of
    // being skipped in search of a later match.
    const size_t dispatched = trace.find(cursor, "page", [](const json&) { return true; });
    if (dispatched == std::string::npos) return fail(where, "the choice led to no page");
    if (!isPage(trace.at(dispatched), step.to)) {
      return fail(where, "the choice led to " + describe(trace.at(dispatched)));
    }
    // An ending page may hand over without showing its text; the way home shows start page
    // 0's; every other page shows its own.
    const Arrival arrival = arrivalOf(story, rules, step.to);
    const PageRef shows =
        arrival.kind == Arrival::Kind::WayHome ? PageRef(situationName(0), 0) : step.to;
    const storycheck::StoryPage* page = story.page(shows);
    const size_t next = trace.find(dispatched + 1, "page", [](const json&) { return true; });
    const size_t drawn =
        trace.find(dispatched, "quiz", [&](const json& e) { return isPage(e, shows); });
    // A text drawn after the next dispatch belongs to a later visit: with this page at event 10,
    // the next at 14 and a match at 20, the text was not shown. On the last page `next` is npos,
    // which any found index is below.
    const bool textShown = drawn != std::string::npos && drawn < next;
    if (!textShown && arrival.kind != Arrival::Kind::Ending) {
      return fail(where, "the text of " + storycheck::pageName(shows) + " never showed");
    }
    if (textShown && page && trace.at(drawn).value("text", "") != page->quiz->text) {
      return fail(where, "the text on screen is not the page's: " + describe(trace.at(drawn)));
    }

    // The event that completes the step. It stays at the text for pages with options, the way home
    // and text-only pages; a game over or an ending moves it on. For an ending `drawn` may be
    // npos, so it has to be replaced before it is used as an index.
    size_t reached = drawn;
    const bool optionsShown =
        arrival.kind == Arrival::Kind::Options || arrival.kind == Arrival::Kind::WayHome;
    if (optionsShown && page) {
      const json& quiz = trace.at(drawn);
      // Two plain strings in braces make a JSON array, so the comparison covers the order of the
      // options as well as their wording.
      const json expected = {page->quiz->optionText[0], page->quiz->optionText[1]};
      if (quiz.value("options", json()) != expected || quiz.value("status", -1) != 0) {
        return fail(where, "the options on screen are not the page's: " + describe(quiz));
      }
    } else if (arrival.kind == Arrival::Kind::GameOver) {
      reached = trace.find(drawn, "gameover", [&](const json& e) { return isPage(e, step.to); });
      if (reached == std::string::npos) return fail(where, "no game over followed the text");
    } else if (arrival.kind == Arrival::Kind::Ending) {
      // Searched from the dispatch and not from `drawn`, as an ending need not have shown a text.
      reached = trace.find(dispatched, "ending",
                           [&](const json& e) { return e.value("ending", -1) == arrival.ending; });
      if (reached == std::string::npos) {
        return fail(where, "the ending \"" + endingName(arrival.ending) + "\" never began");
      }
    }
    const double reachedTime = trace.at(reached).value("t", 0.0);
    // Measured from what the previous step reached, so the time taken to choose is included. With
    // 5 seconds per page the limit is about 5.017: going from 12.00 to 17.01 passes, and to 17.05
    // fails.
    if (reachedTime - shownTime > limit) {
      return fail(where, "took " + std::to_string(reachedTime - shownTime) + " s, more than " +
                             std::to_string(secondsPerPage) + " s");
    }
    // The range runs from just after the previous step's last event up to and including this
    // one's, so each warning is charged to a single step.
    const std::string bad = trace.badWarning(cursor, reached + 1);
    if (bad.empty()) {
      verdict.walked[index] = true;
      verdict.pagesShown.insert(step.to);
      if (arrival.kind == Arrival::Kind::Ending) verdict.endings.insert(arrival.ending);
    } else {
      // No return here: the step stays unwalked, but the run is still where the plan expects it,
      // so the next step can be judged.
      fail(where, bad);
    }
    shownTime = reachedTime;
    cursor = reached + 1;
  }
  // Whatever the last page went on to do within the run must be clean too.
  if (std::string bad = trace.badWarning(cursor, trace.size()); !bad.empty()) {
    const std::string last =
        run.steps.empty() ? run.situation + " opening" : storycheck::pageName(run.steps.back().to);
    fail("after " + last, bad);
  }
  return verdict;
}

}  // namespace walker
