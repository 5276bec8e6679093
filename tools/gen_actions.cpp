// Writes the action reference (docs/actions.md) from the catalogue table, in UTF-8.
#include "frame/Catalogue.h"
#include "frame/Cp1251.h"

#include <cstdio>
#include <string>

namespace {

const char* KindName(qv::ParamKind kind) {
  switch (kind) {
    case qv::ParamKind::None: return "none";
    case qv::ParamKind::Text: return "text";
    case qv::ParamKind::Number: return "number";
    case qv::ParamKind::Coordinate: return "position/size";
    case qv::ParamKind::FileName: return "file name";
    case qv::ParamKind::ResultVariable: return "result variable";
    case qv::ParamKind::ObjectName: return "object name";
    case qv::ParamKind::Picture: return "picture";
  }
  return "?";
}

}  // namespace

int main() {
  std::string out =
      "# Action reference\n\n"
      "Generated from `frame/Catalogue.def` by `tools/gen_actions`; do not edit by hand "
      "(the test `docs.actions_reference` fails when this file is stale).\n\n"
      "Every parameter reaches the plug-in as text. The kind tells the host's editor what to ask "
      "for; a *result variable* is the name of a host variable, brackets included (e.g. `[h]`).\n";
  for (const qv::CatalogueRow& row : qv::Catalogue()) {
    if (row.IsGroup()) {
      out += "\n## " + qv::Cp1251ToUtf8(row.name) + " (" + row.gloss + ")\n\n";
      out += "| Id | Action | Parameters (kinds) | Hint | Meaning |\n|---|---|---|---|---|\n";
      continue;
    }
    std::string params;
    for (int i = 0; i < row.params.count; ++i)
      params += (i ? ", " : "") + std::to_string(i + 1) + ": " + KindName(row.params.kinds[i]) + " (" +
                std::to_string(int(row.params.kinds[i])) + ")";
    if (params.empty()) params = "none";
    out += "| " + std::to_string(row.id) + " | `" + row.name + "` | " + params + " | " +
           qv::Cp1251ToUtf8(row.hint) + " | " + row.gloss + " |\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
