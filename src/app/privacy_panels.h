#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MainController;

// The privacy acceptance panel of the first start, the panel with the links
// to the privacy policy and the terms of use, and the two texts. The link
// and title labels carry the scene's own (Russian) texts; the controller
// puts English in their place on other devices.
class PrivacyPanels {
 public:
  // The scene's texts of the three label roles.
  static constexpr const char* kPolicyLink = "Политика конфиденциальности";
  static constexpr const char* kPanelsTitle = "Политика конфиденциальности и Условия использования";
  static constexpr const char* kTermsLink = "Условия использования";

  // Places in MainController::textid; the roles repeat every three (policy
  // link, panels' title, terms link), which is how the controller picks the
  // English text.
  enum Place {
    kLinksPolicy,
    kLinksTitle,
    kLinksTerms,
    kPolicyTitle,
    kWelcomeLink,
    kTermsTitle,
    kSettingsPolicy,
    kSettingsHeading,
    kSettingsTerms,
    kPlaces
  };
  static void Keep(MainController& controller, Place place, engine::Text* label);

  static void Build(engine::GameObject* parent, MainController& controller);
};
