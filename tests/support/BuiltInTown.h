#pragma once
// The town as the program carries it, read once for all the tests that need the real map.

#include <gtest/gtest.h>

#include <memory>

#include "map/TownData.h"

namespace fakes {

inline std::shared_ptr<const map::TownData> builtInTown() {
    static std::shared_ptr<const map::TownData> town = [] {
        auto load = map::loadTown(QStringLiteral(":/town/town.json"));
        EXPECT_TRUE(load.town) << load.error.toStdString();
        return load.town ? std::make_shared<const map::TownData>(std::move(*load.town)) : nullptr;
    }();
    return town;
}

}  // namespace fakes
