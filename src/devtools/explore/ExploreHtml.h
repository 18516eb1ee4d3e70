#pragma once
// The explorer's report as one self-contained web page: the summary, then
// each chapter's scene graph (scenes as nodes, the records that lead from
// one to the next as edges, scenes no path reaches marked). Everything is
// inline (SVG, style, a few lines of script); the page loads nothing.

#include <string>

#include "devtools/explore/Exploration.h"

namespace devtools {

std::string ExploreHtml(const Exploration& exploration, const std::string& title);

}  // namespace devtools
