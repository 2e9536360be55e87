#pragma once
// Files that are not regular files, planted where the game reads: a FIFO
// (opening one for reading waits for a writer) and a link to /dev/zero
// (which never ends).
#include <filesystem>
#include <functional>
#include <vector>

namespace tests {

void MakeFifo(const std::filesystem::path& path);
void LinkToDevZero(const std::filesystem::path& path);

// Runs `body` on a thread and waits for it up to `limitSeconds` of real
// time. A body stuck opening one of `fifos` is set free by opening it for
// writing, so a test that fails ends instead of hanging. False when it timed out.
bool FinishesWithin(const std::function<void()>& body, double limitSeconds,
                    const std::vector<std::filesystem::path>& fifos = {});

}  // namespace tests
