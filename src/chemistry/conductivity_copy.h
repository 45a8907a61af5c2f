#pragma once
// The conductivity copy panel ("Copie"): fills a conductivity column from another one, for every
// analysis, after the user's confirmation. The calculation pass is not run.

#include <string_view>

namespace quelvane {

class AnalysisTable;
class Dialogs;
class MessageCatalogue;

enum class ConductivityCopy { ccalc_to_c25lab, ccalc_to_c25, c25lab_to_c25 };

// The captions of the panel's items, the same in every language.
std::string_view conductivity_copy_caption(ConductivityCopy item);
// The message number of a mode's caption: "que si vide" or "dans tous les cas".
constexpr int conductivity_copy_mode_caption(bool only_if_empty) { return only_if_empty ? 448 : 449; }

// Asks (message 1036, the item and the mode), copies the source cell text into the destination
// of every row (only into empty destinations with `only_if_empty`) and tells how many rows were
// copied. Returns that number, or -1 when the user declined or a column is missing.
int copie_conductivite(AnalysisTable& table, ConductivityCopy item, bool only_if_empty, Dialogs& dialogs,
                       const MessageCatalogue& messages);

}  // namespace quelvane
