// marvolin --grab FILE --window NAME[:ARG]: lays out one of the program's
// windows or dialogs offscreen, without showing it, for the profile and the
// clock time (--at honoured), and writes its picture as a PNG. For pictures in
// documents and for tests of the windows as a user sees them.
//
// Each subsystem that builds a window adds one grabber to the table in
// window_grab.cpp. A grabber gets a scene with the profile's Model loaded as
// the clock's start loads it and an AppContext around it (no store to write
// to, no main window, no players), and returns the picture.
#pragma once

#include "app/model.h"
#include "app/ui/app_context.h"
#include "store/tool_context.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class SystemZones;
class KnownFolders;

struct GrabScene {
    GrabScene(ToolContext& t, Model& m) : tool(t), model(m), app(m, *t.clock) {}
    ToolContext& tool;
    Model& model;
    AppContext app;     // store null: a grab never writes the profile
};

// Returns the picture, or nullopt after writing the reason to scene.tool.err.
using WindowGrabber = std::function<std::optional<QImage>(GrabScene& scene, const QString& arg)>;

struct WindowGrabEntry {
    const char* name;          // the NAME of --window NAME[:ARG]
    WindowGrabber grab;
};

// Runs the tool for ctx.window (not empty and not "clock").
int RunWindowGrabTool(ToolContext& ctx);
// Renders a laid-out, unshown widget as it would appear on the screen.
QImage GrabWidget(QWidget* widget);
