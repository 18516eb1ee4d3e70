#pragma once
// A small read-only view of an XML document: child elements by name,
// attributes by name, element text. Keeps pugixml out of game code.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace platform {

class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string_view Name() const;
  // Direct child elements, in document order; with a name, only those.
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> Children(std::string_view name) const;
  // The first direct child element of that name, or an empty element.
  XmlElement Child(std::string_view name) const;
  // The next sibling element of that name, or an empty element. With Child
  // it walks children without building a list:
  //   for (auto e = parent.Child("line"); e; e = e.NextSibling("line")) ...
  XmlElement NextSibling(std::string_view name) const;
  // The same lookups for NUL-terminated names (literals pick these): the
  // search runs inside the XML library, which is faster for hot readers.
  XmlElement Child(const char* name) const;
  XmlElement NextSibling(const char* name) const;
  std::optional<std::string_view> Attribute(const char* name) const;
  // Number of direct child elements of that name (to size a list before reading).
  std::size_t CountChildren(const char* name) const;
  std::optional<std::string_view> Attribute(std::string_view name) const;
  // The element's own text (its first text or CDATA child), "" when none.
  std::string_view Text() const;
  // 1-based line of the element in its source text, 0 when unknown.
  int Line() const;

 private:
  friend class XmlDocument;
  XmlElement(pugi::xml_node_struct* node, const class XmlDocument* owner) : node_(node), owner_(owner) {}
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

  int LineOf(std::ptrdiff_t offset) const;

 private:
  std::unique_ptr<pugi::xml_document> document_;
  // Parsed in place, so the document points into it; held on the heap so
  // that moving the document never moves the characters.
  std::unique_ptr<std::string> text_;
  std::vector<std::ptrdiff_t> lineStarts_;
  std::string error_;
};



}  // namespace platform
