#pragma once

// Tells the player, once a run, that progress cannot be saved: at start when
// the store can only be read (a read-only folder, a full disk), or the first
// time a save is refused during play (the disk filled up). A toast, never a
// toast per save.
class SaveWarning {
 public:
  static constexpr const char* kMessage = "Progress cannot be saved on this device";
  static constexpr float kSeconds = 5;

  static void Tell();
  // A new run: the next Tell shows again.
  static void Reset() { told_ = false; }

 private:
  static inline bool told_ = false;
};
