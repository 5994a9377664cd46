/* A way into the decoder linked alone to measure its code: a glyph read piece by
   piece from external flash. The flash read and the callback are the firmware's. */
#include "decoder/cutfont.h"

void flash_read(size_t offset, uint8_t *to, size_t size);
void set_pixel(void *context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code);

int way_in(uint32_t glyph)
{
    uint8_t piece[32];
    cutfont_stream stream;
    int result = CUTFONT_MORE;
    cutfont_stream_init(&stream, glyph, 1, set_pixel, 0);
    while (result == CUTFONT_MORE) {
        const size_t at = cutfont_stream_wanted(&stream);
        flash_read(at, piece, sizeof piece);
        result = cutfont_stream_feed(&stream, at, piece, sizeof piece);
    }
    return result;
}
