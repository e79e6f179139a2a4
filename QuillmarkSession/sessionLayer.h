// Start of the session layer: its folders, the version file, the per-slot
// folders under "Tempfile" and the value store's key. Run once by the
// service's start-up after copyPath is filled, before any request.
#pragma once

#define QUILLMARK_SERVER_VERSION "3.0.23.0721"

void InitSessionLayer(const wchar_t* inputExecutePath);
