/* A camera's on-screen display: two status lines and a counter drawn into a
   framebuffer with decoder/cuttext and the fonts the build made, then written out on
   the semihosting console a row a line, each pixel its code as a hexadecimal digit
   ('.' for 0), so that a test compares it with cutimage-cli render's picture. */
#include <stdio.h>
#include <string.h>

#include "digits_font.h"
#include "status_font.h"

enum { kWidth = 192, kHeight = 64 };
static uint8_t framebuffer[kHeight][kWidth / 2]; /* 4 bits a pixel */

static void set_pixel(void *context, int32_t x, int32_t y, uint8_t code)
{
    (void)context;
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    uint8_t *pair = &framebuffer[y][x / 2];
    *pair = (x & 1) ? (uint8_t)((*pair & 0x0F) | code << 4) : (uint8_t)((*pair & 0xF0) | code);
}

/* Draws a line; its width, or -1 when the font's data is damaged. */
static int32_t draw(const cuttext_font *font, const char *text, int32_t y)
{
    cuttext_result result;
    if (cuttext_draw(font, text, strlen(text), 0, y, CUTTEXT_PROPORTIONAL, set_pixel, NULL, &result) != 0) return -1;
    return (int32_t)result.width;
}

int main(void)
{
    static const char *const lines[] = {"温度 25°C 曝光 +1.0EV", "REC ● 00:42 电量 87%"};
    int32_t widths[3];
    widths[0] = draw(&status_font, lines[0], 0);
    widths[1] = draw(&status_font, lines[1], status_font.cell_height);
    widths[2] = draw(&digits_font, "0123:45", 2 * status_font.cell_height);
    for (int line = 0; line < 3; ++line) {
        if (widths[line] < 0) {
            printf("line %d: damaged font data\n", line);
            return 1;
        }
    }
    const int32_t height = 2 * status_font.cell_height + digits_font.cell_height;
    for (int32_t y = 0; y < height && y < kHeight; ++y) {
        const int line = y < status_font.cell_height ? 0 : y < 2 * status_font.cell_height ? 1 : 2;
        for (int32_t x = 0; x < widths[line] && x < kWidth; ++x) {
            const uint8_t code = (x & 1) ? framebuffer[y][x / 2] >> 4 : framebuffer[y][x / 2] & 0x0F;
            putchar(code == 0 ? '.' : "0123456789ABCDEF"[code]);
        }
        putchar('\n');
    }
    return 0;
}
