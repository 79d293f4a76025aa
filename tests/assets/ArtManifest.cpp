/*
 * Reads the text lists and PNG headers that the art tests compare. Both list readers go line by
 * line, trim each line and skip blank ones and those starting with '#'. A list that cannot be
 * opened gives an empty result, not an error, so a caller has to check that it got something.
 */
#include "tests/assets/ArtManifest.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace arttest {
namespace {

// Carriage returns go too, so Windows line ends do no harm.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Widening before the shift matters: a byte of 0x80 or more would otherwise be shifted into the
// sign bit of an int. Bytes 00 00 02 80 give 640.
uint32_t bigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

}  // namespace

std::vector<ManifestRow> readManifest(const std::string& path) {
  std::vector<ManifestRow> rows;
  std::ifstream in(path);
  std::string text;
  int lineNumber = 0;
  while (std::getline(in, text)) {
    ++lineNumber;
    text = trimmed(text);
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    ManifestRow row;
    row.line = lineNumber;
    std::string name;
    fields >> name;
    // Both become 0 if either fails, so a row with a width alone does not keep it.
    if (!(fields >> row.width >> row.height)) row.width = row.height = 0;
    const auto colon = name.find(':');
    if (colon == std::string::npos) {
      row.file = name;
    } else {
      row.atlas = name.substr(0, colon);
      row.file = name.substr(colon + 1);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> readNameList(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    text = trimmed(text);
    if (!text.empty() && text[0] != '#') names.push_back(text);
  }
  return names;
}

std::optional<PixelSize> pngSize(const std::string& path) {
  // Signature (8 bytes), then the IHDR chunk: length, type, width, height.
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just to the end of the height: type at 12, width at 16, height at 20. A shorter
  // file fails the read.
  std::array<unsigned char, 24> header{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  for (size_t i = 0; i < kSignature.size(); ++i) {
    if (header[i] != kSignature[i]) return std::nullopt;
  }
  if (std::string(reinterpret_cast<const char*>(&header[12]), 4) != "IHDR") return std::nullopt;
  return PixelSize{static_cast<int>(bigEndian32(&header[16])),
                   static_cast<int>(bigEndian32(&header[20]))};
}

}  // namespace arttest
