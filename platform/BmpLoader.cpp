#include "platform/BmpLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/LittleEndian.h"

namespace vesk {
namespace {

// A BMP file image: the bytes as given, behind a made-up 14-byte file header
// when they are a bare DIB, read as one run of bytes without copying them.
class BmpImage {
 public:
  BmpImage(std::span<const uint8_t> head, std::span<const uint8_t> body)
      : head_(head), body_(body) {}
  uint64_t size() const { return head_.size() + body_.size(); }
  uint8_t operator[](uint64_t at) const {
    return at < head_.size() ? head_[static_cast<size_t>(at)]
                             : body_[static_cast<size_t>(at - head_.size())];
  }
  uint16_t le16(uint64_t at) const { return ReadLe16(*this, at); }
  uint32_t le32(uint64_t at) const { return ReadLe32(*this, at); }
  // Copies up to n bytes from at; answers how many there were.
  size_t copy(uint64_t at, uint8_t* to, size_t n) const {
    size_t done = 0;
    for (; done < n && at < size(); ++at, ++done) {
      if (at < head_.size()) {
        to[done] = head_[static_cast<size_t>(at)];
        continue;
      }
      const size_t from = static_cast<size_t>(at - head_.size());
      const size_t run = std::min(n - done, body_.size() - from);
      std::memcpy(to + done, body_.data() + from, run);
      return done + run;
    }
    return done;
  }

 private:
  std::span<const uint8_t> head_;
  std::span<const uint8_t> body_;
};

BmpResult BitmapFault(std::string_view name, const std::string& what) {
  return {std::nullopt, "bitmap \"" + std::string(name) + "\": " + what};
}

// The information header's fields the loader reads, parsed once for both the
// made-up file header and the checks: OS/2's core header (12 bytes) holds
// unsigned 16-bit sizes and no compression; Windows' information header (40
// bytes) and its later versions hold signed 32-bit sizes. A header of another
// size leaves the fields at zero (the checks refuse it by name).
struct InfoHeader {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bits = 0;
  uint32_t compression = 0;
  uint32_t used = 0;  // colours in the table; 0 for all the depth allows
};
// Reads the information header at `at`, whose size is known to fit the bytes.
InfoHeader ReadInfoHeader(const BmpImage& bytes, uint64_t at) {
  InfoHeader h;
  h.size = bytes.le32(at);
  if (h.size == 12) {
    h.width = bytes.le16(at + 4);
    h.height = bytes.le16(at + 6);
    h.bits = bytes.le16(at + 10);
  } else if (h.size >= 40) {
    h.width = static_cast<int32_t>(bytes.le32(at + 4));
    h.height = static_cast<int32_t>(bytes.le32(at + 8));
    h.bits = bytes.le16(at + 14);
    h.compression = bytes.le32(at + 16);
    h.used = bytes.le32(at + 32);
  }
  return h;
}

// The file header a bare DIB lacks: "BM", the total size and where the
// pixels start (after the information header, the channel masks a 40-byte
// header with bit fields has, and the colour table).
struct FileHeader {
  uint8_t bytes[14] = {};
  bool made = false;
};
FileHeader HeaderForDib(std::span<const uint8_t> dib) {
  FileHeader h;
  if (dib.size() < 4 || (dib[0] == 'B' && dib[1] == 'M')) return h;
  const BmpImage image({}, dib);
  const uint32_t headerSize = image.le32(0);
  if (headerSize < 12 || headerSize > dib.size()) return h;
  const InfoHeader info = ReadInfoHeader(image, 0);
  uint64_t colours = 0;
  if ((info.size == 12 || info.size >= 40) && info.bits <= 8)
    colours = info.used != 0 ? std::min<uint32_t>(info.used, 256) : (1u << info.bits);
  if (info.compression == 3 && info.size == 40) colours = 3;  // the three channel masks
  // (a header of another size is refused by the check, which names it)
  const uint64_t entry = info.size == 12 ? 3 : 4;
  const uint64_t offset = 14 + static_cast<uint64_t>(info.size) + colours * entry;
  const uint64_t total = 14 + static_cast<uint64_t>(dib.size());
  if (total > 0xFFFFFFFFu) return h;
  std::vector<uint8_t> bytes{'B', 'M'};
  AppendLe32(bytes, static_cast<uint32_t>(total));
  AppendLe32(bytes, 0);  // reserved
  AppendLe32(bytes, static_cast<uint32_t>(offset));
  std::memcpy(h.bytes, bytes.data(), sizeof h.bytes);
  h.made = true;
  return h;
}

std::string Pixels(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

const char* CompressionName(uint32_t compression) {
  switch (compression) {
    case 4: return " (JPEG)";
    case 5: return " (PNG)";
    case 6: return " (bit fields with alpha)";
    case 11:
    case 12:
    case 13: return " (CMYK)";
    default: return "";
  }
}

// Walks run-length data as SDL's decoder does, without painting. It must
// reach its end-of-picture mark inside the file and paint no more pixels than
// the picture holds, so the decoder's work stays bounded by the picture and
// the file (SDL's own walk goes on to the end of the file, painting nothing
// once outside the picture: a few megabytes of runs took it seconds).
std::string CheckRunLengths(const BmpImage& file, uint64_t at, int64_t width, int64_t height,
                            bool rle8) {
  const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  uint64_t painted = 0;
  for (;;) {
    if (at + 2 > file.size()) return "run-length data ends before its end-of-picture mark";
    const uint8_t count = file[at];
    const uint8_t code = file[at + 1];
    at += 2;
    if (count > 0) {
      painted += count;  // a run of one colour (two alternating in RLE4)
    } else if (code == 1) {
      return {};  // end of picture
    } else if (code == 2) {
      at += 2;               // a move right and up
    } else if (code != 0) {  // code pixels given as they stand, padded to an even count of bytes
      const uint64_t bytes = rle8 ? code : (code + 1u) / 2u;
      at += bytes + (bytes & 1u);
      painted += code;
    }
    if (painted > pixels)
      return "run-length data paints more than the " + Pixels(width, height) + " of the picture";
  }
}

// Checks the headers the way SDL 2 reads them, so that nothing it then
// allocates or decodes goes beyond what the file holds and the limits allow.
std::string CheckHeaders(const BmpImage& file) {
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
    return "not a BMP file (it does not start with \"BM\")";
  if (file.size() < 14 + 4)
    return "the file ends inside its headers (" + std::to_string(file.size()) + " bytes)";
  const uint32_t headerSize = file.le32(14);
  if (headerSize > file.size() - 14)
    return "information header of " + std::to_string(headerSize) +
           " bytes runs past the end of the file (" + std::to_string(file.size()) + " bytes)";
  if (headerSize != 12 && headerSize < 40)
    return "information header of " + std::to_string(headerSize) +
           " bytes is of no kind the decoder reads (12 bytes, or 40 and more)";
  const InfoHeader info = ReadInfoHeader(file, 14);
  int64_t width = info.width;
  int64_t height = info.height;
  const uint32_t bits = info.bits;
  const uint32_t compression = info.compression;
  if (width <= 0 || height == 0)
    return "no pixels: width " + std::to_string(width) + ", height " + std::to_string(height);
  if (height < 0) height = -height;  // rows stored top-down
  if (width > MaxBmpSide || height > MaxBmpSide || width * height > MaxBmpPixels)
    return "a picture of " + Pixels(width, height) + " is larger than the game takes (" +
           std::to_string(MaxBmpSide) + " pixels a side and " + std::to_string(MaxBmpPixels) +
           " pixels in all)";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return std::to_string(bits) +
           " bits a pixel is not a depth the game reads (1, 4, 8, 16, 24 or 32)";
  const bool rle8 = compression == 1;
  const bool rle4 = compression == 2;
  const bool fields = compression == 3;
  if (compression > 3)
    return "compression " + std::to_string(compression) + CompressionName(compression) +
           " is not one the game reads (none, RLE8, RLE4 or bit fields)";
  if ((rle8 && bits != 8) || (rle4 && bits != 4) || (fields && bits != 16 && bits != 32))
    return std::string(rle8   ? "RLE8"
                       : rle4 ? "RLE4"
                              : "bit-field") +
           " compression with " + std::to_string(bits) + " bits a pixel";
  if (fields && headerSize == 40 && 14 + 40 + 12 > file.size())
    return "the channel masks run past the end of the file";
  const uint32_t offset = file.le32(10);
  if (offset >= file.size())
    return "pixel data starts at byte " + std::to_string(offset) + ", past the end of the file (" +
           std::to_string(file.size()) + " bytes)";
  if (rle8 || rle4) return CheckRunLengths(file, offset, width, height, rle8);
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  const uint64_t needed = stride * static_cast<uint64_t>(height);
  if (offset + needed > file.size())
    return Pixels(width, height) + " of " + std::to_string(bits) + " bits need " +
           std::to_string(needed) + " bytes from byte " + std::to_string(offset) +
           ", but the file ends at byte " + std::to_string(file.size());
  return {};
}

// SDL reads the image through this stream.
struct Reader {
  const BmpImage* file;
  int64_t at;
};
Reader& ReaderOf(SDL_RWops* rw) { return *static_cast<Reader*>(rw->hidden.unknown.data1); }
Sint64 ImageSize(SDL_RWops* rw) { return static_cast<Sint64>(ReaderOf(rw).file->size()); }
Sint64 ImageSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Reader& r = ReaderOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? r.at
                                              : static_cast<Sint64>(r.file->size());
  if (offset > static_cast<Sint64>(r.file->size()) ||
      offset < -static_cast<Sint64>(r.file->size()) || base + offset < 0 ||
      base + offset > static_cast<Sint64>(r.file->size()))
    return SDL_SetError("seek outside the picture's bytes");
  r.at = base + offset;
  return r.at;
}
size_t ImageRead(SDL_RWops* rw, void* to, size_t size, size_t count) {
  Reader& r = ReaderOf(rw);
  if (size == 0 || count == 0) return 0;
  const uint64_t left = r.file->size() - static_cast<uint64_t>(r.at);
  const size_t whole = static_cast<size_t>(std::min<uint64_t>(count, left / size));
  const size_t got =
      r.file->copy(static_cast<uint64_t>(r.at), static_cast<uint8_t*>(to), whole * size);
  r.at += static_cast<int64_t>(got);
  return got / size;
}
size_t ImageWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }
int ImageClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

BmpResult LoadBmp(std::span<const uint8_t> bytes, std::string_view name) {
  const FileHeader made = HeaderForDib(bytes);
  const BmpImage file(made.made ? std::span<const uint8_t>(made.bytes) : std::span<const uint8_t>(),
                      bytes);
  if (const std::string fault = CheckHeaders(file); !fault.empty()) return BitmapFault(name, fault);

  Reader reader{&file, 0};
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return BitmapFault(name, SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = ImageSize;
  rw->seek = ImageSeek;
  rw->read = ImageRead;
  rw->write = ImageWrite;
  rw->close = ImageClose;
  rw->hidden.unknown.data1 = &reader;
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) return BitmapFault(name, std::string("cannot be decoded: ") + SDL_GetError());

  // Converted straight into the picture's own pixels, without blending.
  Surface16 picture(loaded->w, loaded->h);
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(picture.row(0), picture.width(),
                                                       picture.height(), 16, picture.width() * 2,
                                                       SDL_PIXELFORMAT_RGB565));
  if (!target || SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE) != 0 ||
      SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0)
    return BitmapFault(name, std::string("cannot be converted: ") + SDL_GetError());
  return {std::move(picture), {}};
}

}  // namespace vesk
