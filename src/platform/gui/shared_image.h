// Images whose pixels lie in a memory file that a local X server can map as
// well, so that a window can be updated from them by a short request naming
// the memory, without the pixels being copied anywhere. The clock face draws
// its shown buffers in such memory.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace shared_image {

// A premultiplied ARGB32 image of `size` in a memory file of its own; a null
// image when no memory file can be made here (the caller then makes a plain
// image). The memory goes when the last copy of the image does.
QImage Make(QSize size);

// The memory file that holds the pixels of `image`: a descriptor for handing
// to the server, a number that stays unique for the program's life, and the
// byte offset of the image's first pixel. None for other images.
struct Memory {
    int fd = -1;
    std::uint64_t id = 0;
    std::size_t offset = 0;
    std::size_t bytes = 0;
};
std::optional<Memory> Find(const QImage& image);

// Whether the memory file numbered `id` still exists.
bool Exists(std::uint64_t id);

}  // namespace shared_image
