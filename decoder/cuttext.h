/* cuttext: draws a line of UTF-8 text with the font data files of a glyph sheet.
 *
 * Plain C99 without allocation, standard I/O or global state, on top of cutfont:
 * copy cuttext.h, cuttext.c, cutfont.h and cutfont.c into a firmware project.
 *
 * The character map that cutimage-cli sheet writes beside the sheet (OUT_map.c and
 * OUT_map.h) tells which glyph shows a character and how far it moves the pen. The
 * drawer takes its functions as pointers, so that one drawer serves every map:
 *
 *     static const cuttext_file files[] = {{menu000_bin, sizeof menu000_bin}};
 *     static const cuttext_font font = {
 *         {menu_map_find, menu_map_advance, menu_map_kern},
 *         files, 1, MENU_MAP_GLYPH_WIDTH, MENU_MAP_GLYPH_HEIGHT};
 *     cuttext_result result;
 *     cuttext_draw(&font, "Hello", 5, 10, 20, CUTTEXT_PROPORTIONAL, set_pixel, &screen, &result);
 *
 * For each character the drawer looks its glyph up, draws the glyph's cell with its
 * top left at the pen, and moves the pen right by the map's advance of the glyph
 * (CUTTEXT_PROPORTIONAL) or by the cell width (CUTTEXT_FIXED, and always for a
 * map without advances). With a proportional pen and the map's kern function, the
 * pen moves by the font's kerning of each pair of consecutive glyphs before the
 * second is drawn (closer for "AV", "To"); a map without it is NULL there. Pixels of code 0 are not drawn, so the background shows
 * and a glyph whose ink reaches past its advance overlaps the next one, as the
 * font intends.
 *
 * Characters without a glyph: a malformed UTF-8 sequence (a stray continuation
 * byte, an overlong form, a surrogate, a code point above U+10FFFF, a sequence cut
 * short) and a character the map lacks are drawn as U+FFFD's glyph when the map has
 * one, else as '?''s glyph, else not at all: the pen does not move. Each maximal
 * part of a malformed sequence counts as one character, as Unicode recommends.
 *
 * The drawer draws one line: every character, line ends included, is looked up.
 */
#ifndef CUTTEXT_H
#define CUTTEXT_H

#include <stddef.h>
#include <stdint.h>

#include "cutfont.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Glyphs a file of a split series holds: glyph g is slot g % 256 of file g / 256. */
#define CUTTEXT_GLYPHS_PER_FILE 256u

/* Pens. */
#define CUTTEXT_PROPORTIONAL 0 /* the map's advance */
#define CUTTEXT_FIXED 1        /* the cell width */

/* A font data file's glyph size is not the cell size given. The other failures
   are cutfont's CUTFONT_E_... codes. */
#define CUTTEXT_E_CELL (-30)

/* What cuttext_utf8_next returns for a malformed sequence. */
#define CUTTEXT_MALFORMED 0xFFFFFFFFu

/* The functions of a character map (OUT_map.h). */
typedef struct {
    int32_t (*find)(uint32_t code_point); /* PREFIX_map_find: the glyph, or -1 */
    uint8_t (*advance)(uint32_t glyph);   /* PREFIX_map_advance; NULL for a map without advances */
    int8_t (*kern)(uint32_t left, uint32_t right); /* PREFIX_map_kern; NULL: no kerning */
} cuttext_map;

/* A font data file in memory (RAM, or flash mapped into the address space). */
typedef struct {
    const uint8_t *data;
    size_t size;
} cuttext_file;

typedef struct {
    cuttext_map map;
    /* One file holding every glyph, or the files of a split series in order. */
    const cuttext_file *files;
    uint32_t file_count;
    /* The cell: PREFIX_MAP_GLYPH_WIDTH and _HEIGHT. Every file drawn from must
       hold glyphs of this size. */
    uint8_t cell_width, cell_height;
} cuttext_font;

/* Called for each pixel of code 1 or more: its place and its code (below 2^bits). */
typedef void (*cuttext_pixel_fn)(void *context, int32_t x, int32_t y, uint8_t code);

typedef struct {
    int32_t pen_x;         /* where the next character would go */
    uint32_t width;        /* pen_x less the x the text started at: the advances' and kerning's sum */
    uint32_t characters;   /* characters drawn, replacements included */
    uint32_t replaced;     /* malformed sequences and characters the map lacks */
    size_t failed_offset;  /* after a failure: the byte offset in text of its character */
    uint32_t failed_glyph; /* and that character's glyph */
} cuttext_result;

/* Draws the length bytes of text with the top left of the first cell at (x, y).
   pixel may be NULL to measure the text without decoding a glyph. result is
   filled on failure too, up to the character that failed.
   Returns 0, or before drawing anything what cuttext_check_font finds (its
   failed_glyph then the first glyph of the file), or CUTFONT_E_ARGUMENT for a null
   pointer where one is not allowed, CUTFONT_E_GLYPH_RANGE for a glyph beyond the
   files, or the damage code of a glyph's runs (the glyphs before it are drawn). */
int cuttext_draw(const cuttext_font *font, const char *text, size_t length, int32_t x, int32_t y, int pen,
                 cuttext_pixel_fn pixel, void *context, cuttext_result *result);

/* Checks the header of every file of the font and its glyph size against the
   cell: 0, CUTTEXT_E_CELL, or the file's damage code, with the file's number in
   *failed_file (may be NULL). cuttext_draw does this before it draws; the runs
   are checked as they are read (cutfont_check checks a whole file beforehand). */
int cuttext_check_font(const cuttext_font *font, uint32_t *failed_file);

/* Decodes the character at *offset (below length) and moves *offset past it:
   the code point, or CUTTEXT_MALFORMED after moving past the longest start of a
   well-formed sequence (at least one byte). */
uint32_t cuttext_utf8_next(const char *text, size_t length, size_t *offset);

/* A short English text for a result code: CUTTEXT_E_CELL's, else cutfont's. */
const char *cuttext_error_text(int code);

#ifdef __cplusplus
}
#endif

#endif /* CUTTEXT_H */
