/*
 * Turns an Exploration into one HTML string by appending to it in page order: the summary table,
 * the lists of findings, the legend, then a drawing for each chapter that has nodes. ChapterSvg
 * picks a chapter's nodes and draws them with the coordinates that Place works out. Both know a
 * node by its index in e.nodes, and the same index goes into the data attributes that the page's
 * script matches on a click. Text from the report passes through Escaped on its way into the
 * markup.
 */
#include "devtools/explore/ExploreHtml.h"

#include <algorithm>
#include <map>

namespace devtools {

namespace {

// The column step of 128 less the node width of 92 leaves 36 for the edges between columns, and
// the row step of 38 less the height of 26 leaves 12. Each step must stay larger than the node's
// size, or neighbours overlap.
constexpr int kNodeWidth = 92;
constexpr int kNodeHeight = 26;
constexpr int kColumn = 128;
constexpr int kRow = 38;
constexpr int kMargin = 16;

// Fits element text and attribute values in double quotes. A single quote passes through as it is,
// so markup around this text must not use single-quoted attributes. Bytes outside ASCII are copied
// too, which keeps UTF-8 names whole.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The top left corner of a node's rectangle, in the coordinates of its own chapter's drawing.
struct Placed {
  int x = 0;
  int y = 0;
};

// Columns by the longest chain of edges inside the chapter that leads to a
// scene, so that variants of one step stand one above the other.
std::map<std::size_t, Placed> Place(const Exploration& e, const std::vector<std::size_t>& nodes, int& width,
                                    int& height) {
  // The keys double as the set of nodes in this chapter, so each node needs its entry before the
  // edges are looked at.
  std::map<std::size_t, int> depth;
  for (const std::size_t n : nodes) depth[n] = 0;
  // Relaxation bounded by the number of nodes, so that a loop cannot run away.
  for (std::size_t round = 0; round < nodes.size(); ++round) {
    bool changed = false;
    for (const GraphEdge& edge : e.edges) {
      // An edge to or from another chapter has an end without a depth. Asking with contains first
      // also keeps the operator[] below from adding that foreign node.
      if (!depth.contains(edge.from) || !depth.contains(edge.to) || edge.from == edge.to) continue;
      if (e.nodes[edge.to].position <= e.nodes[edge.from].position) continue;  // backward edges do not push
      // A depth only grows. With edges A to B, B to C and A to C in book order, C ends at 2, one
      // more than B, and the direct edge's offer of 1 does not pull it back.
      if (depth[edge.to] < depth[edge.from] + 1) {
        depth[edge.to] = depth[edge.from] + 1;
        changed = true;
      }
    }
    // A round without a change means the depths are final. Counted edges go to a higher position,
    // so a chain has fewer edges than the chapter has nodes and the rounds suffice.
    if (!changed) break;
  }
  // The next free row of each column, starting at 0. Nodes of one column are stacked in the order
  // of their indices.
  std::map<int, int> rows;
  std::map<std::size_t, Placed> placed;
  width = 0;
  height = 0;
  for (const std::size_t n : nodes) {
    const int column = depth[n];
    const int row = rows[column]++;
    Placed p{kMargin + column * kColumn, kMargin + row * kRow};
    width = std::max(width, p.x + kNodeWidth + kMargin);
    // A loop under the bottom row dips to about p.y + 41, since its curve covers three quarters of
    // the 38 to its control points from the node's middle at p.y + 13. The drawing ends at p.y +
    // 56, so the loop stays inside.
    height = std::max(height, p.y + kNodeHeight + kMargin + 14);
    placed[n] = p;
  }
  return placed;
}

std::string ChapterSvg(const Exploration& e, std::size_t chapter) {
  std::vector<std::size_t> nodes;
  for (std::size_t n = 0; n < e.nodes.size(); ++n)
    if (e.nodes[n].chapter == chapter) nodes.push_back(n);
  // The empty string tells the caller to leave out the heading as well.
  if (nodes.empty()) return {};
  int width = 0;
  int height = 0;
  // Sets width and height, so it has to run before the opening svg tag is written.
  const auto placed = Place(e, nodes, width, height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\">\n";
  for (const GraphEdge& edge : e.edges) {
    const auto from = placed.find(edge.from);
    const auto to = placed.find(edge.to);
    // An edge that crosses chapters has one end without a place here and is not drawn.
    if (from == placed.end() || to == placed.end()) continue;
    // Edges leave at the middle of the right side and arrive at the middle of the left side.
    const int x1 = from->second.x + kNodeWidth;
    const int y1 = from->second.y + kNodeHeight / 2;
    const int x2 = to->second.x;
    const int y2 = to->second.y + kNodeHeight / 2;
    std::string d;
    if (x2 > x1) {
      // Half the gap gives a level start and a level end. From column 0 to column 1, x1 is 108 and
      // x2 is 144, so bend is 18 and both control points lie at 126.
      const int bend = (x2 - x1) / 2;
      d = "M" + std::to_string(x1) + "," + std::to_string(y1) + " C" + std::to_string(x1 + bend) + "," +
          std::to_string(y1) + " " + std::to_string(x2 - bend) + "," + std::to_string(y2) + " " +
          std::to_string(x2) + "," + std::to_string(y2);
    } else {
      // Back to an earlier column: a loop drawn below the nodes.
      const int low = std::max(y1, y2) + kRow;
      // Also taken within one column and for an edge from a scene to itself, where x2 is smaller
      // than x1. The control points lie 40 outside both ends, so the curve still leaves to the
      // right and arrives from the left.
      d = "M" + std::to_string(x1) + "," + std::to_string(y1) + " C" + std::to_string(x1 + 40) + "," +
          std::to_string(low) + " " + std::to_string(x2 - 40) + "," + std::to_string(low) + " " + std::to_string(x2) +
          "," + std::to_string(y2);
    }
    // The indices count through the whole book, not the chapter, so one script can serve all
    // drawings of the page. The title element becomes the tooltip.
    svg += "<path class=\"edge" + std::string(edge.taken ? "" : " untaken") + "\" data-from=\"" +
           std::to_string(edge.from) + "\" data-to=\"" + std::to_string(edge.to) + "\" d=\"" + d +
           "\" marker-end=\"url(#arrow)\"><title>" + Escaped(e.nodes[edge.from].name + " \u2192 " +
                                                            e.nodes[edge.to].name + ": " + edge.label) +
           "</title></path>\n";
    // Compares the exact wording that the edge was given. Edges in plain book order stay without a
    // label in the drawing, but their tooltip names it.
    if (edge.label != "book order") {
      svg += "<text class=\"label\" x=\"" + std::to_string((x1 + x2) / 2) + "\" y=\"" +
             std::to_string((y1 + y2) / 2 - 3) + "\">" + Escaped(edge.label) + "</text>\n";
    }
  }
  // SVG paints in document order, so nodes written after the edges cover the lines that run behind
  // them.
  for (const std::size_t n : nodes) {
    const GraphNode& node = e.nodes[n];
    const Placed& p = placed.at(n);
    std::string classes = "node";
    if (!node.reached) classes += " unreached";
    if (node.final) classes += " final";
    if (node.decision) classes += " decision";
    std::string state = node.reached ? "reached" : "never reached";
    if (node.final) state += ", final scene";
    if (node.decision) state += ", decision";
    // The box shows the short name, "22a" for "scene_22a", while the tooltip keeps the full one.
    // The x of the text is the middle of the box because the style anchors text there.
    svg += "<g class=\"" + classes + "\" data-node=\"" + std::to_string(n) + "\"><title>" +
           Escaped(node.name + " (position " + std::to_string(node.position) + ", " + state + ")") +
           "</title><rect x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\" width=\"" +
           std::to_string(kNodeWidth) + "\" height=\"" + std::to_string(kNodeHeight) + "\" rx=\"5\"/><text x=\"" +
           std::to_string(p.x + kNodeWidth / 2) + "\" y=\"" + std::to_string(p.y + 17) + "\">" +
           Escaped(node.name.starts_with("scene_") ? node.name.substr(6) : node.name) + "</text></g>\n";
  }
  return svg + "</svg>\n";
}

// No items, no heading: callers can pass a list without testing it first.
std::string List(const std::string& heading, const std::vector<std::string>& items) {
  if (items.empty()) return {};
  std::string html = "<h3>" + Escaped(heading) + " (" + std::to_string(items.size()) + ")</h3>\n<ul>\n";
  for (const std::string& item : items) html += "<li>" + Escaped(item) + "</li>\n";
  return html + "</ul>\n";
}

// The order of the rules counts, as the later of two equally specific ones wins. A decision that
// is never reached takes the unreached colours, and a lit edge its own colour even if untaken. The
// final rule sets just the border width, so it combines with the others.
constexpr const char* kStyle = R"(
body { font: 14px/1.4 sans-serif; margin: 24px; color: #222; background: #fafafa; }
h1 { font-size: 20px; } h2 { font-size: 16px; margin-top: 28px; } h3 { font-size: 14px; }
.summary td { padding: 2px 12px 2px 0; }
.chapter { background: #fff; border: 1px solid #ddd; border-radius: 6px; padding: 8px; overflow-x: auto; }
.node rect { fill: #e8f1fb; stroke: #4a7bb7; stroke-width: 1.2; }
.node text { font-size: 12px; text-anchor: middle; fill: #123; pointer-events: none; }
.node.final rect { stroke-width: 3; }
.node.decision rect { fill: #fff3d6; stroke: #c08a00; }
.node.unreached rect { fill: #fde8e8; stroke: #c0392b; stroke-dasharray: 4 3; }
.node { cursor: pointer; }
.edge { fill: none; stroke: #8aa1b8; stroke-width: 1.4; }
.edge.untaken { stroke: #c0392b; stroke-dasharray: 4 3; }
.edge.lit { stroke: #e67e22; stroke-width: 2.6; }
.label { font-size: 10px; fill: #555; text-anchor: middle; }
.legend span { display: inline-block; margin-right: 14px; }
.swatch { display: inline-block; width: 14px; height: 10px; border: 1px solid #4a7bb7; margin-right: 4px; }
)";

// The second argument of toggle sets or clears the class by the condition, so a click also puts
// out the edges lit by the click before it.
constexpr const char* kScript = R"(
document.querySelectorAll('.node').forEach(function (node) {
  node.addEventListener('click', function () {
    var id = node.getAttribute('data-node');
    document.querySelectorAll('.edge').forEach(function (edge) {
      var on = edge.getAttribute('data-from') === id || edge.getAttribute('data-to') === id;
      edge.classList.toggle('lit', on);
    });
  });
});
)";

}  // namespace

std::string ExploreHtml(const Exploration& e, const std::string& title) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                     Escaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                     Escaped(title) + "</h1>\n<table class=\"summary\">\n";
  auto row = [&](const std::string& name, const std::string& value) {
    html += "<tr><td>" + Escaped(name) + "</td><td>" + Escaped(value) + "</td></tr>\n";
  };
  row("playthroughs", std::to_string(e.playthroughs) + (e.hitLimit ? " (stopped at the limit)" : ""));
  row("to the end of the story", std::to_string(e.completed));
  row("scenes reached", std::to_string(e.reached.size()) + " of " + std::to_string(e.nodes.size()));
  row("error paths", std::to_string(e.errorPaths.size()));
  html += "</table>\n";

  html += List("Scenes never reached", e.neverReached);
  // Shared by the lists below and cleared after each use; without that, a list would repeat the
  // items of the one before.
  std::vector<std::string> items;
  for (const UntakenValue& v : e.untakenValues) items.push_back(v.scene + " = " + v.value);
  html += List("Decision values never taken", items);
  items.clear();
  for (const ErrorPath& p : e.errorPaths)
    items.push_back("after " + p.scene + ": " + p.message + " on " + std::to_string(p.times) + " playthroughs, e.g. " +
                    (p.examplePath.empty() ? "(no decision)" : p.examplePath));
  html += List("Error paths", items);
  items.clear();
  for (const PathProblem& p : e.pathProblems)
    items.push_back(std::string(PathEndName(p.end)) + ": " + p.scene + " on " + std::to_string(p.times) +
                    " playthroughs, e.g. " + (p.examplePath.empty() ? "(no decision)" : p.examplePath));
  html += List("Paths that stop early", items);
  items.clear();
  for (const ChapterRoutes& chapter : e.chapters)
    for (const ChapterRoute& route : chapter.routes)
      if (!route.endsOnFinalScene || !route.earlyFinalScenes.empty() || !route.finishedMarked)
        items.push_back("chapter " + chapter.chapter + ": the route ending at " +
                        (route.scenes.empty() ? std::string("?") : route.scenes.back()) +
                        (route.endsOnFinalScene ? "" : " ends on a scene that is not final") +
                        (route.earlyFinalScenes.empty() ? "" : " passes a final scene before its end"));
  html += List("Chapters not ended by a final scene", items);
  html += List("Scene files that failed to read", e.readErrors);

  // The swatches repeat the colours of kStyle and have to change with them. The marker's refX of
  // 10 puts the arrow's tip, not its base, on the end of the path, so it touches the node's
  // border. Its svg has no size and takes no room in the page.
  html += "<p class=\"legend\"><span><i class=\"swatch\" style=\"background:#e8f1fb\"></i>reached</span>"
          "<span><i class=\"swatch\" style=\"background:#fde8e8;border-color:#c0392b\"></i>never reached</span>"
          "<span><i class=\"swatch\" style=\"background:#fff3d6;border-color:#c08a00\"></i>decision</span>"
          "<span>thick border: final scene</span><span>click a scene to light its edges</span></p>\n"
          "<svg width=\"0\" height=\"0\" style=\"position:absolute\"><defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" "
          "refX=\"10\" refY=\"5\" markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
          "fill=\"#8aa1b8\"/></marker></defs></svg>\n";
  // The index here is what GraphNode::chapter holds, so chapterNames must keep the book's order.
  for (std::size_t c = 0; c < e.chapterNames.size(); ++c) {
    const std::string svg = ChapterSvg(e, c);
    if (svg.empty()) continue;
    // Routes are looked up by chapter name, not by index. A chapter without an entry there keeps 0
    // and is still drawn.
    std::size_t routes = 0;
    for (const ChapterRoutes& chapter : e.chapters)
      if (chapter.chapter == e.chapterNames[c]) routes = chapter.routes.size();
    html += "<h2>Chapter " + Escaped(e.chapterNames[c]) + " \u2014 " + std::to_string(routes) +
            (routes == 1 ? " route" : " routes") + "</h2>\n<div class=\"chapter\">\n" + svg + "</div>\n";
  }
  return html + "<script>" + kScript + "</script>\n</body>\n</html>\n";
}

}  // namespace devtools
