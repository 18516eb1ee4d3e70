#pragma once
// The privacy policy as the app carries it: the resource "privacy_policy",
// an Android string-resources file. The root "resources" holds "string"
// elements, each named by its "name" attribute; in document order:
//
//   "privacy_policy_link_text"  the text of its child "a" replaces the link
//                               (no "a": the link stays as it was)
//   "name_of_account"           its text is appended to the body
//   "privacy_policy_body_text"  its text (rich-text markup, escaped or in
//                               CDATA) is appended to the body
//   "email"                     its text is appended to the mail address
//
// Appending adds no separator; other names, and elements without a name,
// are passed over.

#include <optional>
#include <string>

namespace game {

struct PrivacyPolicyTexts {
  std::string text;
  std::string link;
  std::string email;
};

struct PrivacyPolicyRead {
  PrivacyPolicyTexts texts;
  // Why nothing was read: the text does not parse, or its root is not "resources".
  std::optional<std::string> problem;
};

PrivacyPolicyRead ReadPrivacyPolicy(std::string xml);

}  // namespace game
