/* cutfont: a decoder of CutImage font data files. See cutfont.h. */
#include "cutfont.h"

/* Header fields (offsets in the 16-byte header). */
#define GLYPH_COUNT_OFFSET 0
#define WIDTH_OFFSET 2
#define HEIGHT_OFFSET 3
#define MAGIC_OFFSET 4
#define MARKER_OFFSET 8
#define BITS_CODE_OFFSET 9
#define SIZE_FIELD_OFFSET 12

#define MAGIC_0 0x4B /* 'K' */
#define MAGIC_1 0x56 /* 'V' */
#define PLAIN_MARKER 0x00
#define COMPRESSED_MARKER 0x44 /* 'D' */
#define MAX_BITS_CODE 2        /* log2 of 4 bits per pixel */

/* A run byte: the count in the high nibble, the repeated nibble in the low one. */
#define RUN_COUNT(byte) ((unsigned)(byte) >> 4)
#define RUN_VALUE(byte) ((unsigned)(byte)&0x0Fu)
#define MAX_RUN_COUNT 15u

const char *cutfont_error_text(int code)
{
    switch (code) {
    case CUTFONT_OK: return "no error";
    case CUTFONT_MORE: return "more bytes needed";
    case CUTFONT_E_SHORT_HEADER: return "shorter than the 16-byte font data header";
    case CUTFONT_E_MAGIC: return "not a font data file (no \"KV\" at byte 4)";
    case CUTFONT_E_MARKER: return "unknown compressed marker (byte 8 is neither 0 nor 0x44)";
    case CUTFONT_E_BITS: return "unknown bits code (byte 9 is not 2, 1 or 0)";
    case CUTFONT_E_GLYPH_SIZE: return "glyph width or height of 0";
    case CUTFONT_E_SIZE_FIELD: return "the size field disagrees with the glyph count and size";
    case CUTFONT_E_TRUNCATED: return "the file ends before the payload its size field announces";
    case CUTFONT_E_TRAILING: return "bytes after the payload its size field announces";
    case CUTFONT_E_ZERO_RUN: return "a run byte has a count of 0";
    case CUTFONT_E_RUNS_SHORT: return "the runs end inside a glyph";
    case CUTFONT_E_RUNS_LONG: return "the runs go on after the last glyph";
    case CUTFONT_E_GLYPH_RANGE: return "no such glyph in the file";
    case CUTFONT_E_BUFFER: return "the buffer is smaller than a glyph";
    case CUTFONT_E_ARGUMENT: return "a null pointer argument";
    case CUTFONT_E_GAP: return "bytes fed past the offset the stream waits for";
    default: return "unknown error";
    }
}

int cutfont_is_damage(int code)
{
    return code <= CUTFONT_E_SHORT_HEADER && code >= CUTFONT_E_RUNS_LONG;
}

/* The sizes a header implies, as macros so that no call adds to the stack depth. */
#define LINE_BYTES(info) (((uint32_t)(info)->width * (info)->bits_per_pixel + 7u) / 8u)
#define GLYPH_BYTES(info) (LINE_BYTES(info) * (info)->height)
/* At most 128 x 255 x 65,535 bytes: fits in 32 bits. */
#define PLAIN_PAYLOAD_SIZE(info) (GLYPH_BYTES(info) * (info)->glyph_count)

uint32_t cutfont_line_bytes(const cutfont_info *info)
{
    return LINE_BYTES(info);
}

uint32_t cutfont_glyph_bytes(const cutfont_info *info)
{
    return GLYPH_BYTES(info);
}

uint32_t cutfont_plain_payload_size(const cutfont_info *info)
{
    return PLAIN_PAYLOAD_SIZE(info);
}

uint64_t cutfont_file_size(const cutfont_info *info)
{
    return (uint64_t)CUTFONT_HEADER_SIZE + info->payload_size;
}

static void set_damage(cutfont_damage *damage, int code, uint64_t offset, uint32_t glyph)
{
    if (damage == NULL) return;
    damage->code = code;
    damage->offset = (size_t)offset;
    damage->glyph = glyph;
}

/* Fills info from the 16 header bytes and checks the fields that can be checked
   without the payload, then, unless file_size is 0 (a stream does not know it), the
   file's length against the size field. */
static int parse_header(const uint8_t *header, size_t file_size, cutfont_info *info, cutfont_damage *damage)
{
    const unsigned bits_code = header[BITS_CODE_OFFSET];
    int code = CUTFONT_OK;
    uint64_t offset = 0;
    uint32_t glyph = 0;

    info->glyph_count = (uint16_t)(header[GLYPH_COUNT_OFFSET] | header[GLYPH_COUNT_OFFSET + 1] << 8);
    info->width = header[WIDTH_OFFSET];
    info->height = header[HEIGHT_OFFSET];
    info->bits_per_pixel = (uint8_t)(bits_code <= MAX_BITS_CODE ? 1u << bits_code : 0u);
    info->compressed = header[MARKER_OFFSET] == COMPRESSED_MARKER;
    info->payload_size = (uint32_t)header[SIZE_FIELD_OFFSET] | (uint32_t)header[SIZE_FIELD_OFFSET + 1] << 8 |
                         (uint32_t)header[SIZE_FIELD_OFFSET + 2] << 16 |
                         (uint32_t)header[SIZE_FIELD_OFFSET + 3] << 24;

    if (header[MAGIC_OFFSET] != MAGIC_0 || header[MAGIC_OFFSET + 1] != MAGIC_1) {
        code = CUTFONT_E_MAGIC;
        offset = MAGIC_OFFSET;
    } else if (header[MARKER_OFFSET] != PLAIN_MARKER && header[MARKER_OFFSET] != COMPRESSED_MARKER) {
        code = CUTFONT_E_MARKER;
        offset = MARKER_OFFSET;
    } else if (info->bits_per_pixel == 0) {
        code = CUTFONT_E_BITS;
        offset = BITS_CODE_OFFSET;
    } else if (info->width == 0 || info->height == 0) {
        code = CUTFONT_E_GLYPH_SIZE;
        offset = info->width == 0 ? WIDTH_OFFSET : HEIGHT_OFFSET;
    } else if (!info->compressed && info->payload_size != PLAIN_PAYLOAD_SIZE(info)) {
        code = CUTFONT_E_SIZE_FIELD;
        offset = SIZE_FIELD_OFFSET;
    } else if (file_size != 0 && file_size < cutfont_file_size(info)) {
        /* Only cutfont_check tells the glyph, and it walks the payload with a stream. */
        code = CUTFONT_E_TRUNCATED;
        offset = file_size;
    } else if (file_size != 0 && file_size > cutfont_file_size(info)) {
        code = CUTFONT_E_TRAILING;
        offset = cutfont_file_size(info);
        glyph = info->glyph_count;
    }
    set_damage(damage, code, offset, glyph);
    return code;
}

/* The header and the file's length against the size field. */
static int read_info(const uint8_t *file, size_t file_size, cutfont_info *info, cutfont_damage *damage)
{
    if (file_size < CUTFONT_HEADER_SIZE) {
        set_damage(damage, CUTFONT_E_SHORT_HEADER, file_size, 0);
        return CUTFONT_E_SHORT_HEADER;
    }
    return parse_header(file, file_size, info, damage);
}

int cutfont_read_info(const uint8_t *file, size_t file_size, cutfont_info *info)
{
    if ((file == NULL && file_size > 0) || info == NULL) return CUTFONT_E_ARGUMENT;
    return read_info(file, file_size, info, NULL);
}

/* ---- The stream ---------------------------------------------------------- */

static uint64_t glyph_nibbles(const cutfont_stream *stream)
{
    return (uint64_t)stream->cursor.line_nibbles * stream->info.height;
}

static int fail(cutfont_stream *stream, int code, uint64_t offset)
{
    const uint64_t glyph = stream->cursor.line_nibbles != 0 ? stream->nibble / glyph_nibbles(stream) : 0;
    set_damage(&stream->damage, code, offset, (uint32_t)glyph);
    stream->status = code;
    return code;
}

void cutfont_stream_init(cutfont_stream *stream, uint32_t first_glyph, uint32_t glyph_count,
                         cutfont_pixel_fn pixel, void *context)
{
    unsigned i;
    if (stream == NULL) return;
    for (i = 0; i < CUTFONT_HEADER_SIZE; ++i) stream->header[i] = 0;
    stream->info.glyph_count = 0;
    stream->info.width = stream->info.height = stream->info.bits_per_pixel = stream->info.compressed = 0;
    stream->info.payload_size = 0;
    stream->status = CUTFONT_MORE;
    stream->to_the_end = glyph_count == CUTFONT_ALL_GLYPHS;
    stream->first_glyph = first_glyph;
    stream->glyph_count = glyph_count;
    stream->cursor.pixel = pixel;
    stream->cursor.context = context;
    stream->cursor.codes = NULL;
    stream->position = 0;
    stream->payload_end = 0;
    stream->nibble = stream->emit_begin = stream->emit_end = 0;
    stream->cursor.line_nibbles = 0;
    stream->cursor.glyph = stream->cursor.x_nibble = stream->cursor.y = 0;
    set_damage(&stream->damage, CUTFONT_OK, 0, 0);
}

/* ---- Pixels out ------------------------------------------------------------ */

/* The cursor at the top left of glyph `glyph` of a file with this header. */
static void cursor_start(cutfont_cursor *cursor, const cutfont_info *info, uint32_t glyph)
{
    cursor->line_nibbles = 2u * LINE_BYTES(info);
    cursor->width = info->width;
    cursor->height = info->height;
    cursor->bits_per_pixel = info->bits_per_pixel;
    cursor->glyph = glyph;
    cursor->x_nibble = cursor->y = 0;
}

/* Sends the pixels of one nibble, within the glyphs asked for. One nibble a call
   keeps the frame small: few values live across the callback. */
static void emit_nibble(cutfont_cursor *cursor, unsigned value)
{
    const unsigned bits = cursor->bits_per_pixel;
    /* x_nibble x 4 / bits, without division, which a Cortex-M0 lacks. */
    uint32_t x = (uint32_t)cursor->x_nibble << 2 >> (bits >> 1);
    unsigned shift = 4;
    /* Slots past the glyph's width are the line-end fill. */
    for (; shift != 0 && x < cursor->width; ++x) {
        shift -= bits;
        if (cursor->codes != NULL) {
            cursor->codes[(size_t)cursor->y * cursor->width + x] = (uint8_t)(value >> shift & ((1u << bits) - 1u));
        } else {
            cursor->pixel(cursor->context, cursor->glyph, x, cursor->y, (uint8_t)(value >> shift & ((1u << bits) - 1u)));
        }
    }
    if (++cursor->x_nibble == cursor->line_nibbles) {
        cursor->x_nibble = 0;
        if (++cursor->y == cursor->height) {
            cursor->y = 0;
            ++cursor->glyph;
        }
    }
}

/* The same for count nibbles of one value. */
static void emit_nibbles(cutfont_cursor *cursor, unsigned value, uint32_t count)
{
    for (; count > 0; --count) emit_nibble(cursor, value);
}

/* After the last header byte: checks the header and the glyphs asked for, and
   sets where the payload is read from. */
static void start_payload(cutfont_stream *stream)
{
    uint32_t count, wanted;
    int code = parse_header(stream->header, 0, &stream->info, &stream->damage);
    if (code != CUTFONT_OK) {
        stream->status = code;
        return;
    }
    count = stream->info.glyph_count;
    if (stream->to_the_end) {
        if (stream->first_glyph > count) {
            stream->status = CUTFONT_E_GLYPH_RANGE;
            return;
        }
        wanted = count - stream->first_glyph;
    } else {
        if (stream->glyph_count > count || stream->first_glyph > count - stream->glyph_count) {
            stream->status = CUTFONT_E_GLYPH_RANGE;
            return;
        }
        wanted = stream->glyph_count;
    }
    /* Glyphs up to the last one: the payload must end with it. */
    if (stream->first_glyph + wanted == count) stream->to_the_end = 1;
    cursor_start(&stream->cursor, &stream->info, stream->first_glyph);
    stream->emit_begin = stream->first_glyph * glyph_nibbles(stream);
    stream->emit_end = stream->emit_begin + wanted * glyph_nibbles(stream);
    stream->payload_end = cutfont_file_size(&stream->info);

    if (!stream->info.compressed) {
        /* Plain glyphs lie at fixed offsets: go straight to the first one asked for. */
        stream->nibble = stream->emit_begin;
        stream->position = CUTFONT_HEADER_SIZE + stream->emit_begin / 2;
        if (wanted == 0) stream->status = CUTFONT_OK;
        return;
    }
    stream->nibble = 0;
    if (stream->to_the_end ? stream->emit_end == 0 && stream->payload_end == CUTFONT_HEADER_SIZE : wanted == 0) {
        stream->status = CUTFONT_OK;
    } else if (stream->emit_end == 0) {
        fail(stream, CUTFONT_E_RUNS_LONG, CUTFONT_HEADER_SIZE); /* runs, but no glyphs */
    } else if (stream->payload_end == CUTFONT_HEADER_SIZE) {
        fail(stream, CUTFONT_E_RUNS_SHORT, CUTFONT_HEADER_SIZE);
    }
}

/* Plain payload bytes from the stream's position on; returns the bytes used. */
static size_t take_plain(cutfont_stream *stream, const uint8_t *bytes, size_t size)
{
    const uint64_t left = (stream->emit_end - stream->nibble) / 2;
    const size_t used = left < size ? (size_t)left : size;
    size_t i;
    if (stream->cursor.pixel != NULL || stream->cursor.codes != NULL) {
        for (i = 0; i < used; ++i) {
            emit_nibble(&stream->cursor, bytes[i] >> 4);
            emit_nibble(&stream->cursor, bytes[i] & 0x0Fu);
        }
    }
    stream->position += used;
    stream->nibble += 2u * (uint64_t)used;
    if (stream->nibble == stream->emit_end) stream->status = CUTFONT_OK;
    return used;
}

/* The last glyph asked for is complete after the run byte just read. */
static void runs_done(cutfont_stream *stream)
{
    if (!stream->to_the_end) {
        stream->status = CUTFONT_OK;
    } else if (stream->nibble > stream->emit_end) {
        stream->nibble = stream->emit_end;
        fail(stream, CUTFONT_E_RUNS_LONG, stream->position - 1);
    } else if (stream->position < stream->payload_end) {
        fail(stream, CUTFONT_E_RUNS_LONG, stream->position);
    } else {
        stream->status = CUTFONT_OK;
    }
}

/* Runs that end before the glyphs asked for (before the end of the last one when
   no pixel is sent) only add up their counts: four run bytes at a time, while none
   of the four can reach them, so that take_runs sees the run that does. Stops
   before a count of 0 and before the payload's last byte, which take_runs reads. */
static size_t skip_runs(cutfont_stream *stream, const uint8_t *bytes, size_t size)
{
    const uint64_t before_last = stream->payload_end - stream->position - 1u;
    const size_t limit = before_last < size ? (size_t)before_last : size;
    const int sends = stream->cursor.pixel != NULL || stream->cursor.codes != NULL;
    const uint64_t skip_end = sends ? stream->emit_begin : stream->emit_end;
    size_t i = 0;
    while (i + 4u <= limit && stream->nibble + 4u * MAX_RUN_COUNT < skip_end) {
        const uint32_t word = (uint32_t)bytes[i] | (uint32_t)bytes[i + 1] << 8 | (uint32_t)bytes[i + 2] << 16 |
                              (uint32_t)bytes[i + 3] << 24;
        const uint32_t counts = word >> 4 & 0x0F0F0F0Fu; /* the four counts, a byte each */
        if (((counts - 0x01010101u) & ~counts & 0x80808080u) != 0) break; /* one of them is 0 */
        stream->nibble += (counts * 0x01010101u) >> 24;                  /* their sum, at most 60 */
        i += 4;
    }
    stream->position += i;
    return i;
}

/* Run bytes from the stream's position on; returns the bytes used. */
static size_t take_runs(cutfont_stream *stream, const uint8_t *bytes, size_t size)
{
    size_t i;
    for (i = skip_runs(stream, bytes, size); i < size; ++i) {
        const unsigned count = RUN_COUNT(bytes[i]);
        const uint64_t begin = stream->nibble;
        const uint64_t end = begin + count;
        if (count == 0) {
            fail(stream, CUTFONT_E_ZERO_RUN, stream->position);
            return i;
        }
        if (end > stream->emit_begin && begin < stream->emit_end &&
            (stream->cursor.pixel != NULL || stream->cursor.codes != NULL)) {
            const uint64_t from = begin > stream->emit_begin ? begin : stream->emit_begin;
            const uint64_t to = end < stream->emit_end ? end : stream->emit_end;
            emit_nibbles(&stream->cursor, RUN_VALUE(bytes[i]), (uint32_t)(to - from));
        }
        stream->nibble = end;
        ++stream->position;
        if (end >= stream->emit_end) {
            runs_done(stream);
            return i + 1;
        }
        if (stream->position == stream->payload_end) {
            fail(stream, CUTFONT_E_RUNS_SHORT, stream->position);
            return i + 1;
        }
    }
    return size;
}

int cutfont_stream_feed(cutfont_stream *stream, size_t offset, const uint8_t *bytes, size_t size)
{
    uint64_t at = offset;
    if (stream == NULL) return CUTFONT_E_ARGUMENT;
    if (stream->status != CUTFONT_MORE) return stream->status;
    if (bytes == NULL && size > 0) return stream->status = CUTFONT_E_ARGUMENT;
    if (at > stream->position) return stream->status = CUTFONT_E_GAP;

    while (stream->status == CUTFONT_MORE) {
        size_t used;
        if (at + size <= stream->position) break; /* all before what the stream waits for */
        if (at < stream->position) {
            const size_t skip = (size_t)(stream->position - at);
            bytes += skip;
            size -= skip;
            at += skip;
        }
        if (stream->position < CUTFONT_HEADER_SIZE) {
            stream->header[stream->position] = *bytes;
            used = 1;
            if (++stream->position == CUTFONT_HEADER_SIZE) start_payload(stream);
        } else if (!stream->info.compressed) {
            used = take_plain(stream, bytes, size);
        } else {
            used = take_runs(stream, bytes, size);
        }
        bytes += used;
        size -= used;
        at += used;
    }
    return stream->status;
}

int cutfont_stream_finish(cutfont_stream *stream)
{
    if (stream == NULL) return CUTFONT_E_ARGUMENT;
    if (stream->status != CUTFONT_MORE) return stream->status;
    if (stream->position < CUTFONT_HEADER_SIZE) return fail(stream, CUTFONT_E_SHORT_HEADER, stream->position);
    return fail(stream, CUTFONT_E_TRUNCATED, stream->position);
}

size_t cutfont_stream_wanted(const cutfont_stream *stream)
{
    return stream == NULL ? 0 : (size_t)stream->position;
}

const cutfont_info *cutfont_stream_info(const cutfont_stream *stream)
{
    if (stream == NULL || stream->position < CUTFONT_HEADER_SIZE) return NULL;
    return &stream->info;
}

cutfont_damage cutfont_stream_damage(const cutfont_stream *stream)
{
    cutfont_damage none = {CUTFONT_OK, 0, 0};
    return stream == NULL ? none : stream->damage;
}

/* ---- Whole files ----------------------------------------------------------- */

/* An index entry: the offset of a run byte, then the nibbles of that run before
   its glyph (0 to 14) in the low 4 bits. */
#define INDEX_OFFSET_SHIFT 4
#define MAX_INDEXED_FILE_SIZE ((size_t)1 << (32 - INDEX_OFFSET_SHIFT))

/* The index cutfont_draw_indexed starts from. */
typedef struct {
    const uint32_t *entries;
    size_t count;
    unsigned step_bits;
} index_view;

/* A glyph of a plain file straight into codes: its lines lie at a fixed offset. */
static void unpack_plain_glyph(const uint8_t *file, const cutfont_info *info, uint32_t glyph, uint8_t *codes)
{
    const unsigned bits = info->bits_per_pixel;
    const unsigned mask = (1u << bits) - 1u;
    const uint32_t line_bytes = LINE_BYTES(info);
    const uint8_t *line = file + CUTFONT_HEADER_SIZE + (size_t)glyph * GLYPH_BYTES(info);
    uint32_t x, y;
    for (y = 0; y < info->height; ++y, line += line_bytes) {
        for (x = 0; x < info->width; ++x) {
            const unsigned bit = x * bits; /* pixels from the most significant bit down */
            *codes++ = (uint8_t)(line[bit / 8u] >> (8u - bits - bit % 8u) & mask);
        }
    }
}

/* Runs wholly before nibble `begin` only add up their counts: four run bytes at a
   time while none of the four can reach it and none is 0. Returns the first run
   byte not counted; *nibble is then the number of nibbles before it. */
static const uint8_t *count_runs(const uint8_t *run, const uint8_t *end, uint32_t *nibble, uint32_t begin)
{
    while (end - run >= 4 && *nibble + 4u * MAX_RUN_COUNT < begin) {
        const uint32_t word = (uint32_t)run[0] | (uint32_t)run[1] << 8 | (uint32_t)run[2] << 16 |
                              (uint32_t)run[3] << 24;
        const uint32_t counts = word >> 4 & 0x0F0F0F0Fu; /* the four counts, a byte each */
        if (((counts - 0x01010101u) & ~counts & 0x80808080u) != 0) break; /* one of them is 0 */
        *nibble += (counts * 0x01010101u) >> 24;                         /* their sum, at most 60 */
        run += 4;
    }
    return run;
}

/* The glyph at the cursor from the runs of a whole compressed file, the first of
   them at `run` with `nibble` nibbles of the plain payload before it. The runs are
   read up to the glyph's end, and for the last glyph to the payload's end.
   Nibble numbers fit in 32 bits: a payload holds at most 128 x 255 x 65,535 bytes. */
static int draw_runs(const uint8_t *file, const cutfont_info *info, const uint8_t *run, uint32_t nibble,
                     cutfont_cursor *cursor)
{
    const uint8_t *const payload_end = file + CUTFONT_HEADER_SIZE + info->payload_size;
    const uint32_t glyph = cursor->glyph;
    const uint32_t begin = glyph * (cursor->line_nibbles * info->height);
    const uint32_t end = begin + cursor->line_nibbles * info->height;
    for (run = count_runs(run, payload_end, &nibble, begin); nibble < end; ++run) {
        unsigned count;
        if (run == payload_end) return CUTFONT_E_RUNS_SHORT;
        count = RUN_COUNT(*run);
        if (count == 0) return CUTFONT_E_ZERO_RUN;
        if (nibble + count > begin) {
            const uint32_t from = nibble > begin ? nibble : begin;
            const uint32_t to = nibble + count < end ? nibble + count : end;
            emit_nibbles(cursor, RUN_VALUE(*run), to - from);
        }
        nibble += count;
    }
    if (glyph + 1u == info->glyph_count && (nibble > end || run != payload_end)) return CUTFONT_E_RUNS_LONG;
    return CUTFONT_OK;
}

/* One glyph of a whole file to the cursor's callback, or, when its codes are not
   NULL, into them. A plain glyph's nibbles lie at a fixed offset; a compressed
   one's runs are read from the start of the payload, or from the index entry at or
   before the glyph when there is an index. */
static int decode_glyph(const uint8_t *file, size_t file_size, uint32_t glyph, cutfont_cursor *cursor,
                        const index_view *index)
{
    cutfont_info info;
    const uint8_t *run = file + CUTFONT_HEADER_SIZE;
    uint32_t nibble = 0; /* before run */
    int code = read_info(file, file_size, &info, NULL);
    if (code != CUTFONT_OK) return code;
    if (glyph >= info.glyph_count) return CUTFONT_E_GLYPH_RANGE;
    if (cursor->codes != NULL && !info.compressed) {
        unpack_plain_glyph(file, &info, glyph, cursor->codes);
        return CUTFONT_OK;
    }
    cursor_start(cursor, &info, glyph);
    if (!info.compressed) {
        const uint32_t glyph_bytes = GLYPH_BYTES(&info);
        const uint8_t *byte = file + CUTFONT_HEADER_SIZE + (size_t)glyph * glyph_bytes;
        const uint8_t *const glyph_end = byte + glyph_bytes;
        for (; byte != glyph_end; ++byte) {
            emit_nibble(cursor, *byte >> 4);
            emit_nibble(cursor, *byte & 0x0Fu);
        }
        return CUTFONT_OK;
    }
    if (index != NULL) {
        /* The entry's glyph starts `before` nibbles into the run at offset. */
        const uint32_t first = glyph >> index->step_bits;
        uint32_t entry, offset, before;
        if (index->entries == NULL || first >= index->count) return CUTFONT_E_ARGUMENT;
        entry = index->entries[first];
        offset = entry >> INDEX_OFFSET_SHIFT;
        before = entry & ((1u << INDEX_OFFSET_SHIFT) - 1u);
        if (offset < CUTFONT_HEADER_SIZE || offset >= CUTFONT_HEADER_SIZE + (uint64_t)info.payload_size ||
            before >= RUN_COUNT(file[offset])) {
            return CUTFONT_E_ARGUMENT;
        }
        run = file + offset;
        nibble = (first << index->step_bits) * GLYPH_BYTES(&info) * 2u - before;
    }
    return draw_runs(file, &info, run, nibble, cursor);
}

int cutfont_draw(const uint8_t *file, size_t file_size, uint32_t glyph,
                 cutfont_pixel_fn pixel, void *context)
{
    cutfont_cursor cursor;
    if ((file == NULL && file_size > 0) || pixel == NULL) return CUTFONT_E_ARGUMENT;
    cursor.pixel = pixel;
    cursor.context = context;
    cursor.codes = NULL;
    return decode_glyph(file, file_size, glyph, &cursor, NULL);
}

int cutfont_glyph(const uint8_t *file, size_t file_size, uint32_t glyph,
                  uint8_t *codes, size_t codes_size)
{
    cutfont_cursor cursor;
    cutfont_info info;
    int code;
    if ((file == NULL && file_size > 0) || codes == NULL) return CUTFONT_E_ARGUMENT;
    code = read_info(file, file_size, &info, NULL);
    if (code != CUTFONT_OK) return code;
    if (glyph >= info.glyph_count) return CUTFONT_E_GLYPH_RANGE;
    if (codes_size < (size_t)info.width * info.height) return CUTFONT_E_BUFFER;
    cursor.pixel = NULL;
    cursor.context = NULL;
    cursor.codes = codes; /* written directly: a call a pixel costs more than the decoding */
    return decode_glyph(file, file_size, glyph, &cursor, NULL);
}

/* ---- The index of a compressed file ---------------------------------------- */

int cutfont_index_build(const uint8_t *file, size_t file_size, unsigned step_bits,
                        uint32_t *entries, size_t capacity)
{
    cutfont_info info;
    const uint8_t *run, *payload_end;
    uint32_t nibble = 0, next = 0, total, step_nibbles, needed, entry = 0;
    int code;
    if ((file == NULL && file_size > 0) || step_bits > CUTFONT_MAX_INDEX_STEP_BITS) return CUTFONT_E_ARGUMENT;
    code = read_info(file, file_size, &info, NULL);
    if (code != CUTFONT_OK) return code;
    needed = CUTFONT_INDEX_ENTRIES(info.glyph_count, step_bits);
    if (capacity < needed || (entries == NULL && needed > 0)) return CUTFONT_E_BUFFER;
    if (!info.compressed) return CUTFONT_OK;
    if (file_size >= MAX_INDEXED_FILE_SIZE) return CUTFONT_E_ARGUMENT;
    total = PLAIN_PAYLOAD_SIZE(&info) * 2u;
    step_nibbles = GLYPH_BYTES(&info) * 2u << step_bits; /* at most 2 x 32,640 x 256 */
    payload_end = file + CUTFONT_HEADER_SIZE + info.payload_size;
    for (run = file + CUTFONT_HEADER_SIZE; run != payload_end && nibble < total; ++run) {
        const unsigned count = RUN_COUNT(*run);
        if (count == 0) return CUTFONT_E_ZERO_RUN;
        /* The glyphs whose first nibble lies in this run. */
        for (; entry < needed && next < nibble + count; ++entry, next += step_nibbles) {
            entries[entry] = (uint32_t)(run - file) << INDEX_OFFSET_SHIFT | (next - nibble);
        }
        nibble += count;
    }
    if (nibble < total) return CUTFONT_E_RUNS_SHORT;
    if (nibble > total || run != payload_end) return CUTFONT_E_RUNS_LONG;
    return CUTFONT_OK;
}

int cutfont_draw_indexed(const uint8_t *file, size_t file_size, const uint32_t *entries, size_t entry_count,
                         unsigned step_bits, uint32_t glyph, cutfont_pixel_fn pixel, void *context)
{
    cutfont_cursor cursor;
    index_view index;
    if ((file == NULL && file_size > 0) || pixel == NULL || step_bits > CUTFONT_MAX_INDEX_STEP_BITS) {
        return CUTFONT_E_ARGUMENT;
    }
    index.entries = entries;
    index.count = entry_count;
    index.step_bits = step_bits;
    cursor.pixel = pixel;
    cursor.context = context;
    cursor.codes = NULL;
    return decode_glyph(file, file_size, glyph, &cursor, &index); /* a plain file needs no index */
}

int cutfont_check(const uint8_t *file, size_t file_size, cutfont_damage *damage)
{
    cutfont_stream stream;
    cutfont_info info;
    int code;
    if (file == NULL && file_size > 0) return CUTFONT_E_ARGUMENT;
    set_damage(damage, CUTFONT_OK, 0, 0);
    if (file_size < CUTFONT_HEADER_SIZE) return read_info(file, file_size, &info, damage);
    /* The payload is walked first, so that damage inside it is told where it
       lies even in a file cut short. */
    cutfont_stream_init(&stream, 0, CUTFONT_ALL_GLYPHS, NULL, NULL);
    code = cutfont_stream_feed(&stream, 0, file, file_size);
    if (code == CUTFONT_MORE) code = cutfont_stream_finish(&stream);
    if (code == CUTFONT_OK && file_size > stream.payload_end) {
        set_damage(&stream.damage, CUTFONT_E_TRAILING, stream.payload_end, stream.info.glyph_count);
        code = CUTFONT_E_TRAILING;
    }
    if (damage != NULL) *damage = stream.damage;
    return code;
}
