/* A way into the decoder linked alone to measure its code: a glyph drawn from a
   whole file in memory. The font file and the callback are the firmware's. */
#include "decoder/cutfont.h"

extern const uint8_t font_file[];
extern const size_t font_file_size;
void set_pixel(void *context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code);

int way_in(uint32_t glyph)
{
    return cutfont_draw(font_file, font_file_size, glyph, set_pixel, 0);
}
