// marvolin --grab FILE: paints the main clock face once, at the stored size
// and with the stored settings of the profile, at the clock time (--at when
// given), and writes it as a PNG with its alpha channel, the see-through parts
// transparent. For pictures in documents and for tests of the face.
#include "face/ui/grab_tool.h"

#include "app/clock_time_base.h"
#include "app/ui/window_grab.h"
#include "calendar/holiday_file.h"
#include "face/ui/clock_painter.h"
#include "platform/gui/font_substitution.h"
#include "platform/user_file.h"
#include "store/settings_store.h"

#include <QFileInfo>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

int RunGrabTool(ToolContext& ctx) {
    if (!ctx.window.isEmpty() && ctx.window != QLatin1String("clock")) return RunWindowGrabTool(ctx);
    if (ctx.args.size() != 1 || ctx.args.front().isEmpty()) {
        ctx.err << "marvolin: --grab needs the name of the PNG file to write\n";
        return kUsageError;
    }
    const QString target = ctx.args.front();
    InstallFontSubstitutions();

    // A profile without a store shows the defaults; grabbing creates nothing there.
    AppSettings settings;
    if (QFileInfo::exists(ProfileStorePath(ctx.profileDir))) {
        if (auto store = OpenProfileStore(ctx.profileDir)) LoadSettings(*store, *ctx.clock, settings);
    }
    settings.xSize = std::max(settings.xSize, 25);
    settings.ySize = std::max(settings.ySize, 25);

    ClockBase clock;
    ComputeClockTime(clock, settings, ctx.clock->LocalSeconds());

    // Era years come from the holiday file the clock uses; without one every
    // year is western.
    HolidayCalendar calendar;
    LoadHolidayFile(HolidayFilePath(settings.CalendarHolidayFile, ctx.appDir), calendar);

    ClockPainter painter(settings);
    painter.Resize(QSize(settings.xSize, settings.ySize));
    painter.SetEraTable(&calendar.eras);
    if (settings.BackBitmap == 2 && !settings.BackBitmapFile.isEmpty()) {
        const UserFileRead read = ReadUserFile(settings.BackBitmapFile);
        QBuffer bytes;
        bytes.setData(read.bytes);
        QImageReader reader(&bytes);
        const QImage picture = read.ok() ? reader.read() : QImage();
        if (picture.isNull())
            ctx.err << "marvolin: the background picture cannot be read ("
                    << (read.ok() ? reader.errorString() : read.Reason())
                    << "); the background colour stands in\n";
        painter.SetBackgroundPicture(picture);
    }
    painter.Invalidate();
    painter.Paint(clock.ClockTime);

    QImageWriter writer(target, "png");
    if (!writer.write(painter.Image().convertToFormat(QImage::Format_ARGB32))) {
        ctx.err << "marvolin: cannot write " << target << ": " << writer.errorString() << "\n";
        return 1;
    }
    return 0;
}
