#pragma once
// Start-up registration of the online screens in the screen factory, under their class
// names.
void register_online_screens();
