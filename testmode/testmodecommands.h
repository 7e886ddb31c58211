// Test! (700), Print (107) and Live Preview (409).
#pragma once

class CommandDispatcher;
class LivePreview;
class TestMode;

void registerTestModeCommands(CommandDispatcher &dispatcher, TestMode &testMode, LivePreview &preview);
