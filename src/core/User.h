#pragma once

// A player's round record. Kept for completeness; the game neither stores nor reads it.
class User {
public:
    User(int round, int lives, int level, int currentScore, int totalScore)
        : round(round),
          lives(lives),
          level(level),
          currentScore(currentScore),
          totalScore(totalScore) {}

    int round;
    int lives;
    int level;
    int currentScore;
    int totalScore;
};
