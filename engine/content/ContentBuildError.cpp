/*
 * Turns a list of content problems into an exception whose message has one line for each.
 */
#include "engine/content/ContentBuildError.h"

namespace engine {
namespace {

std::string Lines(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const ContentProblem& problem : problems) {
    if (!text.empty()) text += "\n";
    text += problem.ToString();
  }
  return text;
}

}  // namespace

// The base is initialised before problems_, so Lines reads the list before it is moved from.
ContentBuildError::ContentBuildError(std::vector<ContentProblem> problems)
    : InvalidOperationError(Lines(problems)), problems_(std::move(problems)) {}

}  // namespace engine
