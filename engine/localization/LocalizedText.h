#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A text in the current language: the translation of a term (the term itself when no table
// has it), or a literal text, with the parameters of the object's LocalizationParams put in.
// It shows the result in the UI Texts and the ILocalizedTextTarget components of its object,
// and again whenever the term, a parameter or the language changes while it is enabled.
class LocalizedText : public Component {
 public:
  LocalizedText() = default;
  LocalizedText(const LocalizedText& other);
  ~LocalizedText() override;

  void OnEnabled() override;
  void OnDisabled() override;

  const std::string& term() const { return term_; }
  void SetTerm(std::string term);
  // Shows `text` as it is, not as a term; parameters still apply.
  void SetLiteralText(std::string text);
  bool literal() const { return literal_; }

  // What it shows now.
  const std::string& text() const { return text_; }
  // Works the text out again and shows it.
  void Refresh();

 private:
  void StopListening();
  static void Show(Component* target, const std::string& text);

  std::string term_;
  std::string text_;
  bool literal_ = false;
  int listener_ = 0;
};

}  // namespace engine
