#pragma once
// Graphviz's dot, run without a shell: the graph goes in through a private temporary file (no
// fixed name to race for), the drawing comes out in a format dot knows ("svg", "json0", ...).

#include <string>

namespace storycheck {

// Writes the drawing to `outputPath`. False and a message in `error` when dot cannot be
// started ("cannot run dot (install graphviz)") or fails (then the message is `failure`).
bool runDot(const std::string& graph, const std::string& format, const std::string& outputPath,
            const std::string& failure, std::string& error);

// The same, handing the drawing back as text (through a private temporary file).
bool runDotForText(const std::string& graph, const std::string& format, std::string& output,
                   std::string& error);

}  // namespace storycheck
