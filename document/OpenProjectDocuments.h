#pragma once

#include <functional>
#include <vector>

class CProjectDocument;

// The project documents the program has open, as the frame lists them. Operations that reach
// beyond their own document (a copy empties every document's copied box formats) are given a
// provider by whoever shows them; without one they know only their own document.
using OpenProjectDocumentsProvider = std::function<std::vector<CProjectDocument*>()>;
// The open documents the provider lists; without a provider (no frame) only the given document.
std::vector<CProjectDocument*> GetOpenProjectDocuments(const OpenProjectDocumentsProvider& provider,
                                                       CProjectDocument& current);

// Empties the copied box formats of every view style of each of the open documents (a new copy
// replaces what an earlier copy in any document kept for a paste). An empty list writes the
// assertion line.
void FreeCopiedOverridesOfOpenDocuments(const std::vector<CProjectDocument*>& documents);
