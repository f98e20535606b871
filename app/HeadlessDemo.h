#pragma once

// Runs the engine headless for a few seconds of game time and prints what its routines do.
int RunHeadlessDemo(int frames);
