// The window's own paths, offscreen and end to end: File1_Click on a 64 KB snapshot and on an
// AMSDOS screen file (file read, decode, preview update and its repaint), and the redraw of one
// arrow-key press in mode 2 as Form_KeyDown makes it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdint>

#include "bench/sample_files.h"
#include "bench/unattended_platform.h"
#include "codec/snapshot_header.h"
#include "tests/ui/window_controls.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"

namespace tessel::bench {

using ui::test::File1;  // the window's file list, by its name

namespace {

// Counts the repaints of one control, to show that each figure includes one.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

// The shown window over the sample files, as the program starts it.
class Window {
public:
    Window() : platform(sampleFilesFolder()), form(state, platform) {
        form.show();
        QCoreApplication::processEvents();
    }

    // Selects the entry `name` in File1 the way a click does, without running the handler.
    bool highlight(const QString& name) {
        for (int i = 0; i < File1(form)->count(); ++i) {
            if (File1(form)->item(i)->text() != name) continue;
            File1(form)->selectIndex(i);
            return true;
        }
        return false;
    }

    UnattendedPlatform platform;
    ui::ModMain state;
    ui::FrmMain form;
};

// The timed steps, as functions of their own so that a profiler can count them alone
// (valgrind --tool=callgrind --toggle-collect='*clickAndRepaint*').
[[gnu::noinline]] void clickAndRepaint(ui::FrmMain& form) {
    form.File1_Click();
    // What the handler queued after its decoder last let events through.
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void redrawMode2At(ui::FrmMain& form, std::int32_t position) {
    form.DrawMode2Screen(form.selectedPath(), position);
    QCoreApplication::processEvents();
}

void reportRepaints(benchmark::State& state, const PaintCounter& counter) {
    state.counters["repaints"] =
        benchmark::Counter(counter.paints(), benchmark::Counter::kAvgIterations);
}

void file1Click(benchmark::State& state, const QString& name, int previewMode) {
    if (sampleFilesFolder().isEmpty()) {
        state.SkipWithError("the sample files could not be written");
        return;
    }
    Window window;
    if (!window.highlight(name)) {
        state.SkipWithError("the sample file is not listed");
        return;
    }
    const PaintCounter counter(window.form.previewOfMode(previewMode));
    for (auto _ : state) clickAndRepaint(window.form);
    if (window.platform.errorsShown() > 0) state.SkipWithError("the file was refused");
    reportRepaints(state, counter);
}
BENCHMARK_CAPTURE(file1Click, snapshot, sampleSnapshotName(1), 1)->Name("File1Click/snapshot");
BENCHMARK_CAPTURE(file1Click, screen, kSampleScreenFileName, 1)->Name("File1Click/screen");

// A held Down and Up key over a mode-2 snapshot: one line of 80 bytes on and back.
void arrowKeyRedraw(benchmark::State& state) {
    if (sampleFilesFolder().isEmpty()) {
        state.SkipWithError("the sample files could not be written");
        return;
    }
    Window window;
    if (!window.highlight(sampleSnapshotName(2))) {
        state.SkipWithError("the sample file is not listed");
        return;
    }
    clickAndRepaint(window.form);
    const PaintCounter counter(window.form.previewOfMode(2));
    std::int32_t step = 80;
    for (auto _ : state) {
        window.state.ViewOffset += step;
        step = -step;
        redrawMode2At(window.form, window.state.ViewOffset);
    }
    if (window.platform.errorsShown() > 0) state.SkipWithError("the view was refused");
    reportRepaints(state, counter);
}
BENCHMARK(arrowKeyRedraw)->Name("ArrowKeyRedraw/mode:2");

}  // namespace

}  // namespace tessel::bench
