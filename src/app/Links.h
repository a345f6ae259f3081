#pragma once
// Addresses outside the app that more than one screen opens.

#include <QUrl>

#include "app/Deployment.h"

namespace app {

// The app's page in the app store.
QUrl storePageAddress(const Deployment& d);
// The tweet intent of the start-up prompt: a short text with the store page's address.
QUrl tweetPromptAddress(const Deployment& d);

}  // namespace app
