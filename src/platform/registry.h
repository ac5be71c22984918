// The program's hierarchical settings store: keys holding typed values and
// subkeys, with the rules of the platform registry the stored layout was made
// for. Paths are relative to the current user's root and use "\" between key
// names ("Software\Dornwerk\Marvolin\Alarm\01"); key and value names compare
// without regard to case, as stored names are mixed-spelled.
//
// Two implementations: SqliteRegistry (a file in the profile folder; each
// batch is one transaction, so a crash leaves the old or the new values) and
// MemoryRegistry (tests).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

enum class RegType { Dword, Sz, Binary };

struct RegValue {
    QString name;
    RegType type = RegType::Dword;
    std::uint32_t dword = 0;
    QString text;        // REG_SZ: stored without a terminator
    QByteArray binary;   // REG_BINARY
};

class Registry {
public:
    virtual ~Registry() = default;

    virtual bool KeyExists(const QString& path) const = 0;
    // Creates the key and any missing parents; true when it exists afterwards.
    virtual bool CreateKey(const QString& path) = 0;
    // Removes a key with its values. A key that has subkeys is not removed and
    // the call fails, as the platform registry does.
    virtual bool DeleteKey(const QString& path) = 0;
    // Names of the direct subkeys, in a stable order (as created).
    virtual QStringList SubKeys(const QString& path) const = 0;
    // Values of a key in the order they were first written.
    virtual QList<RegValue> Values(const QString& path) const = 0;

    virtual std::optional<RegValue> Read(const QString& path, const QString& name) const = 0;
    // The values of every direct subkey of a key at once, by the subkey's
    // case-folded name (subkeys without values are left out): a table of
    // records read in one pass rather than one query per record.
    virtual QHash<QString, QList<RegValue>> SubKeyValues(const QString& path) const;
    // Writes a value into an existing key; fails when the key does not exist.
    virtual bool Write(const QString& path, const RegValue& value) = 0;
    virtual bool DeleteValue(const QString& path, const QString& name) = 0;

    // Groups writes into one atomic unit; nested calls join the outer batch.
    virtual void BeginBatch() = 0;
    virtual bool CommitBatch() = 0;
    // Groups reads so that they see one state of the store (and run without
    // a lock per read); nested calls, and calls inside a batch, join the outer one.
    virtual void BeginRead() const {}
    virtual void EndRead() const {}
    // True when what is written here is kept on disk: false for a store in
    // memory, including the one a profile falls back to when its file cannot
    // be opened or written. Tools that exist to write the store check it.
    virtual bool Persistent() const { return false; }
    // Writes several values into an existing key, as Write does one after
    // the other; a store may write a record's values at once.
    virtual bool WriteValues(const QString& path, const QList<RegValue>& values);

    // Typed helpers with the registry's read rules.
    // A number: only a 4-byte value reads; anything else fails.
    bool ReadDword(const QString& path, const QString& name, std::uint32_t& out) const;
    // A text read into a field of `capacity` characters including the
    // terminator: a stored text that does not fit fails and leaves `out`.
    bool ReadString(const QString& path, const QString& name, int capacity, QString& out) const;
    // A text of any stored length, ended at a stored terminator and cut to
    // `maxChars` characters (the rule of the alarm and zone subkeys).
    bool ReadCutString(const QString& path, const QString& name, int maxChars, QString& out) const;
    bool WriteDword(const QString& path, const QString& name, std::uint32_t value);
    bool WriteString(const QString& path, const QString& name, const QString& text);
    bool WriteBinary(const QString& path, const QString& name, const QByteArray& bytes);
};

// The typed read rules on a value read already (from Values or
// SubKeyValues), as ReadDword and ReadCutString apply them.
bool DwordOf(const RegValue& v, std::uint32_t& out);
bool CutTextOf(const RegValue& v, int maxChars, QString& out);

// Holds a batch open for its lifetime.
class RegistryBatch {
public:
    explicit RegistryBatch(Registry& r) : r_(r) { r_.BeginBatch(); }
    ~RegistryBatch() {
        if (open_) r_.CommitBatch();
    }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
    // Ends the batch now: true when all of it was kept (a full disk, for
    // one, keeps none of it).
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return r_.CommitBatch();
    }

private:
    Registry& r_;
    bool open_ = true;
};

// The key names of a path, without empty names (so leading, trailing and
// doubled "\" do not matter); an empty list is the root.
QStringList SplitRegistryPath(const QString& path);
// The form used to compare paths: names joined with "\", case-folded.
QString FoldedRegistryPath(const QString& path);

// Holds a read group open for its lifetime.
class RegistryReadScope {
public:
    explicit RegistryReadScope(const Registry& r) : r_(r) { r_.BeginRead(); }
    ~RegistryReadScope() { r_.EndRead(); }
    RegistryReadScope(const RegistryReadScope&) = delete;
    RegistryReadScope& operator=(const RegistryReadScope&) = delete;

private:
    const Registry& r_;
};

// The program's own key.
inline const QString kProgramKey = QStringLiteral("Software\\Dornwerk\\Marvolin");
inline QString ProgramSubKey(const QString& sub) { return kProgramKey + u'\\' + sub; }

std::unique_ptr<Registry> MakeMemoryRegistry();
// Opens (creating when needed) the store file. A file that cannot be opened or
// is damaged is moved aside with a timestamp and a fresh store is started; the
// move is reported once on standard error, and in `movedAside` (when given)
// as a sentence for the user that names the file and where it is now.
std::unique_ptr<Registry> OpenSqliteRegistry(const QString& filePath, QString* movedAside = nullptr);
