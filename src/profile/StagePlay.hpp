#pragma once
// Last and best run distance.

class StagePlay {
  public:
    // Stores the score, raises the best when beaten, and saves the whole profile.
    void SetScore(float score);

    float lastScore = 0.0f;
    float bestScore = 0.0f;
};
