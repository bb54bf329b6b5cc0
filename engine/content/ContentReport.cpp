/*
 * Formats problems as text for people to read; a report without problems gives an empty string.
 */
#include "engine/content/ContentReport.h"

namespace engine {

std::string ContentProblem::ToString() const {
  return file + ": " + path + ": " + reason;
}

std::string ContentReport::ToString() const {
  std::string text;
  for (const ContentProblem& problem : problems) text += problem.ToString() + "\n";
  return text;
}

}  // namespace engine
