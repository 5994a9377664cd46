// Small sheets for the editor's tests written as rows of hexadecimal digits, one a
// pixel, from the top: {"0110", "1001"}.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/sheet_edit.h"

namespace cutimage::testing {

inline SheetEdit SheetOfRows(const std::vector<std::string>& rows, const SheetGrid& grid = {}) {
  std::vector<uint8_t> pixels;
  for (const std::string& row : rows) {
    for (char c : row) pixels.push_back(uint8_t(std::stoi(std::string(1, c), nullptr, 16)));
  }
  Result<SheetEdit> sheet = SheetEdit::Make(int32_t(rows.front().size()), int32_t(rows.size()), std::move(pixels),
                                            Palette16{}, grid);
  EXPECT_TRUE(sheet) << sheet.error();
  return std::move(*sheet);
}

inline std::vector<std::string> RowsOf(const SheetEdit& sheet) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < sheet.Width(); ++x) row += "0123456789ABCDEF"[sheet.At(x, y)];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace cutimage::testing
