// The packaged sounds as the game will meet them: the manifest names exactly the sounds the
// scenes play, and each one is in the package, decodes with SDL_mixer, lasts as long as the
// manifest promises, never clips and starts and stops on silence (no click, and for the
// looping title theme no click at the seam). And the sounds as a mix: each is as loud as
// its kind (blasts, blows and the siren above the everyday effects, clicks and steps
// below them, the maid's voice well over the music), and the music at its peak plus the
// loudest effect at its peak stays under full scale.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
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
  std::string level;  // loud, medium, soft, voice (effects) or music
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
    words >> entry.kind >> entry.minSeconds >> entry.maxSeconds >> entry.level;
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
  const std::set<std::string> effectLevels = {"loud", "medium", "soft", "voice"};
  for (const ManifestEntry& entry : readManifest()) {
    SCOPED_TRACE(entry.file);
    EXPECT_EQ(entry.kind, endsWith(entry.file, ".mp3") ? "music" : "effect");
    EXPECT_GT(entry.minSeconds, 0.0);
    EXPECT_LT(entry.minSeconds, entry.maxSeconds);
    if (entry.kind == "music") {
      EXPECT_EQ(entry.level, "music");
    } else {
      EXPECT_EQ(effectLevels.count(entry.level), 1u) << "level '" << entry.level << "'";
    }
  }
}

// The kinds the mix is made of: what startles must be loud, what is only felt soft.
TEST(SoundManifest, LevelsFollowWhatTheSoundsAre) {
  const std::map<std::string, std::string> expected = {
      {"bomb.ogg", "loud"},      {"hit.ogg", "loud"},           {"attack.ogg", "loud"},
      {"police.ogg", "loud"},    {"click.ogg", "soft"},         {"walk.ogg", "soft"},
      {"gasa_fuku.ogg", "soft"}, {"meido_okaeri.ogg", "voice"}, {"meido_mousi.ogg", "voice"}};
  std::map<std::string, std::string> listed;
  for (const ManifestEntry& entry : readManifest())
    listed[entry.file] = entry.level;
  for (const auto& [file, level] : expected)
    EXPECT_EQ(listed[file], level) << file;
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

// SDL_mixer opened once for a suite, decoding to 16-bit at its own rate.
class OpenMixer {
 protected:
  static void openMixer() {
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
  static void closeMixer() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  static std::string pathOf(const std::string& file) {
    return std::string(kPackageDir) + "/" + file;
  }

  static double seconds(const Mix_Chunk& chunk) {
    return static_cast<double>(chunk.alen) / (frequency_ * channels_ * sizeof(std::int16_t));
  }

  static int frequency_;
  static int channels_;
};

int OpenMixer::frequency_ = 0;
int OpenMixer::channels_ = 0;

class PackagedSound : public OpenMixer, public ::testing::TestWithParam<ManifestEntry> {
 protected:
  static void SetUpTestSuite() { openMixer(); }
  static void TearDownTestSuite() { closeMixer(); }

  std::string path() const { return pathOf(GetParam().file); }
};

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

// Loudness as a listener meets it: the RMS of the loudest 50 ms (an effect is mostly its
// attack) and of the whole file (a tune is heard as a bed), in dBFS, over the channels'
// average; and the peak, as a fraction of full scale.
struct Loudness {
  double loudestWindowDb = -INFINITY;
  double wholeDb = -INFINITY;
  double peak = 0;
};

double toDb(double meanSquare) {
  return meanSquare > 0 ? 10 * std::log10(meanSquare) : -INFINITY;
}

Loudness loudness(const Mix_Chunk& chunk, int channels, int frequency) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
  const std::size_t frames = chunk.alen / sizeof(std::int16_t) / channels;
  std::vector<double> squares(frames);
  Loudness out;
  double total = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) {
      const double level = samples[f * channels + c] / 32768.0;
      out.peak = std::max(out.peak, std::abs(level));
      sum += level;
    }
    squares[f] = (sum / channels) * (sum / channels);
    total += squares[f];
  }
  if (frames == 0) return out;
  out.wholeDb = toDb(total / frames);
  const std::size_t window = std::min<std::size_t>(frames, frequency / 20);
  double inWindow = 0, loudest = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    inWindow += squares[f];
    if (f >= window) inWindow -= squares[f - window];
    loudest = std::max(loudest, inWindow);
  }
  out.loudestWindowDb = toDb(loudest / window);
  return out;
}

class SoundMix : public OpenMixer, public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    openMixer();
    for (const ManifestEntry& entry : readManifest()) {
      Mix_Chunk* chunk = Mix_LoadWAV(pathOf(entry.file).c_str());
      if (!chunk) continue;  // PackagedSound names the file that does not decode
      measured_[entry.file] = {entry, loudness(*chunk, channels_, frequency_)};
      Mix_FreeChunk(chunk);
    }
  }
  static void TearDownTestSuite() {
    measured_.clear();
    closeMixer();
  }

  struct Measured {
    ManifestEntry entry;
    Loudness level;
  };

  // The quietest and the loudest of one level, by the loudest 50 ms.
  static std::pair<double, double> range(const std::string& level) {
    std::pair<double, double> out{INFINITY, -INFINITY};
    for (const auto& [file, m] : measured_) {
      if (m.entry.level != level) continue;
      out.first = std::min(out.first, m.level.loudestWindowDb);
      out.second = std::max(out.second, m.level.loudestWindowDb);
    }
    return out;
  }

  static std::map<std::string, Measured> measured_;
};

std::map<std::string, SoundMix::Measured> SoundMix::measured_;

TEST_F(SoundMix, EveryLevelIsHeardAboveTheOneBelowIt) {
  ASSERT_EQ(measured_.size(), kGameSounds.size()) << "a sound did not decode";
  const auto loud = range("loud"), medium = range("medium"), soft = range("soft");
  ASSERT_TRUE(std::isfinite(loud.first) && std::isfinite(medium.first) &&
              std::isfinite(soft.first));
  // 3 dB between the quietest of a level and the loudest of the one below: a clear step,
  // whatever each recipe's colour does to the reading.
  EXPECT_GT(loud.first, medium.second + 3.0)
      << "quietest loud " << loud.first << " dB, loudest medium " << medium.second << " dB";
  EXPECT_GT(medium.first, soft.second + 3.0)
      << "quietest medium " << medium.first << " dB, loudest soft " << soft.second << " dB";
  // A soft sound is still heard, a loud one leaves room under full scale.
  EXPECT_GT(soft.first, -36.0);
  EXPECT_LT(loud.second, -6.0);
}

TEST_F(SoundMix, VoicesCarryOverTheMusic) {
  const auto voice = range("voice");
  double music = -INFINITY;
  for (const auto& [file, m] : measured_) {
    if (m.entry.level == "music") music = std::max(music, m.level.wholeDb);
  }
  ASSERT_TRUE(std::isfinite(voice.first) && std::isfinite(music));
  EXPECT_GT(voice.first, music + 6.0)
      << "quietest voice " << voice.first << " dB, loudest music " << music << " dB";
  // And no quieter than the everyday effects they play among.
  EXPECT_GE(voice.first, range("medium").second - 1.0);
}

TEST_F(SoundMix, MusicPlusTheLoudestEffectStaysUnderFullScale) {
  double musicPeak = 0, effectPeak = 0;
  std::string loudestEffect;
  for (const auto& [file, m] : measured_) {
    if (m.entry.kind == "music") {
      musicPeak = std::max(musicPeak, m.level.peak);
    } else if (m.level.peak > effectPeak) {
      effectPeak = m.level.peak;
      loudestEffect = file;
    }
  }
  ASSERT_GT(musicPeak, 0.0);
  ASSERT_GT(effectPeak, 0.0);
  // Peaks added as if they met in the same sample, the worst a mix can do.
  EXPECT_LT(musicPeak + effectPeak, 0.97)
      << "music peak " << musicPeak << " + " << loudestEffect << " peak " << effectPeak;
}

}  // namespace
