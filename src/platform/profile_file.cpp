// The INI engine behind settings files and the holiday file: decoding, the
// parse into sections and keys, the look-up rules and the atomic write-back.
#include "platform/profile_file.h"

#include "platform/user_file.h"

#include <QFile>
#include <QHashSeed>
#include <QSaveFile>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView Trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// A value is written bare, unless reading it back bare would lose
// something (blanks at either end, or a pair of enclosing quotes); then in
// double quotes, of which the reader strips one pair.
bool NeedsQuotes(const QString& value) {
    if (value.isEmpty()) return false;
    const bool quotedAlready = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
    return quotedAlready || IsBlank(value.front()) || IsBlank(value.back());
}

char16_t FoldUnit(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// Records where a name is first met; later ones of the same name are not looked up.
void InsertFirst(QHash<ProfileName, int>& index, const ProfileName& name, int at) {
    const qsizetype known = index.size();
    int& first = index[name];  // one look-up, whether the name is new or not
    if (index.size() != known) first = at;
}

// The name without surrounding blanks; the same string (shared) when it has none.
ProfileName Name(const QString& s) {
    if (s.isEmpty() || (!IsBlank(s.front()) && !IsBlank(s.back()))) return {s};
    return {Trimmed(s).toString()};
}

// Line breaks inside a written name or value would split the line and let the
// text pose as further keys or sections; they become blanks.
bool HasLineBreak(const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const end = p + s.size();
    // Four units at a time: a word with no unit below 0x0E (the line
    // breaks are 0x0A and 0x0D) is passed over at once. A lane's top bit is
    // set after subtracting 0x0E when the unit was below it or was 0x8000
    // or above; those lanes are looked at one by one.
    for (; end - p >= 4; p += 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if (((w - 0x000E000E000E000Eull) & 0x8000800080008000ull) == 0) continue;
        for (int i = 0; i < 4; ++i)
            if (p[i] == u'\r' || p[i] == u'\n') return true;
    }
    for (; p != end; ++p)
        if (*p == u'\r' || *p == u'\n') return true;
    return false;
}

QString OneLine(const QString& s) {
    if (!HasLineBreak(s)) return s;
    QString r = s;
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return r;
}

// A section or key name as written: without surrounding blanks, on one line.
QString CleanName(const QString& s) { return OneLine(Name(s).text); }

// Files from Japanese Windows without a byte order mark are in the ANSI code
// page 932; ICU knows it under several names.
QString DecodeShiftJis(const QByteArray& bytes) {
    for (const char* name : {"windows-31j", "cp932", "Shift_JIS"}) {
        QStringDecoder decoder(name);
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return QString::fromLatin1(bytes);
}

// A BOM-less UTF-16LE file (written by some editors) shows as ASCII with
// every second byte zero.
bool LooksLikeUtf16Le(const QByteArray& bytes) {
    const qsizetype n = std::min<qsizetype>(bytes.size(), 512);
    if (n < 4 || n % 2 != 0) return false;
    int zeros = 0;
    for (qsizetype i = 1; i < n; i += 2) zeros += bytes[i] == '\0';
    return zeros * 4 >= n;  // at least half the high bytes are zero
}

QString Decode(const QByteArray& bytes) {
    // The byte-order mark is taken off here; a U+FEFF after it is text.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    if (LooksLikeUtf16Le(bytes)) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeShiftJis(bytes);
}

}  // namespace

namespace {

// Names equal without regard to case (simple case folding, unit by unit).
// ASCII letters A-Z of a word of four ASCII units made lower case at once (a
// lane's 0x80 bit is set from 'A' to 'Z', and becomes its 0x20).
inline std::uint64_t FoldedAsciiWord(std::uint64_t w) noexcept {
    const std::uint64_t upper = (w + 0x003F003F003F003Full) & ~(w + 0x0025002500250025ull) & 0x0080008000800080ull;
    return w | upper >> 2;
}

// Names equal without regard to case (simple case folding, unit by unit).
// The look-ups of a large section compare many names of one length that
// differ only in a few digits, so four units are compared at a time; words
// that differ are folded (ASCII at once, others unit by unit).
bool SameName(QStringView x, QStringView y) noexcept {
    const qsizetype n = x.size();
    if (y.size() != n) return false;
    const char16_t* a = reinterpret_cast<const char16_t*>(x.data());
    const char16_t* b = reinterpret_cast<const char16_t*>(y.data());
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, sizeof wa);
        std::memcpy(&wb, b + i, sizeof wb);
        if (wa == wb) continue;
        if (((wa | wb) & 0xFF80FF80FF80FF80ull) == 0) {
            if (FoldedAsciiWord(wa) != FoldedAsciiWord(wb)) return false;
            continue;
        }
        for (qsizetype k = i; k < i + 4; ++k)
            if (a[k] != b[k] && FoldUnit(a[k]) != FoldUnit(b[k])) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i] && FoldUnit(a[i]) != FoldUnit(b[i])) return false;
    return true;
}

}  // namespace

bool ProfileName::operator==(const ProfileName& other) const noexcept { return SameName(text, other.text); }

namespace {

std::uint64_t FoldedHash(const char16_t* u, qsizetype n, std::uint64_t seed) noexcept {
    std::uint64_t h = seed ^ 0x9E3779B97F4A7C15ull;
    qsizetype i = 0;
    // Four units at a time, folded as one word: ASCII all at once, other
    // units one by one into the same lanes, so that names equal but
    // for case hash alike whichever way they were folded.
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, u + i, sizeof w);
        if ((w & 0xFF80FF80FF80FF80ull) == 0) {
            w = FoldedAsciiWord(w);
        } else {
            w = std::uint64_t(FoldUnit(u[i])) | std::uint64_t(FoldUnit(u[i + 1])) << 16 |
                std::uint64_t(FoldUnit(u[i + 2])) << 32 | std::uint64_t(FoldUnit(u[i + 3])) << 48;
        }
        h = (h ^ w) * 0x100000001B3ull;
    }
    for (; i < n; ++i) h = (h ^ FoldUnit(u[i])) * 0x100000001B3ull;
    // Names of one section often differ only in their last digits
    // ("AlarmTime1" ... "AlarmTime10000"): mix the high bits into the low ones
    // the table's buckets are chosen by (and the low into the high ones a
    // large section's parts are chosen by).
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

}  // namespace

size_t qHash(const ProfileName& name, size_t seed) noexcept {
    return FoldedHash(reinterpret_cast<const char16_t*>(name.text.constData()), name.text.size(), seed);
}

ProfileFile ProfileFile::Load(const QString& path) {
    const UserFileRead read = ReadUserFile(path);
    if (!read.ok()) {
        ProfileFile p;
        p.path_ = path;
        if (read.status != UserFileRead::Missing) p.readProblem_ = read.status;
        return p;
    }
    ProfileFile p = FromBytes(read.bytes, path);
    p.existed_ = true;
    return p;
}

namespace {

// Four UTF-16 units at a time: a lane of `w` below 0x000E (a line break, or
// a rarer control character looked at one by one) sets its top bit.
constexpr std::uint64_t kLanes = 0x0001000100010001ull;
std::uint64_t LanesBelowCr(std::uint64_t w) { return (w - 0x000E * kLanes) & ~w & (0x8000 * kLanes); }

qsizetype CountLineFeeds(const char16_t* u, qsizetype n) {
    qsizetype count = 0, i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, u + i, sizeof w);
        if (!LanesBelowCr(w)) continue;
        count += (u[i] == u'\n') + (u[i + 1] == u'\n') + (u[i + 2] == u'\n') + (u[i + 3] == u'\n');
    }
    for (; i < n; ++i) count += u[i] == u'\n';
    return count;
}

// Past the units from `from` on that are surely no CR, LF or "=", four at a
// time; the units after are looked at one by one.
qsizetype SkipToBreakOrEquals(const char16_t* u, qsizetype from, qsizetype n) {
    qsizetype i = from;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, u + i, sizeof w);
        const std::uint64_t e = w ^ (u'=' * kLanes);
        if (LanesBelowCr(w) | ((e - kLanes) & ~e & (0x8000 * kLanes))) break;
    }
    return i;
}

// Where the line that `from` lies in ends: the first CR or LF, or `n`.
qsizetype LineEnd(const char16_t* u, qsizetype from, qsizetype n) {
    qsizetype i = from;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, u + i, sizeof w);
        if (LanesBelowCr(w)) break;
    }
    while (i < n && u[i] != u'\n' && u[i] != u'\r') ++i;
    return i;
}

}  // namespace

ProfileFile ProfileFile::FromBytes(const QByteArray& bytes, const QString& path) {
    ProfileFile p;
    p.path_ = path;
    // A UTF-16LE file (what the clock writes) is its text already: the text
    // is read where it lies in the bytes, without a copy.
    const char* after = bytes.constData() + 2;
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0 &&
        reinterpret_cast<quintptr>(after) % alignof(char16_t) == 0) {
        p.bytes_ = bytes;
        p.text_ = QString::fromRawData(reinterpret_cast<const QChar*>(p.bytes_.constData() + 2), (bytes.size() - 2) / 2);
    } else {
        p.text_ = Decode(bytes);
    }
    const QStringView all(p.text_);
    // A piece of the text without a copy (the file holds the text).
    const auto piece = [](QStringView v) { return QString::fromRawData(v.data(), v.size()); };
    Section* current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = all.size();
    // Each of the first sections (a file holds a handful) is given room for
    // every line left in the file: a large one is then never moved as it
    // grows (a move touches fresh memory for all of it again), and the room
    // a small one leaves untouched costs nothing; what is left over goes back
    // once the section has ended. Sections after those grow as they go.
    const char16_t* units = reinterpret_cast<const char16_t*>(all.data());
    qsizetype linesLeft = 1 + CountLineFeeds(units, n);
    const auto endSection = [](Section* s) {
        if (s && s->entries.capacity() > 2 * s->entries.size() + 64) s->entries.shrink_to_fit();
    };
    while (pos < n) {
        // The line ends at the first CR or LF; the first "=" on it is noted
        // on the way.
        qsizetype end = SkipToBreakOrEquals(units, pos, n), eqAt = -1;
        for (; end < n; ++end) {
            const char16_t c = units[end];
            if (c == u'\n' || c == u'\r') break;
            if (c == u'=') {
                eqAt = end;
                end = LineEnd(units, end, n);
                break;
            }
        }
        const QStringView line = all.mid(pos, end - pos);
        // One line break: CR LF, LF, or a lone CR.
        pos = end;
        if (pos < n && all[pos] == u'\r') ++pos;
        if (pos < n && all[pos] == u'\n') ++pos;
        if (end == n && line.isEmpty()) break;

        const QStringView t = Trimmed(line);
        --linesLeft;
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            const QStringView name = Trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            endSection(current);
            p.sections_.push_back(Section{name.toString(), {}, {}});
            if (p.sections_.size() <= 16)
                p.sections_.back().entries.reserve(static_cast<std::size_t>(std::max<qsizetype>(linesLeft, 0)));
            // Look-ups find the first section of a name, as the profile functions do.
            InsertFirst(p.sectionIndex_, ProfileName{p.sections_.back().name}, static_cast<int>(p.sections_.size() - 1));
            current = &p.sections_.back();
            continue;
        }
        if (!current) {
            p.header_ << line.toString();
            continue;
        }
        // Blanks trimmed off the front are no "=": the first of the line is the first of `t`.
        const qsizetype eq = eqAt < 0 ? -1 : eqAt - (t.data() - all.data());
        if (t.isEmpty() || t.startsWith(u';') || eq < 0) {
            current->entries.push_back(Entry{piece(line), QString(), true});
            continue;
        }
        QStringView value = Trimmed(t.mid(eq + 1));
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
            value = value.mid(1, value.size() - 2);
        const QStringView key = Trimmed(t.left(eq));
        current->entries.push_back(Entry{piece(key), piece(value), false});
    }
    endSection(current);
    // Each section's keys are indexed once its size is known: the table is
    // made at its full size rather than grown step by step.
    for (Section& s : p.sections_) s.index.Rebuild(s.entries);
    return p;
}

namespace {

// A section of this many lines has its index built on several threads: below
// it, starting them costs more than they save.
constexpr std::size_t kLargeSection = 20000;
constexpr int kPartBits = 4;
constexpr std::size_t kParts = std::size_t(1) << kPartBits;

// Slots for `count` names: a power of two, at most five eighths of them used.
std::size_t SlotsFor(std::size_t count) {
    std::size_t cells = 16;
    while (cells / 8 * 5 < count) cells *= 2;
    return cells;
}

// Runs work(0) ... work(count - 1) at once, work(0) on this thread; a piece
// whose thread cannot be started runs here too.
template <typename Work>
void RunOnThreads(int count, const Work& work) {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(count));
    for (int t = 1; t < count; ++t) {
        try {
            threads.emplace_back([&work, t] { work(t); });
        } catch (const std::system_error&) {
            work(t);
        }
    }
    work(0);
    for (std::thread& thread : threads) thread.join();
}

// Puts `entry` into the first free slot from the hash's own on.
template <typename Cells>
void PutSlot(Cells& cells, std::uint32_t hash, std::int32_t entry) {
    const std::size_t mask = cells.size() - 1;
    std::size_t i = hash & mask;
    while (cells[i].entry >= 0) i = (i + 1) & mask;
    cells[i] = {hash, entry};
}

}  // namespace

std::uint64_t ProfileFile::KeyIndex::Hash(QStringView name) noexcept {
    // Seeded per process as Qt's own tables are, so that a file cannot be
    // made whose names all fall into one bucket.
    static const std::uint64_t seed = QHashSeed::globalSeed();
    return FoldedHash(reinterpret_cast<const char16_t*>(name.data()), name.size(), seed);
}

int ProfileFile::KeyIndex::Find(const std::vector<Entry>& entries, QStringView name, std::uint64_t hash) const {
    const Part& part = parts_[PartOf(hash)];
    if (part.cells.empty()) return -1;
    const std::size_t mask = part.cells.size() - 1;
    const auto h = static_cast<std::uint32_t>(hash);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = part.cells[i];
        if (slot.entry < 0) return -1;
        if (slot.hash == h && SameName(entries[static_cast<std::size_t>(slot.entry)].key, name)) return slot.entry;
    }
}

void ProfileFile::KeyIndex::Grow(Part& part, std::size_t wanted) {
    const std::size_t cells = SlotsFor(wanted);
    if (cells <= part.cells.size()) return;
    std::vector<Slot> grown(cells, Slot{0, -1});
    for (const Slot& slot : part.cells)
        if (slot.entry >= 0) PutSlot(grown, slot.hash, slot.entry);
    part.cells = std::move(grown);
}

void ProfileFile::KeyIndex::Insert(std::uint64_t hash, int at) {
    Part& part = parts_[PartOf(hash)];
    Grow(part, part.used + 1);
    PutSlot(part.cells, static_cast<std::uint32_t>(hash), at);
    ++part.used;
}

void ProfileFile::KeyIndex::InsertFirst(const std::vector<Entry>& entries, int at) {
    const QString& key = entries[static_cast<std::size_t>(at)].key;
    const std::uint64_t hash = Hash(key);
    if (Find(entries, key, hash) < 0) Insert(hash, at);
}

void ProfileFile::KeyIndex::Reserve(qsizetype count) {
    if (count <= 0) return;
    const std::size_t more = static_cast<std::size_t>(count);
    // The names spread evenly over the parts.
    for (Part& part : parts_) Grow(part, part.used + more / parts_.size() + more / parts_.size() / 4);
}

void ProfileFile::KeyIndex::Rebuild(const std::vector<Entry>& entries) {
    if (entries.size() >= kLargeSection) {
        BuildLarge(entries);
        return;
    }
    parts_.assign(1, Part{});
    partShift_ = 0;
    if (entries.empty()) return;
    Grow(parts_[0], entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].isRaw) InsertFirst(entries, static_cast<int>(i));
}

void ProfileFile::KeyIndex::BuildLarge(const std::vector<Entry>& entries) {
    const std::size_t n = entries.size();
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const int threads = static_cast<int>(std::min(cores, std::max<std::size_t>(2, n / 16384)));
    parts_.assign(kParts, Part{});
    partShift_ = 64 - kPartBits;
    // First every name is hashed, a run of lines on each thread, counting
    // the names of each part; a line that is no key is marked 0 (a key that
    // hashes to 0 is told apart by its line).
    std::vector<std::uint64_t> hashes(n);
    std::vector<std::array<std::size_t, kParts>> counts(static_cast<std::size_t>(threads));
    RunOnThreads(threads, [&](int t) {
        std::array<std::size_t, kParts>& count = counts[static_cast<std::size_t>(t)];
        count.fill(0);
        const std::size_t from = n * static_cast<std::size_t>(t) / threads;
        const std::size_t to = n * static_cast<std::size_t>(t + 1) / threads;
        for (std::size_t i = from; i < to; ++i) {
            if (entries[i].isRaw) {
                hashes[i] = 0;
                continue;
            }
            hashes[i] = Hash(entries[i].key);
            ++count[hashes[i] >> partShift_];
        }
    });
    // Then each thread fills the tables of its own parts, made at their full
    // size, going through the lines in file order: the first line of a name
    // is the one kept.
    RunOnThreads(threads, [&](int t) {
        const std::size_t firstPart = kParts * static_cast<std::size_t>(t) / threads;
        const std::size_t endPart = kParts * static_cast<std::size_t>(t + 1) / threads;
        for (std::size_t p = firstPart; p < endPart; ++p) {
            std::size_t names = 0;
            for (const auto& count : counts) names += count[p];
            parts_[p].cells.assign(SlotsFor(names), Slot{0, -1});
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t hash = hashes[i];
            const std::size_t p = static_cast<std::size_t>(hash >> partShift_);
            if (p < firstPart || p >= endPart || (hash == 0 && entries[i].isRaw)) continue;
            Part& part = parts_[p];
            const std::size_t mask = part.cells.size() - 1;
            const auto h = static_cast<std::uint32_t>(hash);
            for (std::size_t s = h & mask;; s = (s + 1) & mask) {
                Slot& slot = part.cells[s];
                if (slot.entry < 0) {
                    slot = {h, static_cast<std::int32_t>(i)};
                    ++part.used;
                    break;
                }
                if (slot.hash == h && SameName(entries[static_cast<std::size_t>(slot.entry)].key, entries[i].key)) break;
            }
        }
    });
}

void ProfileFile::CatchUpIndex(const Section& s) {
    if (s.unindexedFrom == std::size_t(-1)) return;
    // A section filled unlooked-for from its start is indexed as a parsed one.
    if (s.unindexedFrom == 0) {
        s.index.Rebuild(s.entries);
    } else {
        for (std::size_t i = s.unindexedFrom; i < s.entries.size(); ++i)
            if (!s.entries[i].isRaw) s.index.InsertFirst(s.entries, static_cast<int>(i));
    }
    s.unindexedFrom = std::size_t(-1);
}

const ProfileFile::Section* ProfileFile::FindSection(const QString& name) const {
    // A file holds a handful of sections, and every value read looks its
    // section up: a look along them, most passed over by their length,
    // costs less than hashing the name. The first of a name counts, as in
    // the index.
    if (sections_.size() <= 16) {
        const QStringView wanted = Trimmed(name);
        for (const Section& s : sections_)
            if (SameName(s.name, wanted)) {
                CatchUpIndex(s);
                return &s;
            }
        return nullptr;
    }
    const auto it = sectionIndex_.constFind(Name(name));
    if (it == sectionIndex_.cend()) return nullptr;
    CatchUpIndex(sections_[*it]);
    return &sections_[*it];
}

ProfileFile::Section* ProfileFile::FindSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

void ProfileFile::Reindex(Section& s) {
    s.unindexedFrom = std::size_t(-1);
    s.index.Rebuild(s.entries);
}

QString ProfileFile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                               int capacity) const {
    if (capacity <= 0) return QString();
    QString value = defaultValue;
    if (const Section* s = FindSection(section)) {
        const int at = s->index.Find(s->entries, Trimmed(key));
        if (at >= 0) {
            // Copied out of the file's text, cut to the capacity on the way.
            const QString& stored = s->entries[static_cast<std::size_t>(at)].value;
            return QString(stored.constData(), std::min<qsizetype>(stored.size(), capacity - 1));
        }
    }
    if (value.size() > capacity - 1) value.truncate(capacity - 1);
    return value;
}

int ProfileFile::GetInt(const QString& section, const QString& key, int defaultValue) const {
    const Section* s = FindSection(section);
    if (!s) return defaultValue;
    const int at = s->index.Find(s->entries, Trimmed(key));
    if (at < 0) return defaultValue;
    const QString& v = s->entries[static_cast<std::size_t>(at)].value;
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
    // The platform reader accumulates in an unsigned 32-bit number, so an
    // overlong number wraps instead of failing.
    std::uint32_t n = 0;
    while (i < v.size() && v[i] >= u'0' && v[i] <= u'9') n = n * 10u + (v[i++].unicode() - u'0');
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

bool ProfileFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

bool ProfileFile::HasKey(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    return s && s->index.Find(s->entries, Trimmed(key)) >= 0;
}

QStringList ProfileFile::Sections() const {
    QStringList names;
    for (const Section& s : sections_)
        if (&s == FindSection(s.name)) names << s.name;
    return names;
}

QStringList ProfileFile::Keys(const QString& section) const {
    QStringList keys;
    const Section* s = FindSection(section);
    if (!s) return keys;
    for (int i = 0; i < static_cast<int>(s->entries.size()); ++i) {
        const Entry& e = s->entries[i];
        if (!e.isRaw && s->index.Find(s->entries, e.key) == i) keys << QString(e.key.constData(), e.key.size());
    }
    return keys;
}

ProfileFile::Section& ProfileFile::SectionToWrite(const QString& cleanSection) {
    // Values are written section by section: the section written last is
    // looked at first, by its very name, before the case-folded look-up.
    if (lastWritten_ < sections_.size() && sections_[lastWritten_].name == cleanSection) return sections_[lastWritten_];
    const auto it = sectionIndex_.constFind(ProfileName{cleanSection});
    if (it != sectionIndex_.cend()) {
        lastWritten_ = static_cast<std::size_t>(*it);
    } else {
        sections_.push_back(Section{cleanSection, {}, {}});
        lastWritten_ = sections_.size() - 1;
        sectionIndex_.insert(ProfileName{cleanSection}, static_cast<int>(lastWritten_));
    }
    return sections_[lastWritten_];
}

ProfileFile::Section& ProfileFile::SectionNamed(const QString& section) {
    // Values are written in long runs into one section, named by one string:
    // the name given last is compared as it was given, without cleaning it.
    if (lastWritten_ < sections_.size() && section == lastSectionArg_) return sections_[lastWritten_];
    Section& s = SectionToWrite(CleanName(section));
    lastSectionArg_ = section;
    return s;
}

void ProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section& s = SectionNamed(section);
    CatchUpIndex(s);
    const QString cleanKey = CleanName(key);
    const std::uint64_t hash = KeyIndex::Hash(cleanKey);
    const int found = s.index.Find(s.entries, cleanKey, hash);
    if (found >= 0) {
        s.entries[static_cast<std::size_t>(found)].value = OneLine(value);
        return;
    }
    // A new key goes after the section's last key, before any blank lines
    // that separate it from the next section. Only those blank lines, which
    // the index does not hold, move down: the index stays as it is (a
    // section that ends in a blank line may take ten thousand alarms' keys).
    const int at = NewKeyPosition(s);
    s.entries.insert(s.entries.begin() + at, Entry{cleanKey, OneLine(value), false});
    s.index.Insert(hash, at);
}

int ProfileFile::NewKeyPosition(const Section& s) {
    int at = static_cast<int>(s.entries.size());
    while (at > 0 && s.entries[at - 1].isRaw && Trimmed(s.entries[at - 1].key).isEmpty()) --at;
    return at;
}

void ProfileFile::AppendNewKey(const QString& section, const QString& key, const QString& value) {
    Section& s = SectionNamed(section);
    const std::size_t at = static_cast<std::size_t>(NewKeyPosition(s));
    // The names and values of such a writer are mostly clean: taken as they are.
    const bool keyClean = !HasLineBreak(key) && (key.isEmpty() || (!IsBlank(key.front()) && !IsBlank(key.back())));
    Entry e{keyClean ? key : CleanName(key), HasLineBreak(value) ? OneLine(value) : value, false};
    if (at == s.entries.size()) s.entries.push_back(std::move(e));
    else s.entries.insert(s.entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    s.unindexedFrom = std::min(s.unindexedFrom, at);
}

void ProfileFile::ReserveKeys(const QString& section, int count) {
    Section& s = SectionNamed(section);
    s.entries.reserve(s.entries.size() + static_cast<std::size_t>(std::max(count, 0)));
    // A section whose keys are appended unlooked-for builds its index only
    // when a look-up needs it.
    if (s.unindexedFrom == std::size_t(-1)) s.index.Reserve(count);
}

void ProfileFile::DeleteKey(const QString& section, const QString& key) {
    Section* s = FindSection(section);
    if (!s) return;
    const int at = s->index.Find(s->entries, Trimmed(key));
    if (at < 0) return;
    s->entries.erase(s->entries.begin() + at);
    Reindex(*s);
}

void ProfileFile::DeleteSection(const QString& section) {
    const ProfileName name = Name(section);
    std::erase_if(sections_, [&](const Section& s) { return ProfileName{s.name} == name; });
    lastWritten_ = std::size_t(-1);
    sectionIndex_.clear();
    for (int i = 0; i < static_cast<int>(sections_.size()); ++i) InsertFirst(sectionIndex_, ProfileName{sections_[i].name}, i);
}

void ProfileFile::SetHeaderLines(const QStringList& lines) {
    header_.clear();
    for (const QString& l : lines) header_ << OneLine(l);
}

void ProfileFile::SeparateSections() {
    const auto endsBlank = [](const std::vector<Entry>& entries) {
        return !entries.empty() && entries.back().isRaw && Trimmed(entries.back().key).isEmpty();
    };
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i == 0) {
            if (!header_.isEmpty() && !Trimmed(header_.back()).isEmpty()) header_ << QString();
        } else if (!endsBlank(sections_[i - 1].entries)) {
            sections_[i - 1].entries.push_back(Entry{QString(), QString(), true});
        }
    }
}

namespace {

// Bytes of the file in UTF-16LE, gathered in `bytes` and handed to `full`
// (when set) each time the buffer fills: a file of ten thousand alarms has
// two hundred thousand lines, and is written without a copy of its whole text.
class Utf16LeSink {
public:
    Utf16LeSink(qsizetype capacity, std::function<bool(QByteArrayView)> full)
        : bytes_(capacity, Qt::Uninitialized), base_(bytes_.data()), full_(std::move(full)) {}
    void Put(const QChar* text, qsizetype n) {
        if (used_ + n * 2 <= bytes_.size()) {
            Copy(text, n);
            return;
        }
        while (n > 0 && (used_ < bytes_.size() || Flush())) {
            const qsizetype step = std::min(n, (bytes_.size() - used_) / 2);
            Copy(text, step);
            text += step;
            n -= step;
        }
    }
    void Put(char16_t c) { Put(reinterpret_cast<const QChar*>(&c), 1); }
    void Put(const QString& s) { Put(s.constData(), s.size()); }
    void PutBytes(const char* b, qsizetype n) {
        std::memcpy(base_ + used_, b, static_cast<std::size_t>(n));
        used_ += n;
    }
    // Hands over what is gathered; false when the receiver failed.
    bool Flush() {
        if (!full_ || !ok_) return ok_ = false;
        ok_ = full_(QByteArrayView(base_, used_));
        used_ = 0;
        return ok_;
    }
    bool Ok() const { return ok_; }
    QByteArray Take() {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    void Copy(const QChar* text, qsizetype n) {
        char* out = base_ + used_;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(out, text, static_cast<std::size_t>(n) * 2);
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                out[2 * i] = static_cast<char>(text[i].unicode() & 0xFF);
                out[2 * i + 1] = static_cast<char>(text[i].unicode() >> 8);
            }
        }
        used_ += n * 2;
    }

    QByteArray bytes_;
    char* base_;
    qsizetype used_ = 0;
    std::function<bool(QByteArrayView)> full_;
    bool ok_ = true;
};

}  // namespace

qsizetype ProfileFile::TextUnits() const {
    qsizetype units = 0;
    for (const QString& h : header_) units += h.size() + 2;
    for (const Section& s : sections_) {
        units += s.name.size() + 4;
        for (const Entry& e : s.entries)
            units += e.isRaw ? e.key.size() + 2 : e.key.size() + 1 + e.value.size() + (NeedsQuotes(e.value) ? 2 : 0) + 2;
    }
    return units;
}

template <typename Sink>
void ProfileFile::LayOut(Sink& sink) const {
    static constexpr char16_t kLineEnd[2] = {u'\r', u'\n'};
    const auto lineEnd = [&sink] { sink.Put(reinterpret_cast<const QChar*>(kLineEnd), 2); };
    for (const QString& h : header_) {
        sink.Put(h);
        lineEnd();
    }
    for (const Section& s : sections_) {
        sink.Put(u'[');
        sink.Put(s.name);
        sink.Put(u']');
        lineEnd();
        for (const Entry& e : s.entries) {
            sink.Put(e.key);
            if (!e.isRaw) {
                sink.Put(u'=');
                const bool quoted = NeedsQuotes(e.value);
                if (quoted) sink.Put(u'"');
                sink.Put(e.value);
                if (quoted) sink.Put(u'"');
            }
            lineEnd();
        }
    }
}

QByteArray ProfileFile::ToBytes() const {
    // The length first, so that the bytes are laid out once.
    Utf16LeSink sink(2 + TextUnits() * 2, nullptr);
    sink.PutBytes("\xFF\xFE", 2);
    LayOut(sink);
    return sink.Take();
}

bool ProfileFile::Save(QString* error) const { return SaveAs(path_, error); }

bool ProfileFile::SaveAs(const QString& path, QString* error) const {
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no file name");
        return false;
    }
    QSaveFile f(path);
    if (!OpenPrivateSaveFile(f)) {
        if (error) *error = f.errorString();
        return false;
    }
    // Written in pieces as it is laid out.
    Utf16LeSink sink(256 * 1024, [&f](QByteArrayView piece) {
        return f.write(piece.data(), piece.size()) == piece.size();
    });
    sink.PutBytes("\xFF\xFE", 2);
    LayOut(sink);
    if (!sink.Ok() || !sink.Flush()) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}
