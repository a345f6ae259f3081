// Reading the newsletter's address out of the remote settings file, and surviving whatever arrives.

#include <gtest/gtest.h>

#include <random>

#include "app/RemoteSettings.h"

namespace {

// The root's name does not matter, but the element must lie inside contact. Surrounding white
// space is dropped and character references are resolved: " a.pdf \n" becomes "a.pdf", and "a
// &amp; b" becomes "a & b".
TEST(RemoteSettings, TakesContactPdf01UrlAndNothingElse) {
    struct Case {
        const char* xml;
        // Two kinds of "no address" are kept apart: an empty string for a well-formed file that
        // holds none, nullopt for a text that is refused as a whole.
        std::optional<QString> address;
    };
    const Case cases[] = {
        {"<root><contact><pdf01Url>https://town.example/news.pdf</pdf01Url><pdf02Url>x</pdf02Url></contact></"
         "root>",
         QStringLiteral("https://town.example/news.pdf")},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><any><contact><pdf02Url>x</pdf02Url><pdf01Url> a.pdf \n"
         "</pdf01Url></contact></any>",
         QStringLiteral("a.pdf")},
        {"<root><contact/></root>", QString()},                             // no pdf01Url
        {"<root><other><pdf01Url>x</pdf01Url></other></root>", QString()},  // not inside contact
        {"<root><contact><pdf01Url>a &amp; b</pdf01Url></contact></root>", QStringLiteral("a & b")},
        {"<root><contact><pdf01Url>x</pdf01Url>", std::nullopt},  // not well-formed
        {"not xml at all", std::nullopt},
        {"", std::nullopt},
        {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<r><contact><pdf01Url>&b;</pdf01Url></contact></r>",
         std::nullopt},  // declares entities
        {"<!DOCTYPE r [<!ENTITY % x SYSTEM \"http://a.example/x.dtd\"> %x;]>"
         "<r><contact><pdf01Url>x</pdf01Url></contact></r>",
         std::nullopt},  // an external parameter entity
        {"<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r><contact><pdf01Url>x</pdf01Url></contact></r>",
         std::nullopt},  // an external document type
        {"<!DOCTYPE r><r><contact><pdf01Url>plain.pdf</pdf01Url></contact></r>",
         QStringLiteral("plain.pdf")},  // a document type and nothing more
        {"<!DOCTYPE r [<!ELEMENT r ANY>]><r><contact><pdf01Url>plain.pdf</pdf01Url></contact></r>",
         QStringLiteral("plain.pdf")},  // an internal subset without entities
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::newsletterAddress(QString::fromUtf8(c.xml)), c.address) << c.xml;
    }
}

// The rounds assert nothing about the result, since an edited text may still be well-formed; a
// round fails only by crashing or hanging.
TEST(RemoteSettings, SurvivesArbitraryBytes) {
    // The fixed seed gives the same edits on each run, so a failing round can be repeated.
    std::mt19937 rng(20261229);
    const QByteArray seed = "<root><contact><pdf01Url>http://a.example/x.pdf</pdf01Url></contact></root>";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = seed;
        const int edits = 1 + static_cast<int>(rng() % 12);
        for (int e = 0; e < edits; ++e) {
            // The range includes the position just past the end, so an insertion can also append.
            // Removing and overwriting have no byte there, hence their checks against size().
            const auto at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size() + 1));
            switch (rng() % 3) {
                case 0:
                    bytes.insert(at, static_cast<char>(rng() % 256));
                    break;
                case 1:
                    if (at < bytes.size()) bytes.remove(at, 1);
                    break;
                default:
                    if (at < bytes.size()) bytes[at] = static_cast<char>(rng() % 256);
                    break;
            }
        }
        (void)app::newsletterAddress(QString::fromUtf8(bytes));
    }
    // 300 * 1024 is 307,200 characters. The answer must be nullopt, not an empty address.
    EXPECT_FALSE(app::newsletterAddress(QString(qsizetype{300} * 1024, u'<')).has_value())
        << "far too large to be one";
}

}  // namespace
