// The built pictures against assets/art/manifest: every source has a row, every row a
// picture of twice its design size in the package, and both hero atlases load through the
// engine's own atlas reader with every frame the manifest names.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/SpriteAtlas.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/files/FileUtils.h"
#include "tests/assets/ArtManifest.h"

namespace {

namespace fs = std::filesystem;
using arttest::ManifestRow;

constexpr int kZoom = 2;  // the build rasterises at twice the design size

const std::string kPackage = ART_PACKAGE_DIR;
const std::string kArtSources = ART_SOURCE_DIR;

std::vector<ManifestRow> manifest() {
  return arttest::readManifest(kArtSources + "/manifest");
}

// A texture of the size the package's PNG header says, so frames are checked against the
// real atlas picture without decoding it.
class PackagePictureLoader : public engine::ImageLoader {
 public:
  engine::Texture* load(const std::string& fileName) override {
    const auto size = arttest::pngSize(kPackage + "/" + fileName);
    if (!size) return nullptr;
    return engine::Texture::create(size->width, size->height, fileName);
  }
};

// Builds the same kind of key for sources and rows, then compares both ways: foo.svg becomes
// foo.png, and atlas/logo_walk/foo.svg becomes logo_walk.plist:foo.png.
TEST(ArtManifest, EverySourceHasOneRowAndEveryRowASource) {
  std::set<std::string> sources;
  for (const auto& entry : fs::directory_iterator(kArtSources)) {
    const std::string stem = entry.path().stem().string();
    // A source whose name starts with an underscore needs no row.
    if (entry.path().extension() == ".svg" && stem[0] != '_') sources.insert(stem + ".png");
  }
  // Checked first because directory_iterator throws on a folder that does not exist.
  if (fs::is_directory(kArtSources + "/atlas")) {
    for (const auto& atlas : fs::directory_iterator(kArtSources + "/atlas")) {
      for (const auto& frame : fs::directory_iterator(atlas.path())) {
        if (frame.path().extension() != ".svg") continue;
        sources.insert(atlas.path().filename().string() + ".plist:" + frame.path().stem().string() +
                       ".png");
      }
    }
  }
  std::set<std::string> listed;
  for (const ManifestRow& row : manifest()) {
    const std::string key = row.atlas.empty() ? row.file : row.atlas + ":" + row.file;
    EXPECT_TRUE(listed.insert(key).second) << key << " is listed twice (line " << row.line << ")";
    // Also catches malformed lines, which readManifest turns into rows of size 0.
    EXPECT_GT(row.width, 0) << "line " << row.line << " has no width and height";
    EXPECT_TRUE(sources.count(key)) << key << " is in the manifest but has no SVG source";
  }
  for (const std::string& source : sources) {
    EXPECT_TRUE(listed.count(source)) << source << " has a source but no manifest row";
  }
}

TEST(ArtPackage, EveryPictureIsBuiltAtTwiceItsDesignSize) {
  int pictures = 0;
  for (const ManifestRow& row : manifest()) {
    // Atlas frames have no picture file of their own; the ArtAtlas tests check them.
    if (!row.atlas.empty()) continue;
    SCOPED_TRACE(row.file);
    ++pictures;
    const auto size = arttest::pngSize(kPackage + "/" + row.file);
    // The size is dereferenced next, so a missing picture ends the whole test, not just this row.
    ASSERT_TRUE(size) << "not in the package, or not a PNG";
    EXPECT_EQ(size->width, row.width * kZoom);
    EXPECT_EQ(size->height, row.height * kZoom);
  }
  // Fails on an empty or unreadable manifest, for which the loop would have checked nothing.
  EXPECT_GT(pictures, 0);
}

TEST(ArtPackage, NamesTheGameUsesAreAllListed) {
  std::set<std::string> pictures, frames, atlases;
  for (const ManifestRow& row : manifest()) {
    (row.atlas.empty() ? pictures : frames).insert(row.file);
    if (!row.atlas.empty()) atlases.insert(row.atlas);
  }
  // Names carry no atlas prefix, so each is looked up as a picture, a frame and an atlas. Listed
  // pictures that no name uses are not reported.
  for (const std::string& name : arttest::readNameList(ART_NAMES_FILE)) {
    const bool known = pictures.count(name) || frames.count(name) || atlases.count(name);
    EXPECT_TRUE(known) << name << " is used by the game but not in assets/art/manifest";
  }
}

// Fixture that points the engine's shared file and picture services at the package, so that
// atlases can be named without a path, and resets them afterwards.
class ArtAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({kPackage});
    engine::TextureCache::instance().setLoader(std::make_unique<PackagePictureLoader>());
  }
  void TearDown() override {
    // Frames are dropped before the textures they refer to; the pool is drained last to release
    // objects still waiting in it.
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::TextureCache::instance().setLoader(nullptr);
    engine::FileUtils::destroyInstance();
    engine::AutoreleasePool::instance().drain();
  }
};

TEST_F(ArtAtlas, MetadataNamesItsPictureWithItsSize) {
  std::set<std::string> atlases;
  for (const ManifestRow& row : manifest())
    if (!row.atlas.empty()) atlases.insert(row.atlas);
  // An exact match, so a new atlas in the manifest has to be added here too; it also keeps the
  // loop from running over nothing.
  ASSERT_EQ(atlases, (std::set<std::string>{"logo_org.plist", "logo_walk.plist"}));
  for (const std::string& atlas : atlases) {
    SCOPED_TRACE(atlas);
    const engine::Value plist = engine::FileUtils::getInstance()->readDictFromPlist(atlas);
    const engine::Value& metadata = plist["metadata"];
    EXPECT_EQ(metadata["format"].asInt(), 2);
    const std::string texture = engine::atlasTextureFileName(plist);
    // Six characters are the length of .plist: logo_walk.plist must name logo_walk.png.
    EXPECT_EQ(texture, atlas.substr(0, atlas.size() - 6) + ".png");
    float width = 0, height = 0;
    ASSERT_TRUE(engine::parseAtlasPair(metadata["size"].asString(), width, height));
    const auto size = arttest::pngSize(kPackage + "/" + texture);
    ASSERT_TRUE(size);
    EXPECT_EQ(width, size->width);
    EXPECT_EQ(height, size->height);
  }
}

TEST_F(ArtAtlas, EveryListedFrameLoadsWholeAndApartFromTheOthers) {
  std::map<std::string, std::vector<ManifestRow>> framesByAtlas;
  for (const ManifestRow& row : manifest())
    if (!row.atlas.empty()) framesByAtlas[row.atlas].push_back(row);
  auto& cache = engine::SpriteFrameCache::instance();
  for (const auto& [atlas, rows] : framesByAtlas) {
    SCOPED_TRACE(atlas);
    // Comparing counts means that a frame the atlas has but the manifest lacks is noticed as well.
    EXPECT_EQ(cache.addSpriteFramesWithFile(atlas), static_cast<int>(rows.size()));
    std::vector<engine::Rect> placed;
    for (const ManifestRow& row : rows) {
      SCOPED_TRACE(row.file);
      ASSERT_TRUE(cache.hasSpriteFrame(row.file));
      engine::SpriteFrame* frame = cache.getSpriteFrameByName(row.file);
      const engine::Rect& rect = frame->getRectInPixels();
      const engine::Texture* texture = frame->getTexture();
      EXPECT_FALSE(frame->isRotated());
      // Original size and packed rectangle must both be twice the design size, so a frame cut down
      // to its visible part fails.
      EXPECT_EQ(frame->getOriginalSizeInPixels().width, row.width * kZoom);
      EXPECT_EQ(frame->getOriginalSizeInPixels().height, row.height * kZoom);
      EXPECT_EQ(rect.size.width, row.width * kZoom);
      EXPECT_EQ(rect.size.height, row.height * kZoom);
      EXPECT_GE(rect.getMinX(), 0);
      EXPECT_GE(rect.getMinY(), 0);
      // The texture takes its size from the PNG header through PackagePictureLoader, so this
      // bounds the frame by the real picture.
      EXPECT_LE(rect.getMaxX(), texture->getPixelsWide());
      EXPECT_LE(rect.getMaxY(), texture->getPixelsHigh());
      for (const engine::Rect& other : placed) {
        // Two rectangles are apart when one ends before or where the other begins on either axis;
        // x from 0 to 64 and x from 64 to 128 only touch and pass. Each frame is tested against
        // those placed earlier in the same atlas, which covers each pair once.
        const bool apart = rect.getMaxX() <= other.getMinX() || other.getMaxX() <= rect.getMinX() ||
                           rect.getMaxY() <= other.getMinY() || other.getMaxY() <= rect.getMinY();
        EXPECT_TRUE(apart) << "overlaps another frame";
      }
      placed.push_back(rect);
    }
  }
}

}  // namespace
