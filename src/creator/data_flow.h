#pragma once

// One slice of result rows of a resize: [first, last).
struct DataFlow {
  int first = 0;
  int last = 0;

  bool operator==(const DataFlow&) const = default;
};
