#pragma once

struct BotInformation;
class Side;

// How the board camera frames the picture: the whole view and its margins
// around the palette and the top bar, the closest zoom, and the zoom level
// to camera size and back (each step of the level zooms by the same
// factor). It works on the board's camera fields (mCam, fCam, myMcam,
// mySlider) and sizes (maxMyOrthographicScale, myMinOrthographicScale).
class BoardView {
 public:
  explicit BoardView(Side& board) : board_(board) {}

  // The camera at the middle, following the player, and the board at the
  // world's origin; the slider shown where there is no touch.
  void Center();
  // The whole picture in view above the palette and below the top bar,
  // with the camera controller's margins; answers the lower margin factor.
  float Fit(const BotInformation& layout);
  // The camera over a picture shown whole, from Fit's lower margin.
  void FrameWhole(float lowerMargin);
  float Closest() const;
  float SizeAtZoom(float level) const;
  float ZoomOfSize(float size) const;
  // The zoom level this frame: the slider's (which then sizes both
  // cameras) where there is no touch, else the camera's size read back.
  float Level();
  // Both cameras at zoom `level`.
  void ShowZoom(float level);

 private:
  Side& board_;
};
