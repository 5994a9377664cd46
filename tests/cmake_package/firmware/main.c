/* Draws a line of text with one of the fonts the build made, into a framebuffer, and
   prints it a row a line, each pixel its code as a hexadecimal digit ('.' for 0):
   status_line latin|status TEXT */
#include <stdio.h>
#include <string.h>

#include "latin_font.h"
#include "status_font.h"

enum { kWidth = 640, kHeight = 32 };
static unsigned char framebuffer[kHeight][kWidth];

static void set_pixel(void *context, int32_t x, int32_t y, uint8_t code)
{
    (void)context;
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) framebuffer[y][x] = code;
}

int main(int argc, char **argv)
{
    if (argc != 3) return 2;
    const cuttext_font *font = strcmp(argv[1], "latin") == 0 ? &latin_font : &status_font;
    cuttext_result result;
    if (cuttext_draw(font, argv[2], strlen(argv[2]), 0, 0, CUTTEXT_PROPORTIONAL, set_pixel, NULL, &result) != 0)
        return 1;
    for (int y = 0; y < font->cell_height; ++y) {
        for (uint32_t x = 0; x < result.width && x < kWidth; ++x)
            putchar(framebuffer[y][x] == 0 ? '.' : "0123456789ABCDEF"[framebuffer[y][x]]);
        putchar('\n');
    }
    return 0;
}
