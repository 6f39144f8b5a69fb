#pragma once
// The autoplay routine of the puzzle activity (declared with the others in ActivityBots.h): taps each
// question card as it pops up, fits the twelve jigsaw pieces, finds the five differences of both
// pictures and carries the five toys onto their shadows, then returns when the home button calls.

#include "tools/autoplay/ActivityBots.h"
