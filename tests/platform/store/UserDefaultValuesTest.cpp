// Values in and out of the store: defaults, round trips, keys read as another type, the trace,
// and the in-memory fallback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;
using engine::Value;
using Type = engine::Value::Type;

// Picks the setter from the value's own type, so one table can mix bools, integers and strings.
// Whatever is neither bool nor integer is written as a string.
void setValue(UserDefault& store, const std::string& key, const Value& value) {
  switch (value.type()) {
    case Type::Bool:
      store.setBoolForKey(key, value.asBool());
      break;
    case Type::Int:
      store.setIntegerForKey(key, static_cast<int>(value.asInt()));
      break;
    default:
      store.setStringForKey(key, value.asString());
      break;
  }
}

// The caller names the type to read as, independent of what was stored, which lets the conversion
// test read a key through another type's getter. The fallback should hold that same type, since it
// is unwrapped with the matching accessor.
Value readValue(UserDefault& store, const std::string& key, Type type, const Value& fallback) {
  switch (type) {
    case Type::Bool:
      return Value(store.getBoolForKey(key, fallback.asBool()));
    case Type::Int:
      return Value(store.getIntegerForKey(key, static_cast<int>(fallback.asInt())));
    default:
      return Value(store.getStringForKey(key, fallback.asString()));
  }
}

// Reading with two different defaults tells a stored value from a default that happens to
// be equal to it.
void expectStored(UserDefault& store, const std::string& key, const Value& expected) {
  SCOPED_TRACE(key);
  const Value fallbacks[2][3] = {{Value(false), Value(0), Value("")},
                                 {Value(true), Value(1), Value("-")}};
  // Picks the defaults of the expected type. For a stored integer 0 the defaults are 0 and 1: were
  // the key missing, the first read would still give 0, but the second would give 1 and fail.
  const int column = expected.type() == Type::Bool ? 0 : expected.type() == Type::Int ? 1 : 2;
  for (const auto& row : fallbacks) {
    EXPECT_EQ(readValue(store, key, expected.type(), row[column]), expected);
  }
}

// A failed open is recorded but the store is still returned, so the caller can go on. The tests
// rely on its destructor to save: they let it go out of scope without a flush or close, then open
// the path again.
std::unique_ptr<UserDefault> openStore(const std::string& path) {
  auto store = std::make_unique<UserDefault>();
  EXPECT_TRUE(store->open(path));
  return store;
}

class StoreValues : public StoreTest {};

TEST_F(StoreValues, AbsentKeysGiveTheDefault) {
  auto store = openStore(pathOf("fresh.db"));
  EXPECT_TRUE(store->getBoolForKey("absent", true));
  EXPECT_FALSE(store->getBoolForKey("absent", false));
  EXPECT_EQ(store->getIntegerForKey("absent", -7), -7);
  EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
}

TEST_F(StoreValues, ValuesRoundTripBeforeAndAfterReopening) {
  // The two "overwritten" rows must stay last: the loops below stop two entries short and check
  // that key separately, because its first value is meant to be gone. The strings with a NUL
  // inside are given an explicit length of 12, as a plain literal would end at the NUL.
  const std::vector<std::pair<std::string, Value>> entries = {
      {"flag.on", Value(true)},
      {"flag.off", Value(false)},
      {"int.zero", Value(0)},
      {"int.negative", Value(-1)},
      {"int.min", Value(INT_MIN)},
      {"int.max", Value(INT_MAX)},
      {"string.empty", Value("")},
      {"string.cjk", Value("第三章・終わり")},
      {"string.quote", Value("it's \"done\"; DROP TABLE entries; --")},
      {"string.nul", Value(std::string("before\0after", 12))},
      {std::string("key'with\0nul", 12), Value("odd key")},
      {"overwritten", Value(1)},
      {"overwritten", Value("now a string")},
  };
  const std::string path = pathOf("roundtrip.db");
  {
    auto store = openStore(path);
    for (const auto& [key, value] : entries)
      setValue(*store, key, value);
    // Unsaved values already read back; the last write of a key wins.
    for (size_t i = 0; i + 2 < entries.size(); ++i) {
      expectStored(*store, entries[i].first, entries[i].second);
    }
    expectStored(*store, "overwritten", Value("now a string"));
  }
  // The first store has been destroyed by now, so these values can only come from the file.
  auto reopened = openStore(path);
  for (size_t i = 0; i + 2 < entries.size(); ++i) {
    expectStored(*reopened, entries[i].first, entries[i].second);
  }
  expectStored(*reopened, "overwritten", Value("now a string"));
}

TEST_F(StoreValues, KeysReadAsAnotherTypeConvertOrGiveTheDefault) {
  struct Case {
    Value stored;
    Type readAs;
    Value fallback;
    Value expected;
  };
  // Text converts to a number only if all of it is one that fits an int: "12" gives 12, while "12
  // pages" and "99999999999" give the default 7. "maybe" is listed with both defaults to show that
  // the default comes back and not a fixed bool.
  const std::vector<Case> cases = {
      {Value(5), Type::Bool, Value(false), Value(true)},
      {Value(0), Type::Bool, Value(true), Value(false)},
      {Value(true), Type::Int, Value(7), Value(1)},
      {Value(false), Type::Int, Value(7), Value(0)},
      // Bools are kept as integers, so this is what a reopened store gives too.
      {Value(true), Type::String, Value("x"), Value("1")},
      {Value(42), Type::String, Value("x"), Value("42")},
      {Value("12"), Type::Int, Value(7), Value(12)},
      {Value("12 pages"), Type::Int, Value(7), Value(7)},
      {Value("99999999999"), Type::Int, Value(7), Value(7)},
      {Value("true"), Type::Bool, Value(false), Value(true)},
      {Value("maybe"), Type::Bool, Value(true), Value(true)},
      {Value("maybe"), Type::Bool, Value(false), Value(false)},
  };
  const std::string path = pathOf("types.db");
  // Each row gets a key of its own, so no row overwrites another.
  auto keyOf = [](size_t i) { return "key" + std::to_string(i); };
  {
    auto store = openStore(path);
    for (size_t i = 0; i < cases.size(); ++i)
      setValue(*store, keyOf(i), cases[i].stored);
    // The same table is checked before saving and after reopening, so a conversion must not depend
    // on whether the value has been to the file yet.
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE("unsaved case " + std::to_string(i));
      EXPECT_EQ(readValue(*store, keyOf(i), cases[i].readAs, cases[i].fallback), cases[i].expected);
    }
  }
  auto reopened = openStore(path);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("reopened case " + std::to_string(i));
    EXPECT_EQ(readValue(*reopened, keyOf(i), cases[i].readAs, cases[i].fallback),
              cases[i].expected);
  }
}

TEST_F(StoreValues, EveryWriteIsTracedWithItsOwnType) {
  auto store = openStore(pathOf("trace.db"));
  const std::vector<std::pair<std::string, Value>> writes = {
      {"sound", Value(true)},
      {"page", Value(12)},
      {"ending", Value("river")},
      {"page", Value(12)},  // unchanged, still a write
  };
  for (const auto& [key, value] : writes)
    setValue(*store, key, value);
  store->flush();

  const auto events = trace_.ofKind("store");
  // Four writes must give four events, the repeated page included. This stops the test on a
  // mismatch, since the loop indexes the events by write.
  ASSERT_EQ(events.size(), writes.size());
  for (size_t i = 0; i < writes.size(); ++i) {
    // The whole set of fields is compared, so a bool has to be traced as a bool even though the
    // file keeps it as an integer.
    EXPECT_EQ(events[i].fields, Value(engine::ValueDict{{"key", Value(writes[i].first)},
                                                        {"value", writes[i].second}}));
  }
}

TEST_F(StoreValues, WritesBeforeOpenLiveInMemoryAndWinOverTheFile) {
  const std::string path = pathOf("early.db");
  {
    auto store = openStore(path);
    store->setIntegerForKey("shared", 1);
    store->setStringForKey("fileOnly", "from file");
  }
  // The file holds shared = 1 while this store, not yet opened, goes to 2 and then 3. Opening must
  // keep the 3 and still bring in the key that only the file has.
  UserDefault store;
  store.setIntegerForKey("shared", 2);
  store.setIntegerForKey("shared", 3);
  EXPECT_EQ(store.getIntegerForKey("shared", 0), 3);
  EXPECT_FALSE(store.isPersistent());
  // Two writes without a file add up to a single warning, not one for each write.
  EXPECT_EQ(storeWarnings(), 1u);

  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getIntegerForKey("shared", 0), 3);
  EXPECT_EQ(store.getStringForKey("fileOnly", ""), "from file");
  store.close();

  // Reads the file afresh to show that the early write replaced the 1 in it once the store was
  // opened and closed.
  auto reopened = openStore(path);
  EXPECT_EQ(reopened->getIntegerForKey("shared", 0), 3);
}

TEST_F(StoreValues, UnwritablePathsFallBackToMemory) {
  // (A folder where the file belongs is moved aside like any unusable store: see
  // StoreNotAFileTest.)
  writeBytes(pathOf("blocker"), "a file, not a folder");
  // Taken after the blocker is written, so a file that is added, renamed or removed by a failed
  // open shows up as a difference.
  const std::vector<std::string> before = folderContents();

  for (const std::string name : {"blocker/store.db", "blocker/deeper/store.db", ""}) {
    SCOPED_TRACE(name);
    // Each path is judged by its own warnings, so those of the path before are dropped.
    trace_.events.clear();
    UserDefault store;
    // The empty name is passed as it is, because joining it to the test folder would give the
    // folder's path instead of an empty one.
    EXPECT_FALSE(store.open(name.empty() ? name : pathOf(name)));
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("page", 4);
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("page", 0), 4);
    // Open, write, flush and read together may warn only once.
    EXPECT_EQ(storeWarnings(), 1u);
    // Nothing there was the store's to move aside or replace.
    EXPECT_EQ(folderContents(), before);
  }
}

TEST_F(StoreValues, TheSharedInstanceSavesWhenDestroyed) {
  const std::string path = pathOf("shared.db");
  UserDefault* shared = UserDefault::getInstance();
  EXPECT_EQ(UserDefault::getInstance(), shared);
  ASSERT_TRUE(shared->open(path));
  shared->setStringForKey("ending", "lighthouse");
  // No flush or close comes before this, so the value reaches the file only if destroying the
  // instance saves it. Reopening has to wait until then.
  UserDefault::destroyInstance();

  auto reopened = openStore(path);
  EXPECT_EQ(reopened->getStringForKey("ending", ""), "lighthouse");
}

}  // namespace
}  // namespace storetest
