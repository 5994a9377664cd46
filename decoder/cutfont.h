/* cutfont: a decoder of CutImage font data files (.bin) for a device.
 *
 * Plain C99 without allocation, standard I/O or global state: copy cutfont.h and
 * cutfont.c into a firmware project. The file format is described in
 * docs/font-data-format.md: a 16-byte header, then the glyphs' pixels packed at 4, 2
 * or 1 bits per pixel, plain or as nibble runs.
 *
 * Two ways in:
 *   - a whole file in memory (RAM, or flash mapped into the address space):
 *     cutfont_read_info, cutfont_glyph (pixel codes into a buffer), cutfont_draw
 *     (pixel codes through a callback), cutfont_check (the whole file, with the
 *     byte offset of any damage);
 *   - a file read piece by piece: cutfont_stream (below).
 *
 * Every function returns 0 (CUTFONT_OK) or a negative CUTFONT_E_... code; the
 * stream also returns CUTFONT_MORE while it waits for bytes. A compressed file is
 * decoded from the start of its payload each time: earlier glyphs are skipped by
 * counting their runs, never buffered, so memory use does not depend on the file.
 */
#ifndef CUTFONT_H
#define CUTFONT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CUTFONT_HEADER_SIZE 16

/* Results. */
#define CUTFONT_OK 0
#define CUTFONT_MORE 1 /* stream only: feed more bytes */

/* Damage: the file is not a sound font data file. cutfont_check and the stream
   tell the byte offset where it was found. */
#define CUTFONT_E_SHORT_HEADER (-1) /* shorter than the 16-byte header */
#define CUTFONT_E_MAGIC (-2)        /* bytes 4 and 5 are not "KV" */
#define CUTFONT_E_MARKER (-3)       /* byte 8 is neither 0 (plain) nor 0x44 (compressed) */
#define CUTFONT_E_BITS (-4)         /* byte 9 is not 2, 1 or 0 (4, 2 or 1 bits per pixel) */
#define CUTFONT_E_GLYPH_SIZE (-5)   /* a glyph width or height of 0 (not stored) */
#define CUTFONT_E_SIZE_FIELD (-6)   /* plain file: size field is not line bytes x height x count */
#define CUTFONT_E_TRUNCATED (-7)    /* the file ends before the payload its size field announces */
#define CUTFONT_E_TRAILING (-8)     /* bytes after the payload its size field announces */
#define CUTFONT_E_ZERO_RUN (-9)     /* compressed file: a run byte with a count of 0 */
#define CUTFONT_E_RUNS_SHORT (-10)  /* compressed file: the runs end inside a glyph */
#define CUTFONT_E_RUNS_LONG (-11)   /* compressed file: runs go on after the last glyph */

/* Requests the decoder cannot serve. */
#define CUTFONT_E_GLYPH_RANGE (-20) /* no such glyph in the file */
#define CUTFONT_E_BUFFER (-21)      /* codes_size below width x height */
#define CUTFONT_E_ARGUMENT (-22)    /* a null pointer where one is not allowed */
#define CUTFONT_E_GAP (-23)         /* stream: bytes fed past the offset it waits for */

typedef struct {
    uint16_t glyph_count;
    uint8_t  width, height;      /* pixels */
    uint8_t  bits_per_pixel;     /* 4, 2 or 1 */
    uint8_t  compressed;         /* 0 or 1 */
    uint32_t payload_size;       /* the header's size field */
} cutfont_info;

/* Where a file is damaged. */
typedef struct {
    int code;      /* CUTFONT_OK, or a damage code */
    size_t offset; /* the byte offset where the damage was found */
    uint32_t glyph; /* payload damage: the glyph it falls in (the glyph count when after the last) */
} cutfont_damage;

/* A short English text for a result code ("a run byte has a count of 0"). */
const char *cutfont_error_text(int code);

/* 1 for the codes that mean a damaged file, 0 for the others. */
int cutfont_is_damage(int code);

/* 0, or a negative CUTFONT_E_... code. Reads the header and checks it against
   file_size (the payload runs are not read: cutfont_check does that). Here and
   below, file may be NULL when file_size is 0. info is
   filled from the header whenever the file holds 16 bytes, even when the rest is
   refused; bits_per_pixel is then 0 for an unknown bits code. */
int cutfont_read_info(const uint8_t *file, size_t file_size, cutfont_info *info);

/* Writes width x height pixel codes of glyph `glyph`, row by row from the top left, into codes.
   0, or a negative CUTFONT_E_... code (glyph out of range, codes_size too small, damaged data).
   The runs are read up to the glyph's end (for the last glyph, to the payload's end);
   codes may be partly written on failure. */
int cutfont_glyph(const uint8_t *file, size_t file_size, uint32_t glyph,
                  uint8_t *codes, size_t codes_size);

/* Called once for each pixel of a glyph, row by row from the top left: the glyph's
   number in its file, the pixel's column and line, and its code (below 2^bits). */
typedef void (*cutfont_pixel_fn)(void *context, uint32_t glyph, uint32_t x, uint32_t y, uint8_t code);

/* Like cutfont_glyph, but each pixel goes to pixel(context, ...) instead of a buffer. */
int cutfont_draw(const uint8_t *file, size_t file_size, uint32_t glyph,
                 cutfont_pixel_fn pixel, void *context);

/* Checks the whole file: header, size field against file_size, every run. Returns
   0 or the damage code, and fills *damage (may be NULL) with code, offset and glyph. */
int cutfont_check(const uint8_t *file, size_t file_size, cutfont_damage *damage);

/* ---- Random access into a compressed file: an index the caller keeps --------
 *
 * Drawing glyph n of a compressed file counts the runs of every glyph before it.
 * An index of where the runs of every 2^step_bits-th glyph begin, built once in a
 * buffer the caller gives (RAM, or flash when built beforehand), lets
 * cutfont_draw_indexed start there: with step_bits 0 (an entry a glyph) a glyph
 * costs what its own runs cost; with 4 (an entry for 16 glyphs, a sixteenth of the
 * memory) at most the runs of 15 glyphs before it are counted.
 *
 *     static uint32_t index[CUTFONT_INDEX_ENTRIES(256, 4)];   // 16 entries, 64 bytes
 *     cutfont_index_build(file, size, 4, index, 16);
 *     cutfont_draw_indexed(file, size, index, 16, 4, glyph, set_pixel, &screen);
 *
 * An entry is the file offset of the run byte in which its glyph's first nibble
 * lies, times 16, plus the nibbles of that run before it: files of up to 256 MiB.
 * A plain file needs no index: its glyphs lie at fixed offsets.
 */
#define CUTFONT_MAX_INDEX_STEP_BITS 8
#define CUTFONT_INDEX_ENTRIES(glyph_count, step_bits) \
    (((uint32_t)(glyph_count) + (1u << (step_bits)) - 1u) >> (step_bits))

/* Fills entries with the index of a compressed file, walking all its runs: 0, a
   damage code (cutfont_check tells where), CUTFONT_E_BUFFER when capacity is below
   CUTFONT_INDEX_ENTRIES, CUTFONT_E_ARGUMENT for a step_bits above 8 or a compressed
   file of 256 MiB or more. Writes nothing for a plain file. */
int cutfont_index_build(const uint8_t *file, size_t file_size, unsigned step_bits,
                        uint32_t *entries, size_t capacity);

/* cutfont_draw through the index of the file: entry_count entries built with the
   same step_bits. An index of another file cannot make it read outside the file;
   its entries are checked to lie inside the payload (else CUTFONT_E_ARGUMENT). */
int cutfont_draw_indexed(const uint8_t *file, size_t file_size, const uint32_t *entries, size_t entry_count,
                         unsigned step_bits, uint32_t glyph, cutfont_pixel_fn pixel, void *context);

/* The sizes the header implies: bytes of a glyph line, of a glyph, of the plain
   payload (line bytes x height x count), and of the whole file (16 + size field). */
uint32_t cutfont_line_bytes(const cutfont_info *info);
uint32_t cutfont_glyph_bytes(const cutfont_info *info);
uint32_t cutfont_plain_payload_size(const cutfont_info *info);
uint64_t cutfont_file_size(const cutfont_info *info);

/* ---- Streaming: a file read piece by piece (from flash, say) ------------------
 *
 * The stream is fed the file's bytes in pieces of any size, each with its file
 * offset, and sends the pixels of the glyphs asked for to a callback as soon as
 * their bytes arrive. It holds nothing but the state below (152 bytes on a
 * 64-bit host).
 *
 *     cutfont_stream s;
 *     cutfont_stream_init(&s, glyph, 1, set_pixel, &screen);
 *     int r = CUTFONT_MORE;
 *     while (r == CUTFONT_MORE) {
 *         size_t at = cutfont_stream_wanted(&s);          // where to read next
 *         size_t n = flash_read(base + at, buffer, sizeof buffer);
 *         r = n ? cutfont_stream_feed(&s, at, buffer, n) : cutfont_stream_finish(&s);
 *     }
 *     // r is 0 once every pixel was sent, else a CUTFONT_E_... code
 *
 * cutfont_stream_wanted tells the offset of the next byte the stream needs: after
 * the header of a plain file it jumps to the first glyph asked for, so a reader
 * that can seek skips the glyphs before it. A reader that cannot seek may feed
 * every byte in order: bytes before the wanted offset are passed over, bytes after
 * it (a gap) are refused with CUTFONT_E_GAP. A compressed file is read run by run
 * from the start of its payload. The stream stops at the last pixel asked for and
 * never reads past the payload its header announces.
 *
 * The glyph count CUTFONT_ALL_GLYPHS asks for the glyphs from first_glyph to the
 * last one of the file. Whenever the glyphs asked for reach the last one, the
 * stream also checks that a compressed payload ends with it (else
 * CUTFONT_E_RUNS_LONG); damage after the glyphs asked for is not seen otherwise.
 */
#define CUTFONT_ALL_GLYPHS 0xFFFFFFFFu

/* Private: where the pixels of the next nibble decoded go. */
typedef struct {
    cutfont_pixel_fn pixel;
    void *context;
    uint8_t *codes;               /* cutfont_glyph's buffer, else NULL */
    uint32_t glyph;               /* where the next nibble lies */
    uint16_t x_nibble, y;
    uint16_t line_nibbles;        /* 2 x line bytes */
    uint8_t width, height, bits_per_pixel;
} cutfont_cursor;

typedef struct {
    /* Private: read only through the functions below. */
    cutfont_info info;
    uint8_t header[CUTFONT_HEADER_SIZE];
    int status;              /* CUTFONT_MORE, CUTFONT_OK or an error */
    uint8_t to_the_end;      /* glyph count CUTFONT_ALL_GLYPHS */
    uint32_t first_glyph, glyph_count;
    cutfont_cursor cursor;
    uint64_t position;       /* file offset of the next byte wanted */
    uint64_t payload_end;    /* 16 + size field */
    uint64_t nibble;         /* nibbles of the plain payload decoded so far */
    uint64_t emit_begin, emit_end; /* nibbles whose pixels go to the callback */
    cutfont_damage damage;
} cutfont_stream;

/* Prepares a stream for glyph_count glyphs from first_glyph on (CUTFONT_ALL_GLYPHS:
   to the end of the file). pixel may be NULL to check the file without decoding. */
void cutfont_stream_init(cutfont_stream *stream, uint32_t first_glyph, uint32_t glyph_count,
                         cutfont_pixel_fn pixel, void *context);

/* size bytes of the file, the first of them at file offset `offset`. Returns
   CUTFONT_MORE while pixels are still to come, 0 when all were sent, or a negative
   code; once it returned 0 or an error, it returns the same again. */
int cutfont_stream_feed(cutfont_stream *stream, size_t offset, const uint8_t *bytes, size_t size);

/* Tells the stream the file has no more bytes: 0 when every pixel was sent, else
   CUTFONT_E_TRUNCATED (or the error met before). */
int cutfont_stream_finish(cutfont_stream *stream);

/* The file offset of the next byte the stream needs. */
size_t cutfont_stream_wanted(const cutfont_stream *stream);

/* The header once the stream has read it, else NULL. */
const cutfont_info *cutfont_stream_info(const cutfont_stream *stream);

/* After a damage code: where it was found (code, byte offset, glyph). */
cutfont_damage cutfont_stream_damage(const cutfont_stream *stream);

#ifdef __cplusplus
}
#endif

#endif /* CUTFONT_H */
