#include "library/completed_art_sc.h"

void CompletedArtSc::OnEnable() {}
