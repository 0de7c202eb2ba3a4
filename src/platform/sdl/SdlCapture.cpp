#include "platform/sdl/SdlCapture.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"

namespace platform::sdl {

SDL_Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows follow each other without padding, four bytes a pixel: in a picture 10 wide, (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels ReadPixels(SDL_Renderer* renderer) {
  Pixels out;
  if (!renderer) return out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return out;
  // SDL reads within the viewport: make it the whole window.
  SDL_RenderSetViewport(renderer, nullptr);
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
      0) {
    engine::Log::Warning(std::string("Cannot read the screen: ") + SDL_GetError());
    out.rgba.clear();
    return out;
  }
  // The size is set only after a successful read, so a failed one stays 0 by 0 and At answers
  // transparent black everywhere.
  out.width = w;
  out.height = h;
  return out;
}

namespace {

// An SDL stream that appends what is written to a byte vector: the PNG is made in memory, so
// the file write below sees every failure of the disk.
Sint64 SDLCALL SinkSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" is answered: the encoder writes straight through.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SinkSize(rw);
  return -1;
}
size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
size_t SDLCALL SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* p = static_cast<const uint8_t*>(data);
  bytes->insert(bytes->end(), p, p + size * count);
  return count;
}
int SDLCALL SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

std::optional<std::vector<uint8_t>> EncodePng(SDL_Surface* surface) {
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return std::nullopt;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  const int rc = IMG_SavePNG_RW(surface, rw, 1);
  if (rc != 0 || bytes.empty()) return std::nullopt;
  return bytes;
}

// Writes all of `bytes` to `path` and syncs it; a short write, a full disk or a failed sync
// removes the partial file and says why.
std::optional<std::string> WriteWholeFile(const std::string& path,
                                          const std::vector<uint8_t>& bytes) {
  // O_NONBLOCK: a FIFO put where the file goes fails at once instead of waiting for a reader.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return std::string(std::strerror(errno));
  size_t done = 0;
  std::optional<std::string> problem;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = n < 0 ? std::strerror(errno) : "nothing written";
      break;
    }
    done += static_cast<size_t>(n);
  }
  // A character device (a test's /dev/full) cannot be synced; a regular file must be.
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!problem && regular && ::fsync(fd) != 0) problem = std::strerror(errno);
  if (::close(fd) != 0 && !problem) problem = std::strerror(errno);
  if (problem && regular) ::unlink(path.c_str());
  return problem;
}

}  // namespace

bool WritePng(const Pixels& pixels, const std::string& path) {
  if (pixels.rgba.empty()) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // SDL only reads the bytes here, but its signature wants them writable.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()),
                                                        pixels.width, pixels.height, 32,
                                                        pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  std::optional<std::vector<uint8_t>> png;
  if (surface) png = EncodePng(surface.get());
  if (!png) {
    engine::Log::Warning("Cannot make the screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  if (auto problem = WriteWholeFile(path, *png)) {
    engine::Log::Warning("Cannot write the screenshot " + path + ": " + *problem);
    return false;
  }
  return true;
}

bool SdlCapture::CapturePng(const std::string& path) {
  return _app.CapturePng(path);
}

}  // namespace platform::sdl
