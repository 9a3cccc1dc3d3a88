#pragma once
// The demo's artwork: a small picture drawn for each artwork path, the same on every run.

#include <string>

namespace orlume::stand_in::domains {

// A data: URL of an SVG image whose colours and shapes follow from the path.
std::string artwork_image(const std::string& path);

}  // namespace orlume::stand_in::domains
