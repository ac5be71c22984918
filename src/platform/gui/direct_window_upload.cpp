#include "platform/gui/direct_window_upload.h"

#include "platform/gui/shared_image.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#ifdef MARVOLIN_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif
#ifdef MARVOLIN_HAVE_XCB_SHM
#include <unistd.h>
#include <xcb/shm.h>
#endif

namespace {

#ifdef MARVOLIN_HAVE_XCB
xcb_connection_t* Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether pixels of `depth` on `visual` are stored as 32-bit words with red,
// green and blue in the low three bytes in the client's byte order, which is
// how a premultiplied ARGB32 image lies in memory.
bool SameLayoutAsImage(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t depth) {
    const bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    bool format32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) format32 = f.data->bits_per_pixel == 32;
    if (!format32) return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            if (d.data->depth != depth) continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                           v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
        }
    return false;
}
#endif

}  // namespace

#ifdef MARVOLIN_HAVE_XCB_SHM
// The memory files of shared images as the local X server knows them, from
// which rectangles go onto the window without their pixels passing through
// the connection's socket (for the default face that is most of the window
// every second).
class DirectWindowUpload::SharedSegments {
public:
    explicit SharedSegments(xcb_connection_t* c) : c_(c) {}
    ~SharedSegments() {
        // A connection already closed took the server's side along.
        if (Connection() != c_) return;
        for (const auto& [id, segment] : segments_) xcb_shm_detach(c_, segment);
    }

    // Whether the server can take memory from this client: the extension
    // in a version that accepts a file descriptor (a remote display cannot).
    static bool ServerShares(xcb_connection_t* c) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
        if (!ext || !ext->present) return false;
        xcb_shm_query_version_reply_t* v = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
        const bool fds = v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 2));
        std::free(v);
        return fds;
    }

    // The server's segment for an image's memory file, attached the first
    // time it is asked for (one round trip); segments of memory files gone
    // since are let go. Zero when the server refused it.
    std::uint32_t SegmentFor(const shared_image::Memory& memory) {
        for (auto it = segments_.begin(); it != segments_.end();) {
            if (shared_image::Exists(it->first)) {
                ++it;
                continue;
            }
            xcb_shm_detach(c_, it->second);
            it = segments_.erase(it);
        }
        if (const auto it = segments_.find(memory.id); it != segments_.end()) return it->second;
        // The request hands over a descriptor of its own and closes it; the
        // server maps the memory read-only.
        const int fd = dup(memory.fd);
        if (fd < 0) return 0;
        const std::uint32_t segment = xcb_generate_id(c_);
        if (xcb_generic_error_t* error = xcb_request_check(c_, xcb_shm_attach_fd_checked(c_, segment, fd, 1))) {
            std::free(error);
            return 0;
        }
        segments_[memory.id] = segment;
        return segment;
    }

private:
    xcb_connection_t* c_;
    std::unordered_map<std::uint64_t, std::uint32_t> segments_;  // memory file number to the server's segment
};
#else
class DirectWindowUpload::SharedSegments {};
#endif

DirectWindowUpload::DirectWindowUpload(QWidget* window) : window_(window) {
    // A switch for comparing with the toolkit's own path.
    if (qEnvironmentVariableIntValue("MARVOLIN_NO_DIRECT_UPLOAD")) preparedFor_ = ~std::uintptr_t(0);
}

DirectWindowUpload::~DirectWindowUpload() {
#ifdef MARVOLIN_HAVE_XCB
    if (gc_ != 0)
        if (xcb_connection_t* c = Connection()) xcb_free_gc(c, gc_);
#endif
}

bool DirectWindowUpload::Prepare() {
#ifdef MARVOLIN_HAVE_XCB
    if (preparedFor_ == ~std::uintptr_t(0)) return false;
    if (!window_->isVisible() || !window_->testAttribute(Qt::WA_WState_Created)) return false;
    if (!scaleChecked_) {
        unscaled_ = window_->devicePixelRatioF() == 1.0;
        scaleChecked_ = true;
    }
    if (!unscaled_) return false;
    const std::uintptr_t id = window_->winId();
    if (id == preparedFor_) return usable_;
    xcb_connection_t* c = Connection();
    if (!c) return false;
    connection_ = c;
    preparedFor_ = id;
    usable_ = false;
    if (gc_ != 0) xcb_free_gc(c, gc_);
    gc_ = 0;

    // Two round trips, once for each native window.
    const auto window = static_cast<xcb_window_t>(id);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (geometry && attributes && (geometry->depth == 24 || geometry->depth == 32) &&
        SameLayoutAsImage(xcb_get_setup(c), attributes->visual, geometry->depth)) {
        depth_ = geometry->depth;
        gc_ = xcb_generate_id(c);
        xcb_create_gc(c, gc_, window, 0, nullptr);
        // The request length counts 4-byte units and includes the 24-byte header.
        maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 24;
        usable_ = true;
#ifdef MARVOLIN_HAVE_XCB_SHM
        if (!shared_ && !qEnvironmentVariableIntValue("MARVOLIN_NO_SHARED_UPLOAD") && SharedSegments::ServerShares(c))
            shared_ = std::make_unique<SharedSegments>(c);
#endif
    }
    std::free(geometry);
    std::free(attributes);
    return usable_;
#else
    return false;
#endif
}

bool DirectWindowUpload::PutShared(const QImage& image, const QRegion& parts) {
#ifdef MARVOLIN_HAVE_XCB_SHM
    if (!shared_) return false;
    const auto memory = shared_image::Find(image);
    if (!memory || image.bytesPerLine() != image.width() * 4) return false;
    const std::uint32_t segment = shared_->SegmentFor(*memory);
    if (segment == 0) return false;
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const auto window = static_cast<xcb_window_t>(preparedFor_);
    for (const QRect& r : parts)
        xcb_shm_put_image(c, window, gc_, std::uint16_t(image.width()), std::uint16_t(image.height()),
                          std::uint16_t(r.left()), std::uint16_t(r.top()), std::uint16_t(r.width()),
                          std::uint16_t(r.height()), std::int16_t(r.left()), std::int16_t(r.top()), depth_,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, std::uint32_t(memory->offset));
    xcb_flush(c);
    return true;
#else
    Q_UNUSED(image);
    Q_UNUSED(parts);
    return false;
#endif
}

bool DirectWindowUpload::Put(const QImage& image, const QRegion& region) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied || !Prepare()) return false;
#ifdef MARVOLIN_HAVE_XCB
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const auto window = static_cast<xcb_window_t>(preparedFor_);
    const QRect bounds = image.rect() & window_->rect();
    // From shared memory each rectangle is a small request and no pixel
    // goes through the socket, so the rectangles go as they are.
    if (PutShared(image, region & bounds)) return true;
    // Through the socket a few rectangles close together go as one: each
    // request is a write of its own to the server, and the pixels between
    // them show what the window shows already.
    QRegion parts = region;
    if (region.rectCount() > 1) {
        const QRect all = region.boundingRect();
        qint64 area = 0;
        for (const QRect& r : region) area += qint64(r.width()) * r.height();
        if (qint64(all.width()) * all.height() <= 2 * area) parts = all;
    }
    for (const QRect& rect : parts) {
        QRect r = rect & bounds;
        if (r.isEmpty()) continue;
        // Rows of most of the width go whole, straight from the image
        // without a copy; the few pixels more show what the window shows.
        if (r.width() * 4 >= image.width() * 3 && bounds.width() == image.width())
            r = QRect(0, r.top(), image.width(), r.height());
        const std::size_t rowBytes = std::size_t(r.width()) * 4;
        const int rowsPerRequest = int(std::max<std::size_t>(1, maxRequestBytes_ / rowBytes));
        // Whole rows of the image lie one after the other and go as they are.
        const bool contiguous = r.width() == image.width() && std::size_t(image.bytesPerLine()) == rowBytes;
        for (int top = r.top(); top <= r.bottom(); top += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, r.bottom() + 1 - top);
            const std::size_t bytes = rowBytes * std::size_t(rows);
            const unsigned char* data = image.constScanLine(top) + r.left() * 4;
            if (!contiguous) {
                if (rows_.size() < bytes) rows_.resize(bytes);
                for (int y = 0; y < rows; ++y)
                    std::memcpy(rows_.data() + rowBytes * std::size_t(y), image.constScanLine(top + y) + r.left() * 4,
                                rowBytes);
                data = rows_.data();
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(r.width()), std::uint16_t(rows),
                          std::int16_t(r.left()), std::int16_t(top), 0, depth_, std::uint32_t(bytes), data);
        }
    }
    xcb_flush(c);
    return true;
#else
    Q_UNUSED(region);
    return false;
#endif
}
