/*
 * Works out a text from a term or a literal, fills in the parameters and hands the result to the
 * display components on the same object. Setters, enabling, parameter changes and language changes
 * all end in Refresh. A language listener is held only between enabling and disabling.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/core/Ref.h"
#include "engine/localization/ILocalizedTextTarget.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/ui/Text.h"

namespace engine {

// The listener id is left at 0: a copy that took it over would remove the original's listener when
// it stopped.
LocalizedText::LocalizedText(const LocalizedText& other)
    : Component(other), term_(other.term_), text_(other.text_), literal_(other.literal_) {}

LocalizedText::~LocalizedText() {
  StopListening();
}

void LocalizedText::OnEnabled() {
  // The test keeps a second enabling from registering twice.
  if (listener_ == 0) {
    Ref<LocalizedText> self(this);
    listener_ = Localization::AddLanguageListener([self] {
      if (LocalizedText* alive = self.get()) alive->Refresh();
    });
  }
  // The language may have changed while no listener was registered.
  Refresh();
}

void LocalizedText::OnDisabled() {
  StopListening();
}

void LocalizedText::StopListening() {
  if (listener_ != 0) Localization::RemoveLanguageListener(listener_);
  listener_ = 0;
}

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  literal_ = false;
  Refresh();
}

// Shares term_ with SetTerm; literal_ tells Refresh whether to translate it.
void LocalizedText::SetLiteralText(std::string text) {
  term_ = std::move(text);
  literal_ = true;
  Refresh();
}

// A null target, such as one destroyed meanwhile, fails both casts and is skipped.
void LocalizedText::Show(Component* target, const std::string& text) {
  if (auto* label = dynamic_cast<Text*>(target)) {
    label->SetText(text);
  } else if (auto* other = dynamic_cast<ILocalizedTextTarget*>(target)) {
    other->SetLocalizedText(text);
  }
}

void LocalizedText::Refresh() {
  std::string text = literal_ ? term_ : Localization::Translate(term_);
  if (!attached()) {
    text_ = std::move(text);
    return;
  }
  if (const auto* params = GetComponent<LocalizationParams>()) text = params->Apply(text);
  text_ = std::move(text);
  // Refs first: a target may destroy or change anything, this text included.
  std::vector<Ref<Component>> targets;
  for (Text* label : GetComponents<Text>()) targets.emplace_back(label);
  for (ILocalizedTextTarget* target : GetComponents<ILocalizedTextTarget>()) {
    targets.emplace_back(dynamic_cast<Component*>(target));
  }
  // A local copy, because a target may destroy this text or change text_; the loop uses no member.
  const std::string shown = text_;
  for (const Ref<Component>& target : targets) Show(target.get(), shown);
}

}  // namespace engine
