/*
 * Works out how much room the play scene leaves for its texts. Pixel sizes read from the headers
 * of two packaged PNG pictures become design units, and playScreenWith joins the option picture's
 * size with the constants of play_layout. playScreenWith touches no files, so it also serves
 * callers that know the size already. withLargeText derives a variant from a filled screen, and
 * pageTextRoom reads only the fields set before. When a picture cannot be measured,
 * playScreenOfPackage returns nullopt with a finding instead of a guess.
 */
#include "tools/storycheck/PlayScreen.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "play/PlayLayout.h"

namespace storycheck {
namespace {

// Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
// shifted into the sign bit. The bytes 00 00 02 80 give 640.
uint32_t bigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

// A packaged picture's size in design units, or an error finding naming it.
std::optional<engine::Size> pictureSize(const std::string& packageDir, const std::string& name,
                                        const std::string& usedFor, Findings& findings) {
  const std::string path = (std::filesystem::path(packageDir) / name).string();
  const auto pixels = pngPixelSize(path);
  if (!pixels) {
    findings.error(path, -1,
                   "is missing or no PNG picture, so " + usedFor +
                       " cannot be measured (build the package first, or pass --package)");
    return std::nullopt;
  }
  return engine::Size(static_cast<float>(pixels->first) / kContentScale,
                      static_cast<float>(pixels->second) / kContentScale);
}

// std::to_string writes six decimals, so 37.500000 is cut to "37.5" and 640.000000 to "640." and
// then "640". The point stops the trimming before it reaches the zeros of the whole number.
std::string sizeText(const engine::Size& size) {
  auto number = [](float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return number(size.width) + " x " + number(size.height);
}

}  // namespace

// The text grows equally up and down from its centre, so the nearer edge decides: 100 above and 80
// below give 160, capped by the area's height. A centre beyond an edge gives 0, not a negative
// room.
float PlayScreen::pageTextRoom(bool withOptions) const {
  const float above = panelTop - pageTextCentre;
  const float below = pageTextCentre - lowerEdge(withOptions);
  return std::max(0.0f, std::min(2.0f * std::min(above, below), pageTextAreaHeight));
}

// Only the text centre, the two text sizes and the flag change; the panel and option button
// measurements are carried over from this screen.
PlayScreen PlayScreen::withLargeText() const {
  PlayScreen large = *this;
  large.pageTextCentre = play_layout::kLargePageTextCentre.y;
  large.pageTextSize = play_layout::kLargePageTextSize;
  large.optionTextSize = play_layout::kLargeOptionTextSize;
  large.largeText = true;
  return large;
}

// Heights grow upwards here, so a button's top edge is its centre plus half the picture's height.
PlayScreen playScreenWith(const engine::Size& optionPicture) {
  namespace layout = play_layout;
  PlayScreen screen;
  const engine::Size area = layout::pageTextArea(GameApp::kDesignWidth);
  screen.pageTextWidth = area.width;
  screen.pageTextAreaHeight = area.height;
  screen.pageTextCentre = layout::kPageTextCentre.y;
  screen.panelTop = layout::panelInsideTop();
  screen.panelBottom = layout::panelInsideBottom();
  // Both buttons sit on one line.
  screen.optionsTop = layout::kOptionACentre.y + optionPicture.height * 0.5f;
  screen.optionTextArea = layout::optionTextArea(optionPicture);
  screen.pageTextSize = layout::kPageTextSize;
  screen.optionTextSize = layout::kOptionTextSize;
  return screen;
}

std::optional<PlayScreen> playScreenOfPackage(const std::string& packageDir, Findings& findings) {
  const auto option = pictureSize(packageDir, play_layout::kOptionPicture,
                                  "the option labels and the page texts", findings);
  const auto frame =
      pictureSize(packageDir, play_layout::kFramePicture, "the text panel", findings);
  // Both pictures are measured before this test, so one run reports both if both are missing.
  if (!option || !frame) return std::nullopt;
  // The panel's edges are constants taken from a frame of this size; with any other they would be
  // wrong, so no screen is returned.
  if (*frame != play_layout::kFrameSize) {
    findings.error((std::filesystem::path(packageDir) / play_layout::kFramePicture).string(), -1,
                   "is " + sizeText(*frame) + " design units, but the text panel in " +
                       "play/PlayLayout.h was measured on a " + sizeText(play_layout::kFrameSize) +
                       " frame: measure the panel in the new drawing again");
    return std::nullopt;
  }
  return playScreenWith(*option);
}

std::optional<std::pair<int, int>> pngPixelSize(const std::string& path) {
  // The signature, then the IHDR chunk first of all: its length, its type, width, height.
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the 8 of the signature, 4 of chunk length, 4 of type at offset 12, then width
  // at 16 and height at 20. A shorter file fails the read and gives nullopt, just as one that
  // cannot be opened does.
  unsigned char header[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
  if (std::string(reinterpret_cast<const char*>(header + 12), 4) != "IHDR") return std::nullopt;
  const uint32_t width = bigEndian32(header + 16), height = bigEndian32(header + 20);
  // The format allows up to 2^31 - 1 each way; 0 is no picture.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
    return std::nullopt;
  }
  // The limits above make both casts to int lossless.
  return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace storycheck
