/*
 * Holds the one definition of each mutable global, with its launch value.
 */
#include "Globals.h"

int music = 1;
float ScalePixels = 100.0f;
float getposX = 0;
float getposY = 0;
