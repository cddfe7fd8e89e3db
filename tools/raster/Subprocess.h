#pragma once
// Runs another program with an argument list (never through a shell, so file
// names are passed as they are).
#include <string>
#include <vector>

namespace pipeline {

// The program's exit status; -1 with `error` set when it could not run or was killed.
int runProgram(const std::vector<std::string>& argv, std::string& error);

}  // namespace pipeline
