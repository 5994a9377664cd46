/* A way into the decoder linked alone to measure its code: a line of text drawn
   from whole files in memory. The font and the callback are the firmware's. */
#include "decoder/cuttext.h"

extern const cuttext_font font;
void put_pixel(void *context, int32_t x, int32_t y, uint8_t code);

int way_in(const char *text, size_t length)
{
    cuttext_result result;
    return cuttext_draw(&font, text, length, 0, 0, CUTTEXT_PROPORTIONAL, put_pixel, 0, &result);
}
