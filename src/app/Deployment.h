#pragma once
// The settings that differ between installations of the app: where its web space is, and the
// addresses and hosts its links point to. The program's own values come from the settings file built
// into it; a file named on the command line can override them.

#include <QString>
#include <QUrl>

namespace app {

struct Deployment {
    // The web space the app loads its photos, flyers, calendars and newsletter from. Empty means the folder
    // that ships with the program.
    QUrl webSpace;
    // The hosts of the app store and of the short-message service that the app's links point to.
    QString storeHost;
    QString tweetHost;
    // The town's events blog.
    QUrl eventBlog;
    // The maker's page on a social network: the network's host, the page's name and its number.
    QString socialHost;
    QString socialPageName;
    QString socialPageNumber;
    // Where mail to the app's maker goes.
    QString makerMail;
    // The origin of the map's grid, in degrees, north and east positive.
    double gridOriginLatitude = 0;
    double gridOriginLongitude = 0;
};

}  // namespace app
