// An INI file held in memory with the rules of the platform's profile-string
// functions, used for settings files and the holiday file.
//
// Reading: UTF-16LE with BOM, UTF-8 (with or without BOM), or BOM-less
// Shift_JIS when the bytes are not valid UTF-8. Section and key names compare
// without regard to case; blanks around keys and values are dropped; a value
// in matching double quotes loses them. Writing: UTF-16LE with BOM and CR LF,
// atomically. The file is parsed once; every look-up is from memory.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

// A section or key name as the look-ups see it: compared and hashed without
// regard to case (simple case folding), without making a folded copy.
struct ProfileName {
    QString text;
    bool operator==(const ProfileName& other) const noexcept;
};
size_t qHash(const ProfileName& name, size_t seed = 0) noexcept;

class ProfileFile {
public:
    ProfileFile() = default;
    // Reads and parses a file; a missing or unreadable file gives an empty one
    // bound to that path (so a later Save creates it).
    static ProfileFile Load(const QString& path);
    static ProfileFile FromBytes(const QByteArray& bytes, const QString& path = QString());

    const QString& Path() const { return path_; }
    bool Exists() const { return existed_; }
    // Why a file that is there was not read: UserFileRead's NotRegular,
    // TooLarge or Unreadable; Ok when it was read or is not there.
    int ReadProblem() const { return readProblem_; }

    // As the profile-string reader: the value, or `defaultValue` when the key
    // is missing, cut to capacity - 1 characters (capacity counts the terminator).
    QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                      int capacity) const;
    // As the profile-integer reader: optional sign and decimal digits up to the
    // first non-digit (no digits gives 0); the default only when the key is missing.
    int GetInt(const QString& section, const QString& key, int defaultValue) const;

    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    // Calls `visit` with the name of every key line of a section in file
    // order, a key written twice each time: for a look over all keys that
    // needs no list of them. The name may point into the file's text: copy
    // it (QString(name.constData(), name.size())) to keep it past the file.
    template <typename Visit>
    void ForEachKeyLine(const QString& section, Visit visit) const {
        if (const Section* s = FindSection(section))
            for (const Entry& e : s->entries)
                if (!e.isRaw) visit(e.key);
    }

    // Replaces the value in place, or appends the key at the end of its
    // section, or the section at the end of the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Adds a key at the end of its section as WriteString adds a new one,
    // without looking for it first: for a writer that fills a section new to
    // the file, where it knows every key it writes to be new (a key that is
    // there already would be shadowed by its first line).
    void AppendNewKey(const QString& section, const QString& key, const QString& value);
    // Makes room for `count` more keys in a section (which is added when
    // missing), before a long run of writes into it.
    void ReserveKeys(const QString& section, int count);
    void DeleteKey(const QString& section, const QString& key);
    void DeleteSection(const QString& section);
    // Raw text lines placed before the first section (a file header).
    void SetHeaderLines(const QStringList& lines);
    QStringList HeaderLines() const { return header_; }
    // Makes sure an empty line stands before every section header (after a
    // non-empty header and after each section that does not end in one).
    void SeparateSections();

    QByteArray ToBytes() const;  // UTF-16LE with BOM and CR LF
    // Writes the file atomically; on failure returns false with a reason.
    bool Save(QString* error = nullptr) const;
    bool SaveAs(const QString& path, QString* error = nullptr) const;

private:
    struct Entry {
        QString key;    // as written
        QString value;
        bool isRaw = false;  // comment or other line kept as it stands
    };
    // A section's key names -> the first entry of each, compared as
    // ProfileName compares them. Open addressing over cells that hold the low
    // half of the name's hash and the entry; the names are read from the
    // entries, which every call is given. A large section's table is split by
    // the hash's top bits into parts, which are built on several threads at
    // once; a name is looked up in its part alone.
    class KeyIndex {
    public:
        static std::uint64_t Hash(QStringView name) noexcept;
        // The entry of the name, or -1.
        int Find(const std::vector<Entry>& entries, QStringView name) const { return Find(entries, name, Hash(name)); }
        int Find(const std::vector<Entry>& entries, QStringView name, std::uint64_t hash) const;
        // Records entry `at` for its name unless the name is there already.
        void InsertFirst(const std::vector<Entry>& entries, int at);
        // Records entry `at` for a name known not to be there.
        void Insert(std::uint64_t hash, int at);
        // Indexes every key line of `entries` afresh.
        void Rebuild(const std::vector<Entry>& entries);
        void Reserve(qsizetype count);

    private:
        struct Slot {
            std::uint32_t hash;
            std::int32_t entry;  // -1: free
        };
        struct Part {
            std::vector<Slot> cells;  // a power of two of them, or none
            std::size_t used = 0;
        };
        std::size_t PartOf(std::uint64_t hash) const {
            return parts_.size() == 1 ? 0 : static_cast<std::size_t>(hash >> partShift_);
        }
        static void Grow(Part& part, std::size_t wanted);
        void BuildLarge(const std::vector<Entry>& entries);
        std::vector<Part> parts_ = std::vector<Part>(1);
        int partShift_ = 0;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
        // Entries from `unindexedFrom` on (added by AppendNewKey) are indexed
        // when a look-up first needs them.
        mutable KeyIndex index;
        mutable std::size_t unindexedFrom = std::size_t(-1);
    };
    static void CatchUpIndex(const Section& s);
    // The number of UTF-16 units of the file's text, and the text laid out
    // into `sink` piece by piece (used by ToBytes and SaveAs only).
    qsizetype TextUnits() const;
    template <typename Sink>
    void LayOut(Sink& sink) const;
    // Where a new key of the section goes: after its last key, before any
    // blank lines that separate it from the next section.
    static int NewKeyPosition(const Section& s);
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    void Reindex(Section& s);
    Section& SectionToWrite(const QString& cleanSection);
    // The section to write `section` (a name as the caller gave it) into.
    Section& SectionNamed(const QString& section);

    // The decoded text of a parsed file: the keys, values and other lines
    // read from it point into it rather than each being a copy of its own.
    // Whatever leaves the file through the look-ups is copied out.
    QString text_;
    // The file's bytes when text_ lies in them (UTF-16LE read as it is).
    QByteArray bytes_;
    QString path_;
    bool existed_ = false;
    int readProblem_ = 0;
    QStringList header_;
    std::vector<Section> sections_;
    QHash<ProfileName, int> sectionIndex_;  // name -> its first section
    std::size_t lastWritten_ = std::size_t(-1);  // the section WriteString found last
    QString lastSectionArg_;                     // and the name it was asked for by
};
