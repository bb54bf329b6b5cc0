#pragma once

#include <vector>

#include "engine/content/ContentReport.h"
#include "engine/core/Errors.h"

namespace engine {

// A document that could not be built whole: what it made was dropped. The message holds every
// problem, one per line ("file: $.path: reason").
class ContentBuildError : public InvalidOperationError {
 public:
  explicit ContentBuildError(std::vector<ContentProblem> problems);

  const std::vector<ContentProblem>& problems() const { return problems_; }

 private:
  std::vector<ContentProblem> problems_;
};

}  // namespace engine
