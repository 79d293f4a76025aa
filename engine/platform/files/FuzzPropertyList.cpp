// libFuzzer entry for the property list parser: any bytes must give a value or null,
// within bounded time and memory. Whatever parses must also survive being written out
// in both forms and read back.
//
// Run (seeds and dictionary live with the tests):
//   fuzz_property_list -dict=tests/platform/files/plist.dict -max_total_time=180 \
//       work-corpus tests/platform/files/corpus

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/files/PropertyList.h"

namespace {

void expect(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are warnings; printing one per input would drown the fuzzer's own output.
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const engine::Value root = engine::parsePropertyList(bytes);
  if (root.isNull()) return 0;

  const std::string xml = engine::toXmlPropertyList(root);
  const std::string binary = engine::toBinaryPropertyList(root);
  expect(!xml.empty() && !binary.empty());
  // What was read fits the depth and node limits, so its written form must read again;
  // only the XML text can outgrow the size limit (indentation, escapes).
  if (xml.size() <= engine::PropertyListLimits::kMaxBytes) {
    expect(!engine::parsePropertyList(xml).isNull());
  }
  expect(!engine::parsePropertyList(binary).isNull());
  return 0;
}
