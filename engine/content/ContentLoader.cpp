/*
 * Turns JSON files or texts into templates, data assets and scene sources of a World. The load
 * methods all narrow down to LoadTexts, which compiles each text into a plan, lets the linker drop
 * and order the plans, and hands the rest to Commit. Compiler, linker and builders report problems
 * rather than stop the load, so one bad document leaves the others to go on. Templates and assets
 * are built during the load, while a scene is only registered and gets built from its plan later.
 * The catalog carries template ids and file names from one load to the next and is shared with the
 * registered scenes.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/content/ContentBuildError.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentCompiler.h"
#include "engine/content/ContentLinker.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

using content::DocumentKind;
using content::DocumentPlan;

// Gives the whole text of a file, or nullopt after adding a problem at "$", so the caller can go
// on with the next file.
std::optional<std::string> ReadText(const std::filesystem::path& file,
                                    std::vector<ContentProblem>& problems) {
  const std::string name = file.generic_string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    problems.push_back({name, "$", "no such file"});
    return std::nullopt;
  }
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  // An empty file is no error here: inserting no characters marks only `text` as failed, not
  // `stream`, so the empty string goes on to the compiler.
  text << stream.rdbuf();
  if (!stream) {
    problems.push_back({name, "$", "the file cannot be read"});
    return std::nullopt;
  }
  return text.str();
}

// A report of a directory that could not be read at all.
ContentReport DirectoryProblem(const std::filesystem::path& directory, std::string reason) {
  ContentReport report;
  report.problems.push_back({directory.generic_string(), "$", std::move(reason)});
  return report;
}

}  // namespace

ContentLoader::ContentLoader(World& world, const TypeRegistry& registry)
    : world_(world), registry_(registry), catalog_(std::make_shared<content::ContentCatalog>()) {}

ContentLoader::~ContentLoader() = default;

ContentReport ContentLoader::LoadDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    return DirectoryProblem(directory, "no such directory");
  }
  std::vector<std::filesystem::path> files;
  // The error_code overloads keep a failing directory entry from throwing. A failed step ends the
  // loop with `error` set, and the check after it then gives up the whole load, even for files
  // already found.
  for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // The extension is compared exactly, so "Level.JSON" is passed over.
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(it->path());
  }
  if (error) return DirectoryProblem(directory, "cannot list the directory: " + error.message());
  // Directory iteration has no fixed order; sorting makes the order of compiling and of the
  // problems the same on every run.
  std::sort(files.begin(), files.end());
  return LoadFiles(files);
}

ContentReport ContentLoader::LoadFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<ContentProblem> unread;
  for (const std::filesystem::path& file : files) {
    if (auto text = ReadText(file, unread)) texts.emplace_back(file.generic_string(), *text);
  }
  // Files that could not be read are left out, and the others still load. Their problems go in
  // front of those from LoadTexts.
  ContentReport report = LoadTexts(texts);
  report.problems.insert(report.problems.begin(), unread.begin(), unread.end());
  return report;
}

ContentReport ContentLoader::LoadText(const std::string& file, std::string_view text) {
  return LoadTexts({{file, std::string(text)}});
}

ContentReport ContentLoader::LoadTexts(
    const std::vector<std::pair<std::string, std::string>>& texts) {
  ContentReport report;
  std::vector<DocumentPlan> documents;
  // The linker exists before the first compile because Failed must tell it about broken documents
  // ahead of Link. It writes to the same problem list as the compilers.
  content::ContentLinker linker(registry_, world_, *catalog_, report.problems);
  for (const auto& [file, text] : texts) {
    content::ContentCompiler compiler(registry_, file, report.problems);
    content::CompiledDocument compiled = compiler.Compile(text);
    if (compiled.plan) {
      documents.push_back(std::move(*compiled.plan));
    } else if (compiled.declared) {
      // A document that has no plan but did declare its kind and name is passed on by that name,
      // so those depending on it fail too.
      linker.Failed(compiled.declared->first, compiled.declared->second);
    }
  }
  // Link returns pointers into `documents`, so the vector must be complete by now and must stay
  // unchanged until Commit returns.
  Commit(linker.Link(documents), report);
  return report;
}

void ContentLoader::Commit(const std::vector<const DocumentPlan*>& documents,
                           ContentReport& report) {
  // Data assets exist before anything refers to them; their fields are filled once the
  // templates they may point at are built.
  std::map<std::string, std::unique_ptr<DataAsset>> assets;
  // Assets that are created but not yet filled, by name; the objects themselves are owned by
  // `assets`. Each builder gets this map.
  std::map<std::string, DataAsset*> pending;
  auto fail = [&](const DocumentPlan& plan, const std::exception& error) {
    report.problems.push_back({plan.file, "$", error.what()});
  };
  for (const DocumentPlan* plan : documents) {
    if (plan->kind != DocumentKind::Asset) continue;
    try {
      std::unique_ptr<Object> made = plan->assetType->CreateObject();
      // The cast is unchecked: assetType must describe a type derived from DataAsset. When
      // CreateObject throws, neither map gets an entry, and the second pass skips the asset.
      assets[plan->name].reset(static_cast<DataAsset*>(made.release()));
      pending[plan->name] = assets[plan->name].get();
    } catch (const std::exception& error) {
      fail(*plan, error);
    }
  }
  // The second pass keeps the order given by Link, so a template is built after the templates it
  // depends on, and assets are filled once the templates are done.
  for (const DocumentPlan* plan : documents) {
    if (plan->kind == DocumentKind::Asset && pending.count(plan->name) == 0) continue;
    try {
      // A new builder for each document keeps its problem list to that document, which is what
      // Kept judges.
      content::ContentBuilder builder(registry_, world_, *catalog_, &pending);
      switch (plan->kind) {
        case DocumentKind::Template:
          CommitTemplate(*plan, builder, report);
          break;
        case DocumentKind::Asset:
          builder.FillAsset(*plan, *pending.at(plan->name));
          pending.erase(plan->name);
          // Only an asset filled without problems moves into the store and is named in the report.
          if (Kept(builder, report)) {
            world_.assets().Add(plan->name, std::move(assets.at(plan->name)));
            report.assets.push_back(plan->name);
          }
          break;
        case DocumentKind::Scene:
          // Nothing of the scene is built here, so a value refused while building shows up when
          // the scene loads and not in this report.
          RegisterScene(*plan);
          report.scenes.push_back(plan->name);
          break;
      }
    } catch (const std::exception& error) {
      // An exception costs only this document. The asset also leaves `pending`, so later builders
      // no longer find it there.
      fail(*plan, error);
      if (plan->kind == DocumentKind::Asset) pending.erase(plan->name);
    }
  }
}

bool ContentLoader::Kept(const content::ContentBuilder& builder, ContentReport& report) {
  const auto& problems = builder.problems();
  report.problems.insert(report.problems.end(), problems.begin(), problems.end());
  return problems.empty();
}

void ContentLoader::CommitTemplate(const DocumentPlan& plan, content::ContentBuilder& builder,
                                   ContentReport& report) {
  std::unique_ptr<SceneObject> root = builder.BuildTemplate(plan);
  // Returning here destroys the half-built root, and neither the store nor the catalog learns of
  // the template.
  if (!Kept(builder, report)) return;
  world_.assets().AddTemplate(plan.name, std::move(root));
  builder.KeepTemplateIds(plan);
  catalog_->templateFiles[plan.name] = plan.file;
  report.templates.push_back(plan.name);
}

// The scene is built each time it loads; one that cannot be built whole raises the problems,
// and the scene manager drops what was made.
void ContentLoader::RegisterScene(const DocumentPlan& plan) {
  catalog_->sceneFiles[plan.name] = plan.file;
  // The plan belongs to the running LoadTexts call, while the source can be called long after it,
  // so the lambda shares ownership of a copy. It shares the catalog too, which may outlive this
  // loader. World and registry are held as plain pointers and must outlive the registered source.
  auto shared = std::make_shared<const DocumentPlan>(plan);
  world_.scenes().RegisterSource(plan.name, [shared, catalog = catalog_, registry = &registry_,
                                             world = &world_](Scene& scene) {
    content::ContentBuilder builder(*registry, *world, *catalog);
    builder.BuildScene(*shared, scene);
    if (!builder.problems().empty()) throw ContentBuildError(builder.problems());
  });
}

}  // namespace engine
