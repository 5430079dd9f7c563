// The three sounds of the program, played to their end.
#pragma once

enum class Wave { GoAhead, Refusal, Tick };  // WAVE_1, WAVE_2, WAVE_3

void PlayWave(Wave wave);
