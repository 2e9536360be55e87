#pragma once
#include <string>
#include <vector>

#include "board/paint_order.h"

class Side;
class Tab;

// The open picture in the preference store: its status, the progress
// string and paint order, the works list and the drawing image. It works on
// the board's progress fields (tabStatus, drawedTabs, myJobItem, the keys,
// hasTabDrawed and isGameDone).
class BoardProgress {
 public:
  explicit BoardProgress(Side& board) : board_(board) {}

  // The picture `name` opens: its keys, and the works list as stored.
  void Open(const std::string& name);
  const std::string& name() const { return name_; }
  // The status stored says the picture was finished.
  bool StoredComplete() const;
  // tabStatus as the progress string stored it (empty without one).
  void ReadStatuses();
  // drawedTabs in the order the cells were painted, as far as the key knows it.
  void RestoreOrder();
  // Every cell in the order the finished picture's cells were painted.
  std::vector<Tab*> FinishedOrder() const;
  // The picture was finished: stored at once, with the works list.
  void SaveCompletion();
  void Save();
  void Delete();
  void SaveDrawingImage();
  void AddToWorks();
  // The picture is torn down: the next one's key starts afresh.
  void Forget() { order_.Clear(); }

 private:
  Side& board_;
  std::string name_;          // the picture built, for the saves
  PaintOrder::Writer order_;  // drawedTabs' key, grown save by save
};
