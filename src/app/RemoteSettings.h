#pragma once
// Reading the remote settings file: an XML document whose root holds <contact>, which holds the
// newsletter's address in <pdf01Url> (and further addresses that the app does not use).

#include <QString>
#include <optional>

namespace app {

// The path of the settings file on the app's web space.
inline constexpr const char* kSettingsFilePath = "/vrel_alpha/zelk/xml_date/var_date.xml";

// The text of root > contact > pdf01Url. A document without contact or pdf01Url gives the empty text;
// a reply that is not well-formed XML, or that declares a document type (and so could declare
// entities), gives nothing.
std::optional<QString> newsletterAddress(const QString& xml);

}  // namespace app
