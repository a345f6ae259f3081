#include "app/RemoteSettings.h"

#include <QXmlStreamReader>

namespace app {

namespace {
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr qsizetype kMaxSettingsLength = qsizetype{256} * 1024;
}  // namespace

std::optional<QString> newsletterAddress(const QString& xml) {
    if (xml.size() > kMaxSettingsLength) return std::nullopt;
    QXmlStreamReader r(xml);
    int depth = 0;
    bool inContact = false;
    bool found = false;
    QString address;
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::DTD:
                // A plain document type is harmless; entities, which can expand without end, and
                // anything outside the file are not taken.
                if (!r.entityDeclarations().isEmpty() || !r.dtdSystemId().isEmpty() ||
                    !r.dtdPublicId().isEmpty())
                    return std::nullopt;
                break;
            case QXmlStreamReader::EntityReference:
                return std::nullopt;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (depth == 2 && r.name() == u"contact") {
                    inContact = true;
                } else if (depth == 3 && inContact && !found && r.name() == u"pdf01Url") {
                    address = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    found = true;
                    --depth;  // readElementText consumed the end element
                    if (r.hasError()) return std::nullopt;
                }
                break;
            case QXmlStreamReader::EndElement:
                if (depth == 2) inContact = false;
                --depth;
                break;
            default:
                break;
        }
    }
    if (r.hasError()) return std::nullopt;
    return found ? address.trimmed() : QString();
}

}  // namespace app
