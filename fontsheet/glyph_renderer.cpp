#include "fontsheet/glyph_renderer.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "fontsheet/char_spec.h"
#include "fontsheet/font_face.h"

namespace cutimage {
namespace {

constexpr int64_t kCharsPerAdvanceBlock = 4096;
constexpr int64_t kGlyphsPerDrawBlock = 256;  // whole rows of cells: no two threads share a pixel byte

using BlockWork = std::function<Status(FontFace& font, int64_t block)>;

// Runs work over blocks 0 to blocks - 1, handed out one at a time to threads that
// each open their own face. Stops at the first failure and returns its message.
Status ForEachBlock(const SheetRequest& request, int64_t blocks, const BlockWork& work) {
  if (blocks == 0) return {};
  const int64_t cores =
      request.threads > 0 ? int64_t{request.threads} : int64_t{std::max(1u, std::thread::hardware_concurrency())};
  const int64_t threadCount = std::min(cores, blocks);
  std::atomic<int64_t> nextBlock{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  std::string error;
  const auto fail = [&](const std::string& problem) {
    std::lock_guard lock(errorLock);
    if (!failed.exchange(true)) error = request.fontName + ": " + problem;
  };
  const auto run = [&] {
    Result<FontFace> font = FontFace::Open(request.fontBytes, request.pixelSize);
    if (!font) return fail(font.error());
    while (!failed) {
      const int64_t block = nextBlock++;
      if (block >= blocks) return;
      if (Status done = work(*font, block); !done) return fail(done.error());
    }
  };
  std::vector<std::thread> threads;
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

// The widest advance among the glyphs found; the font's own widest when none is.
Result<int> WidestAdvance(const SheetRequest& request, const FontFace& font,
                          const std::vector<uint32_t>& glyphIndices) {
  const int64_t count = static_cast<int64_t>(glyphIndices.size());
  if (std::all_of(glyphIndices.begin(), glyphIndices.end(), [](uint32_t index) { return index == 0; })) {
    return font.MaxAdvance();
  }
  const int64_t blocks = (count + kCharsPerAdvanceBlock - 1) / kCharsPerAdvanceBlock;
  std::vector<int> widest(static_cast<size_t>(blocks), 0);
  const BlockWork work = [&](FontFace& face, int64_t block) -> Status {
    const int64_t end = std::min(count, (block + 1) * kCharsPerAdvanceBlock);
    for (int64_t i = block * kCharsPerAdvanceBlock; i < end; ++i) {
      if (glyphIndices[i] == 0) continue;
      const Result<int> advance = face.Advance(glyphIndices[i], request.bits);
      if (!advance) return Fail(CodePointName(request.chars[i]) + ": " + advance.error());
      widest[block] = std::max(widest[block], *advance);
    }
    return {};
  };
  if (Status done = ForEachBlock(request, blocks, work); !done) return Fail(done.error());
  return *std::max_element(widest.begin(), widest.end());
}

}  // namespace

Result<SheetPlan> PlanFontSheet(const SheetRequest& request) {
  const int64_t count = static_cast<int64_t>(request.chars.size());
  if (count == 0) return Fail("no characters to render");
  // The grid's count first: a million characters are refused before any is looked up.
  if (Result<SheetLayout> counted = PlanSheet(count, request.cols, 1, 1); !counted) return Fail(counted.error());
  Result<FontFace> font = FontFace::Open(request.fontBytes, request.pixelSize);
  if (!font) return Fail(request.fontName + ": " + font.error());

  SheetPlan plan;
  plan.baseline = font->Ascender();
  plan.glyphIndices.reserve(request.chars.size());
  for (char32_t codePoint : request.chars) {
    const uint32_t index = font->GlyphIndex(codePoint);
    plan.glyphIndices.push_back(index);
    if (index == 0) plan.missing.push_back(codePoint);
  }
  int cellWidth = request.cellWidth;
  if (cellWidth == 0) {
    const Result<int> widest = WidestAdvance(request, *font, plan.glyphIndices);
    if (!widest) return Fail(widest.error());
    cellWidth = *widest;
  }
  const int cellHeight = request.cellHeight != 0 ? request.cellHeight : font->Ascender() + font->Descender();
  const Result<SheetLayout> layout = PlanSheet(count, request.cols, cellWidth, cellHeight);
  if (!layout) return Fail(layout.error());
  plan.layout = *layout;
  return plan;
}

Result<SheetDrawing> DrawFontSheet(const SheetRequest& request, const SheetPlan& plan) {
  SheetDrawing drawing;
  drawing.pixels.assign(SheetPixelBytes(plan.layout), 0);
  const int64_t count = static_cast<int64_t>(plan.glyphIndices.size());
  const int64_t rowsPerBlock = std::max<int64_t>(1, kGlyphsPerDrawBlock / plan.layout.cols);
  const int64_t glyphsPerBlock = rowsPerBlock * plan.layout.cols;
  const int64_t blocks = (count + glyphsPerBlock - 1) / glyphsPerBlock;
  std::vector<std::vector<char32_t>> clipped(static_cast<size_t>(blocks));
  const BlockWork work = [&](FontFace& font, int64_t block) -> Status {
    const int64_t end = std::min(count, (block + 1) * glyphsPerBlock);
    for (int64_t cell = block * glyphsPerBlock; cell < end; ++cell) {
      if (plan.glyphIndices[cell] == 0) continue;
      const Result<GlyphInk> ink = font.Render(plan.glyphIndices[cell], request.bits);
      if (!ink) return Fail(CodePointName(request.chars[cell]) + ": " + ink.error());
      if (PlaceGlyph(plan.layout, plan.baseline, cell, *ink, drawing.pixels)) {
        clipped[block].push_back(request.chars[cell]);
      }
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
