/*
 * Gives each test a folder of its own and a trace sink that records what the store logs, and
 * offers helpers that crash a process or read and write raw files. Setup installs the sink and
 * teardown removes it, so the warning counts cover what was logged since setup, or since a test
 * last cleared the record. A forked child works on its own copy of that record, so its warnings
 * never show in the parent's counts. The crash helper learns how the child ended from its wait
 * status alone.
 */
#include "tests/platform/store/StoreTestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace storetest {

void StoreTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterised tests have slashes in their names, as in "Store/StoreSharing", which would turn
  // into nested folders. The process id keeps test programs that run at the same time apart.
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::path(STORE_TEST_TEMP_DIR) /
            ("store_test-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Trace::setSink(&trace_);
}

void StoreTest::TearDown() {
  // The sink is a member of this test object, so it has to be unhooked before the object goes
  // away.
  engine::Trace::setSink(nullptr);
  // With an error code instead of an exception, a folder that cannot be deleted does not fail the
  // test.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

size_t StoreTest::storeWarnings() const {
  size_t count = 0;
  for (const auto& event : trace_.ofKind("warn")) {
    if (event.fields["tag"].asString() == "UserDefault") ++count;
  }
  return count;
}

size_t StoreTest::storeWarningsSaying(const std::string& words) const {
  size_t count = 0;
  for (const auto& event : trace_.ofKind("warn")) {
    if (event.fields["tag"].asString() == "UserDefault" &&
        event.fields["msg"].asString().find(words) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

std::vector<std::string> StoreTest::folderContents() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void PrintTo(Death death, std::ostream* out) {
  switch (death) {
    case Death::Exit:
      *out << "_exit";
      return;
    case Death::Abort:
      *out << "abort";
      return;
    case Death::Kill:
      *out << "SIGKILL";
      return;
  }
}

::testing::AssertionResult diesAfter(const std::function<bool()>& work, Death death) {
  const pid_t child = fork();
  if (child == -1) return ::testing::AssertionFailure() << "cannot fork: " << std::strerror(errno);
  if (child == 0) {
    if (!work()) _exit(3);
    switch (death) {
      case Death::Exit:
        _exit(0);
      case Death::Abort: {
        // The abort is intended, so it should leave no core file.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
      }
      case Death::Kill:
        raise(SIGKILL);
        break;
    }
    // Reached only if the signal did not end the process; the child must not return into the test
    // program.
    _exit(4);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    return ::testing::AssertionFailure() << "cannot wait for the child: " << std::strerror(errno);
  }
  // Status 3 from failed work counts as a failure for each kind of death: it is neither exit
  // status 0 nor a signal.
  const bool asMeant =
      death == Death::Exit
          ? WIFEXITED(status) && WEXITSTATUS(status) == 0
          : WIFSIGNALED(status) && WTERMSIG(status) == (death == Death::Abort ? SIGABRT : SIGKILL);
  if (asMeant) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "child status " << status;
}

std::string readBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  // Drawn as int because the standard does not define this distribution for character types.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& c : bytes)
    c = static_cast<char>(byte(generator));
  return bytes;
}

}  // namespace storetest
