// Costs of the pages that set the clock's look: a colour or font change on
// the colour page until the clock's face is painted again (290 x 260,
// offscreen), and making each page as a page switch does (built, laid out
// and drawn once).
#include "widget_bench_main.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_window.h"
#include "face/ui/clock_painter.h"
#include "platform/gui/font_substitution.h"
#include "platform/system_clock.h"
#include "settings/ui/color_page.h"
#include "settings/ui/settings_page.h"

#include <QCheckBox>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

class FixedClock : public SystemClock {
public:
    std::int64_t local = civil::ToSeconds(2025, 3, 1, 10, 8, 30);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 32400); }
    int CurrentBiasMinutes() const override { return -540; }
};

struct Scene {
    Model model;
    FixedClock clock;
    AppContext ctx{model, clock};
    SettingsSession session{ctx, nullptr};
    std::unique_ptr<ClockWindow> window;
    Scene() {
        InstallFontSubstitutions();
        model.settings.xSize = 290;
        model.settings.ySize = 260;
        model.settings.Flicker = 0;
        window = std::make_unique<ClockWindow>(ctx);
        ctx.mainWindow = window.get();
        window->show();
        window->PaintNow(true);
        session.snapshot = model.settings;
        session.copies.ColorArt = model.settings.ColorArt;
        session.copies.ColorArtStyle = model.settings.ColorArtStyle;
    }
    ~Scene() {
        ctx.mainWindow = nullptr;
        model.run.SaveOnExit = false;
    }
};

// The hour hand's red bar moves by one; the face is painted again before
// the change returns.
void BM_ColourChangeToRepaintedFace(benchmark::State& state) {
    Scene s;
    settings::ColorPage page(s.session, nullptr);
    page.SelectEntry(HourHandColor);
    page.SetMode(settings::ColorPage::Mode::Rgb);
    int v = 0;
    for (auto _ : state) {
        page.Bar(0)->setValue(v = (v + 1) % 256);
        benchmark::DoNotOptimize(s.window->Painter().Image().constBits());
    }
    state.counters["faceWidth"] = s.window->Painter().Image().width();
}
BENCHMARK(BM_ColourChangeToRepaintedFace)->Unit(benchmark::kMillisecond);

// The clock text turns bold: new fonts, text box and face.
void BM_FontChangeToRepaintedFace(benchmark::State& state) {
    Scene s;
    settings::ColorPage page(s.session, nullptr);
    page.SelectEntry(DigColor);
    for (auto _ : state) {
        page.BoldBox()->click();
        benchmark::DoNotOptimize(s.window->Painter().Image().constBits());
    }
}
BENCHMARK(BM_FontChangeToRepaintedFace)->Unit(benchmark::kMillisecond);

void BM_MakePage(benchmark::State& state) {
    Scene s;
    const int slot = static_cast<int>(state.range(0));
    const SettingsPageFactory make = SettingsPageFactoryFor(slot);
    QWidget frame;
    frame.resize(640, 480);
    QImage canvas(640, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SettingsPage* page = make(s.session, &frame);
        if (page->layout()) page->layout()->activate();
        page->adjustSize();
        QPainter p(&canvas);
        page->render(&p);
        p.end();
        delete page;
    }
}
BENCHMARK(BM_MakePage)->Arg(2)->Arg(4)->Arg(5)->Arg(13)->Arg(14)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
