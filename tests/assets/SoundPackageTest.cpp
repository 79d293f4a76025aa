// The packaged sounds as the game will meet them: the manifest names exactly the sounds the
// scenes play, and each one is in the package, decodes with SDL_mixer, lasts as long as the
// manifest promises, never clips and starts and stops on silence (no click, and for the
// looping title theme no click at the seam).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kPackageDir = PATHFORK_PACKAGE_DIR;
const char* const kManifestPath = PATHFORK_SOUND_MANIFEST;

struct ManifestEntry {
  std::string file;
  std::string kind;
  double minSeconds = 0;
  double maxSeconds = 0;
};

// Names the case by its file instead of dumping the struct's bytes.
void PrintTo(const ManifestEntry& entry, std::ostream* out) {
  *out << entry.file;
}

std::vector<ManifestEntry> readManifest() {
  std::vector<ManifestEntry> entries;
  std::ifstream in(kManifestPath);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    ManifestEntry entry;
    if (!(words >> entry.file) || entry.file[0] == '#') continue;
    words >> entry.kind >> entry.minSeconds >> entry.maxSeconds;
    entries.push_back(entry);
  }
  return entries;
}

// Every sound file the scenes name: the button click, the 21 effects the play scene
// preloads, and the two background tracks.
const std::set<std::string> kGameSounds = {
    "click.ogg",    "attack.ogg",     "bomb.ogg",        "change.ogg",       "escape.ogg",
    "gameover.ogg", "gasa_fuku.ogg",  "gasa_futon.ogg",  "gaya.ogg",         "get.ogg",
    "hit.ogg",      "near.ogg",       "walk.ogg",        "heart.ogg",        "hell.ogg",
    "kansen.ogg",   "lightsaver.ogg", "meido_mousi.ogg", "meido_okaeri.ogg", "pipi.ogg",
    "police.ogg",   "sleep.ogg",      "op.mp3",          "ending.mp3"};

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(SoundManifest, NamesExactlyTheSoundsTheGamePlays) {
  std::vector<ManifestEntry> entries = readManifest();
  ASSERT_FALSE(entries.empty()) << "cannot read " << kManifestPath;
  std::multiset<std::string> listed;
  for (const ManifestEntry& entry : entries)
    listed.insert(entry.file);
  EXPECT_EQ(listed.size(), kGameSounds.size()) << "a name is listed twice";
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), kGameSounds);
}

TEST(SoundManifest, KindsFollowTheFileTypeAndBoundsAreRanges) {
  for (const ManifestEntry& entry : readManifest()) {
    SCOPED_TRACE(entry.file);
    EXPECT_EQ(entry.kind, endsWith(entry.file, ".mp3") ? "music" : "effect");
    EXPECT_GT(entry.minSeconds, 0.0);
    EXPECT_LT(entry.minSeconds, entry.maxSeconds);
  }
}

// Where a scene times something around a sound, the sound must fit in it.
TEST(SoundManifest, BoundsFitTheScenesAroundThem) {
  struct Limit {
    const char* file;
    double atLeast;
    double atMost;
  };
  const Limit limits[] = {
      {"gameover.ogg", 0.0, 2.5},  // the result scene follows 2.5 s after it starts
      {"sleep.ogg", 0.0, 3.0},     // the white fade it plays over lasts 3 s
      {"op.mp3", 30.0, 60.0},      // a loop long enough not to nag
      {"ending.mp3", 47.0, 60.0},  // outlasts the staff roll, which ends at about 47 s
  };
  std::vector<ManifestEntry> entries = readManifest();
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.file);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const ManifestEntry& e) { return e.file == limit.file; });
    ASSERT_NE(found, entries.end());
    EXPECT_GE(found->minSeconds, limit.atLeast);
    EXPECT_LE(found->maxSeconds, limit.atMost);
  }
}

class PackagedSound : public ::testing::TestWithParam<ManifestEntry> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    channels_ = channels;
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  std::string path() const { return std::string(kPackageDir) + "/" + GetParam().file; }

  double seconds(const Mix_Chunk& chunk) const {
    return static_cast<double>(chunk.alen) / (frequency_ * channels_ * sizeof(std::int16_t));
  }

  static int frequency_;
  static int channels_;
};

int PackagedSound::frequency_ = 0;
int PackagedSound::channels_ = 0;

struct Levels {
  double peak = 0;      // of full scale
  double edgePeak = 0;  // the loudest of the first and last few frames
};

Levels measure(const Mix_Chunk& chunk, int channels) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
  const std::size_t count = chunk.alen / sizeof(std::int16_t);
  const std::size_t edge = std::min<std::size_t>(count / 2, 16 * channels);
  Levels levels;
  for (std::size_t i = 0; i < count; ++i) {
    double level = std::abs(static_cast<double>(samples[i])) / 32768.0;
    levels.peak = std::max(levels.peak, level);
    if (i < edge || i >= count - edge) levels.edgePeak = std::max(levels.edgePeak, level);
  }
  return levels;
}

TEST_P(PackagedSound, DecodesWithinItsBoundsWithoutClippingOrClicks) {
  const ManifestEntry& entry = GetParam();
  ASSERT_TRUE(std::ifstream(path()).good()) << path() << " is not in the package";

  if (entry.kind == "music") {
    Mix_Music* music = Mix_LoadMUS(path().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    double duration = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    EXPECT_GE(duration, entry.minSeconds);
    EXPECT_LE(duration, entry.maxSeconds);
  }

  // Music is decoded whole as well, to look at its samples.
  Mix_Chunk* chunk = Mix_LoadWAV(path().c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  const double duration = seconds(*chunk);
  const Levels levels = measure(*chunk, channels_);
  Mix_FreeChunk(chunk);

  EXPECT_GE(duration, entry.minSeconds);
  EXPECT_LE(duration, entry.maxSeconds);
  EXPECT_LT(levels.peak, 0.97) << "clips or nearly";
  EXPECT_GT(levels.peak, 0.1) << "far too quiet";
  EXPECT_LT(levels.edgePeak, 0.05) << "does not start and end on silence";
}

std::string testName(const ::testing::TestParamInfo<ManifestEntry>& info) {
  std::string name = info.param.file;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sound, PackagedSound, ::testing::ValuesIn(readManifest()), testName);

}  // namespace
