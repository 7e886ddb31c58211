// Test! (700) and Print (107).
#pragma once

class CommandDispatcher;
class TestMode;

void registerTestModeCommands(CommandDispatcher &dispatcher, TestMode &testMode);
