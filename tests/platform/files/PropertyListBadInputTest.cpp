/*
 * Feeds parsePropertyList broken, oversized and hostile documents and checks that each yields a
 * null Value and exactly one warning, then checks that documents just inside the limits still
 * parse silently. Small generator functions build the inputs: XML ones by repeating text, binary
 * ones through BinaryPlistBuilder, which can express cycles and shared objects. badInputs gathers
 * the rejected cases in one table, and the last test reuses several of the same generators with
 * sizes that must be accepted.
 */
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/platform/files/PropertyList.h"
#include "gtest/gtest.h"

namespace {

using engine::parsePropertyList;
using engine::PropertyListLimits;
using engine::Value;
using engine::ValueArray;
using engine::ValueDict;
using files_test::BinaryPlistBuilder;
using files_test::repeat;
using files_test::TraceRecorder;

const std::string kPlistOpen = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";

// With closed false, both the closing array tags and the closing plist tag are left out, so the
// text simply stops at its deepest point.
std::string nestedArrays(std::size_t depth, bool closed) {
  return kPlistOpen + repeat("<array>", depth) + (closed ? repeat("</array>", depth) : "") +
         (closed ? "</plist>" : "");
}

// One root array of 1025 arrays of 1022 items: exactly the node limit. (One long run of
// siblings would do, but libplist grows arrays in a way the sanitizer makes quadratic.)
std::string xmlWithAsManyElementsAsAllowed() {
  // The root counts as one node and each inner array as 1 + 1022, so 1 + 1025 * 1023 = 1048576.
  // The assertion stops the build if the limit changes and this document no longer sits exactly on
  // it.
  static_assert(1 + 1025 * (1 + 1022) == PropertyListLimits::kMaxNodes, "node count");
  const std::string inner = "<array>" + repeat("<true/>", 1022) + "</array>";
  return kPlistOpen + "<array>" + repeat(inner, 1025) + "</array></plist>";
}

std::string validXml() {
  return engine::toXmlPropertyList(
      Value(ValueArray{Value(ValueDict{{"text", Value("醒来・家")}, {"next", Value(2)}})}));
}

std::string validBinary() {
  return engine::toBinaryPropertyList(
      Value(ValueArray{Value(ValueDict{{"text", Value("醒来・家")}, {"next", Value(2)}})}));
}

std::string randomBytes(std::size_t size, uint32_t seed) {
  // A fixed seed gives the same bytes on every run, since the standard defines the output sequence
  // of mt19937, so a failure can be repeated.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Each array names the next one.
std::string binaryChain(uint32_t length) {
  BinaryPlistBuilder builder;
  // All arrays are added empty first because each refers to a later one. The loop below relies on
  // the builder numbering objects from 0 in the order they were added.
  for (uint32_t i = 0; i < length; ++i)
    builder.addArray({});
  // The last array stays empty and ends the chain: length 3 gives 0 -> 1 -> 2. Writing i + 1 <
  // length, not i < length - 1, also avoids unsigned wraparound for length 0.
  for (uint32_t i = 0; i + 1 < length; ++i)
    builder.setArray(i, {i + 1});
  return builder.build(0);
}

// Each array names the next one twice: 2^levels copies of the last.
std::string binaryDoublingBomb(uint32_t levels) {
  BinaryPlistBuilder builder;
  for (uint32_t i = 0; i < levels; ++i)
    builder.addArray({});
  const uint32_t leaf = builder.addInteger(7);
  for (uint32_t i = 0; i < levels; ++i) {
    // The last level points at the integer instead of another array. With levels 2, array 0 holds
    // array 1 twice and array 1 holds the 7 twice, so expanding gives four 7s from three stored
    // objects.
    const uint32_t next = i + 1 < levels ? i + 1 : leaf;
    builder.setArray(i, {next, next});
  }
  return builder.build(0);
}

std::string binaryStringOf(const std::string& bytes) {
  BinaryPlistBuilder builder;
  return builder.build(builder.addArray({builder.addAsciiString(bytes)}));
}

// The text is used only when keyIsText is true; otherwise the key is the integer 1.
std::string binaryDictWithKey(bool keyIsText, const std::string& text) {
  BinaryPlistBuilder builder;
  const uint32_t key = keyIsText ? builder.addAsciiString(text) : builder.addInteger(1);
  return builder.build(builder.addDict({{key, builder.addInteger(2)}}));
}

std::string binaryCycle() {
  BinaryPlistBuilder builder;
  // The outer array starts empty because the inner one's number is not known yet; setArray then
  // closes the loop outer -> inner -> outer.
  const uint32_t outer = builder.addArray({});
  const uint32_t inner = builder.addArray({outer});
  builder.setArray(outer, {inner});
  return builder.build(outer);
}

// One 64 KiB string named 2048 times: 128 MiB once copied.
std::string binarySharedStringBomb() {
  BinaryPlistBuilder builder;
  const uint32_t text = builder.addAsciiString(std::string(64 * 1024, 'x'));
  const uint32_t list = builder.addArray(std::vector<uint32_t>(2048, text));
  return builder.build(list);
}

struct BadInput {
  const char* name;
  std::string bytes;
};

std::vector<BadInput> badInputs() {
  const std::string xml = validXml();
  const std::string binary = validBinary();
  // Only the final byte of a valid document changes, so the header and objects stay intact and the
  // trailer alone must cause the rejection.
  std::string wrongTrailer = binary;
  wrongTrailer[wrongTrailer.size() - 1] = '\x7f';  // table offset past the end
  // Strings with an embedded NUL are built with an explicit length, because converting a plain
  // literal to std::string stops at the first NUL. Depth cases use kMaxDepth + 1, the smallest
  // depth that must be refused.
  return {
      {"empty", ""},
      {"whitespace", " \n\t "},
      {"plain text", "醒来・家"},
      {"json", "{\"text\": \"醒来\"}"},
      {"truncated xml", xml.substr(0, xml.size() / 2)},
      {"unknown element", kPlistOpen + "<array><story/></array></plist>"},
      {"mismatched close", kPlistOpen + "<array><dict></array></dict></plist>"},
      {"bad entity", kPlistOpen + "<string>&bogus;</string></plist>"},
      {"unterminated comment", kPlistOpen + "<array><!-- never closed</array></plist>"},
      {"gbk text", kPlistOpen + "<array><string>\xd0\xd1\xc0\xb4</string></array></plist>"},
      {"gbk key", kPlistOpen + "<dict><key>\xd0\xd1</key><true/></dict></plist>"},
      {"lone surrogate reference", kPlistOpen + "<string>&#xD800;</string></plist>"},
      {"binary string with stray bytes", binaryStringOf("ok\xff\xfe")},
      // libplist asserts on these rather than failing.
      {"binary key holding a NUL", binaryDictWithKey(true, std::string("a\0b", 3))},
      {"binary key that is a number", binaryDictWithKey(false, "")},
      {"random garbage", randomBytes(4096, 1)},
      {"magic then garbage", "bplist00" + randomBytes(200, 2)},
      {"truncated binary", binary.substr(0, binary.size() - 5)},
      {"binary bad trailer", wrongTrailer},
      {"just the magic", "bplist00"},
      {"unclosed deep xml", nestedArrays(1000000, false)},
      {"closed deep xml", nestedArrays(1000000, true)},
      {"xml one past the depth limit", nestedArrays(PropertyListLimits::kMaxDepth + 1, true)},
      // Closing tags hidden in comments must not count as closing anything.
      {"closes inside comments",
       kPlistOpen + repeat("<array><!-- </array> -->", 300000) + "</plist>"},
      // libplist skips quoted "?>" inside a processing instruction, and the close with it.
      {"closes inside instructions",
       kPlistOpen + repeat("<array><?x \"?></array>\" ?>", 300000) + "</plist>"},
      {"xml with too many elements",
       kPlistOpen + "<array>" + repeat("<true/>", PropertyListLimits::kMaxNodes) + "</array>"},
      {"binary deep chain", binaryChain(100000)},
      {"binary one past the depth limit", binaryChain(PropertyListLimits::kMaxDepth + 1)},
      {"binary doubling bomb", binaryDoublingBomb(40)},
      {"binary cycle", binaryCycle()},
      {"binary shared string bomb", binarySharedStringBomb()},
      {"over the size limit", std::string(PropertyListLimits::kMaxBytes + 1, ' ')},
  };
}

TEST(PropertyListBadInput, EachIsNullAndOneWarning) {
  for (const BadInput& input : badInputs()) {
    SCOPED_TRACE(input.name);
    // A fresh recorder for each input keeps the count below from including warnings of earlier
    // inputs.
    TraceRecorder trace;
    EXPECT_TRUE(parsePropertyList(input.bytes, input.name).isNull());
    EXPECT_EQ(trace.warnings(), 1u);
  }
}

TEST(PropertyListBadInput, WarningNamesTheOrigin) {
  TraceRecorder trace;
  parsePropertyList("<plist><array>", "story/chapter1.plist");
  // The array is never closed, so parsing fails, and the name passed as second argument must
  // appear in the warning's message.
  const auto warnings = trace.ofKind("warn");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].fields["msg"].asString().find("story/chapter1.plist"), std::string::npos);
}

// The limits must not cost ordinary documents anything: depth right at the limit, many
// siblings, comments between them, objects shared the way writers share them.
TEST(PropertyListBadInput, DocumentsWithinTheLimitsStillParse) {
  const std::size_t depth = PropertyListLimits::kMaxDepth;
  // These mirror the rejected cases from the other side of the limits. Twelve doubling levels
  // expand to 4095 arrays and 4096 integers, far below the node limit, so sharing alone is no
  // reason to refuse. The CDATA entry holds a closing tag that is only text and must not be
  // counted as one.
  std::vector<std::string> accepted = {
      nestedArrays(depth, true),
      binaryChain(depth),
      binaryDoublingBomb(12),
      kPlistOpen + "<array>" + repeat("<!-- page --><dict><key>a</key><true/></dict>", 5000) +
          "</array></plist>",
      kPlistOpen + "<array>" + repeat("<string><![CDATA[</array>]]></string>", 1000) +
          "</array></plist>",
      xmlWithAsManyElementsAsAllowed(),
  };
  // The first entry is the XML nested to the limit, so this adds a binary document of the same
  // depth made by libplist.
  accepted.push_back(files_test::xmlToBinary(accepted.front()));
  for (const std::string& bytes : accepted) {
    TraceRecorder trace;
    // Only the first 80 bytes go into a failure message, as some of these documents are very
    // large.
    EXPECT_FALSE(parsePropertyList(bytes).isNull()) << bytes.substr(0, 80);
    EXPECT_EQ(trace.warnings(), 0u);
  }
}

}  // namespace
