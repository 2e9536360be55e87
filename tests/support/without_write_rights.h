#pragma once
// A real read-only data folder. Root writes through any permission bits, so
// when the tests run as root the code under test runs in a child process as
// the unprivileged user "nobody", for whom the bits hold.
#include <filesystem>
#include <functional>
#include <string>

namespace tests {

// Folder and files read-only for everyone, the folders on the way there open
// to everyone (a scratch folder starts private to its owner).
void MakeReadOnly(const std::filesystem::path& folder, const std::filesystem::path& openFrom);
void MakeWritable(const std::filesystem::path& folder);

// In a child process after fork(): gives up root if the process has it.
// False when it had root and could not give it up.
bool DropRootInChild();

// Runs `body` in a child process without root and answers its text; a text
// starting with "child failed" when the child did not finish.
std::string RunWithoutRoot(const std::function<std::string()>& body);

}  // namespace tests
