#pragma once
// The app's local store, kept as a small INI file of `key=value` lines. Every write replaces the file
// in one step, so a crash at any moment leaves either the old file or the new one, and a write that
// cannot be completed (a full disk) leaves the old one whole. Values that cannot
// be read, in a file garbled by hand or by a broken disk, count as absent rather than as errors.

#include <QByteArray>
#include <QString>
#include <vector>

#include "stage/services/KeyValueStore.h"

namespace platform {

class IniStore final : public stage::KeyValueStore {
public:
    explicit IniStore(QString path);

    // Where the app keeps its store: zelk2/mydata01.ini in the user's configuration folder.
    static QString defaultPath();

    std::optional<unsigned> readUInt(const QString& key) const override;
    bool writeUInt(const QString& key, unsigned value) override;

    const QString& path() const { return path_; }

private:
    // Removes the temporary files of writes that never finished.
    void removeLeftovers() const;

    QString path_;
};

// One `key = value` line of an INI file. Both sides come trimmed; line numbers count from 1.
struct IniEntry {
    int line = 0;
    QString key;
    QString value;
};

// Splits INI text into its entries, in file order. Blank lines, comments (lines starting with '#' or
// ';') and [section] headers carry no entry; any other line without '=' is noted in `malformedLines`.
std::vector<IniEntry> parseIni(const QByteArray& text, std::vector<int>* malformedLines = nullptr);

}  // namespace platform
