#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "board/tab.h"
#include "platform/scene/component.h"

// Keeps the cell records between pictures: a board hands its cells back
// when it is torn down and the next board takes them again, so the pool
// holds at most as many as the largest picture opened. The records stay
// where they were made (a record's address never changes), in blocks, so a
// board's cells lie close together.
class TabPooler : public engine::Component {
 public:
  int poolCount = 20;  // parked when the pool starts

  // A parked cell, or a new one when none is left; it starts unpainted,
  // unmarked, not held, with its label shown, and switched off.
  Tab* GetInstTab();
  // `count` cells at once in place of what `out` held, parked ones first,
  // for the caller to put into play with Tab::PlaceOn, which resets each
  // as GetInstTab would: a whole picture's cells without a call per cell
  // and without a walk over records that are about to be written anyway.
  void Take(size_t count, std::vector<Tab*>& out);
  // Switches the cell off and parks it.
  void FreeTab(Tab* tab);

  size_t parkedCount() const { return parked_.size(); }

 protected:
  void Start() override { Fill(); }

 private:
  // Makes the first poolCount cells, once, whichever comes first: the
  // pool's start or the first cell asked for.
  void Fill();

  // `count` new records in one block of their own, not yet written: the
  // caller sets each up (Tab::PlaceOn, or a fresh Tab) before use, so a
  // picture's cells cost one pass over their memory, not two.
  Tab* MakeBlock(size_t count);

  bool filled_ = false;
  // The records, in blocks that never move: a block of its own for all the
  // cells a picture needs at once, small blocks for cells asked for one by one.
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  Tab* spare_ = nullptr;      // the next record of the last small block
  size_t spareLeft_ = 0;      // and how many of it are left
  std::vector<Tab*> parked_;  // the next one handed out last
};
