#pragma once
// The picture manifest (assets/art/manifest) and the facts about built pictures that the
// art tests compare it with.

#include <optional>
#include <string>
#include <vector>

namespace arttest {

struct ManifestRow {
  std::string file;   // "chara_0.png", or the frame name for an atlas frame
  std::string atlas;  // "logo_walk.plist" for a frame of that atlas, else empty
  int width = 0;      // design units
  int height = 0;
  int line = 0;
};

// Rows in file order; a malformed line becomes a row with width 0 so that the test that
// reads it fails naming the line instead of the row silently vanishing.
std::vector<ManifestRow> readManifest(const std::string& path);

// Non-empty, non-comment lines of a plain list file, trimmed.
std::vector<std::string> readNameList(const std::string& path);

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Width and height from a PNG file's header; nothing when the file is missing or is not
// a PNG.
std::optional<PixelSize> pngSize(const std::string& path);

}  // namespace arttest
