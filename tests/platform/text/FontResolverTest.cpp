/*
 * Checks which font file and face a game's font name leads to, whether found by lookup or set by
 * an override. Lookup results are tested against the real fonts of the machine by opening the face
 * and asking it for glyphs, so a machine without a suitable CJK font fails. The override tests
 * compare only paths, face indexes and the bold flag, and never open the files they name.
 */
#include "engine/backend/sdl/text/FontResolver.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

class FontResolverTest : public ::testing::Test {
 protected:
  // SDL_ttf has to be initialised before a test can open a font.
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }

  FontResolver resolver;
};

TEST_F(FontResolverTest, GameFontNamesGetACjkFaceOfTheRightWeight) {
  // The last name matches no family on purpose: an unknown name must still give a usable regular
  // CJK face.
  const struct {
    const char* name;
    bool bold;
  } cases[] = {
      {"Arial Bold", true},
      {"Arial", false},
      {"Arial Rounded MT Bold", true},
      {"No Such Family Anywhere", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ResolvedFont> font = resolver.resolve(c.name);
    ASSERT_TRUE(font.has_value());
    EXPECT_TRUE(font->coversCjk) << font->family;
    EXPECT_EQ(font->bold, c.bold) << font->family << " " << font->style;
    ASSERT_TRUE(std::filesystem::exists(font->file.path)) << font->file.path;

    // The face the index names, not just the file, must hold the glyphs.
    TTF_Font* opened = TTF_OpenFontIndex(font->file.path.c_str(), 32, font->file.faceIndex);
    ASSERT_NE(opened, nullptr) << TTF_GetError();
    for (Uint32 c : {0x8FD9u /* 这 */, 0x3042u /* あ */, 0x30AFu /* ク */, 0x30FBu /* ・ */}) {
      EXPECT_NE(TTF_GlyphIsProvided32(opened, c), 0) << std::hex << c;
    }
    TTF_CloseFont(opened);
  }
}

TEST_F(FontResolverTest, OverridesReplaceTheLookupEvenAfterItWasCached) {
  // Resolved first so that a result for this name already exists when the overrides arrive.
  const std::optional<ResolvedFont> looked = resolver.resolve("Arial");
  ASSERT_TRUE(looked.has_value());

  // The override without a name applies to every font that has none of its own, so "Arial" gets it
  // while "Arial Bold" gets the named one.
  resolver.setOverride(FontFile{"/fonts/every.ttc", 3});
  resolver.setOverride("Arial Bold", FontFile{"/fonts/bold.ttf", 0});
  EXPECT_EQ(resolver.resolve("Arial")->file.path, "/fonts/every.ttc");
  EXPECT_EQ(resolver.resolve("Arial")->file.faceIndex, 3);
  EXPECT_EQ(resolver.resolve("Arial Bold")->file.path, "/fonts/bold.ttf");
  EXPECT_TRUE(resolver.resolve("Arial Bold")->bold);

  resolver.clearOverrides();
  EXPECT_EQ(resolver.resolve("Arial")->file.path, looked->file.path);
}

TEST(FontResolverLoadingTest, AResolverDroppedWhileItsFontsLoadLeavesNothingBehind) {
  // The font list loads on a thread of its own; going before it is taken must wait for it
  // and free it (the sanitizer build checks for the leak).
  for (int i = 0; i < 3; ++i)
    FontResolver dropped;
  // The override is set right after construction, when the font list may still be loading.
  FontResolver overridden;
  overridden.setOverride(FontFile{"/fonts/every.ttc", 0});
  EXPECT_EQ(overridden.resolve("Arial")->file.path, "/fonts/every.ttc");
}

TEST(FontNameTest, BoldIsAWordInTheName) {
  // Case does not matter and a hyphen separates words like a space does. "Boldini" and "Kobold
  // Sans" contain the letters only as part of a longer word, so they do not count.
  const struct {
    const char* name;
    bool bold;
  } cases[] = {
      {"Arial Bold", true},   {"arial bold", true}, {"Arial Rounded MT Bold", true},
      {"Arial-Bold", true},   {"Arial", false},     {"Boldini", false},
      {"Kobold Sans", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontResolver::nameSaysBold(c.name), c.bold) << c.name;
  }
}

}  // namespace
}  // namespace engine
