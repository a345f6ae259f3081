/*
 * Loads four JSON resources into the residents' content and hands out references to it. Each
 * accessor holds a function-local static that a lambda fills on the first call, so the references
 * stay valid until the program ends and later calls do no parsing. Missing keys and values of the
 * wrong type turn into empty strings and lists through Qt's JSON defaults, so a caller meets less
 * content and no error.
 */
#include "info/InfoData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "stage/services/Trace.h"

namespace info {

namespace {

// Position is the language code minus one, as Texts::in counts: code 3 is index 2, "zhHant". The
// loops below run to a fixed 4, so this list and both arrays have to grow together.
constexpr const char* kLanguageKeys[] = {"ja", "en", "zhHant", "zhHans"};

QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(stage::trace) << "info: cannot read" << path;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Text that fails to parse gives a null document, so this one test turns away both broken JSON
    // and a file whose top level is an array.
    if (!doc.isObject()) {
        qCWarning(stage::trace) << "info:" << path << error.errorString();
        return {};
    }
    return doc.object();
}

Texts textsOf(const QJsonValue& v) {
    Texts t;
    const QJsonObject o = v.toObject();
    // A value that is not an object leaves all four texts empty; a plain string is not taken as
    // the Japanese text.
    for (std::size_t i = 0; i < 4; ++i) t.byLanguage[i] = o.value(QLatin1String(kLanguageKeys[i])).toString();
    return t;
}

QString text(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

const QString& Texts::in(unsigned language) const {
    // The lower bound keeps the unsigned subtraction from wrapping at 0. Code 4 reads index 3,
    // while 0 and 7 read index 0.
    return language >= 1 && language <= 4 ? byLanguage[language - 1] : byLanguage[0];
}

const std::vector<RubbishArea>& rubbishAreas() {
    // An empty result is kept like a full one, so a failed read is not tried again during the run.
    static const std::vector<RubbishArea> areas = [] {
        std::vector<RubbishArea> list;
        for (const auto& v : readObject(QStringLiteral(":/info/rubbish.json")).value("areas").toArray()) {
            const QJsonObject o = v.toObject();
            list.push_back({text(o, "title"), text(o, "districts")});
        }
        return list;
    }();
    return areas;
}

const PhoneBook& phoneBook() {
    static const PhoneBook book = [] {
        PhoneBook b;
        const QJsonObject root = readObject(QStringLiteral(":/info/phonebook.json"));
        b.title = textsOf(root.value("title"));
        const QJsonObject records = root.value("records").toObject();
        // The index picks both the JSON key and the slot, so the list under "zhHans" lands in
        // records[3].
        for (std::size_t i = 0; i < 4; ++i) {
            for (const auto& v : records.value(QLatin1String(kLanguageKeys[i])).toArray()) {
                const QJsonObject o = v.toObject();
                b.records[i].push_back({text(o, "name"), text(o, "section"), text(o, "address"),
                                        text(o, "phone"), text(o, "link")});
            }
        }
        return b;
    }();
    return book;
}

const Houses& houses() {
    static const Houses h = [] {
        Houses all;
        const QJsonObject root = readObject(QStringLiteral(":/info/relocation.json"));
        all.heading = textsOf(root.value("heading"));
        all.phrase = text(root, "phrase");
        for (const auto& v : root.value("houses").toArray()) {
            const QJsonObject o = v.toObject();
            // The braces fill House by position, so their order must follow the struct's fields.
            all.houses.push_back({text(o, "houseName"), textsOf(o.value("name")),
                                  textsOf(o.value("description")), text(o, "link")});
        }
        return all;
    }();
    return h;
}

const Clubs& clubs() {
    static const Clubs c = [] {
        Clubs all;
        const QJsonObject root = readObject(QStringLiteral(":/info/clubs.json"));
        all.heading = textsOf(root.value("heading"));
        for (const auto& v : root.value("clubs").toArray()) {
            const QJsonObject o = v.toObject();
            // The first three are read as language objects, the last four as plain strings shared
            // by all languages.
            all.clubs.push_back({textsOf(o.value("name")), textsOf(o.value("description")),
                                 textsOf(o.value("address")), text(o, "phone"), text(o, "photo"),
                                 text(o, "web"), text(o, "link")});
        }
        return all;
    }();
    return c;
}

}  // namespace info
