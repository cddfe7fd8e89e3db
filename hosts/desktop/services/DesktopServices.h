#pragma once
// Installs the desktop's game services and analytics for the game, both kept in
// the writable directory: leaderboards in leaderboards.db, events in analytics.jsonl.
void installDesktopServices();
