#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/CloudBackend.h"

namespace eng {
class Engine;
}

// The cloud back end the settings file names: the service inside the game (its storage in
// <data folder>/cloud/cloud.db, or in memory for a run without a data folder), or a client
// of the brittle-cloud server at "cloud.url".
std::unique_ptr<eng::CloudBackend> MakeCloudBackend(eng::Engine& engine);
