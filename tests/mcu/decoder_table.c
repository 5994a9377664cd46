/* The decoder (cutfont) and the text drawer (cuttext) as a device runs them: a table
 * of cases in plain C99 with its fixtures in flash, built for this machine (ctest)
 * and for Cortex-M cores, run under QEMU (scripts/test --mcu). It prints each
 * failure and the count of passed and failed checks, and exits with 1 when one
 * failed.
 */
#include <stdio.h>
#include <string.h>

#include "decoder/cutfont.h"
#include "decoder/cuttext.h"

/* Tallies of every CHECK across all groups. main prints both and exits with 1 when failed is not
   zero. */
static unsigned passed, failed;

static void check(int ok, const char *what, int line)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        printf("FAILED line %d: %s\n", line, what);
    }
}
/* Turns any non-zero condition into 1 and passes check the condition's own text and __LINE__, so
   each failure message points at the CHECK that failed. */
#define CHECK(condition) check((condition) != 0, #condition, __LINE__)

/* ---- Fixtures: six glyphs of 3 x 2 at 4 bits -------------------------------
 * A ".1." "2.3"    B "555" "5.5"    U+FFFD "fff" "f.f"
 * ? "9.." "9.."    W "777" "7.7"    中 "aaa" "a.a"
 * Two bytes a line; the free low nibble repeats the last pixel. */
static const char *const pictures[6] = {".1.2.3", "5555.5", "ffff.f", "9..9..", "7777.7", "aaaa.a"};

/* The 16-byte header holds the glyph count 6 in two little-endian bytes, then width 3 and height
   2. Next come the 'K' 'V' tag that is checked as magic, the marker at byte 8 (0x00 here, 0x44
   when compressed) and the payload size 24 in bytes 12 to 15. Each 3-pixel line takes 2 bytes, so
   a glyph takes 4 and six glyphs take 24. */
static const uint8_t plain_font[16 + 24] = {
    6, 0, 3, 2, 'K', 'V', 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 24, 0, 0, 0,
    0x01, 0x00, 0x20, 0x33, /* A */
    0x55, 0x55, 0x50, 0x55, /* B */
    0xFF, 0xFF, 0xF0, 0xFF, /* U+FFFD */
    0x90, 0x00, 0x90, 0x00, /* ? */
    0x77, 0x77, 0x70, 0x77, /* W */
    0xAA, 0xAA, 0xA0, 0xAA, /* 中 */
};

/* The same nibbles as runs: a count in the high nibble, the nibble in the low one. */
static const uint8_t compressed_font[16 + 22] = {
    6, 0, 3, 2, 'K', 'V', 0x00, 0x01, 0x44, 0x02, 0x00, 0x00, 22, 0, 0, 0,
    0x10, 0x11, 0x20, 0x12, 0x10, 0x23, /* 0 1 00 2 0 33 */
    0x55, 0x10, 0x25,                   /* 55555 0 55 */
    0x5F, 0x10, 0x2F,                   /* FFFFF 0 FF */
    0x19, 0x30, 0x19, 0x30,             /* 9 000 9 000 */
    0x57, 0x10, 0x27,                   /* 77777 0 77 */
    0x5A, 0x10, 0x2A,                   /* AAAAA 0 AA */
};

/* '.' maps to 0, '0' to '9' map to 0 to 9, and lowercase 'a' to 'f' map to 10 to 15, so "2.3"
   gives 2, 0, 3. */
static uint8_t code_of(char c)
{
    return (uint8_t)(c == '.' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10);
}

static int same_codes(const uint8_t *codes, const char *picture)
{
    size_t i;
    for (i = 0; picture[i] != '\0'; ++i) {
        if (codes[i] != code_of(picture[i])) return 0;
    }
    return 1;
}

/* ---- Whole files ---------------------------------------------------------- */

static void whole_files(void)
{
    const uint8_t *const files[2] = {plain_font, compressed_font};
    const size_t sizes[2] = {sizeof plain_font, sizeof compressed_font};
    int f;
    for (f = 0; f < 2; ++f) {
        cutfont_info info;
        cutfont_damage damage;
        uint8_t codes[6];
        uint32_t glyph;
        CHECK(cutfont_read_info(files[f], sizes[f], &info) == CUTFONT_OK);
        CHECK(info.glyph_count == 6 && info.width == 3 && info.height == 2 && info.bits_per_pixel == 4);
        CHECK(info.compressed == f);
        CHECK(cutfont_check(files[f], sizes[f], &damage) == CUTFONT_OK);
        for (glyph = 0; glyph < 6; ++glyph) {
            /* 0xEE is a value no 4-bit code can take, so any pixel the decoder leaves unwritten
               fails the comparison. */
            memset(codes, 0xEE, sizeof codes);
            CHECK(cutfont_glyph(files[f], sizes[f], glyph, codes, sizeof codes) == CUTFONT_OK);
            CHECK(same_codes(codes, pictures[glyph]));
        }
        /* Glyph 6 is one past the last of six glyphs, and a 5-byte buffer is one short of the 3 x
           2 = 6 codes a glyph needs. */
        CHECK(cutfont_glyph(files[f], sizes[f], 6, codes, sizeof codes) == CUTFONT_E_GLYPH_RANGE);
        CHECK(cutfont_glyph(files[f], sizes[f], 0, codes, 5) == CUTFONT_E_BUFFER);
    }
}

static void damaged_files(void)
{
    /* Each case changes one byte of a copy of compressed_font and gives the error and location the
       check must report. The runs follow the header glyph by glyph: A at 16 to 21, B at 22 to 24,
       U+FFFD at 25 to 27, ? at 28 to 31, W at 32 to 34 and 中 at 35 to 37. So 22 is B's first run,
       and 37 is 中's last run, 0x2A, made one nibble too long or too short. */
    static const struct {
        size_t at;
        uint8_t value;
        int code;
        size_t offset;
        uint32_t glyph;
    } cases[] = {
        {4, 'k', CUTFONT_E_MAGIC, 4, 0},
        {9, 3, CUTFONT_E_BITS, 9, 0},
        {22, 0x05, CUTFONT_E_ZERO_RUN, 22, 1},  /* the first run of B */
        {37, 0x3A, CUTFONT_E_RUNS_LONG, 37, 6}, /* the last run one nibble long */
        {37, 0x1A, CUTFONT_E_RUNS_SHORT, 38, 5}, /* one short */
    };
    uint8_t file[sizeof compressed_font];
    uint8_t codes[6];
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        cutfont_damage damage;
        memcpy(file, compressed_font, sizeof file);
        file[cases[i].at] = cases[i].value;
        CHECK(cutfont_check(file, sizeof file, &damage) == cases[i].code);
        /* A run one nibble short is found only at 38, the end of the file, in glyph 5. The nibble
           too many is charged to glyph 6, one past the last glyph. */
        CHECK(damage.offset == cases[i].offset && damage.glyph == cases[i].glyph);
        /* Drawing glyph 5 is expected to return the same code as the whole-file check, even when
           the damage lies in the header or in glyph 1. */
        CHECK(cutfont_glyph(file, sizeof file, 5, codes, sizeof codes) == cases[i].code);
    }
    /* A file one byte shorter than its size field promises must give CUTFONT_E_TRUNCATED, and the
       check is called here with NULL in place of a damage record. */
    CHECK(cutfont_check(compressed_font, sizeof compressed_font - 1, NULL) == CUTFONT_E_TRUNCATED);
}

/* ---- The stream ----------------------------------------------------------- */

typedef struct {
    uint8_t codes[6];
    unsigned pixels;
} collected;

/* Stores code at y * 3 + x, which is right only for glyphs 3 pixels wide. The glyph number is
   ignored, and pixels counts the calls, so a pixel sent twice or missed shows. */
static void collect(void *context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code)
{
    collected *out = (collected *)context;
    (void)glyph;
    out->codes[y * 3 + x] = code;
    ++out->pixels;
}

static void streams(void)
{
    const uint8_t *const files[2] = {plain_font, compressed_font};
    const size_t sizes[2] = {sizeof plain_font, sizeof compressed_font};
    int f;
    for (f = 0; f < 2; ++f) {
        cutfont_stream stream;
        collected out = {{0}, 0};
        int result = CUTFONT_MORE;
        unsigned reads = 0;
        int past_header = 0;
        /* Decodes glyph 4 (W) from the file f selects. Bytes are given only at the offsets the
           stream asks for, 5 at a time or whatever is left before the end. */
        cutfont_stream_init(&stream, 4, 1, collect, &out);
        while (result == CUTFONT_MORE && reads < 20) {
            const size_t at = cutfont_stream_wanted(&stream);
            const size_t piece = at + 5 <= sizes[f] ? 5 : sizes[f] - at; /* a flash read of 5 bytes */
            result = piece > 0 ? cutfont_stream_feed(&stream, at, files[f] + at, piece) : cutfont_stream_finish(&stream);
            ++reads;
            /* In the plain file every glyph is 4 bytes at a fixed place, so the first offset asked
               for past the header must be 16 + 4 * 4 = 32, skipping glyphs 0 to 3. past_header
               limits this check to that first offset. */
            if (f == 0 && at >= 16 && !past_header) CHECK(at == 16 + 4 * 4); /* plain: straight to glyph 4 */
            past_header = at >= 16;
        }
        CHECK(result == CUTFONT_OK);
        CHECK(out.pixels == 6 && same_codes(out.codes, pictures[4]));
    }
}

static void indexes(void)
{
    uint32_t entries[CUTFONT_INDEX_ENTRIES(6, 1)];
    uint32_t glyph;
    /* A capacity of 2 entries is refused and 3 is accepted, so six glyphs at this setting need
       three entries. */
    CHECK(cutfont_index_build(compressed_font, sizeof compressed_font, 1, entries, 2) == CUTFONT_E_BUFFER);
    CHECK(cutfont_index_build(compressed_font, sizeof compressed_font, 1, entries, 3) == CUTFONT_OK);
    /* Entry 1 marks glyph 2: the byte offset 25, where its run 0x5F starts, shifted up four bits,
       with 0 in the low four. */
    CHECK(entries[1] == (25u << 4 | 0)); /* glyph 2: the run 5F */
    for (glyph = 0; glyph < 6; ++glyph) {
        collected out = {{0}, 0};
        CHECK(cutfont_draw_indexed(compressed_font, sizeof compressed_font, entries, 3, 1, glyph, collect, &out) ==
              CUTFONT_OK);
        CHECK(out.pixels == 6 && same_codes(out.codes, pictures[glyph]));
    }
}

/* ---- Text ------------------------------------------------------------------ */

/* Character maps as cutimage-cli sheet generates them: code points sorted, the
   glyph of each, a binary search; advances by glyph. */
static int32_t find_in(const uint32_t *code_points, const uint16_t *glyphs, uint32_t count, uint32_t code_point)
{
    /* A lower-bound search: low ends at the first code point not less than the one sought. middle
       is taken as low + (high - low) / 2, so the sum cannot overflow. A miss, or an empty map,
       gives -1. */
    uint32_t low = 0, high = count;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (code_points[middle] < code_point) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < count && code_points[low] == code_point ? (int32_t)glyphs[low] : -1;
}

/* Sorted by code point, not by glyph: ? is glyph 3, A 0, B 1, W 4, 中 5 and U+FFFD 2. */
static const uint32_t full_code_points[6] = {0x3F, 0x41, 0x42, 0x57, 0x4E2D, 0xFFFD};
static const uint16_t full_glyphs[6] = {3, 0, 1, 4, 5, 2};
static int32_t full_find(uint32_t code_point) { return find_in(full_code_points, full_glyphs, 6, code_point); }

static const uint32_t question_code_points[4] = {0x3F, 0x41, 0x42, 0x57};
static const uint16_t question_glyphs[4] = {3, 0, 1, 4};
static int32_t question_find(uint32_t code_point) { return find_in(question_code_points, question_glyphs, 4, code_point); }

/* With neither U+FFFD nor ? in the map, an unknown character has no fallback, and the bare_find
   cases expect it to be dropped. */
static const uint32_t bare_code_points[3] = {0x41, 0x42, 0x57};
static const uint16_t bare_glyphs[3] = {0, 1, 4};
static int32_t bare_find(uint32_t code_point) { return find_in(bare_code_points, bare_glyphs, 3, code_point); }

static uint8_t advance(uint32_t glyph)
{
    static const uint8_t advances[6] = {2, 3, 3, 1, 2, 3};
    return glyph < 6 ? advances[glyph] : 0;
}

/* Kerning: A then B one pixel closer, B then A two farther apart. */
static int8_t kern(uint32_t left, uint32_t right)
{
    if (left == 0 && right == 1) return -1;
    if (left == 1 && right == 0) return 2;
    return 0;
}

#define CANVAS_WIDTH 12
typedef struct {
    char rows[2][CANVAS_WIDTH + 1];
    unsigned outside;
} canvas;

static void canvas_pixel(void *context, int32_t x, int32_t y, uint8_t code)
{
    canvas *c = (canvas *)context;
    /* Code 0 also counts as outside, so requiring outside to be 0 in text_lines also asserts that
       the drawer never sends a pixel of code 0. */
    if (x < 0 || y < 0 || x >= CANVAS_WIDTH || y >= 2 || code == 0) {
        ++c->outside;
        return;
    }
    c->rows[y][x] = "0123456789abcdef"[code & 15];
}

static void text_lines(void)
{
    /* Each case gives the map, whether advances and kerning are supplied, UTF-8 text, the pen
       mode, both expected rows, the width and the count of replacements. For AB proportional, A at
       0 gives "-1-" over "2-3", and B at advance 2 overwrites the third column. That gives "-1555"
       and "2-5-5", with width 2 + 3 = 5. */
    static const struct {
        int32_t (*find)(uint32_t);
        int advances;
        int kerned;
        const char *text;
        int pen;
        const char *row0, *row1;
        uint32_t width, replaced;
    } cases[] = {
        {full_find, 1, 0, "AB", CUTTEXT_PROPORTIONAL, "-1555-------", "2-5-5-------", 5, 0},
        {full_find, 1, 0, "AB", CUTTEXT_FIXED, "-1-555------", "2-35-5------", 6, 0},
        {full_find, 0, 0, "AB", CUTTEXT_PROPORTIONAL, "-1-555------", "2-35-5------", 6, 0},
        {full_find, 1, 0, "WA", CUTTEXT_PROPORTIONAL, "7771--------", "7-2-3-------", 4, 0},
        {full_find, 1, 0, "A\xE4\xB8\xAD", CUTTEXT_PROPORTIONAL, "-1aaa-------", "2-a-a-------", 5, 0},
        {full_find, 1, 0, "AZ", CUTTEXT_PROPORTIONAL, "-1fff-------", "2-f-f-------", 5, 1},
        {full_find, 1, 0, "A\xC0\xAF" "B", CUTTEXT_PROPORTIONAL, "-1ffffff555-", "2-f-ff-f5-5-", 11, 2},
        {full_find, 1, 0, "A\xED\xA0\x80", CUTTEXT_PROPORTIONAL, "-1fffffffff-", "2-f-ff-ff-f-", 11, 3},
        {question_find, 1, 0, "AZ", CUTTEXT_PROPORTIONAL, "-19---------", "2-9---------", 3, 1},
        {bare_find, 1, 0, "AZ\xFF" "B", CUTTEXT_PROPORTIONAL, "-1555-------", "2-5-5-------", 5, 2},
        {full_find, 1, 1, "AB", CUTTEXT_PROPORTIONAL, "-555--------", "2535--------", 4, 0},
        {full_find, 1, 1, "BA", CUTTEXT_PROPORTIONAL, "555---1-----", "5-5--2-3----", 7, 0},
        {full_find, 1, 1, "AB", CUTTEXT_FIXED, "-1-555------", "2-35-5------", 6, 0},
        {bare_find, 1, 1, "AZB", CUTTEXT_PROPORTIONAL, "-1555-------", "2-5-5-------", 5, 1},
    };
    static const cuttext_file compressed_files[1] = {{compressed_font, sizeof compressed_font}};
    static const cuttext_file plain_files[1] = {{plain_font, sizeof plain_font}};
    size_t i;
    int f;
    /* Each case runs on both files, which must draw alike. Fixed mode, or a missing advance table,
       steps by the cell width 3. C0 AF and ED A0 80 yield one U+FFFD per byte. With bare_find, Z
       and FF are dropped without advancing. Kerning is ignored in fixed mode and is not applied
       across the dropped Z of AZB. */
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        for (f = 0; f < 2; ++f) {
            cuttext_font font;
            cuttext_result result;
            canvas c;
            font.map.find = cases[i].find;
            font.map.advance = cases[i].advances ? advance : NULL;
            font.map.kern = cases[i].kerned ? kern : NULL;
            font.files = f == 0 ? plain_files : compressed_files;
            font.file_count = 1;
            font.cell_width = 3;
            font.cell_height = 2;
            /* Zeroing first sets outside to 0 and leaves a NUL after each row's 12 dashes, and a
               dash marks a pixel nothing drew. */
            memset(&c, 0, sizeof c);
            memset(c.rows[0], '-', CANVAS_WIDTH);
            memset(c.rows[1], '-', CANVAS_WIDTH);
            CHECK(cuttext_draw(&font, cases[i].text, strlen(cases[i].text), 0, 0, cases[i].pen, canvas_pixel, &c,
                               &result) == CUTFONT_OK);
            CHECK(strcmp(c.rows[0], cases[i].row0) == 0 && strcmp(c.rows[1], cases[i].row1) == 0);
            CHECK(result.width == cases[i].width && result.replaced == cases[i].replaced);
            CHECK(c.outside == (cases[i].width > CANVAS_WIDTH ? 2u : 0u)); /* ink past the canvas only */
        }
    }
}

/* A series built in RAM: 256 glyphs of 1 x 1 at 4 bits, then 4; glyph g of code
   g % 15 + 1, shown by U+0100 + g. */
static uint8_t series_first[16 + 256];
static uint8_t series_second[16 + 4];

static int32_t series_find(uint32_t code_point)
{
    return code_point >= 0x100 && code_point <= 0x204 ? (int32_t)(code_point - 0x100) : -1; /* one past the files */
}

static void series(void)
{
    /* The header declares 256 glyphs of 1 x 1: count 0x0100 in bytes 0 and 1, and payload size 256
       in bytes 12 to 15. series_second rewrites both values to 4. */
    static const uint8_t header[16] = {0, 1, 1, 1, 'K', 'V', 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0, 1, 0, 0};
    cuttext_file files[2];
    cuttext_font font;
    cuttext_result result;
    canvas c;
    uint32_t g;
    memcpy(series_first, header, 16);
    memcpy(series_second, header, 16);
    series_second[0] = 4;
    series_second[1] = 0;
    series_second[12] = 4;
    series_second[13] = 0;
    for (g = 0; g < 260; ++g) {
        const uint8_t code = (uint8_t)(g % 15 + 1);
        if (g < 256) {
            /* One 4-bit pixel takes a whole byte, with the padding nibble repeating it. Glyph 255
               has code 255 % 15 + 1 = 1, so its byte is 0x11. */
            series_first[16 + g] = (uint8_t)(code << 4 | code);
        } else {
            series_second[16 + g - 256] = (uint8_t)(code << 4 | code);
        }
    }
    files[0].data = series_first;
    files[0].size = sizeof series_first;
    files[1].data = series_second;
    files[1].size = sizeof series_second;
    font.map.find = series_find;
    font.map.advance = NULL;
    font.map.kern = NULL;
    font.files = files;
    font.file_count = 2;
    font.cell_width = 1;
    font.cell_height = 1;
    memset(&c, 0, sizeof c);
    memset(c.rows[0], '-', CANVAS_WIDTH);
    /* Glyphs 0, 255, 256 and 259: codes 1, 1, 2 and 5. */
    CHECK(cuttext_draw(&font, "\xC4\x80\xC7\xBF\xC8\x80\xC8\x83", 8, 0, 0, CUTTEXT_PROPORTIONAL, canvas_pixel, &c,
                       &result) == CUTFONT_OK);
    CHECK(strcmp(c.rows[0], "1125--------") == 0);
    /* U+0204: glyph 260, past the files. */
    CHECK(cuttext_draw(&font, "A\xC8\x84", 3, 0, 0, CUTTEXT_FIXED, canvas_pixel, &c, &result) == CUTFONT_E_GLYPH_RANGE);
    /* A is not in the series map and has no fallback, so it is dropped. The failure is then
       reported at byte offset 1, where U+0204 starts, with glyph 260, which no file holds. */
    CHECK(result.failed_offset == 1 && result.failed_glyph == 260);
}

int main(void)
{
    whole_files();
    damaged_files();
    streams();
    indexes();
    text_lines();
    series();
    printf("a cutfont_stream takes %u bytes\n", (unsigned)sizeof(cutfont_stream));
    printf("decoder table: %u passed, %u failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
