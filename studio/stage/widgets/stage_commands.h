#pragma once
// The main frame's flip and edit commands, answered by the stage.

class CMainFrame;
class CTavrinexDoc;

void registerStageCommands(CMainFrame& frame, CTavrinexDoc& doc);
