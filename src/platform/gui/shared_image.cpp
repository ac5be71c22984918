/*
 * Makes images on top of mapped memory files and keeps a list of the live ones, by which an
 * image's pixels can be traced back to their file. An entry is added before its image is built and
 * goes when Qt runs the image's cleanup function. The list has no lock, so all use must stay on
 * one thread.
 */
#include "platform/gui/shared_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace shared_image {

namespace {

struct Block {
    std::uint64_t id;
    // Owned by the block and closed in Release(); Find() only lends it out.
    int fd;
    uchar* data;
    std::size_t bytes;
};

// The blocks alive now; the images are made and dropped on the GUI thread.
std::vector<Block>& Blocks() {
    static std::vector<Block> blocks;
    return blocks;
}

void Release(void* data) {
    auto& blocks = Blocks();
    const auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.data == data; });
    if (it == blocks.end()) return;
    munmap(it->data, it->bytes);
    close(it->fd);
    blocks.erase(it);
}

}  // namespace

QImage Make(QSize size) {
    if (size.isEmpty()) return {};
    // Widened before multiplying, so large sizes do not overflow int: 200 x 100 pixels give 80000
    // bytes.
    const std::size_t bytes = std::size_t(size.width()) * 4 * std::size_t(size.height());
    const int fd = memfd_create("marvolin-image", MFD_CLOEXEC);
    if (fd < 0) return {};
    // A new memory file is empty and must get its length before the mapping is touched.
    void* data = ftruncate(fd, off_t(bytes)) == 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                                  : MAP_FAILED;
    if (data == MAP_FAILED) {
        close(fd);
        return {};
    }
    // Numbers start at 1, so the 0 of a default Memory never names a block.
    static std::uint64_t nextId = 0;
    Blocks().push_back({++nextId, fd, static_cast<uchar*>(data), bytes});
    QImage image(static_cast<uchar*>(data), size.width(), size.height(), size.width() * 4,
                 QImage::Format_ARGB32_Premultiplied, Release, data);
    if (image.isNull()) Release(data);
    return image;
}

// Goes by address, so a copy that has detached to pixels of its own is not found.
std::optional<Memory> Find(const QImage& image) {
    const uchar* bits = image.constBits();
    if (!bits) return std::nullopt;
    for (const Block& b : Blocks())
        if (bits >= b.data && bits + image.sizeInBytes() <= b.data + b.bytes)
            return Memory{b.fd, b.id, std::size_t(bits - b.data), b.bytes};
    return std::nullopt;
}

bool Exists(std::uint64_t id) {
    const auto& blocks = Blocks();
    return std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) { return b.id == id; });
}

}  // namespace shared_image
