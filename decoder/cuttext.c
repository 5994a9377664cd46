/* cuttext: a line of UTF-8 text drawn with cutfont. See cuttext.h. */
#include "cuttext.h"

#define REPLACEMENT_CHARACTER 0xFFFDu
#define QUESTION_MARK 0x3Fu

/* The byte ranges of UTF-8 (Unicode's table of well-formed byte sequences). */
#define CONTINUATION_LOW 0x80u
#define CONTINUATION_HIGH 0xBFu
#define CONTINUATION_BITS 0x3Fu

const char *cuttext_error_text(int code)
{
    if (code == CUTTEXT_E_CELL) return "a font data file's glyph size is not the cell size";
    return cutfont_error_text(code);
}

uint32_t cuttext_utf8_next(const char *text, size_t length, size_t *offset)
{
    const uint8_t *bytes = (const uint8_t *)text + *offset;
    const size_t left = length - *offset;
    const unsigned lead = bytes[0];
    /* The second byte's range excludes overlong forms (E0, F0), surrogates (ED)
       and code points above U+10FFFF (F4). */
    unsigned low = CONTINUATION_LOW, high = CONTINUATION_HIGH;
    size_t count, i;
    uint32_t code_point;

    if (lead < 0x80u) {
        *offset += 1;
        return lead;
    }
    if (lead < 0xC2u || lead > 0xF4u) { /* a continuation byte, an overlong 2-byte lead, or past U+10FFFF */
        *offset += 1;
        return CUTTEXT_MALFORMED;
    }
    if (lead < 0xE0u) {
        count = 1;
        code_point = lead & 0x1Fu;
    } else if (lead < 0xF0u) {
        count = 2;
        code_point = lead & 0x0Fu;
        if (lead == 0xE0u) low = 0xA0u;
        if (lead == 0xEDu) high = 0x9Fu;
    } else {
        count = 3;
        code_point = lead & 0x07u;
        if (lead == 0xF0u) low = 0x90u;
        if (lead == 0xF4u) high = 0x8Fu;
    }
    for (i = 1; i <= count && i < left; ++i) {
        const unsigned byte = bytes[i];
        if (byte < low || byte > high) break;
        code_point = code_point << 6 | (byte & CONTINUATION_BITS);
        low = CONTINUATION_LOW;
        high = CONTINUATION_HIGH;
    }
    *offset += i; /* the lead and the continuation bytes that fit */
    return i > count ? code_point : CUTTEXT_MALFORMED;
}

/* Where the glyph being drawn goes, and the caller's callback. */
typedef struct {
    cuttext_pixel_fn pixel;
    void *context;
    int32_t x, y;
} pen_place;

static void put_pixel(void *context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code)
{
    const pen_place *place = (const pen_place *)context;
    (void)glyph;
    if (code != 0) place->pixel(place->context, place->x + (int32_t)x, place->y + (int32_t)y, code);
}

static int draw_glyph(const cuttext_font *font, uint32_t glyph, pen_place *place)
{
    /* One file holds every glyph; a series holds 256 a file. */
    const uint32_t file = font->file_count == 1 ? 0 : glyph / CUTTEXT_GLYPHS_PER_FILE;
    const uint32_t slot = font->file_count == 1 ? glyph : glyph % CUTTEXT_GLYPHS_PER_FILE;
    if (file >= font->file_count) return CUTFONT_E_GLYPH_RANGE;
    return cutfont_draw(font->files[file].data, font->files[file].size, slot, put_pixel, place);
}

int cuttext_check_font(const cuttext_font *font, uint32_t *failed_file)
{
    uint32_t file;
    if (font == NULL || (font->files == NULL && font->file_count > 0)) return CUTFONT_E_ARGUMENT;
    for (file = 0; file < font->file_count; ++file) {
        cutfont_info info;
        int code = cutfont_read_info(font->files[file].data, font->files[file].size, &info);
        if (code == CUTFONT_OK && (info.width != font->cell_width || info.height != font->cell_height)) {
            code = CUTTEXT_E_CELL;
        }
        if (code != CUTFONT_OK) {
            if (failed_file != NULL) *failed_file = file;
            return code;
        }
    }
    return CUTFONT_OK;
}

int cuttext_draw(const cuttext_font *font, const char *text, size_t length, int32_t x, int32_t y, int pen,
                 cuttext_pixel_fn pixel, void *context, cuttext_result *result)
{
    cuttext_result *const out = result;
    const int fixed = pen == CUTTEXT_FIXED || (font != NULL && font->map.advance == NULL);
    pen_place place;
    int32_t replacement;
    int32_t previous = -1; /* the glyph before, for the map's kerning */
    size_t at = 0;

    if (out == NULL) return CUTFONT_E_ARGUMENT;
    out->pen_x = x;
    out->width = out->characters = out->replaced = out->failed_glyph = 0;
    out->failed_offset = 0;
    if (font == NULL || font->map.find == NULL || (text == NULL && length > 0) ||
        (font->files == NULL && font->file_count > 0)) {
        return CUTFONT_E_ARGUMENT;
    }
    /* The headers once, before the first pixel: a frame less on the stack while drawing. */
    if (pixel != NULL) {
        uint32_t file = 0;
        const int code = cuttext_check_font(font, &file);
        if (code != CUTFONT_OK) {
            out->failed_glyph = file * CUTTEXT_GLYPHS_PER_FILE;
            return code;
        }
    }
    replacement = font->map.find(REPLACEMENT_CHARACTER);
    if (replacement < 0) replacement = font->map.find(QUESTION_MARK);
    place.pixel = pixel;
    place.context = context;
    place.y = y;

    while (at < length) {
        /* The character under way's offset, kept where a failure reports it: a local less on the stack. */
        out->failed_offset = at;
        const uint32_t code_point = cuttext_utf8_next(text, length, &at);
        int32_t glyph = code_point == CUTTEXT_MALFORMED ? -1 : font->map.find(code_point);
        if (glyph < 0) {
            ++out->replaced;
            glyph = replacement;
            if (glyph < 0) { /* nothing to draw it with: the pen stays */
                previous = -1;
                continue;
            }
        }
        if (!fixed && previous >= 0 && font->map.kern != NULL) {
            out->pen_x += font->map.kern((uint32_t)previous, (uint32_t)glyph);
        }
        previous = glyph;
        if (pixel != NULL) {
            int code;
            place.x = out->pen_x;
            code = draw_glyph(font, (uint32_t)glyph, &place);
            if (code != CUTFONT_OK) {
                out->failed_glyph = (uint32_t)glyph;
                return code;
            }
        }
        out->pen_x += fixed ? font->cell_width : font->map.advance((uint32_t)glyph);
        out->width = (uint32_t)(out->pen_x - x);
        ++out->characters;
    }
    out->failed_offset = 0;
    return CUTFONT_OK;
}
