/*
 * Registers the economy module's types on top of the view system's. RegisterTypes calls the lower
 * layer, opens the module, then adds the content-tool marks, the queryable data types and finally
 * the currency types, so marks and base classes are in the registry before the classes that use
 * them.
 */
#include "economy/RegisterTypes.h"

#include "economy/DataGroup.h"
#include "economy/IQueryableData.h"
#include "economy/NodeDescriptionAttribute.h"
#include "economy/NodeElementAttribute.h"
#include "economy/NodeIconAttribute.h"
#include "economy/OpenWithSkerrowDataEditor.h"
#include "economy/QueryableData.h"
#include "economy/RegisterEconomyServiceTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "viewsystem/RegisterTypes.h"

namespace eco {

namespace {

void RegisterMarks(engine::TypeRegistry& registry) {
  registry.Class<NodeElementAttribute>("VandrelGames.NodeElementAttribute").Base<engine::Mark>();
  registry.Class<NodeIconAttribute>("VandrelGames.NodeIconAttribute").Base<engine::Mark>();
  registry.Class<NodeDescriptionAttribute>("VandrelGames.NodeDescriptionAttribute")
      .Base<engine::Mark>();
  registry.Class<OpenWithSkerrowDataEditor>("VandrelGames.OpenWithSkerrowDataEditor")
      .Base<engine::Mark>()
      .Property("openWithDataEditor", &OpenWithSkerrowDataEditor::openWithDataEditor);
}

void RegisterDataGroups(engine::TypeRegistry& registry) {
  // Goes from base to derived: the interface, then QueryableData, then DataGroup. Currency,
  // registered later, builds on QueryableData too.
  registry.Interface<IQueryableData>("VandrelGames.IQueryableData");
  registry.Class<QueryableData>("VandrelGames.QueryableData")
      .Base<engine::DataAsset>()
      .Implements<IQueryableData>()
      .Method("GetID", &QueryableData::GetID);
  // ClassMark applies to DataGroup itself, while the Mark at the end of the chain applies to its
  // data field.
  registry.Class<DataGroup>("VandrelGames.DataGroup")
      .Base<QueryableData>()
      .ClassMark(OpenWithSkerrowDataEditor(true))
      .Field("title", &DataGroup::title)
      .Field("description", &DataGroup::description)
      .Field("data", &DataGroup::data)
      .Mark(NodeElementAttribute{});
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  vs::RegisterTypes(registry);  // the layers below come first, in layer order
  // BeginModule returning false ends the call before anything is added here. The lower layer is
  // called ahead of this test, so a repeated call reaches it again.
  if (!registry.BeginModule("economy")) return;
  RegisterMarks(registry);
  RegisterDataGroups(registry);
  RegisterEconomyServiceTypes(registry);
}

}  // namespace eco
