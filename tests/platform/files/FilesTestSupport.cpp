/*
 * Produces input for the files tests: real files in a folder of their own, and binary property
 * lists put together byte by byte. The builder stores encoded objects, and each add call returns
 * the object's number, which later calls use as a reference. build() then lays the objects out and
 * adds the offset table and trailer. Numbers are not checked, so broken or circular lists can be
 * built too.
 */
#include "FilesTestSupport.h"

#include <plist/plist.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "gtest/gtest.h"

namespace files_test {
namespace fs = std::filesystem;

namespace {

// The high half of the byte is the kind, the low half the count up to 14; 15 says that the count
// follows. Kind 0xA with 3 items gives A3, with 20 items AF 12 00 00 00 14.
std::string sizeMarker(uint8_t kind, std::size_t count) {
  std::string bytes;
  if (count < 15) {
    bytes.push_back(static_cast<char>((kind << 4) | count));
    return bytes;
  }
  bytes.push_back(static_cast<char>((kind << 4) | 0x0F));
  bytes.push_back(static_cast<char>(0x12));  // a 4-byte integer holds the count
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<char>(count >> shift));
  return bytes;
}

void appendBigEndian(std::string& bytes, uint64_t value, int width) {
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>(value >> shift));
  }
}

}  // namespace

ScratchFolder::ScratchFolder() {
  static std::atomic<int> serial{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // There is no current test when the folder is made outside one, hence the plain x. The process
  // id and serial keep folders of parallel runs apart.
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "x";
  path_ = std::string(FILES_TEST_TEMP_DIR) + "/files_test-" + std::to_string(::getpid()) + "-" +
          std::to_string(serial++) + "-" + name;
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports a failure without throwing; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& relative, const std::string& bytes) const {
  const fs::path full = fs::path(path_) / relative;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full.string();
}

std::string ScratchFolder::makeFolder(const std::string& relative) const {
  const fs::path full = fs::path(path_) / relative;
  fs::create_directories(full);
  return full.string();
}

uint32_t BinaryPlistBuilder::addInteger(uint8_t value) {
  objects_.push_back(std::string{static_cast<char>(0x10), static_cast<char>(value)});
  return count() - 1;
}

uint32_t BinaryPlistBuilder::addAsciiString(const std::string& text) {
  objects_.push_back(sizeMarker(0x5, text.size()) + text);
  return count() - 1;
}

uint32_t BinaryPlistBuilder::addArray(const std::vector<uint32_t>& items) {
  // An empty slot reserves the number first, then setArray fills it.
  objects_.emplace_back();
  setArray(count() - 1, items);
  return count() - 1;
}

uint32_t BinaryPlistBuilder::addDict(const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
  std::string bytes = sizeMarker(0xD, entries.size());
  // All key references come first, then all value references in the same order.
  for (const auto& entry : entries)
    appendBigEndian(bytes, entry.first, 4);
  for (const auto& entry : entries)
    appendBigEndian(bytes, entry.second, 4);
  objects_.push_back(bytes);
  return count() - 1;
}

void BinaryPlistBuilder::setArray(uint32_t object, const std::vector<uint32_t>& items) {
  std::string bytes = sizeMarker(0xA, items.size());
  for (uint32_t item : items)
    appendBigEndian(bytes, item, 4);
  objects_[object] = bytes;
}

std::string BinaryPlistBuilder::build(uint32_t root) const {
  std::string bytes = "bplist00";
  std::vector<uint64_t> offsets;
  for (const std::string& object : objects_) {
    // Offsets count from the start of the file, so the first object is at 8, after the header.
    offsets.push_back(bytes.size());
    bytes += object;
  }
  const uint64_t tableStart = bytes.size();
  for (uint64_t offset : offsets)
    appendBigEndian(bytes, offset, 8);
  // The trailer is 32 bytes: 6 zeros, two widths and three 8-byte numbers.
  bytes.append(6, '\0');
  bytes.push_back(8);  // offset width
  bytes.push_back(4);  // reference width
  appendBigEndian(bytes, objects_.size(), 8);
  appendBigEndian(bytes, root, 8);
  appendBigEndian(bytes, tableStart, 8);
  return bytes;
}

std::string xmlToBinary(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  if (!root) return std::string();
  char* bin = nullptr;  // libplist only fills outputs that start out null
  uint32_t length = 0;
  plist_to_bin(root, &bin, &length);
  plist_free(root);
  if (!bin) return std::string();
  // The bytes are copied because the buffer belongs to libplist and is freed next.
  std::string bytes(bin, length);
  plist_to_bin_free(bin);
  return bytes;
}

std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i)
    out += text;
  return out;
}

}  // namespace files_test
