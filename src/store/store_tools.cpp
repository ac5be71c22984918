// Placeholder until this tool is built.
#include "store/store_tools.h"

int RunExportRegistryTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunImportRegistryTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunPrintSettingsTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunExportSettingsTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunImportSettingsTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
