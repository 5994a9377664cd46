/*
 * Plans and draws a glyph sheet. PlanFontSheet opens every font once on the calling thread and
 * gives each character the glyph of the first font that has it. It then measures the advances,
 * gathers kerning if asked, and works out the baseline and cell size of the grid. DrawFontSheet
 * renders each found glyph into its cell. Both hand their per-character work to ForEachBlock,
 * whose threads each keep a ThreadFaces that opens faces on first use; each block writes only its
 * own slots of the plan or drawing.
 */
#include "fontsheet/glyph_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"

namespace cutimage {
namespace {

// Characters measured per block: 10000 characters make (10000 + 4095) / 4096 = 3 blocks, the last
// holding 1808.
constexpr int64_t kCharsPerAdvanceBlock = 4096;
constexpr int64_t kGlyphsPerDrawBlock = 256;  // whole rows of cells: no two threads share a pixel byte

// One thread's faces of the request's fonts, each opened when first asked for:
// FreeType's objects are not shared between threads.
class ThreadFaces {
 public:
  // One empty slot per font of the request, so the vector never grows and the pointers Face
  // returns stay valid as long as this object lives.
  explicit ThreadFaces(const SheetRequest& request) : request_(request), faces_(request.fonts.size()) {}

  Result<FontFace*> Face(int font) {
    std::optional<FontFace>& face = faces_[static_cast<size_t>(font)];
    // A face is opened on first use, at the request's size and with the font's encoding; a failure
    // carries the font's name and leaves the slot empty, so a later call tries again.
    if (!face) {
      const SheetFont& sheetFont = request_.fonts[font];
      Result<FontFace> opened = FontFace::Open(sheetFont.bytes, request_.pixelSize, sheetFont.encoding);
      if (!opened) return Fail(request_.fonts[font].name + ": " + opened.error());
      face = std::move(*opened);
    }
    return &*face;
  }

 private:
  const SheetRequest& request_;
  std::vector<std::optional<FontFace>> faces_;
};

using BlockWork = std::function<Status(ThreadFaces& faces, int64_t block)>;

// Runs work over blocks 0 to blocks - 1, handed out one at a time to threads that
// each open their own faces. Stops at the first failure and returns its message.
Status ForEachBlock(const SheetRequest& request, int64_t blocks, const BlockWork& work) {
  // With no blocks, no thread is started and the result is success.
  if (blocks == 0) return {};
  // hardware_concurrency may report 0, so at least one thread is used.
  const int64_t cores =
      request.threads > 0 ? int64_t{request.threads} : int64_t{std::max(1u, std::thread::hardware_concurrency())};
  // Never more threads than blocks: 3 blocks on 8 cores use 3 threads, the calling one among them.
  const int64_t threadCount = std::min(cores, blocks);
  std::atomic<int64_t> nextBlock{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  std::string error;
  // The exchange lets only the first failing thread write error; later failures are dropped.
  const auto fail = [&](const std::string& problem) {
    std::lock_guard lock(errorLock);
    if (!failed.exchange(true)) error = problem;
  };
  const auto run = [&] {
    ThreadFaces faces(request);
    // The flag is checked before each block is taken, so no new block starts after a failure,
    // though blocks already taken run to their end; the atomic increment gives each block to
    // exactly one thread.
    while (!failed) {
      const int64_t block = nextBlock++;
      if (block >= blocks) return;
      if (Status done = work(faces, block); !done) return fail(done.error());
    }
  };
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread runs the loop too, so threadCount - 1 threads are
  // spawned.
  for (int64_t i = 1; i < threadCount; ++i) {
    try {
      threads.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those running share the blocks
    }
  }
  run();
  for (std::thread& thread : threads) thread.join();
  if (failed) return Fail(error);
  return {};
}

// "DejaVuSans.ttf: U+0041: ...": a failure with a character's glyph.
std::string GlyphProblem(const SheetRequest& request, const SheetPlan& plan, int64_t i, const std::string& problem) {
  return request.fonts[plan.fontNumbers[i]].name + ": " + CodePointName(request.chars[i]) + ": " + problem;
}

// Every glyph's advance, as the renderer moves the pen after it.
Status MeasureAdvances(const SheetRequest& request, SheetPlan& plan) {
  const int64_t count = static_cast<int64_t>(plan.glyphIndices.size());
  // Characters no font has keep an advance of 0, which PlanFontSheet relies on when it takes the
  // widest advance.
  plan.advances.assign(plan.glyphIndices.size(), 0);
  const GlyphMargins margins = request.style ? request.style->Margins() : GlyphMargins{};
  const int64_t blocks = (count + kCharsPerAdvanceBlock - 1) / kCharsPerAdvanceBlock;
  const BlockWork work = [&](ThreadFaces& faces, int64_t block) -> Status {
    const int64_t end = std::min(count, (block + 1) * kCharsPerAdvanceBlock);
    for (int64_t i = block * kCharsPerAdvanceBlock; i < end; ++i) {
      if (plan.fontNumbers[i] == kNoFont) continue;
      Result<FontFace*> face = faces.Face(plan.fontNumbers[i]);
      if (!face) return Fail(face.error());
      const Result<int> advance = (*face)->Advance(plan.glyphIndices[i], request.bits);
      if (!advance) return Fail(GlyphProblem(request, plan, i, advance.error()));
      // The style's margins widen each advance: an advance of 8 with margins 1 and 2 becomes 11.
      plan.advances[i] = *advance + margins.left + margins.right;
    }
    return {};
  };
  return ForEachBlock(request, blocks, work);
}

// The pairs of characters each font kerns at the request's size, in whole pixels,
// those below the request's smallest left out. Only the glyphs of the characters a
// font shows are asked about; a font whose tables are damaged gives a warning.
void ReadKerning(const SheetRequest& request, const std::vector<FontFace>& fonts, SheetPlan& plan) {
  // At least 1, so a pair that comes to 0 pixels is always dropped and no CharKerning holds 0.
  const int smallest = std::max(1, request.kernMin);
  for (size_t font = 0; font < fonts.size(); ++font) {
    const int unitsPerEm = fonts[font].UnitsPerEm();
    // Bitmap fonts (0 units per em) and fonts that show none of the characters are skipped.
    if (unitsPerEm == 0 || plan.charsPerFont[font] == 0) continue;
    std::vector<std::pair<uint16_t, int64_t>> charsOfGlyph;  // glyph, character: by glyph
    for (size_t i = 0; i < plan.glyphIndices.size(); ++i) {
      // Glyphs above 0xFFFF do not fit the 16-bit glyphs PairKerning takes, so their characters
      // get no kerning.
      if (plan.fontNumbers[i] == static_cast<int>(font) && plan.glyphIndices[i] <= 0xFFFF) {
        charsOfGlyph.emplace_back(static_cast<uint16_t>(plan.glyphIndices[i]), static_cast<int64_t>(i));
      }
    }
    // Sorting by glyph, then character, lets the loop below build the sorted list of distinct
    // glyphs that PairKerning takes, and lets charsOf find a glyph's characters by binary search.
    std::sort(charsOfGlyph.begin(), charsOfGlyph.end());
    std::vector<uint16_t> glyphs;
    for (const auto& [glyph, character] : charsOfGlyph) {
      if (glyphs.empty() || glyphs.back() != glyph) glyphs.push_back(glyph);
    }
    const Result<std::vector<GlyphKerning>> pairs = fonts[font].PairKerning(glyphs);
    // A damaged table costs only this font's kerning: the plan still succeeds and the warning is
    // kept.
    if (!pairs) {
      plan.warnings.push_back(request.fonts[font].name + ": " + pairs.error() + "; the sheet has no kerning from it");
      continue;
    }
    // The comparator looks only at the glyph, so the 0 in the probe never matters and the range
    // covers every character drawn with that glyph.
    const auto charsOf = [&](uint16_t glyph) {
      return std::equal_range(charsOfGlyph.begin(), charsOfGlyph.end(), std::pair<uint16_t, int64_t>{glyph, 0},
                              [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    for (const GlyphKerning& pair : *pairs) {
      const int pixels = KerningPixels(pair.value, request.pixelSize, unitsPerEm);
      if (std::abs(pixels) < smallest) continue;
      const auto [leftFirst, leftEnd] = charsOf(pair.left);
      const auto [rightFirst, rightEnd] = charsOf(pair.right);
      // Each character drawn with the left glyph is paired with each drawn with the right one: if
      // two characters share glyph 5 and one uses glyph 9, the pair (5, 9) yields two entries.
      for (auto left = leftFirst; left != leftEnd; ++left) {
        for (auto right = rightFirst; right != rightEnd; ++right) {
          plan.kerning.push_back({left->second, right->second, pixels});
        }
      }
    }
  }
  // One sort after all fonts puts the pairs of every font in left-then-right order.
  std::sort(plan.kerning.begin(), plan.kerning.end(), [](const CharKerning& a, const CharKerning& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
}

}  // namespace

Result<SheetPlan> PlanFontSheet(const SheetRequest& request) {
  const int64_t count = static_cast<int64_t>(request.chars.size());
  if (count == 0) return Fail("no characters to render");
  if (request.fonts.empty()) return Fail("no font to render");
  // The grid's count first: a million characters are refused before any is looked up.
  if (Result<SheetLayout> counted = PlanSheet(count, request.cols, 1, 1); !counted) return Fail(counted.error());
  // These faces serve only the lookup and the kerning on this thread; the worker threads open
  // their own.
  std::vector<FontFace> fonts;
  for (const SheetFont& font : request.fonts) {
    Result<FontFace> face = FontFace::Open(font.bytes, request.pixelSize, font.encoding);
    if (!face) return Fail(font.name + ": " + face.error());
    fonts.push_back(std::move(*face));
  }

  SheetPlan plan;
  for (const FontFace& font : fonts) plan.fontCodes.push_back({font.Encoding(), font.Codes(), font.CodesWithoutCharacter()});
  plan.glyphIndices.assign(request.chars.size(), 0);
  plan.fontNumbers.assign(request.chars.size(), kNoFont);
  plan.charsPerFont.assign(fonts.size(), 0);
  for (size_t i = 0; i < request.chars.size(); ++i) {
    // The inner loop stops at the first font with a nonzero glyph, so earlier fonts win; a
    // character no font has keeps glyph 0 and kNoFont and is listed in missing.
    for (size_t font = 0; font < fonts.size() && plan.fontNumbers[i] == kNoFont; ++font) {
      const uint32_t index = fonts[font].GlyphIndex(request.chars[i]);
      if (index == 0) continue;
      plan.glyphIndices[i] = index;
      plan.fontNumbers[i] = static_cast<int>(font);
      ++plan.charsPerFont[font];
    }
    if (plan.fontNumbers[i] == kNoFont) plan.missing.push_back(request.chars[i]);
  }
  // A failed advance refuses the whole plan, while damaged kerning only adds a warning.
  if (Status measured = MeasureAdvances(request, plan); !measured) return Fail(measured.error());
  if (request.kerning) ReadKerning(request, fonts, plan);

  // The fonts that show a character share one baseline; a sheet of characters no
  // font has takes the first font's measures.
  const bool noneFound = plan.missing.size() == request.chars.size();
  int ascender = 0, descender = 0;
  for (size_t font = 0; font < fonts.size(); ++font) {
    // With none found, only font 0 counts, else only the fonts that show a character. Ascender 12,
    // descender 3 and margins top 1, bottom 2 give baseline 13 and, with no height asked for, a
    // cell 18 rows tall.
    if (noneFound ? font != 0 : plan.charsPerFont[font] == 0) continue;
    ascender = std::max(ascender, fonts[font].Ascender());
    descender = std::max(descender, fonts[font].Descender());
  }
  const GlyphMargins margins = request.style ? request.style->Margins() : GlyphMargins{};
  // Missing characters have advance 0, so the maximum comes from found glyphs; with none found,
  // the first font's widest advance is used.
  const int widestAdvance = noneFound ? fonts[0].MaxAdvance() + margins.left + margins.right
                                      : *std::max_element(plan.advances.begin(), plan.advances.end());
  plan.baseline = ascender + margins.top;
  const int cellWidth = request.cellWidth != 0 ? request.cellWidth : widestAdvance;
  const int cellHeight =
      request.cellHeight != 0 ? request.cellHeight : ascender + descender + margins.top + margins.bottom;
  // The grid is checked again, now with the real cell size.
  const Result<SheetLayout> layout = PlanSheet(count, request.cols, cellWidth, cellHeight);
  if (!layout) return Fail(layout.error());
  plan.layout = *layout;
  return plan;
}

Result<SheetDrawing> DrawFontSheet(const SheetRequest& request, const SheetPlan& plan) {
  SheetDrawing drawing;
  // Zeroed bytes are paper, so cells with nothing to draw need no work.
  drawing.pixels.assign(SheetPixelBytes(plan.layout), 0);
  drawing.inkBoxes.assign(plan.glyphIndices.size(), InkBox{});
  const int64_t count = static_cast<int64_t>(plan.glyphIndices.size());
  // Whole rows per block: 16 columns give 16 rows of 256 glyphs, and 300 columns give one row of
  // 300 glyphs, so a block never splits a row.
  const int64_t rowsPerBlock = std::max<int64_t>(1, kGlyphsPerDrawBlock / plan.layout.cols);
  const int64_t glyphsPerBlock = rowsPerBlock * plan.layout.cols;
  const int64_t blocks = (count + glyphsPerBlock - 1) / glyphsPerBlock;
  // One list per block, so threads never share one; joined below in block order, they keep sheet
  // order.
  std::vector<std::vector<char32_t>> clipped(static_cast<size_t>(blocks));
  // A plain style changes nothing and is skipped; its margins are all 0, so penShift stays 0.
  const GlyphStyle* style = request.style && !request.style->Plain() ? &*request.style : nullptr;
  const int penShift = style != nullptr ? style->Margins().left : 0;  // the styled glyph starts at the pen
  const BlockWork work = [&](ThreadFaces& faces, int64_t block) -> Status {
    const int64_t end = std::min(count, (block + 1) * glyphsPerBlock);
    // One buffer per block, reassigned by StyleGlyph for each glyph before that glyph is placed.
    std::vector<uint8_t> styled;
    for (int64_t cell = block * glyphsPerBlock; cell < end; ++cell) {
      if (plan.fontNumbers[cell] == kNoFont) continue;
      Result<FontFace*> face = faces.Face(plan.fontNumbers[cell]);
      if (!face) return Fail(face.error());
      // The rendered levels last only until this face renders again, so the glyph is styled and
      // placed before the next cell.
      Result<GlyphInk> ink = (*face)->Render(plan.glyphIndices[cell], request.bits);
      if (!ink) return Fail(GlyphProblem(request, plan, cell, ink.error()));
      if (style != nullptr) {
        *ink = StyleGlyph(*ink, *style, styled);
        // StyleGlyph moves left back by the left margin; adding it again puts the styled image's
        // edge where the plain glyph's was, and the glyph's own pixels that many columns to the
        // right, inside the widened advance.
        ink->left += penShift;
      }
      const PlacedGlyph placed = PlaceGlyph(plan.layout, plan.baseline, cell, *ink, drawing.pixels);
      drawing.inkBoxes[cell] = placed.box;
      if (placed.clipped) clipped[block].push_back(request.chars[cell]);
    }
    return {};
  };
  if (Status done = ForEachBlock(request, blocks, work); !done) return Fail(done.error());
  for (const std::vector<char32_t>& inBlock : clipped) {
    drawing.clipped.insert(drawing.clipped.end(), inBlock.begin(), inBlock.end());
  }
  return drawing;
}

}  // namespace cutimage
