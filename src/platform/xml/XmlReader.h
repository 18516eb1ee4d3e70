#pragma once
// A small read-only view of an XML document: child elements by name,
// attributes by name, element text and the source line of an element.
// Keeps pugixml out of game code.
//
// Texts come back as written: attribute values are not trimmed, and an
// element whose whole text is whitespace keeps that whitespace.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace platform {

class XmlDocument;

class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string_view Name() const;
  // The first direct child element of that name, or an empty element. With
  // NextSibling it walks children without building a list:
  //   for (auto e = parent.Child("line"); e; e = e.NextSibling("line")) ...
  XmlElement Child(const char* name) const;
  // The next sibling element of that name, or an empty element.
  XmlElement NextSibling(const char* name) const;
  // The first child element of any name, and the next sibling element of any
  // name: the children in document order whatever they are called.
  XmlElement FirstChildElement() const;
  XmlElement NextSiblingElement() const;
  // Number of direct child elements of that name (to size a list before reading).
  std::size_t CountChildren(const char* name) const;
  // Appends the direct child elements of that name to out, in order: one
  // walk both finds them and tells how many there are, for a reader that
  // sizes its list first and keeps out from one element to the next.
  void Children(const char* name, std::vector<XmlElement>& out) const;

  std::optional<std::string_view> Attribute(const char* name) const;
  // The values of several attributes found in one walk over the element's
  // attributes, so that a reader asking for all the attributes it knows does
  // not walk them again for each name: values[i] belongs to names[i], none
  // when the element lacks it (the first of repeated attributes counts).
  void Attributes(std::span<const std::string_view> names, std::span<std::optional<std::string_view>> values) const;
  template <std::size_t N>
  std::array<std::optional<std::string_view>, N> Attributes(const std::array<std::string_view, N>& names) const {
    std::array<std::optional<std::string_view>, N> values;
    Attributes(names, values);
    return values;
  }

  // The element's own text (its first text or CDATA child), "" when none.
  std::string_view Text() const;
  // Every text and CDATA piece below the element, in document order, joined.
  std::string WholeText() const;
  // 1-based line of the element in its source text, 0 when unknown.
  int Line() const;

 private:
  friend class XmlDocument;
  XmlElement(pugi::xml_node_struct* node, const XmlDocument* owner) : node_(node), owner_(owner) {}
  pugi::xml_node_struct* node_ = nullptr;
  const XmlDocument* owner_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Parses text. On failure returns false and Error() says what and on which line.
  bool Parse(std::string text);
  const std::string& Error() const { return error_; }
  XmlElement Root() const;

 private:
  friend class XmlElement;
  // 1-based line of a byte offset into the source text, 0 when unknown.
  int LineOf(std::ptrdiff_t offset) const;

  std::unique_ptr<pugi::xml_document> document_;
  // The source as given: the parser works on its own copy, and the lines
  // are found here only once someone asks for one (an error, a warning).
  std::string text_;
  mutable std::vector<std::ptrdiff_t> lineStarts_;  // empty until then
  std::string error_;
};

}  // namespace platform
