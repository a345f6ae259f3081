#pragma once
// The platform services that the screens use, handed down from main. Each is an interface of the stage
// layer; the platform folder implements them on Qt, and tests put fakes in their place.

#include <QString>
#include <QUrl>

#include "app/Deployment.h"

namespace stage {
class Stage;
class WebClient;
class KeyValueStore;
class AddressOpener;
class GeoSensor;
class PdfViewHost;
}  // namespace stage

namespace app {

struct Services {
    stage::Stage& stage;
    stage::WebClient& web;
    stage::KeyValueStore& store;
    stage::AddressOpener& opener;
    stage::GeoSensor& geo;
    stage::PdfViewHost& pdf;
    const Deployment& deployment;

    // An address on the app's web space, from a path that starts with "/".
    QUrl webAddress(const QString& path) const;
};

}  // namespace app
