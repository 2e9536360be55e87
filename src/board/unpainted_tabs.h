#pragma once
#include <cstddef>
#include <vector>

class Tab;

// The board's unpainted cells in cell-index order, read straight from the
// cell list: a cell leaves it the moment it is marked painted, at no cost,
// so painting one cell never walks or shifts a list of every cell.
class UnpaintedTabs {
 public:
  explicit UnpaintedTabs(const std::vector<Tab*>& all) : all_(all) {}

  class iterator {
   public:
    using value_type = Tab*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const std::vector<Tab*>* all, size_t at) : all_(all), at_(at) { Skip(); }
    Tab* operator*() const { return (*all_)[at_]; }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    void Skip();
    const std::vector<Tab*>* all_ = nullptr;
    size_t at_ = 0;
  };

  iterator begin() const { return iterator(&all_, 0); }
  iterator end() const { return iterator(&all_, all_.size()); }
  bool contains(const Tab* tab) const;
  // Walks the cells: for tests and saves, not for every paint.
  size_t size() const;

 private:
  const std::vector<Tab*>& all_;
};
