// Sends parts of an image straight to a top-level window on the X server,
// past the toolkit's backing store. A widget repaint of a few changed
// rectangles costs several times the drawing itself (the repaint request,
// the copy into the backing store, the shared-memory hand-over and the
// completion event that wakes two threads); a window that changes a little
// every second for days, like the clock face, can put those rectangles with
// one request each instead. On a local server an image made by
// shared_image goes straight from its own memory, which the server maps, so
// that only the requests pass through the socket; other images, remote
// servers and MARVOLIN_NO_SHARED_UPLOAD=1 send the rows through the socket.
//
// The window's own paintEvent must still draw the same image: the server may
// ask for any part again (an expose), and that goes the usual way.
#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

class DirectWindowUpload {
public:
    explicit DirectWindowUpload(QWidget* window);
    ~DirectWindowUpload();
    DirectWindowUpload(const DirectWindowUpload&) = delete;
    DirectWindowUpload& operator=(const DirectWindowUpload&) = delete;

    // Puts `region` of `image` (ARGB32 premultiplied, the window's whole
    // picture placed at its top-left corner, so that pixels next to the
    // region may go too) onto the window and flushes the connection. Returns
    // false, having sent nothing, when it cannot work for the window as it
    // is now (it needs an X11 display, a shown native window of depth 24 or
    // 32 whose pixels are laid out as a premultiplied ARGB32 image's, and a
    // device pixel ratio of 1); the caller then repaints the usual way.
    bool Put(const QImage& image, const QRegion& region);
    // The window's scale is read again at the next put (after a full
    // redraw, which follows a move to another screen); reading it at every
    // put costs a walk through the toolkit's screen objects each second.
    void CheckScaleAgain() { scaleChecked_ = false; }

private:
    class SharedSegments;
    bool Prepare();
    // Puts `parts` (inside the image) from the image's own memory, shared
    // with the server; false, having sent nothing, when it is not shared.
    bool PutShared(const QImage& image, const QRegion& parts);

    QWidget* window_;
    std::uintptr_t preparedFor_ = 0;  // the native window the state below was made for
    void* connection_ = nullptr;      // the X connection it was made on
    bool usable_ = false;
    bool scaleChecked_ = false, unscaled_ = false;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
    std::size_t maxRequestBytes_ = 0;
    std::vector<unsigned char> rows_;
    std::unique_ptr<SharedSegments> shared_;
};
