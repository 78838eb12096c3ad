#pragma once
// The commands of deeprun-cipher, callable from tests without a process.
#include <iosfwd>
#include <string>
#include <vector>

namespace cipher_tool {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

// args without the program name; out receives the result (or the report of check), err the
// messages.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cipher_tool
