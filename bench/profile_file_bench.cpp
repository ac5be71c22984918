// Loading and querying a settings file of 200,000 keys (a file with 10,000
// alarms): parse from the file's bytes, and look-ups from memory.
#include "platform/profile_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Makes a settings file in memory and times loading, querying and saving it. BigFile encodes the
// text by hand as UTF-16, low byte first after the mark FF FE, and Bytes keeps the result for all
// three benchmarks. The load benchmark puts these bytes on disk first, while the other two parse
// them from memory before their loops start.
QByteArray BigFile() {
    QString text = QStringLiteral("; マルボリン, 2026/12/18 12:00:00,\r\n\r\n[ALARM]\r\n");
    // Twenty keys for each alarm: i = 45 gives Alarm00002Key5.
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("Alarm%1Key%2=値 %3\r\n").arg(i / 20, 5, 10, QChar(u'0')).arg(i % 20).arg(i);
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

const QByteArray& Bytes() {
    static const QByteArray b = BigFile();
    return b;
}

}  // namespace

static void BM_Load200kKeys(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(Bytes());
    f.close();
    for (auto _ : state) {
        ProfileFile p = ProfileFile::Load(path);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_Load200kKeys)->Unit(benchmark::kMillisecond);

// The parse alone of a settings file whose alarm section holds 10,000 alarms
// of 19 keys each, beside a few small sections: the text read where it lies,
// and every section's index built.
static void BM_Parse190kKeySection(benchmark::State& state) {
    static const QByteArray bytes = [] {
        QString text = QStringLiteral("; マルボリン\r\n\r\n[Clock]\r\nxPosi=5\r\nyPosi=7\r\n\r\n[ALARM]\r\n");
        for (int i = 0; i < 190000; ++i)
            text += QStringLiteral("Alarm%1Field%2=値 %3\r\n").arg(i / 19).arg(i % 19).arg(i);
        text += QStringLiteral("\r\n[Zone]\r\nZoneNumber=3\r\n");
        QByteArray b("\xFF\xFE", 2);
        b.append(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
        return b;
    }();
    for (auto _ : state) {
        ProfileFile p = ProfileFile::FromBytes(bytes);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_Parse190kKeySection)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Query200kKeys(benchmark::State& state) {
    const ProfileFile p = ProfileFile::FromBytes(Bytes());
    int i = 0;
    for (auto _ : state) {
        // Lower case here against Alarm and Key in the file, so a hit needs matching that ignores
        // case. At i = 200000 the alarm number wraps from 9999 to 0.
        const QString key = QStringLiteral("alarm%1key%2").arg((i / 20) % 10000, 5, 10, QChar(u'0')).arg(i % 20);
        benchmark::DoNotOptimize(p.GetString(QStringLiteral("ALARM"), key, QString(), 261));
        ++i;
    }
}
BENCHMARK(BM_Query200kKeys);

static void BM_Save200kKeys(benchmark::State& state) {
    const ProfileFile p = ProfileFile::FromBytes(Bytes());
    QTemporaryDir dir;
    for (auto _ : state) benchmark::DoNotOptimize(p.SaveAs(dir.filePath("out.ini")));
}
BENCHMARK(BM_Save200kKeys)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
