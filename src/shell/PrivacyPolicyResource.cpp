/*
 * Turns the policy's XML text into body, link and mail address in one pass over the root's
 * "string" elements. ReadPrivacyPolicy checks the document and its root first, so a problem comes
 * back with empty texts; after that a table maps each known name to the way Apply stores it.
 */
#include "shell/PrivacyPolicyResource.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/xml/XmlReader.h"

namespace game {

namespace {

enum class Use { LinkFromAnchor, AppendToBody, AppendToEmail };

constexpr std::array<std::pair<std::string_view, Use>, 4> kStrings{{
    {"privacy_policy_link_text", Use::LinkFromAnchor},
    {"name_of_account", Use::AppendToBody},
    {"privacy_policy_body_text", Use::AppendToBody},
    {"email", Use::AppendToEmail},
}};

void Apply(Use use, const platform::XmlElement& element, PrivacyPolicyTexts& texts) {
  switch (use) {
    case Use::LinkFromAnchor:
      // With several link entries, the last one that has an "a" child wins.
      if (const platform::XmlElement anchor = element.Child("a")) texts.link = std::string(anchor.Text());
      return;
    case Use::AppendToBody:
      // An account name "Acme" followed by a body "collects" gives "Acmecollects": any space
      // between them has to be in the resource.
      texts.text += element.Text();
      return;
    case Use::AppendToEmail:
      texts.email += element.Text();
      return;
  }
}

}  // namespace

PrivacyPolicyRead ReadPrivacyPolicy(std::string xml) {
  PrivacyPolicyRead read;
  platform::XmlDocument document;
  if (!document.Parse(std::move(xml))) {
    read.problem = "does not parse: " + document.Error();
    return read;
  }
  const platform::XmlElement root = document.Root();
  if (!root || root.Name() != "resources") {
    read.problem = "the root element is \"" + std::string(root ? root.Name() : "") + "\", not \"resources\"";
    return read;
  }
  for (platform::XmlElement element = root.Child("string"); element; element = element.NextSibling("string")) {
    const auto name = element.Attribute("name");
    if (!name) continue;
    // The table's names differ, so an element is applied once at most.
    for (const auto& [key, use] : kStrings)
      if (*name == key) Apply(use, element, read.texts);
  }
  return read;
}

}  // namespace game
