#pragma once
// Every bridge operation that reaches the host, called with arguments that tell each other
// apart, and what the host must see: method name, signature and arguments in order. The
// recording-host test and the JVM test check the same table.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "native/Host.h"

namespace nativetest {

struct BridgeOperation {
  std::string operation;  // the CommonNative name, unique (a test name)
  std::function<void()> call;
  std::string method;
  std::string signature;
  HostArgs args;
};

const std::vector<BridgeOperation>& bridgeOperations();

// The operations that call no host, run once each.
void callOperationsWithoutHost();

std::string describe(const HostArgs& args);

// gtest names a parameter by this instead of dumping its bytes.
inline void PrintTo(const BridgeOperation& operation, std::ostream* out) {
  *out << operation.operation;
}

}  // namespace nativetest
