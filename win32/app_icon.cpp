/*
 * Turns the shared pixels for one icon size into a native icon. The pixels are copied into a
 * top-down 32-bit DIB section that carries its own alpha, and a one-bit mask bitmap is made
 * alongside it. Both bitmaps go to CreateIconIndirect, and both are deleted once the icon exists.
 */
#include "win32/app_icon.h"

#include <cstring>
#include <vector>

#include "platform/app_icon_pixels.h"

namespace cutimage::win32 {

HICON CreateAppIcon(int size) {
  const std::vector<uint32_t> pixels = AppIconPixels(size);
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = size;
  header.bV5Height = -size;  // rows from the top, as the pixels come
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  // These masks read each pixel word as 0xAARRGGBB: alpha in the top byte and blue in the lowest.
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  // Copies the whole pixel vector as it comes, one word a pixel in row order from the top.
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);  // unused: the colour bitmap has alpha

  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace cutimage::win32
