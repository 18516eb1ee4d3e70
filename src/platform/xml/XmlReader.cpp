/*
 * Wraps pugixml nodes as small values holding a raw node pointer and the document they came from.
 * Parse builds the tree, Root hands out the first element, and the other elements are reached from
 * there by child and sibling steps, with an empty element ending a walk. Names, attribute values
 * and texts are views into the tree, so they and the elements hold only while the document lives
 * and is not parsed again. The document pointer serves to turn a node's byte offset into a line
 * number.
 */
#include "platform/xml/XmlReader.h"

#include <algorithm>
#include <cstring>

#include <pugixml.hpp>

namespace platform {

namespace {

// Whitespace-only text is content too: "<line>   </line>" holds three spaces.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Compares a NUL-terminated name with a view without measuring it first;
// names hold no NUL, so a shorter text differs at its terminator. Most
// names asked for differ at their first letter, which is tested here.
bool NameEquals(const char* text, std::string_view name) {
  // Tested first because an empty view has no name[0] to read and may carry a null data pointer.
  if (name.empty()) return text[0] == '\0';
  // The last test rejects longer texts: "idx" matches "id" for two characters, but text[2] is 'x'.
  // It is read only after name.size() characters matched, so it never lies past the terminator.
  return text[0] == name[0] && std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '\0';
}

}  // namespace

std::string_view XmlElement::Name() const {
  return node_ ? std::string_view(pugi::xml_node(node_).name()) : std::string_view();
}

// pugixml's own walks compare names inside the library; an empty result
// has no node and makes an empty element.
XmlElement XmlElement::Child(const char* name) const {
  if (!node_) return {};
  return XmlElement(pugi::xml_node(node_).child(name).internal_object(), owner_);
}

XmlElement XmlElement::NextSibling(const char* name) const {
  if (!node_) return {};
  return XmlElement(pugi::xml_node(node_).next_sibling(name).internal_object(), owner_);
}

XmlElement XmlElement::FirstChildElement() const {
  if (!node_) return {};
  // Text nodes sit among the children too, so the type is checked instead of taking the first
  // child as it comes.
  for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) return XmlElement(child.internal_object(), owner_);
  return {};
}

XmlElement XmlElement::NextSiblingElement() const {
  if (!node_) return {};
  for (pugi::xml_node next = pugi::xml_node(node_).next_sibling(); next; next = next.next_sibling())
    if (next.type() == pugi::node_element) return XmlElement(next.internal_object(), owner_);
  return {};
}

std::size_t XmlElement::CountChildren(const char* name) const {
  std::size_t count = 0;
  if (!node_) return count;
  for (pugi::xml_node_struct* child = pugi::xml_node(node_).child(name).internal_object(); child;
       child = pugi::xml_node(child).next_sibling(name).internal_object())
    ++count;
  return count;
}

void XmlElement::Children(const char* name, std::vector<XmlElement>& out) const {
  // out is not cleared here; a caller that reuses its list empties it between elements.
  if (!node_) return;
  for (pugi::xml_node_struct* child = pugi::xml_node(node_).child(name).internal_object(); child;
       child = pugi::xml_node(child).next_sibling(name).internal_object())
    out.push_back(XmlElement(child, owner_));
}

std::optional<std::string_view> XmlElement::Attribute(const char* name) const {
  if (!node_) return std::nullopt;
  const pugi::xml_attribute attribute = pugi::xml_node(node_).attribute(name);
  // A missing attribute and an empty one stay apart: a="" gives an empty view, not nullopt.
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

void XmlElement::Attributes(std::span<const std::string_view> names,
                            std::span<std::optional<std::string_view>> values) const {
  // Spans of different lengths are allowed; names or values beyond the shorter one are left alone.
  const std::size_t count = std::min(names.size(), values.size());
  // Old values go before the node check, so a reused array holds nothing stale even for an empty
  // element.
  std::fill_n(values.begin(), count, std::nullopt);
  if (!node_) return;
  std::size_t missing = count;
  if (missing == 0) return;
  for (pugi::xml_attribute attribute = pugi::xml_node(node_).first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    for (std::size_t i = 0; i < count; ++i) {
      // Skipping a filled slot is what makes the first of repeated attributes count.
      if (values[i] || !NameEquals(name, names[i])) continue;
      values[i] = std::string_view(attribute.value());
      // Elements mostly hold just the attributes asked for: the walk ends
      // with the last one found.
      if (--missing == 0) return;
      break;
    }
  }
}

std::string_view XmlElement::Text() const {
  // The first text or CDATA child.
  return node_ ? std::string_view(pugi::xml_node(node_).child_value()) : std::string_view();
}

std::string XmlElement::WholeText() const {
  std::string text;
  if (!node_) return text;
  // Iterative, so a deeply nested document cannot exhaust the stack.
  const pugi::xml_node top(node_);
  // Visits nodes in document order: down to the first child if there is one, otherwise up until a
  // next sibling exists. In "<p>a<b>c</b>d</p>" it takes a, enters b for c, climbs back to b,
  // moves on to d and ends at p with "acd".
  for (pugi::xml_node at = top.first_child(); at;) {
    if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) text += at.value();
    if (at.first_child()) {
      at = at.first_child();
      continue;
    }
    while (at && at != top && !at.next_sibling()) at = at.parent();
    // Stops at the starting element itself; stepping to its sibling would collect text from
    // outside it.
    if (!at || at == top) break;
    at = at.next_sibling();
  }
  return text;
}

int XmlElement::Line() const {
  if (!node_ || !owner_) return 0;
  // pugixml gives -1 when it has no offset for a node, which LineOf turns into 0.
  return owner_->LineOf(pugi::xml_node(node_).offset_debug());
}

// These members are defined here because unique_ptr needs the complete xml_document to destroy it,
// and the header only declares that type.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string text) {
  text_ = std::move(text);
  // The line starts describe the previous text and would give wrong lines for the new one.
  lineStarts_.clear();
  error_.clear();
  // Fixing the encoding to UTF-8 avoids a conversion, so the parser's offsets are also byte
  // offsets into text_. A failed parse can leave a partial tree, so callers go by the return
  // value, not by Root.
  const pugi::xml_parse_result result =
      document_->load_buffer(text_.data(), text_.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    error_ = std::string(result.description()) + " at line " + std::to_string(LineOf(result.offset));
    return false;
  }
  if (!document_->document_element()) {
    error_ = "no root element";
    return false;
  }
  return true;
}

XmlElement XmlDocument::Root() const {
  return XmlElement(document_->document_element().internal_object(), this);
}

int XmlDocument::LineOf(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  // The list always receives a 0 first, so empty means not built yet, even for an empty text.
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
      lineStarts_.push_back(static_cast<std::ptrdiff_t>(at) + 1);
  }
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

}  // namespace platform
