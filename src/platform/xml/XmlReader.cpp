#include "platform/xml/XmlReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <pugixml.hpp>

namespace platform {

namespace {

// Compares a NUL-terminated name with a view without measuring it first.
bool NameEquals(const char* text, std::string_view name) {
  return std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '\0';
}

}  // namespace

std::string_view XmlElement::Name() const {
  return node_ ? std::string_view(pugi::xml_node(node_).name()) : std::string_view();
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> result;
  if (!node_) return result;
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element) result.push_back(XmlElement(child.internal_object(), owner_));
  return result;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> result;
  if (!node_) return result;
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && NameEquals(child.name(), name))
      result.push_back(XmlElement(child.internal_object(), owner_));
  return result;
}

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && NameEquals(child.name(), name))
      return XmlElement(child.internal_object(), owner_);
  return {};
}

XmlElement XmlElement::NextSibling(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node sibling = pugi::xml_node(node_).next_sibling(); sibling; sibling = sibling.next_sibling())
    if (sibling.type() == pugi::node_element && NameEquals(sibling.name(), name))
      return XmlElement(sibling.internal_object(), owner_);
  return {};
}

std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute attribute = pugi::xml_node(node_).first_attribute(); attribute;
       attribute = attribute.next_attribute())
    if (NameEquals(attribute.name(), name)) return std::string_view(attribute.value());
  return std::nullopt;
}

XmlElement XmlElement::Child(const char* name) const {
  if (!node_) return {};
  const pugi::xml_node child = pugi::xml_node(node_).child(name);
  return child ? XmlElement(child.internal_object(), owner_) : XmlElement();
}

XmlElement XmlElement::NextSibling(const char* name) const {
  if (!node_) return {};
  const pugi::xml_node sibling = pugi::xml_node(node_).next_sibling(name);
  return sibling ? XmlElement(sibling.internal_object(), owner_) : XmlElement();
}

std::optional<std::string_view> XmlElement::Attribute(const char* name) const {
  if (!node_) return std::nullopt;
  const pugi::xml_attribute attribute = pugi::xml_node(node_).attribute(name);
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

std::size_t XmlElement::CountChildren(const char* name) const {
  std::size_t count = 0;
  if (!node_) return count;
  for (pugi::xml_node child = pugi::xml_node(node_).child(name); child; child = child.next_sibling(name)) ++count;
  return count;
}

std::string_view XmlElement::Text() const {
  // The first text or CDATA child.
  return node_ ? std::string_view(pugi::xml_node(node_).child_value()) : std::string_view();
}

int XmlElement::Line() const {
  if (!node_ || !owner_) return 0;
  return owner_->LineOf(pugi::xml_node(node_).offset_debug());
}

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string text) {
  text_ = std::make_unique<std::string>(std::move(text));
  const char* const begin = text_->data();
  const std::size_t size = text_->size();
  lineStarts_.assign(1, 0);
  for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\n', size - (at - begin))));) {
    ++at;
    lineStarts_.push_back(at - begin);
  }
  error_.clear();
  // Line starts are taken before parsing: parsing in place rewrites the text.
  const pugi::xml_parse_result result =
      document_->load_buffer_inplace(text_->data(), size, pugi::parse_default, pugi::encoding_utf8);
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
  if (offset < 0 || lineStarts_.empty()) return 0;
  const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(it - lineStarts_.begin());
}


}  // namespace platform
