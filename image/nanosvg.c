/* nanosvg's parser and rasteriser, compiled once for the SVG pictures. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#define NANOSVG_IMPLEMENTATION
#include <nanosvg/nanosvg.h>

/* The rasteriser turns rounded floats into ints, in 1/1024ths of a pixel, and adds
   an edge's slope to its place once a subsample row: an edge nearly level has a
   slope past any int, and a float beyond an int's range made an int, or a sum past
   it, is undefined (a trap in WebAssembly). Its roundings go through floorf and
   ceilf, held here to +-2^24 (16,384 pixels), NaN to 0. The limits place checks
   before drawing (svg_picture.h) keep every edge of a drawing within 16,384 pixels
   of the cell, so the pixels are those of the unbounded numbers; a slope held back
   belongs to an edge less than a subsample row high, which moves once or twice, so
   every sum stays an int. */
static float BoundedRounding(float value) {
  const float kLimit = 16777216.0f;
  if (value != value) return 0.0f;
  return value > kLimit ? kLimit : value < -kLimit ? -kLimit : value;
}
static float BoundedFloor(float value) { return BoundedRounding(floorf(value)); }
static float BoundedCeil(float value) { return BoundedRounding(ceilf(value)); }
#define floorf BoundedFloor
#define ceilf BoundedCeil
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg/nanosvgrast.h>
