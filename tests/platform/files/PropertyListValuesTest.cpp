/*
 * Checks which Value each kind of property list node becomes and that the writers and the parser
 * agree. Most tests push a Value through everyForm, which yields XML and two binary encodings,
 * then parse each result and compare it with the original. Where the writers could not produce the
 * input, such as repeated keys, character references or dates, the document is written by hand
 * with xmlDocument or BinaryPlistBuilder. The remaining tests cover what the writers drop or
 * refuse.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/platform/files/PropertyList.h"
#include "gtest/gtest.h"

namespace {

using engine::parsePropertyList;
using engine::toBinaryPropertyList;
using engine::toXmlPropertyList;
using engine::Value;
using engine::ValueArray;
using engine::ValueDict;

// Wraps a hand-written body in the usual plist header, so that a test can control the exact XML
// without going through toXmlPropertyList. The body is inserted unescaped and must already be
// valid markup.
std::string xmlDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">" +
         body + "</plist>\n";
}

// The same document as our XML writer, libplist's binary writer fed with that XML, and
// our binary writer.
std::vector<std::string> everyForm(const Value& root) {
  const std::string xml = toXmlPropertyList(root);
  // The last form is made from the Value directly, so it does not depend on the XML writer, while
  // the middle one does.
  return {xml, files_test::xmlToBinary(xml), toBinaryPropertyList(root)};
}

// Built once on first use and shared by reference. It mixes nested containers, non-ASCII text,
// integers, booleans and empty containers, and 1.25 is exact in binary, so comparing the parsed
// double for equality is sound.
const Value& storyPage() {
  static const Value page(ValueArray{
      Value(ValueDict{{"id", Value(1)},
                      {"text", Value("醒来・家")},
                      {"picture", Value("home.png")},
                      {"choices", Value(ValueArray{Value(
                                      ValueDict{{"label", Value("出门")}, {"next", Value(2)}})})},
                      {"ending", Value(false)}}),
      Value(ValueDict{{"id", Value(2)},
                      {"text", Value("首都・東京")},
                      {"scale", Value(1.25)},
                      {"ending", Value(true)}}),
      Value(ValueArray{}),
      Value(ValueDict{}),
  });
  return page;
}

TEST(PropertyListValues, EveryFormRoundTripsAStoryPage) {
  for (const std::string& bytes : everyForm(storyPage())) {
    EXPECT_EQ(parsePropertyList(bytes), storyPage());
  }
}

TEST(PropertyListValues, DictsKeepFileOrderAndTheLastOfARepeatedKey) {
  const std::string xml = xmlDocument(
      "<dict><key>zeta</key><integer>1</integer><key>alpha</key><integer>2</integer>"
      "<key>zeta</key><integer>3</integer><key>mid</key><integer>4</integer></dict>");
  files_test::BinaryPlistBuilder builder;
  const uint32_t zeta = builder.addAsciiString("zeta");
  const uint32_t alpha = builder.addAsciiString("alpha");
  const uint32_t mid = builder.addAsciiString("mid");
  // Both zeta entries name the same key object, so the repetition lies in the dict's own list of
  // pairs.
  const uint32_t dict = builder.addDict({{zeta, builder.addInteger(1)},
                                         {alpha, builder.addInteger(2)},
                                         {zeta, builder.addInteger(3)},
                                         {mid, builder.addInteger(4)}});
  // A repeated key keeps its first place but takes its last value: zeta stays ahead of alpha and
  // holds 3, not 1.
  const Value expected(ValueDict{{"zeta", Value(3)}, {"alpha", Value(2)}, {"mid", Value(4)}});
  EXPECT_EQ(parsePropertyList(xml), expected);
  EXPECT_EQ(parsePropertyList(builder.build(dict)), expected);
}

// U+30FB KATAKANA MIDDLE DOT and U+FA26 (a compatibility ideograph that NFC would turn
// into U+90FD) must come back as the very bytes that went in.
TEST(PropertyListValues, ChineseTextComesBackByteForByte) {
  // The sensitive characters are spelled as bytes so that an editor that normalizes text cannot
  // quietly change what is being tested.
  const std::string wakeUpHome = "醒来\xe3\x83\xbb家";
  const std::string capitalTokyo = "首\xef\xa8\xa6\xe3\x83\xbb東京";
  const std::string beyondTheBmp = "\xf0\xa0\xae\xb7野家";  // U+20BB7, a surrogate pair in UTF-16
  const Value texts(ValueArray{Value(wakeUpHome), Value(capitalTokyo), Value(beyondTheBmp)});

  std::vector<std::string> forms = everyForm(texts);
  forms.push_back(xmlDocument("<array><string>" + wakeUpHome + "</string><string>" + capitalTokyo +
                              "</string><string>" + beyondTheBmp + "</string></array>"));
  // The same characters as numeric references, in hexadecimal and in decimal: 12539 is 0x30FB.
  // They must decode to the same UTF-8 bytes as the literal text.
  forms.push_back(
      xmlDocument("<array><string>醒来&#x30FB;家</string><string>首&#xFA26;&#12539;東京</string>"
                  "<string>&#x20BB7;野家</string></array>"));
  for (const std::string& bytes : forms) {
    const Value parsed = parsePropertyList(bytes);
    // This has to be an ASSERT, because the lines below index three elements.
    ASSERT_EQ(parsed.asArray().size(), 3u);
    EXPECT_EQ(parsed.asArray()[0].asString(), wakeUpHome);
    EXPECT_EQ(parsed.asArray()[1].asString(), capitalTokyo);
    EXPECT_EQ(parsed.asArray()[2].asString(), beyondTheBmp);
  }
}

TEST(PropertyListValues, SignedAndLargeIntegersRoundTrip) {
  // The values include both ends of the range, small negatives, and magnitudes such as 2^32 and
  // 2^40 that do not fit in 32 bits.
  const int64_t values[] = {0,
                            1,
                            -1,
                            -42,
                            int64_t{1} << 32,
                            -(int64_t{1} << 40),
                            std::numeric_limits<int64_t>::max(),
                            std::numeric_limits<int64_t>::min()};
  ValueArray items;
  for (int64_t v : values)
    items.emplace_back(v);
  for (const std::string& bytes : everyForm(Value(items))) {
    const Value parsed = parsePropertyList(bytes);
    ASSERT_EQ(parsed.asArray().size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The type is checked apart from the value, so a number that came back as a floating-point
      // Value would be noticed even if it converted to the right integer.
      EXPECT_EQ(parsed.asArray()[i].type(), Value::Type::Int);
      EXPECT_EQ(parsed.asArray()[i].asInt(), values[i]);
    }
  }
}

TEST(PropertyListValues, IntegersWrittenByHandAreReadAsInt64) {
  const Value parsed = parsePropertyList(
      xmlDocument("<array><integer>-7</integer><integer>9223372036854775807</integer>"
                  "<integer>-9223372036854775808</integer>"
                  "<integer>18446744073709551615</integer></array>"));
  // The last input is 2^64 - 1, whose 64 bits are all set; read as a signed number that pattern is
  // -1.
  const ValueArray expected = {Value(-7), Value(std::numeric_limits<int64_t>::max()),
                               Value(std::numeric_limits<int64_t>::min()),
                               Value(int64_t{-1})};  // above INT64_MAX: two's complement
  EXPECT_EQ(parsed, Value(expected));
}

TEST(PropertyListValues, DatesAndDataBecomeTheirXmlText) {
  const std::string xml = xmlDocument(
      "<dict><key>saved</key><date>2020-01-02T03:04:05Z</date>"
      "<key>thumb</key><data>aGVsbG8=</data><key>empty</key><data></data></dict>");
  // The binary form stores a date as a number and data as raw bytes, so for it the parser has to
  // rebuild the text that the XML form spells out. Empty data must become an empty string, not
  // null.
  for (const std::string& bytes : {xml, files_test::xmlToBinary(xml)}) {
    const Value parsed = parsePropertyList(bytes);
    EXPECT_EQ(parsed["saved"], Value("2020-01-02T03:04:05Z"));
    EXPECT_EQ(parsed["thumb"], Value("aGVsbG8="));
    EXPECT_EQ(parsed["empty"], Value(""));
  }
}

TEST(PropertyListValues, WritersLeaveOutNullsAndWriteNothingForANullRoot) {
  const Value withNulls(ValueDict{{"kept", Value(1)},
                                  {"dropped", Value()},
                                  {"list", Value(ValueArray{Value(), Value("x"), Value()})}});
  // A null dict entry takes its key with it, and null array items close up: "x" moves from index 1
  // to index 0, so positions are not preserved across a write.
  const Value expected(ValueDict{{"kept", Value(1)}, {"list", Value(ValueArray{Value("x")})}});
  EXPECT_EQ(parsePropertyList(toXmlPropertyList(withNulls)), expected);
  EXPECT_EQ(parsePropertyList(toBinaryPropertyList(withNulls)), expected);
  EXPECT_EQ(toXmlPropertyList(Value()), "");
  EXPECT_EQ(toBinaryPropertyList(Value()), "");
}

TEST(PropertyListValues, WritersRefuseTextThatIsNotUtf8) {
  // One bad string sits in a value and one in a key, since both places have to be checked. Either
  // one makes the writer return an empty string instead of a partial document.
  const Value badValue(ValueArray{Value("\xd0\xd1\xc0\xb4")});
  const Value badKey(ValueDict{{"\xff", Value(1)}});
  for (const Value& value : {badValue, badKey}) {
    files_test::TraceRecorder trace;
    EXPECT_EQ(toXmlPropertyList(value), "");
    EXPECT_EQ(toBinaryPropertyList(value), "");
    // One warning from each of the two writers; the recorder is new for every value.
    EXPECT_EQ(trace.warnings(), 2u);
  }
}

TEST(PropertyListValues, ScalarRootsAreValuesToo) {
  // A document need not have a container at its root. 0.5 is exact in binary, so equality holds
  // after a round trip through text.
  const Value roots[] = {Value("醒来"), Value(int64_t{-3}), Value(true), Value(0.5)};
  for (const Value& root : roots) {
    for (const std::string& bytes : everyForm(root))
      EXPECT_EQ(parsePropertyList(bytes), root);
  }
}

}  // namespace
