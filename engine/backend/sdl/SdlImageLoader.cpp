#include "engine/backend/sdl/SdlImageLoader.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8Paths.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlImageLoader";
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Far beyond any picture of the game; a larger header is a damaged one.
constexpr uint32_t kLargestSide = 1u << 15;
// Chunks are skipped by their length while looking for a transparency chunk; a header that
// sends the walk this far without reaching the image data is not worth trusting.
constexpr int kMostChunksBeforeData = 64;

uint32_t bigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

bool readChunkHeader(std::ifstream& in, uint32_t& length, char type[5]) {
  unsigned char bytes[8];
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
  length = bigEndian32(bytes);
  std::memcpy(type, bytes + 4, 4);
  type[4] = '\0';
  return true;
}

}  // namespace

bool readPngFacts(const std::string& path, PngFacts& facts) {
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  unsigned char signature[8];
  if (!in.read(reinterpret_cast<char*>(signature), sizeof signature) ||
      std::memcmp(signature, kPngSignature, sizeof signature) != 0) {
    return false;
  }
  uint32_t length = 0;
  char type[5];
  if (!readChunkHeader(in, length, type) || std::strcmp(type, "IHDR") != 0 || length != 13)
    return false;
  unsigned char header[13];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const uint32_t width = bigEndian32(header);
  const uint32_t height = bigEndian32(header + 4);
  const int colourType = header[9];
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
  facts.width = static_cast<int>(width);
  facts.height = static_cast<int>(height);
  // Grey (0) and RGB (2) carry no alpha; palette (3), grey-alpha (4) and RGBA (6) may.
  facts.opaqueByFormat = colourType == 0 || colourType == 2;
  if (!facts.opaqueByFormat) return true;
  // A transparency chunk (a colour key) comes before the first image data, if at all.
  in.seekg(4, std::ios::cur);  // the header's checksum
  for (int chunk = 0; chunk < kMostChunksBeforeData; ++chunk) {
    if (!readChunkHeader(in, length, type)) break;
    if (std::strcmp(type, "tRNS") == 0) break;
    if (std::strcmp(type, "IDAT") == 0) return true;
    in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
  }
  facts.opaqueByFormat = false;
  return true;
}

Texture* SdlImageLoader::load(const std::string& fileName) {
  const std::string path = resolver_ ? resolver_(fileName) : fileName;
  if (path.empty()) return nullptr;
  PngFacts facts;
  if (!readPngFacts(path, facts)) return decodeNow(path, fileName);
  return SdlTexture::createDeferred(renderer_, facts.width, facts.height, path,
                                    facts.opaqueByFormat, fileName);
}

Texture* SdlImageLoader::decodeNow(const std::string& path, const std::string& fileName) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    ENGINE_LOGW(kTag, "cannot decode %s: %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  Texture* texture = SdlTexture::createFromSurface(renderer_, surface, fileName);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace engine
