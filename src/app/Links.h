#pragma once
// Addresses outside the app that more than one screen opens.

#include <QUrl>

#include "app/Deployment.h"

namespace app {

// The app's page in the app store.
QUrl storePageAddress(const Deployment& d);
// The tweet intent of the start-up prompt: a short text with the store page's address.
QUrl tweetPromptAddress(const Deployment& d);
// An entry's tweet: its name as a hashtag. Markup in the name is left out, so that only what the card
// shows goes out.
QUrl entryTweetAddress(const Deployment& d, const QString& nameHtml);
// An entry's mail, with no recipient for the user to fill in, and the name as subject and body.
QUrl entryMailAddress(const QString& nameHtml);

}  // namespace app
