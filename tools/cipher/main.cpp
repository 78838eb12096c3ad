/*
 * Passes the arguments after the program name to cipher_tool::Run and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CipherTool.hpp"
#include "platform/services/Log.hpp"

int main(int argc, char** argv) {
    dr::Log::SetEcho(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return cipher_tool::Run(args, std::cout, std::cerr);
}
