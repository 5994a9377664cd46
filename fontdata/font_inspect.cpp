/*
 * Inspects font data files for the inspect command. InspectFontFile reads a file and hands its
 * bytes to InspectFontBytes, which fills a FontFileReport from the cutfont decoder's header info
 * and damage check. When asked, it also decodes the glyph pixels through a cutfont stream into one
 * flat code buffer. ProblemMessage and SummaryText turn a report into text, SummaryJson turns
 * reports into JSON, and GlyphAscii draws one glyph's codes as characters. A report with readError
 * set carries no header, damage or codes, and the formatters test readError before anything else.
 */
#include "fontdata/font_inspect.h"

#include <cerrno>
#include <cstdio>

#include "platform/file_io.h"
#include "platform/file_system.h"

namespace cutimage {
namespace {

// Collects the pixels a cutfont stream sends; they arrive glyph by glyph, row by row.
void CollectPixel(void* context, uint32_t, uint32_t, uint32_t, uint8_t code) {
  // context is the report's codes vector passed to cutfont_stream_init; the coordinates are
  // ignored because glyphs arrive in order, so a code's place follows from how many came before
  // it.
  static_cast<std::vector<uint8_t>*>(context)->push_back(code);
}

// Damage inside the glyph data names the glyph it falls in.
bool DamageInsideAGlyph(const cutfont_damage& damage, uint32_t glyphCount) {
  // Only these three codes place the damage in the payload; for other codes the glyph field is not
  // reported. The bound check keeps a glyph index at or past the count out of the message.
  const bool payloadDamage = damage.code == CUTFONT_E_TRUNCATED || damage.code == CUTFONT_E_ZERO_RUN ||
                             damage.code == CUTFONT_E_RUNS_SHORT;
  return payloadDamage && damage.glyph < glyphCount;
}

std::string Percent(uint64_t part, uint64_t whole) {
  char text[32];
  // A whole of zero gives "0.0 %" instead of a division by zero; 300 of 1200 gives "25.0 %".
  std::snprintf(text, sizeof text, "%.1f %%", whole == 0 ? 0.0 : 100.0 * double(part) / double(whole));
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string DamageReason(const FontFileReport& report) {
  std::string reason = cutfont_error_text(report.damage.code);
  if (DamageInsideAGlyph(report.damage, report.info.glyph_count)) {
    // For example "... (glyph 7 of 256)".
    reason += " (glyph " + std::to_string(report.damage.glyph) + " of " + std::to_string(report.info.glyph_count) + ")";
  }
  return reason;
}

std::string Item(const char* label, const std::string& value) {
  char line[32];
  std::snprintf(line, sizeof line, "  %-15s ", label);
  return line + value + "\n";
}

std::string JsonFile(const FontFileReport& report) {
  std::string json = "{\"file\":" + JsonString(report.name);
  // An unreadable file gets only its name and its error, with no sizes and no damage.
  if (!report.readError.empty()) return json + ",\"error\":" + JsonString(report.readError) + "}";
  json += ",\"file_bytes\":" + std::to_string(report.fileBytes);
  if (report.headerRead) {
    const cutfont_info& info = report.info;
    // payload_bytes is the real byte count after the header; with headerRead set, fileBytes is at
    // least 16, so the subtraction cannot wrap.
    json += ",\"glyph_count\":" + std::to_string(info.glyph_count) + ",\"first_glyph\":" +
            std::to_string(report.firstGlyph) + ",\"width\":" + std::to_string(info.width) +
            ",\"height\":" + std::to_string(info.height) + ",\"bits_per_pixel\":" +
            std::to_string(info.bits_per_pixel) + ",\"compressed\":" + (info.compressed ? "true" : "false") +
            ",\"size_field\":" + std::to_string(info.payload_size) + ",\"payload_bytes\":" +
            std::to_string(report.fileBytes - CUTFONT_HEADER_SIZE) + ",\"plain_payload_bytes\":" +
            std::to_string(cutfont_plain_payload_size(&info));
  }
  json += ",\"damage\":";
  // damage is null for a sound file, otherwise an object with the offset and the reason.
  if (report.damage.code == CUTFONT_OK) return json + "null}";
  return json + "{\"offset\":" + std::to_string(report.damage.offset) + ",\"reason\":" +
         JsonString(DamageReason(report)) + "}}";
}

}  // namespace

std::span<const uint8_t> FontFileReport::GlyphCodes(uint32_t glyph) const {
  // Codes lie glyph after glyph, width x height each, so glyph 3 of 10 x 12 glyphs starts at code
  // 360.
  const size_t size = size_t(info.width) * info.height;
  return std::span<const uint8_t>(codes).subspan(glyph * size, size);
}

FontFileReport InspectFontBytes(const std::string& name, std::span<const uint8_t> file, uint32_t firstGlyph,
                                bool decode) {
  FontFileReport report;
  report.name = name;
  report.fileBytes = file.size();
  report.firstGlyph = firstGlyph;
  // headerRead is judged from the length alone; info and damage are filled by the decoder whatever
  // the length.
  report.headerRead = file.size() >= CUTFONT_HEADER_SIZE;
  cutfont_read_info(file.data(), file.size(), &report.info);
  cutfont_check(file.data(), file.size(), &report.damage);
  // Without decode, or without a header, codes stay empty and glyphsDecoded stays 0.
  if (!decode || !report.headerRead) return report;

  const size_t glyphSize = size_t(report.info.width) * report.info.height;
  // The full size is reserved only for a sound file, the one case where every glyph is expected to
  // decode.
  if (report.damage.code == CUTFONT_OK) report.codes.reserve(glyphSize * report.info.glyph_count);
  cutfont_stream stream;
  cutfont_stream_init(&stream, 0, CUTFONT_ALL_GLYPHS, CollectPixel, &report.codes);
  // cutfont_stream_finish is called only when feed returns CUTFONT_MORE after being given the
  // whole file.
  if (cutfont_stream_feed(&stream, 0, file.data(), file.size()) == CUTFONT_MORE) cutfont_stream_finish(&stream);
  // Glyphs cut short by damage are left out.
  report.glyphsDecoded = glyphSize == 0 ? 0 : uint32_t(report.codes.size() / glyphSize);
  // Only whole glyphs are kept: 10 x 12 glyphs with 1000 collected codes give 8 glyphs and 960
  // codes. A glyph size of 0 gives 0 glyphs.
  report.codes.resize(report.glyphsDecoded * glyphSize);
  return report;
}

FontFileReport UnreadableFontFile(const std::string& name, const std::string& reason, uint32_t firstGlyph) {
  FontFileReport report;
  report.name = name;
  report.readError = reason;
  report.firstGlyph = firstGlyph;
  return report;
}

FontFileReport InspectFontFile(const std::string& path, uint32_t firstGlyph, bool decode) {
  std::vector<uint8_t> bytes;
  // errno is read right after ReadWholeFile fails, so the message names the failure's cause.
  switch (ReadWholeFile(path, bytes)) {
    case ReadStatus::CannotOpen:
      return UnreadableFontFile(path, "cannot open the file: " + FileErrorText(errno), firstGlyph);
    case ReadStatus::ReadError:
      return UnreadableFontFile(path, "read error: " + FileErrorText(errno), firstGlyph);
    case ReadStatus::Ok:
      break;
  }
  return InspectFontBytes(path, bytes, firstGlyph, decode);
}

std::string ProblemMessage(const FontFileReport& report) {
  // A read error outranks damage; a readable file without damage yields an empty string.
  if (!report.readError.empty()) return report.name + ": " + report.readError;
  if (report.damage.code == CUTFONT_OK) return "";
  return report.name + ": damaged at byte offset " + std::to_string(report.damage.offset) + ": " +
         DamageReason(report);
}

std::string SummaryText(const FontFileReport& report) {
  std::string text = report.name + "\n";
  if (!report.readError.empty()) return text + Item("error", report.readError);
  if (report.headerRead) {
    const cutfont_info& info = report.info;
    const uint32_t plainSize = cutfont_plain_payload_size(&info);
    const uint64_t payload = report.fileBytes - CUTFONT_HEADER_SIZE;
    // With 256 glyphs numbered from 512 the range reads 512 to 767. With no glyphs the range is
    // left out, which avoids computing firstGlyph - 1.
    std::string numbers = info.glyph_count == 0 ? "" : " (numbers " + std::to_string(report.firstGlyph) + " to " +
                                                           std::to_string(report.firstGlyph + info.glyph_count - 1) + ")";
    text += Item("glyphs", std::to_string(info.glyph_count) + numbers);
    text += Item("glyph size", std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels");
    // A bits-per-pixel value of 0 is shown as "unknown".
    text += Item("bits per pixel", info.bits_per_pixel == 0 ? "unknown" : std::to_string(info.bits_per_pixel));
    text += Item("compressed", info.compressed ? "yes" : "no");
    text += Item("size field", std::to_string(info.payload_size) + (info.compressed ? " (run bytes)" : " (payload bytes)"));
    text += Item("file bytes", std::to_string(report.fileBytes));
    // The ratio appears only for a compressed file with a nonzero plain size; 4096 payload bytes
    // of a 16384-byte plain payload show "25.0 %".
    text += Item("payload bytes", std::to_string(payload) + (info.compressed && plainSize > 0
                                                                  ? " (" + Percent(payload, plainSize) + " of the plain payload)"
                                                                  : ""));
    text += Item("plain payload", std::to_string(plainSize) + " bytes");
  } else {
    text += Item("file bytes", std::to_string(report.fileBytes));
  }
  if (report.damage.code != CUTFONT_OK) {
    text += Item("damaged", "at byte offset " + std::to_string(report.damage.offset) + ": " + DamageReason(report));
  }
  return text;
}

std::string SummaryJson(const std::vector<FontFileReport>& reports) {
  std::string json = "{\"files\":[";
  uint64_t glyphs = 0;
  int damaged = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    if (i > 0) json += ",";
    json += JsonFile(reports[i]);
    // The total adds each file's header glyph count, damaged or not, the same count that
    // firstGlyph numbering steps by.
    glyphs += reports[i].NumberedGlyphs();
    // A file counts as damaged when it could not be read or when the check reported damage.
    damaged += reports[i].Sound() ? 0 : 1;
  }
  return json + "],\"glyph_count\":" + std::to_string(glyphs) + ",\"damaged_files\":" + std::to_string(damaged) + "}\n";
}

std::string GlyphAscii(uint32_t number, uint32_t width, uint32_t height, std::span<const uint8_t> codes) {
  // Code 0 draws as '.', and codes 1 to 15 as their hexadecimal digit; the mask below keeps every
  // index within these 16 characters.
  static constexpr char kDigits[] = ".123456789ABCDEF";
  std::string text = "glyph " + std::to_string(number) + "\n";
  // Each line takes width characters plus a newline.
  text.reserve(text.size() + size_t(width + 1) * height);
  for (uint32_t y = 0; y < height; ++y) {
    // codes must hold at least width x height entries, read row by row.
    for (uint32_t x = 0; x < width; ++x) text += kDigits[codes[size_t(y) * width + x] & 0x0F];
    text += '\n';
  }
  return text;
}

}  // namespace cutimage
