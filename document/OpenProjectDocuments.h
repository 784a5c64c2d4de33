#pragma once

#include <functional>
#include <vector>

class CProjectDocument;

// The project documents the program has open, as the frame lists them. Operations that reach
// beyond their own document (a copy empties every document's copied box formats) ask here.
using OpenProjectDocumentsProvider = std::function<std::vector<CProjectDocument*>()>;
// Installed by the frame at start-up (null: none).
void SetOpenProjectDocumentsProvider(OpenProjectDocumentsProvider provider);
// The open documents; without a provider (no frame) only the given document.
std::vector<CProjectDocument*> GetOpenProjectDocuments(CProjectDocument& current);

// Empties the copied box formats of every view style of every open document (a new copy
// replaces what an earlier copy in any document kept for a paste). An empty list writes the
// assertion line.
void FreeCopiedOverridesOfOpenDocuments(CProjectDocument& current);
