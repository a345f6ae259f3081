#pragma once
// The app's small local store of named unsigned values, kept across starts. A write is on disk when
// it returns, and atomic: a crash leaves the old value or the new one.

#include <QString>
#include <optional>

namespace stage {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // nullopt when the key is absent or its value cannot be read as an unsigned number.
    virtual std::optional<unsigned> readUInt(const QString& key) const = 0;
    // Returns false when the value could not be written; the app goes on either way.
    virtual bool writeUInt(const QString& key, unsigned value) = 0;
};

}  // namespace stage
