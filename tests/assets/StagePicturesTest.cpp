// The stage pictures against the story: the play scene shows "play_bg_<place>.png" for
// every page's place, so each place a story file names needs that picture in the
// manifest at the stage's size, built into the package, and opaque all over (it is the
// stage's whole background; a see-through pixel would show the black scene behind it).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/files/FileUtils.h"
#include "tests/assets/ArtManifest.h"

namespace {

namespace fs = std::filesystem;
using arttest::ManifestRow;

constexpr int kStageWidth = 320;  // design units; the package holds them at twice the size
constexpr int kStageHeight = 240;
constexpr int kZoom = 2;

std::string stagePicture(const std::string& place) {
  return "play_bg_" + place + ".png";
}

// Each place with the first page that names it ("tokyo page 3"), for the failure message.
std::map<std::string, std::string> placesOfTheStory() {
  std::map<std::string, std::string> places;
  engine::FileUtils::getInstance()->setSearchPaths({STAGE_STORY_DIR});
  for (const auto& entry : fs::directory_iterator(STAGE_STORY_DIR)) {
    if (entry.path().extension() != ".plist") continue;
    const std::string situation = entry.path().stem().string();
    const engine::ValueArray pages =
        engine::FileUtils::getInstance()->readArrayFromPlist(entry.path().filename().string());
    for (size_t number = 0; number < pages.size(); ++number) {
      // The ending texts are plain strings, not pages.
      if (!pages[number].isDict()) continue;
      const engine::Value& place = pages[number]["place"];
      if (place.isString() && !place.asString().empty()) {
        places.emplace(place.asString(), situation + " page " + std::to_string(number));
      }
    }
  }
  return places;
}

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The first pixel that is not fully opaque, as "x,y (alpha a)", or "" when there is none.
std::string firstSeeThroughPixel(SDL_Surface* picture) {
  const Surface rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::string("cannot convert: ") + SDL_GetError();
  const auto* row = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8 alpha = row[x * 4 + 3];
      if (alpha != 255) {
        return std::to_string(x) + "," + std::to_string(y) + " (alpha " + std::to_string(alpha) +
               ")";
      }
    }
  }
  return std::string();
}

class StagePictures : public ::testing::Test {
 protected:
  void TearDown() override { engine::FileUtils::destroyInstance(); }
};

TEST_F(StagePictures, EveryPlaceOfTheStoryHasAListedStagePicture) {
  const auto places = placesOfTheStory();
  ASSERT_FALSE(places.empty()) << "no page of " << STAGE_STORY_DIR << " names a place";
  std::map<std::string, ManifestRow> rows;
  for (const ManifestRow& row : arttest::readManifest(STAGE_ART_DIR "/manifest")) {
    if (row.atlas.empty()) rows[row.file] = row;
  }
  for (const auto& [place, firstUse] : places) {
    SCOPED_TRACE(place + ", first named by " + firstUse);
    const auto row = rows.find(stagePicture(place));
    ASSERT_NE(row, rows.end()) << stagePicture(place) << " is not in assets/art/manifest";
    EXPECT_EQ(row->second.width, kStageWidth);
    EXPECT_EQ(row->second.height, kStageHeight);
  }
}

TEST_F(StagePictures, EveryPlacePictureIsBuiltAndCoversTheWholeStage) {
  const auto places = placesOfTheStory();
  ASSERT_FALSE(places.empty());
  for (const auto& [place, firstUse] : places) {
    SCOPED_TRACE(place + ", first named by " + firstUse);
    const std::string file = std::string(STAGE_PACKAGE_DIR) + "/" + stagePicture(place);
    const Surface picture(IMG_Load(file.c_str()));
    ASSERT_TRUE(picture) << file << ": " << IMG_GetError();
    EXPECT_EQ(picture->w, kStageWidth * kZoom);
    EXPECT_EQ(picture->h, kStageHeight * kZoom);
    EXPECT_EQ(firstSeeThroughPixel(picture.get()), "");
  }
}

}  // namespace
