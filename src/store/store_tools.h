// Command-line tools of the settings store: registry-file export and import,
// the effective settings, and settings-file export and import.
#pragma once
#include "store/tool_context.h"

int RunExportRegistryTool(ToolContext& ctx);   // --export-registry [FILE]
int RunImportRegistryTool(ToolContext& ctx);   // --import-registry FILE
int RunPrintSettingsTool(ToolContext& ctx);    // --print-settings
int RunExportSettingsTool(ToolContext& ctx);   // --export-settings FILE [--categories LIST]
int RunImportSettingsTool(ToolContext& ctx);   // --import-settings FILE [--categories LIST]

class Registry;
// For a tool that exists to write the store: false, with a message, when
// the profile's store fell back to one in memory (its file cannot be
// written), so that nothing is reported as kept that is lost.
bool RefuseUnkeptStore(ToolContext& ctx, const Registry& store);
