/*
 * Turns a folder of JSON files into a map of categories keyed by file name. Each file gets a
 * Reader, whose category method works down through entry to the small field readers; these return
 * false on a fault after adding a line to the shared problem list. Checking goes on past a faulty
 * field, so that one run reports many faults together, but a category with even one fault is left
 * out whole. The result is handed out as const once loading is done.
 */
#include "directory/Directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "stage/services/Trace.h"

namespace directory {

namespace {

// Reads one category file, noting each fault with the file's name and the entry's number.
class Reader {
public:
    Reader(QString file, QStringList& problems) : file_(std::move(file)), problems_(problems) {}

    // Always returns false, so that a caller can note a fault and fail in one return statement.
    // Entry 0 stands for the file as a whole and leaves the number out of the line; real entries
    // count from 1.
    bool fault(int entry, const QString& text) {
        problems_ << (entry ? QStringLiteral("%1: entry %2: %3").arg(file_).arg(entry).arg(text)
                            : QStringLiteral("%1: %2").arg(file_, text));
        return false;
    }

    bool texts(const QJsonObject& o, const char* key, int entry, app::LangText& into) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isObject()) return fault(entry, QStringLiteral("no %1").arg(QLatin1String(key)));
        const QJsonObject t = v.toObject();
        bool ok = true;
        // Touches ok only on a fault, so a later good language cannot clear an earlier failure.
        // With en and zhHans absent, both get a line and the result is false.
        auto one = [&](const char* lang, QString& out) {
            const QJsonValue s = t.value(QLatin1String(lang));
            if (!s.isString()) {
                ok = fault(entry, QStringLiteral("no %1 in %2").arg(QLatin1String(key), QLatin1String(lang)));
                return;
            }
            out = s.toString();
        };
        one("ja", into.ja);
        one("en", into.en);
        one("zhHant", into.zhHant);
        one("zhHans", into.zhHans);
        return ok;
    }

    bool text(const QJsonObject& o, const char* key, int entry, QString& into) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString()) return fault(entry, QStringLiteral("no %1").arg(QLatin1String(key)));
        into = v.toString();
        return true;
    }

    bool pair(const QJsonObject& o, const char* key, int entry, double& x, double& y) {
        // A missing value or one that is not an array becomes an empty array, which the size test
        // then catches.
        const QJsonArray a = o.value(QLatin1String(key)).toArray();
        if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
            return fault(entry, QStringLiteral("no %1 as two numbers").arg(QLatin1String(key)));
        x = a[0].toDouble();
        y = a[1].toDouble();
        return true;
    }

    bool photos(const QJsonObject& o, int entry, qsizetype count, QStringList& into) {
        const QJsonArray a = o.value(QLatin1String("photos")).toArray();
        // The count is exact: a third photo where two are due is a fault as much as a missing one.
        if (a.size() != count) return fault(entry, QStringLiteral("needs %1 photos").arg(count));
        for (const auto& v : a) {
            if (!v.isString() || v.toString().isEmpty())
                return fault(entry, QStringLiteral("a photo without a name"));
            into << v.toString();
        }
        return true;
    }

    bool entry(const QJsonObject& o, RecordKind kind, int n, Entry& e) {
        // The single & evaluates both sides, where && would stop at the first fault and leave the
        // other fields unreported. It fixes no order between the sides, so the lines for one entry
        // need not follow the order written here.
        bool ok = texts(o, "name", n, e.name) & texts(o, "description", n, e.description);
        if (kind == RecordKind::Wine) {
            ok &= texts(o, "type", n, e.type) & texts(o, "capacity1", n, e.capacity1) &
                  texts(o, "capacity2", n, e.capacity2) & texts(o, "price1", n, e.price1) &
                  texts(o, "price2", n, e.price2);
            // Wines end here, so they need no address, label, marker, pan or lot.
            return ok & photos(o, n, 2, e.photos);
        }
        ok &= texts(o, "address", n, e.address) & texts(o, "label", n, e.label);
        ok &= pair(o, "marker", n, e.markerX, e.markerY) & pair(o, "pan", n, e.panX, e.panY);
        // A place outside the map says so with a null lot; a missing one is a slip.
        if (!o.contains(QLatin1String("lot")))
            ok = fault(n, QStringLiteral("no lot (null for a place outside the map)"));
        // A null lot turns into an empty string here.
        e.lot = o.value(QLatin1String("lot")).toString();
        if (kind == RecordKind::History) return ok & photos(o, n, 3, e.photos);
        ok &= text(o, "phone", n, e.phone) & text(o, "dial", n, e.dial);
        return ok & photos(o, n, 2, e.photos);
    }

    bool category(const QByteArray& bytes, Category& into) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return fault(0, QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
        // A top level that is not an object gives an empty object, which then fails on its records
        // value.
        const QJsonObject root = doc.object();
        const QString records = root.value(QLatin1String("records")).toString();
        if (records == QLatin1String("entry"))
            into.kind = RecordKind::Entry;
        else if (records == QLatin1String("history"))
            into.kind = RecordKind::History;
        else if (records == QLatin1String("wine"))
            into.kind = RecordKind::Wine;
        else
            return fault(0, QStringLiteral("records is '%1', not entry, history or wine").arg(records));
        bool ok = texts(root, "title", 0, into.title);
        const QJsonArray entries = root.value(QLatin1String("entries")).toArray();
        if (entries.isEmpty()) return fault(0, QStringLiteral("no entries"));
        for (int n = 1; n <= entries.size(); ++n) {
            Entry e;
            ok &= entry(entries[n - 1].toObject(), into.kind, n, e);
            // Faulty entries are stored as well, but the false result makes load drop the whole
            // category.
            into.entries.push_back(std::move(e));
        }
        return ok;
    }

private:
    QString file_;
    QStringList& problems_;
};

}  // namespace

std::shared_ptr<const Directory> Directory::load(const QString& folder) {
    auto d = std::make_shared<Directory>();
    const QDir dir(folder);
    // Goes through the files that exist, so an absent category adds no problem line and shows only
    // as a null from category().
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        Reader reader(name, d->problems_);
        if (!f.open(QIODevice::ReadOnly)) {
            reader.fault(0, QStringLiteral("cannot be read"));
            continue;
        }
        Category c;
        // The key is the file name without its extension: listCoffeeClass.json is found as
        // listCoffeeClass.
        if (reader.category(f.readAll(), c))
            d->categories_.emplace(QFileInfo(name).completeBaseName(), std::move(c));
    }
    for (const QString& p : d->problems_) qCWarning(stage::trace) << "directory:" << p;
    return d;
}

// The pointer leads into the map, so it is valid only while the caller keeps the Directory alive.
const Category* Directory::category(const QString& provider) const {
    auto it = categories_.find(provider);
    return it == categories_.end() ? nullptr : &it->second;
}

}  // namespace directory
